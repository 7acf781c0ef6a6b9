// The entity information dialog and its lines (tek_entity_info.h).
//
// Every line is a catalogue format of section 19 filled with the values
// its entity type names, in order; reals are doubles, names and texts
// strings. A scaled value is the value divided by DIMSCALE (an area once).
#include "tools/edit/tek_entity_info.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_geom.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_values.h"

namespace {

constexpr int kMsg = 19;
const wchar_t kDialog[] = L"qva_info_entitie";
int g_pos_x = -1;  // where the dialog was last closed with OK
int g_pos_y = -1;

// Returns the first group with that code, or null when there is none; a list with repeated codes
// (such as several 10 groups) yields only the first of them.
const resbuf* group(const resbuf* list, int code) {
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

// Values of a group, 0 (or empty) when the list lacks it.
double real_of(const resbuf* list, int code) {
  const resbuf* rb = group(list, code);
  return rb ? rb->resval.rreal : 0.0;
}
Point3 point_of(const resbuf* list, int code) {
  const resbuf* rb = group(list, code);
  return rb ? Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]} : Point3{0, 0, 0};
}
const wchar_t* text_of(const resbuf* list, int code) {
  const resbuf* rb = group(list, code);
  return rb && rb->resval.rstring ? rb->resval.rstring : L"";
}

// Builds one line after another.
struct Lines {
  // Points at the caller's rows, and count is how many of them are filled; calls past
  // TEK_INFO_LINES rows are dropped without notice.
  wchar_t (*out)[TEK_INFO_LINE_LEN];
  int count = 0;

  // Fills the catalogue format with the arguments in order, then copies at most 80 characters and
  // always terminates the row.
  void add(int number, std::vector<ArvFmtArg> args) {
    if (count >= TEK_INFO_LINES) return;
    wchar_t format[256] = L"";
    zv_read_textline(format, kMsg, number);
    const std::wstring text = arv_format_checked(format, args.data(), args.size());
    wcsncpy(out[count], text.c_str(), TEK_INFO_LINE_LEN - 1);
    out[count][TEK_INFO_LINE_LEN - 1] = L'\0';
    ++count;
  }
  // Takes the catalogue line unchanged, with no arguments, for a line that needs no value.
  void raw(int number) {
    if (count >= TEK_INFO_LINES) return;
    zv_read_textline(out[count], TEK_INFO_LINE_LEN, kMsg, number);
    ++count;
  }
};

ArvFmtArg d(double v) { return ArvFmtArg::ofDouble(v); }
ArvFmtArg s(const wchar_t* v) { return ArvFmtArg::ofWStr(v); }

void point_line(Lines& l, int number, const Point3& p) { l.add(number, {d(p.x), d(p.y), d(p.z)}); }
// The angle comes in radians and the line shows it twice: in degrees first, then in radians.
void angle_line(Lines& l, int number, double a) { l.add(number, {d(zv_rad2deg(a)), d(a)}); }

// Closes with status 1 and stores where the dialog stood, so the next opening reuses that spot; a
// cancel leaves the stored position as it was.
void on_accept(ads_callback_packet* p) { ads_done_positioned_dialog(p->dialog, 1, &g_pos_x, &g_pos_y); }
void on_help(ads_callback_packet*) { tek_dialog_help(); }

// A prefix test: the type only has to start with the word.
bool begins(const wchar_t* type, const wchar_t* with) { return wcsncmp(type, with, wcslen(with)) == 0; }

}  // namespace

int tek_entity_info_lines(const resbuf* data, wchar_t lines[TEK_INFO_LINES][TEK_INFO_LINE_LEN]) {
  const wchar_t* type = text_of(data, 0);
  const bool pline = begins(type, L"POLYLINE") || wcscmp(type, L"LWPOLYLINE") == 0;
  // POLYLINE and LWPOLYLINE fail the LINE prefix test, so they fall through every named branch
  // into the last one; a type outside the list yields 0 lines and no output.
  if (!(begins(type, L"LINE") || pline || begins(type, L"ARC") || begins(type, L"CIRCLE") ||
        begins(type, L"INSERT") || begins(type, L"TEXT")))
    return 0;
  double ds = 0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &ds);
  if (ds == 0) ds = 10;  // as everywhere in the system
  Lines l{lines};
  l.add(40, {s(type)});
  l.add(41, {s(text_of(data, 8))});
  // DIMSCALE fills two format lines, 42 and 43.
  l.add(42, {d(ds)});
  l.add(43, {d(ds)});
  if (begins(type, L"LINE")) {
    const Point3 a = point_of(data, 10), b = point_of(data, 11);
    point_line(l, 44, a);
    point_line(l, 45, b);
    point_line(l, 53, Point3{a.x - b.x, a.y - b.y, a.z - b.z});
    const double len = zv_distance(a, b);
    // The length and the length divided by DIMSCALE, e.g. 1000 with DIMSCALE 10 gives 1000 and
    // 100.
    l.add(46, {d(len), d(len / ds)});
    angle_line(l, 60, acutAngle(a.ads(), b.ads()));
  } else if (begins(type, L"INSERT")) {
    l.add(54, {s(text_of(data, 2))});
    point_line(l, 50, point_of(data, 10));
    // A missing scale group means a factor of 1 here, not the 0 that real_of would give.
    auto scale = [&](int code) { return group(data, code) ? real_of(data, code) : 1.0; };
    l.add(52, {d(scale(41)), d(scale(42)), d(scale(43))});
    angle_line(l, 60, real_of(data, 50));
  } else if (begins(type, L"TEXT")) {
    l.add(49, {s(text_of(data, 1))});
    point_line(l, 44, point_of(data, 10));
    l.add(48, {s(text_of(data, 7))});
    const double h = real_of(data, 40);
    l.add(47, {d(h), d(h / ds)});
    angle_line(l, 60, real_of(data, 50));
  } else if (begins(type, L"CIRCLE")) {
    const double r = real_of(data, 40);
    point_line(l, 51, point_of(data, 10));
    l.add(57, {d(r), d(r / ds)});
    // For r 100 and DIMSCALE 10: circumference 628.32 and 62.83, area 31415.93 and 3141.59.
    l.add(55, {d(2 * M_PI * r), d(2 * M_PI * r / ds)});
    l.add(56, {d(M_PI * r * r), d(M_PI * r * r / ds)});
  } else if (begins(type, L"ARC")) {
    const Point3 c = point_of(data, 10);
    const double r = real_of(data, 40), a1 = real_of(data, 50), a2 = real_of(data, 51);
    double sweep = a2 - a1;
    // The sweep runs from a1 to a2 the positive way, so a1 4.712 and a2 1.571 give -3.141 + 6.283
    // = 3.142; equal angles give 0.
    if (sweep < 0) sweep += 2 * M_PI;
    point_line(l, 51, c);
    l.add(57, {d(r), d(r / ds)});
    l.add(58, {d(r * sweep), d(r * sweep / ds)});
    ads_point p1, p2;
    acutPolar(c.ads(), a1, r, p1);
    acutPolar(c.ads(), a2, r, p2);
    // The chord is the straight distance between the two end points that acutPolar placed on the
    // circle.
    const double chord = std::sqrt((p1[0] - p2[0]) * (p1[0] - p2[0]) + (p1[1] - p2[1]) * (p1[1] - p2[1]) +
                                   (p1[2] - p2[2]) * (p1[2] - p2[2]));
    l.add(59, {d(chord), d(chord / ds)});
    angle_line(l, 61, a1);
    angle_line(l, 62, a2);
  } else {
    double perimeter = 0, area = 0;
    // The polyline's values come from the AREA and PERIMETER system variables, not from the data
    // list, so they are only right after the caller's AREA run on this entity.
    zv_get_var(L"PERIMETER", ZV_T_REAL, &perimeter);
    zv_get_var(L"AREA", ZV_T_REAL, &area);
    l.add(55, {d(perimeter), d(perimeter / ds)});
    l.add(56, {d(area), d(area / ds)});
    const resbuf* name = group(data, -1);
    EntityName ent;
    Point3 c{0, 0, 0};
    if (name) zv_ename_from_ads(ent, name->resval.rlname);
    if (name && tek_polyline_centroid(ent, &c) == 0) l.add(63, {d(c.x), d(c.y), d(0.0)});
    else l.raw(64);
  }
  return l.count;
}

int32_t tek_polyline_centroid(const EntityName& ent, Point3* centroid) {
  Point3* pts = nullptr;
  int32_t n = ZV_VERTEX_BULGE;
  const int32_t rc = zv_pline_vertices(ent, &pts, &n);
  if (rc != 0) {
    free(pts);
    return rc;
  }
  for (int32_t i = 0; i < n; ++i)
    if (std::fabs(pts[i].z) > 1e-6) {
      free(pts);
      return 1000;
    }
  double area = 0, cx = 0, cy = 0;
  // Each edge, wrapping back from the last vertex to vertex 0, adds the signed area under it down
  // to y = 0 (a rectangle plus a triangle) and that piece's centre into a running weighted mean;
  // for the unit square only the top edge counts (a = -1), giving (0.5, 0.5).
  for (int32_t i = 0; i < n; ++i) {
    const double x0 = pts[i].x, y0 = pts[i].y;
    const double dx = pts[(i + 1) % n].x - x0, dy = pts[(i + 1) % n].y - y0;
    const double rect = y0 * dx, tri = dx * dy / 2, a = rect + tri;
    // Vertical edges (dx 0) have no area and are skipped.
    if (std::fabs(a) <= 1e-6) continue;
    const double ex = ((x0 + 2 * dx / 3) * tri + (x0 + dx / 2) * rect) / a;
    const double ey = ((y0 + dy / 3) * tri + (y0 / 2) * rect) / a;
    const double sum = area + a;
    if (std::fabs(sum) > 1e-6) {
      cx = (ex * a + cx * area) / sum;
      cy = (ey * a + cy * area) / sum;
      area = sum;
    } else {
      // When the areas added so far cancel out, the running centre starts again from zero.
      cx = cy = area = 0;
    }
  }
  free(pts);
  *centroid = Point3{cx, cy, 0};
  return 0;
}

int tek_entity_info_dialog(const resbuf* data) {
  wchar_t lines[TEK_INFO_LINES][TEK_INFO_LINE_LEN] = {};
  const int count = tek_entity_info_lines(data, lines);
  if (count == 0) {
    const wchar_t* type = text_of(data, 0);
    zv_ads_message(ZV_MB_OK, kMsg, 24, ZV_T_NONE, nullptr, 32, ZV_T_STRING, type, 33, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  ads_hdlg dlg = nullptr;
  // An open failure is reported by tek_dialog_failed, and the function still returns 0.
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_pos_x, g_pos_y, &dlg) != RTNORM || !dlg) {
    tek_dialog_failed(kDialog);
    return 0;
  }
  TekDclScope dclScope(dlg);
  zv_dcl_label(dlg, 3, 31, tek_host_release_name);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  for (int i = 0; i < count; ++i) {
    wchar_t key[16];
    // Tiles help_0 to help_(count-1) receive the lines; any further tiles keep what the dialog
    // file gives them.
    swprintf(key, 16, L"help_%d", i);
    ads_set_tile(dlg, key, lines[i]);
  }
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  return status == 1 ? 0 : 1;
}

// Puts the position back to -1, its value before the first OK.
void tek_entity_info_forget() {
  g_pos_x = -1;
  g_pos_y = -1;
}
