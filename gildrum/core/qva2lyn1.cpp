// qva2lyn1: joins two lines that lie on one line into the line between
// their outer end points. The joined line keeps the first line's
// properties; the user confirms when the two differ in linetype, layer or
// colour.
#include <cmath>
#include <string>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_layer_tools.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_entity.h"
#include "zv_geom.h"
#include "zv_msgbox.h"
#include "zv_select.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

struct Line {
  EntityName ent;
  resbuf* data = nullptr;  // the entity's list
  Point3 p1{}, p2{};
};

// Asks a line with message prompt until one is picked that is a LINE and
// not `other`. False when nothing is picked (or its data cannot be read).
bool ask_line(int prompt, const EntityName* other, Line& line) {
  wchar_t text[256] = L"";
  zv_read_textline(text, 18, prompt);
  for (;;) {
    if (zv_entsel(text, &line.ent, nullptr, nullptr) != 0) return false;
    resbuf* data = acdbEntGet(line.ent.w);
    if (!data) {
      zv_debug_print(L"Fout bij ophalen entitie data!\n");
      return false;
    }
    wchar_t type[32] = L"";
    zv_entity_type(line.ent, type);
    if (wcscmp(type, L"LINE") != 0) {
      acutRelRb(data);
      zv_print_message(18, 4, ZV_T_NONE, nullptr);
      continue;
    }
    if (other && other->w[0] == line.ent.w[0] && other->w[1] == line.ent.w[1]) {
      acutRelRb(data);
      zv_print_message(18, 5, ZV_T_NONE, nullptr);
      continue;
    }
    line.data = data;
    zv_rb_get(data, 10, ZV_T_POINT3, &line.p1, 1);
    zv_rb_get(data, 11, ZV_T_POINT3, &line.p2, 1);
    return true;
  }
}

// The point of pts farthest from a (the first of equals).
Point3 farthest(const Point3& a, const Point3* pts) {
  Point3 best = pts[0];
  double d = -1.0;
  for (int k = 0; k < 4; ++k) {
    double e = zv_distance(a, pts[k]);
    if (e > d) d = e, best = pts[k];
  }
  return best;
}

// Group code's text or number differs between the two lists (present in
// one only counts as different).
bool differs(const resbuf* a, const resbuf* b, int code, bool text) {
  wchar_t ta[256] = L"", tb[256] = L"";
  int32_t na = 0, nb = 0;
  int ra = text ? zv_rb_get(a, code, ZV_T_STRING, ta, 1, 256) : zv_rb_get(a, code, ZV_T_SHORT, &na, 1);
  int rb = text ? zv_rb_get(b, code, ZV_T_STRING, tb, 1, 256) : zv_rb_get(b, code, ZV_T_SHORT, &nb, 1);
  if ((ra == 0) != (rb == 0)) return true;
  if (ra != 0) return false;
  return text ? wcscmp(ta, tb) != 0 : na != nb;
}

bool same_angle(double a, double b) { return std::fabs(a - b) <= 1e-6; }

}  // namespace

// Row 94.
int tek_cmd_qva2lyn1() {
  TekCommandScope scope;
  Line first, second;
  if (ask_line(2, nullptr, first) && ask_line(3, &first.ent, second)) {
    double cross = (first.p2.x - first.p1.x) * (second.p2.y - second.p1.y) -
                   (first.p2.y - first.p1.y) * (second.p2.x - second.p1.x);
    if (std::fabs(cross) >= 0.001) {
      zv_print_message(18, 6, ZV_T_NONE, nullptr);
    } else {
      const Point3 pts[4] = {first.p1, first.p2, second.p1, second.p2};
      Point3 b = farthest(first.p1, pts);
      Point3 a = farthest(b, pts);
      double ab = zv_angle(a, b);
      if (!same_angle(ab, zv_angle(first.p1, first.p2)) && !same_angle(ab, zv_angle(first.p2, first.p1))) {
        acutPrintf(L"\n");
        zv_print_message(18, 7, ZV_T_NONE, nullptr);
      } else if (!(differs(first.data, second.data, 6, true) || differs(first.data, second.data, 8, true) ||
                   differs(first.data, second.data, 62, false)) ||
                 zv_ads_message(ZV_MB_YESNO, 18, 8, ZV_T_NONE, nullptr, 9, ZV_T_NONE, nullptr, 10, ZV_T_NONE,
                                nullptr, 0) == RTNORM) {
        acdbEntDel(second.ent.w);
        zv_rb_set(first.data, 10, ZV_T_POINT3, &a, 1);
        zv_rb_set(first.data, 11, ZV_T_POINT3, &b, 1);
        acdbEntMod(first.data);
      }
    }
  }
  acutRelRb(first.data);
  acutRelRb(second.data);
  acedRetVoid();
  return 0;
}
