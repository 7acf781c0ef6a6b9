// The command qvawzdfpt: one definition point (group 13 or 14) of a picked
// dimension moved to a new point, or the two swapped. See
// tek_dimension_cmds.h.
#include <cwchar>

#include "annotation/dimensions/tek_dimension_cmds.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

// The new definition points: true when they are to be written.
bool ask_points(Point3 pts[2]) {
  wchar_t prompt[256] = L"", keywords[128] = L"";
  zv_read_textline(prompt, 14, 82);
  zv_read_textline(keywords, 14, 83);
  acutPrintf(L"\n");
  // Index of the point being moved: 0 for group 13, 1 for group 14.
  int current = 0;
  while (true) {
    Point3 p{};
    wchar_t keyword[ZV_KEYWORD_LEN] = L"";
    // The rubber band starts at the point that is being moved.
    int rc = zv_getpoint(&pts[current], prompt, &p, 0, keywords, keyword);
    if (rc == RTNORM) {
      pts[current] = p;
      return true;
    }
    if (rc == RTNONE) {
      // Enter switches to the other definition point and asks again.
      current = 1 - current;
    } else if (rc == RTKWORD) {
      // The keyword swaps the two points and writes them without asking for a new point.
      Point3 t = pts[0];
      pts[0] = pts[1];
      pts[1] = t;
      return true;
    } else {
      return false;
    }
  }
}

}  // namespace

int tek_cmd_qvawzdfpt() {
  TekCommandScope frame;
  wchar_t prompt[256] = L"";
  zv_read_textline(prompt, 14, 81);
  EntityName ent;
  Point3 at{};
  // A result of 0 means an object was picked; otherwise nothing happens.
  if (zv_entsel(prompt, &ent, &at, nullptr) == 0) {
    resbuf* list = zv_entget_app(ent, nullptr);
    wchar_t type[64] = L"";
    zv_rb_get(list, 0, ZV_T_STRING, type, 1);
    if (wcscmp(type, L"DIMENSION") != 0) {
      // The configuration decides between a message box and a command-line message.
      if (tek_cfg_use_dialogs())
        zv_ads_message(ZV_MB_OK, 14, 1, ZV_T_NONE, nullptr, 91, ZV_T_STRING, type, 92, ZV_T_NONE, nullptr, 0);
      else
        zv_print_message(14, 93, ZV_T_STRING, type);
    } else {
      Point3 pts[2] = {};
      zv_rb_get(list, 13, ZV_T_POINT3, &pts[0], 1);
      zv_rb_get(list, 14, ZV_T_POINT3, &pts[1], 1);
      // The points are converted before the prompt and converted back, with the two codes
      // reversed, before they are written.
      zv_trans_point(pts[0], 1, 0);
      zv_trans_point(pts[1], 1, 0);
      if (ask_points(pts)) {
        zv_trans_point(pts[0], 0, 1);
        zv_trans_point(pts[1], 0, 1);
        zv_rb_set(list, 13, ZV_T_POINT3, &pts[0], 1);
        zv_rb_set(list, 14, ZV_T_POINT3, &pts[1], 1);
        // Groups 13 and 14 are written back into the same list, which is then passed to
        // acdbEntMod.
        acdbEntMod(list);
      }
    }
    // The entity list is released on both paths, dimension or not.
    acutRelRb(list);
  }
  acedRetVoid();
  return 0;
}
