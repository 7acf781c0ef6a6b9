// qvaohatch: hatches an area that is not closed, through the host's HATCH
// with the current hatch settings (set first in qva_hatch, or asked on the
// command line): a polyline with its closing line, an arc with its chord,
// a line closed by a series of picked points, or a series of points alone;
// further objects may be added as islands. The closing lines and polylines
// made for the boundary are erased again however the command ends.
//
// Gebruik Dialoogbox/OpenHatch chooses the dialog and message boxes (1)
// or the command line and printed notices (0).
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "platform/wfmt.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "tools/lines/tek_line_tools.h"
#include "tools/lines/tek_lines.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_pline.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

// Message group passed to every tek_text, tek_text_str, notice and printed message in this file.
constexpr int kMsg = 18;

// Reads a real system variable; 0 comes back if zv_get_var leaves v unwritten.
double var_real(const wchar_t* name) {
  double v = 0;
  zv_get_var(name, ZV_T_REAL, &v);
  return v;
}

// zv_number_format rewrites the "%.4lf" start for the given kind; the result is cut at 63
// characters.
std::wstring formatted(double value, int kind) {
  wchar_t format[24] = L"%.4lf";
  zv_number_format(format, kind, 0);
  wchar_t text[64];
  _snwprintf_s(text, 64, _TRUNCATE, format, value);
  return text;
}

// The settings on the command line: pattern, scale or spacing, angle and,
// for the user-defined pattern, crossing. 0 set; 1 cancelled.
int ask_settings() {
  wchar_t offered[TEK_TEXT_LEN] = L"";
  zv_get_var(L"HPNAME", ZV_T_STRING, offered);
  // The offered pattern is HPNAME, else DefArceerPatroon from the general ini, else LINE; a failed
  // ini read is cleared so nothing partial is offered.
  if (!offered[0] && zv_get_ini(tek_cfg_general_ini(), L"Tekenhulp", L"DefArceerPatroon", ZV_T_STRING, offered) != 0)
    offered[0] = L'\0';
  if (!offered[0]) wcscpy(offered, L"LINE");
  wchar_t name[TEK_TEXT_LEN] = L"";
  if (acedGetString(0, tek_text_str(kMsg, 91, offered).c_str(), name, 81) != RTNORM) return 1;
  // An empty answer takes the offered name, and LINE, typed or offered, is stored in HPNAME as U.
  if (!name[0]) wcscpy(name, offered);
  if (wcscasecmp(name, L"LINE") == 0) wcscpy(name, L"U");
  zv_set_var(L"HPNAME", ZV_T_STRING, name);
  const bool user = tek_hatch_is_user(name) != 0;
  // Every pattern is asked its scale (spacing) and angle, SOLID too, so
  // the answers a user gives from habit land here; the hatching hands
  // SOLID none of them.
  {
    // User-defined patterns are asked a spacing (HPSPACE), all others a scale (HPSCALE).
    const wchar_t* variable = user ? L"HPSPACE" : L"HPSCALE";
    double value = var_real(variable);
    // An unset value (below 1e-6) falls back to 5.0 or the ini's DefArceerSchaal, times the
    // drawing's dimScale when positive: 5.0 with dimScale 50 offers 250.
    if (value < 1e-6) {
      value = 5.0;
      zv_get_ini(tek_cfg_general_ini(), L"Tekenhulp", L"DefArceerSchaal", ZV_T_REAL, &value);
      const QVADefStruct* rec = tek_drawing_data();
      if (rec && rec->dimScale > 0) value *= rec->dimScale;
    }
    // The value must be positive and is written back only on RTNORM.
    if (zv_getreal_checked(tek_text_str(kMsg, 92, formatted(value, 101).c_str()).c_str(), &value, nullptr,
                           ZV_RULE_POSITIVE, 1) != RTNORM)
      return 1;
    zv_set_var(variable, ZV_T_REAL, &value);
  }
  bool failed = false;
  {
    double angle = var_real(L"HPANG");
    zv_angle_to_aunits(angle);
    double typed = 0;
    const int rc = acedGetAngle(nullptr, tek_text_str(kMsg, 93, formatted(angle, 102).c_str()).c_str(), &typed);
    // Enter (RTNONE) keeps HPANG; any other non-RTNORM answer sets failed, which for a user
    // pattern is acted on only after the crossing question.
    if (rc == RTNORM) zv_set_var(L"HPANG", ZV_T_REAL, &typed);
    else if (rc != RTNONE) failed = true;
  }
  if (!user) return failed ? 1 : 0;
  int32_t crossed = 0;
  zv_get_var(L"HPDOUBLE", ZV_T_SHORT, &crossed);
  wchar_t dflt[TEK_TEXT_LEN];
  // The default answer is text 97 when HPDOUBLE is set, else 96, cut at its first blank.
  wcsncpy(dflt, tek_text(kMsg, crossed ? 97 : 96).c_str(), TEK_TEXT_LEN - 1);
  dflt[TEK_TEXT_LEN - 1] = L'\0';
  zv_cut_at_blank(dflt);
  const std::wstring keywords = tek_text(kMsg, 95);
  acedInitGet(0, keywords.c_str());
  wchar_t answer[TEK_TEXT_LEN] = L"";
  const int rc = acedGetKword(tek_text_str(kMsg, 98, dflt).c_str(), answer, TEK_TEXT_LEN);
  if (rc != RTNORM && rc != RTNONE) return 1;
  if (failed) return 1;
  // Enter or an empty answer takes the default; HPDOUBLE then gets tek_same_initial's result for
  // the answer within the keyword list.
  if (rc == RTNONE || !answer[0]) wcscpy(answer, dflt);
  crossed = tek_same_initial(answer, keywords.c_str());
  zv_set_var(L"HPDOUBLE", ZV_T_SHORT, &crossed);
  return 0;
}

// A set of the given entities (one or two).
EntityName set_of(const EntityName& a, const EntityName* b) {
  // acedSSAdd with no set creates a new one; the caller must free it, as hatch_pair does.
  ads_name e, ss;
  zv_ename_to_ads(a, e);
  acedSSAdd(e, nullptr, ss);
  if (b) {
    ads_name f;
    zv_ename_to_ads(*b, f);
    acedSSAdd(f, ss, ss);
  }
  EntityName out;
  zv_ename_from_ads(out, ss);
  return out;
}

// Hatches the boundary of `a` and, when given, `b`; frees the set.
void hatch_pair(const EntityName& a, const EntityName* b) {
  // The set is freed right after the hatching, so it never outlives one boundary.
  EntityName set = set_of(a, b);
  tek_open_hatch_run(set);
  ads_name ss;
  zv_ename_to_ads(set, ss);
  acedSSFree(ss);
}

// Heights are dropped before the points become a polyline in the current UCS.
void flatten(Point3* pts, int32_t n) {
  for (int32_t i = 0; i < n; ++i) pts[i].z = 0;
}

void series_of_points(int box) {
  Point3* pts = nullptr;
  int32_t n = 0;
  const ZvPointsEnd end = zv_getpoints(&pts, &n, 0, nullptr, nullptr);
  // Three points are the fewest that enclose an area; exactly two gets a notice, while fewer or an
  // unfinished series ends silently.
  if (end == ZvPointsEnd::Done && n > 2) {
    flatten(pts, n);
    TekTempEntities temp;
    if (zv_entmake_pline(pts, n, nullptr, nullptr, 1, ZV_SPACE_CURRENT_UCS) == 0) {
      temp.add_last();
      EntityName pline;
      tek_last_entity(pline);
      hatch_pair(pline, nullptr);
    }
  } else if (end == ZvPointsEnd::Done && n == 2) {
    tek_notice(box, kMsg, 1, 99, 100, 101, nullptr);
  }
  free(pts);
}

void polyline_case(const EntityName& ent, int box) {
  Point3* pts = nullptr;
  // n goes in as ZV_VERTEX_Z and comes back as the vertex count.
  int32_t n = ZV_VERTEX_Z;
  const int32_t rc = zv_pline_vertices(ent, &pts, &n);
  // Return codes 0 and -4 both give usable vertices; too few of them gets notice 99, any other
  // code notice 104.
  if ((rc != 0 && rc != -4) || n < 3) {
    if (rc == 0 || rc == -4) tek_notice(box, kMsg, 1, 99, 100, 101, nullptr);
    else tek_notice(box, kMsg, 1, 104, 107, 108, nullptr);
    free(pts);
    return;
  }
  TekTempEntities temp;
  // Ends within 0.05 count as closed and get no closing line; if making the line fails, the
  // polyline is hatched alone.
  if (!zv_points_equal(pts[0], pts[n - 1], 0.05) &&
      zv_entmake_line_2p(pts[0], pts[n - 1], nullptr, nullptr, ZV_SPACE_CURRENT) == 0) {
    temp.add_last();
    EntityName line;
    tek_last_entity(line);
    hatch_pair(ent, &line);
  } else {
    hatch_pair(ent, nullptr);
  }
  free(pts);
}

// The chord joins the arc's end points: centre (0,0), radius 10, angles 0 and π/2 give the line
// (10,0)–(0,10). If that line cannot be made, nothing is hatched.
void arc_case(const EntityName& ent, const resbuf* data) {
  Point3 c{0, 0, 0};
  double r = 0, a1 = 0, a2 = 0;
  for (const resbuf* rb = data; rb; rb = rb->rbnext) {
    if (rb->restype == 10) c = Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]};
    else if (rb->restype == 40) r = rb->resval.rreal;
    else if (rb->restype == 50) a1 = rb->resval.rreal;
    else if (rb->restype == 51) a2 = rb->resval.rreal;
  }
  const Point3 s{c.x + r * std::cos(a1), c.y + r * std::sin(a1), c.z};
  const Point3 e{c.x + r * std::cos(a2), c.y + r * std::sin(a2), c.z};
  TekTempEntities temp;
  if (zv_entmake_line_2p(s, e, nullptr, nullptr, ZV_SPACE_CURRENT) != 0) return;
  temp.add_last();
  EntityName line;
  tek_last_entity(line);
  hatch_pair(ent, &line);
}

void line_case(const EntityName& ent, const resbuf* data) {
  Point3 s{0, 0, 0}, e{0, 0, 0};
  for (const resbuf* rb = data; rb; rb = rb->rbnext) {
    if (rb->restype == 10) s = Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]};
    else if (rb->restype == 11) e = Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]};
  }
  // The line's ends are taken out of world coordinates so they compare with the points picked
  // next.
  zv_trans_point(s, 1, 0);
  zv_trans_point(e, 1, 0);
  Point3* pts = nullptr;
  int32_t n = 0;
  // At least two points are needed, since the line itself supplies the other side.
  if (zv_getpoints(&pts, &n, 0, nullptr, nullptr) != ZvPointsEnd::Done || n < 2) {
    free(pts);
    return;
  }
  // Room for the picked points plus up to two line ends.
  Point3* series = static_cast<Point3*>(malloc(sizeof(Point3) * size_t(n + 2)));
  if (!series) {
    free(pts);
    return;
  }
  int32_t m = 0;
  const Point3* front = nullptr;
  // A series that starts away from both line ends begins at the nearer end.
  if (!zv_points_equal(pts[0], s, 0.05) && !zv_points_equal(pts[0], e, 0.05)) {
    front = zv_distance(pts[0], s) <= zv_distance(pts[0], e) ? &s : &e;
    series[m++] = *front;
  }
  for (int32_t i = 0; i < n; ++i) series[m++] = pts[i];
  const Point3& last = pts[n - 1];
  // A series that ends away from both line ends closes at the end the front did not use, or at the
  // nearer end when there was no front. Line (0,0)–(10,0) with points (2,5), (8,5) gives (0,0),
  // (2,5), (8,5), (10,0).
  if (!zv_points_equal(last, s, 0.05) && !zv_points_equal(last, e, 0.05)) {
    if (front) series[m++] = front == &s ? e : s;
    else series[m++] = zv_distance(last, s) <= zv_distance(last, e) ? s : e;
  }
  free(pts);
  flatten(series, m);
  TekTempEntities temp;
  if (zv_entmake_pline(series, m, nullptr, nullptr, 0, ZV_SPACE_CURRENT_UCS) == 0) {
    temp.add_last();
    EntityName pline;
    tek_last_entity(pline);
    // The open polyline and the picked line together form the boundary.
    hatch_pair(pline, &ent);
  }
  free(series);
}

}  // namespace

// The HATCH answers follow the pattern: a user pattern gets angle, spacing and Y/N crossing, SOLID
// nothing, any other scale then angle; then the boundary set, the islands when any were picked,
// and an empty string that ends the selection.
int tek_open_hatch_run(const EntityName& boundary) {
  wchar_t layer[TEK_LAYER_LEN] = L"";
  tek_layer_for_command(layer, L"OpenHatchArcering");
  wchar_t name[TEK_TEXT_LEN] = L"";
  zv_get_var(L"HPNAME", ZV_T_STRING, name);
  double angle = var_real(L"HPANG");
  zv_angle_to_aunits(angle);
  int32_t crossed = 0;
  zv_get_var(L"HPDOUBLE", ZV_T_SHORT, &crossed);
  zv_print_message(kMsg, 103, ZV_T_NONE, nullptr);
  EntityName islands;
  int32_t count = 0;
  // Islands are selected before the layer OpenHatchArcering is made current, so the hatch lands on
  // that layer.
  const bool haveIslands = zv_ssget(nullptr, nullptr, nullptr, nullptr, &islands, &count) == 0;
  zv_layer_set_current(layer, 0, nullptr, 0);
  ads_name bset, iset;
  zv_ename_to_ads(boundary, bset);
  zv_ename_to_ads(islands, iset);
  resbuf* list = acutBuildList(RTSTR, L"_.HATCH", RTSTR, name, 0);
  // tail starts at the pattern name; each appended list may hold several nodes, hence the walk to
  // the end below.
  resbuf* tail = list->rbnext;
  // SOLID asks no scale and no angle.
  if (tek_hatch_is_user(name))
    tail = tail->rbnext = acutBuildList(RTREAL, angle, RTREAL, var_real(L"HPSPACE"), RTSTR, crossed ? L"_Y" : L"_N", 0);
  else if (!tek_hatch_is_solid(name))
    tail = tail->rbnext = acutBuildList(RTREAL, var_real(L"HPSCALE"), RTREAL, angle, 0);
  while (tail->rbnext) tail = tail->rbnext;
  tail = tail->rbnext = acutBuildList(RTPICKS, bset, 0);
  if (haveIslands) tail = tail->rbnext = acutBuildList(RTPICKS, iset, 0);
  tail->rbnext = acutBuildList(RTSTR, L"", 0);
  acedCmdS(list);
  acutRelRb(list);
  // Only the island set is freed here; the boundary set belongs to the caller.
  if (haveIslands) acedSSFree(iset);
  return 0;
}

int tek_cmd_qvaohatch() {
  TekCommandScope scope;
  // The dialog flag also chooses message boxes or printed notices in each case below.
  const int dialog = tek_cfg_use_dialog(L"OpenHatch");
  const int settings = dialog ? tek_hatch_settings_dialog() : ask_settings();
  if (settings == 0) {
    EntityName ent;
    Point3 pick{0, 0, 0};
    const int32_t picked = zv_entsel(tek_text(kMsg, 102).c_str(), &ent, &pick, nullptr);
    // A result of 1 (no object picked) turns to a series of points; any other result besides 0
    // ends the command.
    if (picked == 1) {
      series_of_points(dialog);
    } else if (picked == 0) {
      wchar_t type[32] = L"";
      zv_entity_type(ent, type);
      resbuf* data = zv_entget_app(ent, nullptr);
      // Object snap stays off while the boundary points and lines are made.
      zv_osmode_save_off();
      if (wcscmp(type, L"POLYLINE") == 0 || wcscmp(type, L"LWPOLYLINE") == 0) polyline_case(ent, dialog);
      else if (wcscmp(type, L"ARC") == 0) arc_case(ent, data);
      else if (wcscmp(type, L"LINE") == 0) line_case(ent, data);
      else tek_notice(dialog, kMsg, 1, 104, 105, 106, type);
      zv_osmode_restore();
      if (data) acutRelRb(data);
    }
  }
  acedRetVoid();
  return 0;
}
