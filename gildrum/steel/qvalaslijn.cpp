// qvalaslijn and qvalasobject: the symbol of a weld in view, a row of short
// ticks (inserts of DL1 or DL2) that the host's DIVIDE places along a
// straight line or along existing lines, arcs, circles and polylines. A
// cancel at any question leaves no tick of the command behind.
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <numbers>

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/aced_graphics.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "steel/tek_bolt_pattern.h"
#include "steel/tek_profile_draw.h"
#include "win32/crt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_getvalue.h"
#include "zv_hostenv.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_path.h"
#include "zv_pline.h"
#include "zv_polygon.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

// Makes the tick block name (its line from the base point to (0, tip, 0))
// unless the drawing or a block drawing has it.
void ensure_tick(const wchar_t* name, double tip) {
  // acdbTblSearch hands back a list that must be released. A hit means the block is already in the
  // drawing, so neither a block drawing nor a new definition is used.
  if (resbuf* found = acdbTblSearch(L"BLOCK", name, 0)) {
    acutRelRb(found);
    return;
  }
  // A block drawing on the support path is taken as it is; the search stays
  // quiet, since a missing one is simply made here.
  wchar_t file[32], path[ZV_PATH_LEN];
  swprintf(file, 32, L"%s.DXF", name);
  // A block drawing found on the support path counts only when zv_block_ensure returns 0. On any
  // other result the definition is built below.
  if (acedFindFile(file, path, ZV_PATH_LEN) == RTNORM && zv_block_ensure(path) == 0) return;
  const double origin[3] = {0, 0, 0}, end[3] = {0, tip, 0};
  // Entmake of a block is a sequence: the BLOCK header, its entities, then ENDBLK. The definition
  // is only finished at ENDBLK. The base point is the origin on layer 0.
  resbuf* head = acutBuildList(RTDXF0, L"BLOCK", 2, name, 8, L"0", 10, origin, 70, 64, 0);
  if (!head) return;
  const int made = acdbEntMake(head);
  acutRelRb(head);
  // When the header fails, no LINE or ENDBLK is sent.
  if (made != RTNORM) return;
  // The tick runs from the base point to (0, tip). tek_weld_block passes +4u for DL1 and -4u for
  // DL2, so the two ticks point to opposite sides of the path.
  resbuf* line = acutBuildList(RTDXF0, L"LINE", 8, L"0", 10, origin, 11, end, 0);
  if (line) {
    acdbEntMake(line);
    acutRelRb(line);
  }
  // ENDBLK is sent even when the LINE list could not be built, so the block sequence is always
  // closed.
  resbuf* close = acutBuildList(RTDXF0, L"ENDBLK", 0);
  if (close) {
    acdbEntMake(close);
    acutRelRb(close);
  }
}

// DIVIDE of path into n pieces with block, aligned.
int divide(const EntityName& path, const Point3& point, const wchar_t* block, int n) {
  // The entity and its pick point go as one selection pair (RTLB … RTLE). _B asks DIVIDE for
  // blocks, _Y aligns each insert with the path, and n is the number of pieces.
  resbuf* cmd = acutBuildList(RTSTR, L"_.DIVIDE", RTLB, RTENAME, path.w, RT3DPOINT, point.ads(),
                              RTLE, RTSTR, L"_B", RTSTR, block, RTSTR, L"_Y", RTSHORT, n, 0);
  // Gives RTERROR when the list could not be built; otherwise it gives the command's own status.
  const int r = cmd ? acedCmdS(cmd) : RTERROR;
  if (cmd) acutRelRb(cmd);
  return r;
}

// Erases what was made after marker.
void erase_since(const EntityName& marker) {
  EntityName ss;
  // A non-zero result means there is nothing to erase. No set is freed then.
  if (zv_ss_since(marker, &ss) != 0) return;
  zv_erase(ss);
  acedSSFree(ss.w);
}

// [Staal] LaslijnAfstand; missing, 0 or negative: 5.0 written back.
double weld_spacing() {
  const wchar_t* ini = tek_cfg_user_ini();
  double a = 5.0;
  // A missing, unreadable, zero or negative spacing becomes 5.0 and is written back, so the next
  // run reads a usable value.
  if (zv_get_ini(ini, L"Staal", L"LaslijnAfstand", ZV_T_REAL, &a) != 0 || a <= 0) {
    a = 5.0;
    zv_set_ini(ini, L"Staal", L"LaslijnAfstand", ZV_T_REAL, &a);
  }
  return a;
}

}  // namespace

int tek_weld_block() {
  const QVADefStruct* rec = tek_drawing_data();
  // u brings the ticks into drawing units. With unitFactor 10 each tick is 40 long.
  const double u = rec ? rec->unitFactor : 1;
  ensure_tick(L"DL1", 4 * u);
  ensure_tick(L"DL2", -4 * u);
  return 0;
}

int tek_weld_along(const EntityName& path, const Point3& point, double length, bool mark) {
  // The cross is drawn here and drawn again with the same arguments just before the return,
  // whichever way the questions end.
  if (mark) zv_grdraw_cross(point, 20, 0);
  int result = 1;
  double a = weld_spacing();
  wchar_t prompt[256];
  zv_get_message(prompt, TEK_STEEL_MSG, 15, ZV_T_REAL, &a);
  // A cancel or failure here keeps result 1 and places no tick.
  if (zv_getreal_checked(prompt, &a, nullptr, ZV_RULE_POSITIVE, 1) == RTNORM) {
    EntityName marker;
    // The marker is taken before DIVIDE, so erase_since can remove exactly the DL1 ticks if the
    // other side is chosen.
    zv_entlast(&marker);
    const QVADefStruct* rec = tek_drawing_data();
    // The plotted spacing is scaled to drawing units. For example, spacing 5, dimScale 20 and
    // unitFactor 1 give a step of 100.
    const double step = a * (rec ? rec->dimScale : 1) * (rec ? rec->unitFactor : 1);
    zv_print_message(TEK_STEEL_MSG, 16, ZV_T_REAL, &step);
    // Length 950 with step 100 gives 9 pieces. Anything below 2 becomes 2, so at least one tick is
    // placed.
    int n = step > 0 ? int(length / step) : 2;
    if (n < 2) n = 2;
    divide(path, point, L"DL1", n);
    wchar_t keywords[256], question[256], asked[260];
    zv_get_message(keywords, TEK_STEEL_MSG, 17, ZV_T_NONE, nullptr);
    zv_get_message(question, TEK_STEEL_MSG, 18, ZV_T_NONE, nullptr);
    swprintf(asked, 260, L"\n%s", question);
    // A screen-menu page is shown during the keyword question and cleared right after it.
    acedMenuCmd(L"S=ARVM.ZVJANEE");
    acedInitGet(0, keywords);
    wchar_t answer[81] = L"";
    const int r = acedGetKword(asked, answer, 81);
    acedMenuCmd(L"S=");
    // Enter (RTNONE) and a keyword both count as done. A cancel leaves result 1 with the DL1 ticks
    // still in place.
    if (r == RTNORM || r == RTNONE) {
      // Only a keyword whose first letter differs from the first keyword of message 17 swaps
      // sides: the DL1 ticks are erased and the path is divided again with DL2 at the same count.
      if (r == RTNORM && answer[0] && towupper(answer[0]) != towupper(keywords[0])) {
        erase_since(marker);
        divide(path, point, L"DL2", n);
      }
      result = 0;
    }
  }
  if (mark) zv_grdraw_cross(point, 20, 0);
  return result;
}

int tek_cmd_qvalaslijn() {
  TekCommandScope scope;
  wchar_t prompt[256], asked[260];
  zv_get_message(prompt, TEK_STEEL_MSG, 13, ZV_T_NONE, nullptr);
  swprintf(asked, 260, L"\n%s", prompt);
  Point3 first, second;
  // A cancel at either point ends the command with nothing drawn.
  if (zv_getpoint(nullptr, asked, &first, 0, nullptr, nullptr) != RTNORM) {
    acedRetVoid();
    return 0;
  }
  zv_get_message(prompt, TEK_STEEL_MSG, 14, ZV_T_NONE, nullptr);
  if (zv_getpoint(&first, prompt, &second, 0, nullptr, nullptr) != RTNORM) {
    acedRetVoid();
    return 0;
  }
  EntityName marker;
  // The marker is taken before the helper line, so on failure both the line and any ticks are
  // erased.
  zv_entlast(&marker);
  // DIVIDE needs an entity to walk along, so a temporary line is made between the two points.
  if (zv_entmake_line_2p(first, second, nullptr, nullptr, 1) == 0) {
    EntityName line;
    acdbEntLast(line.w);
    tek_weld_block();
    // Only the XY length is used; a difference in Z is ignored.
    const double length = std::hypot(second.x - first.x, second.y - first.y);
    // On success only the helper line is deleted and the ticks stay.
    if (tek_weld_along(line, first, length, false) == 0)
      acdbEntDel(line.w);
    else
      erase_since(marker);
  }
  acedRedraw(nullptr, 1);
  acedRetVoid();
  return 0;
}

int tek_cmd_qvalasobject() {
  TekCommandScope scope;
  zv_print_message(TEK_STEEL_MSG, 19, ZV_T_NONE, nullptr);
  // The -4 OR brackets limit the selection to lines, arcs, circles and both polyline kinds.
  resbuf* filter = acutBuildList(-4, L"<OR", RTDXF0, L"LINE", RTDXF0, L"ARC", RTDXF0, L"CIRCLE",
                                 RTDXF0, L"LWPOLYLINE", RTDXF0, L"POLYLINE", -4, L"OR>", 0);
  EntityName ss;
  int32_t count = 0;
  const int got = zv_ssget(nullptr, nullptr, nullptr, filter, &ss, &count);
  acutRelRb(filter);
  if (got != 0) {
    acedRetVoid();
    return 0;
  }
  // The marker is taken once before the loop. A failure on any object therefore also erases the
  // ticks of the objects done before it.
  tek_weld_block();
  EntityName marker;
  zv_entlast(&marker);
  int result = 0;
  // The loop stops at the first object whose ticks are not done. Objects that cannot be read or
  // measured are skipped without stopping it.
  for (int32_t i = 0; i < count && result == 0; ++i) {
    EntityName e;
    if (acedSSName(ss.w, i, e.w) != RTNORM) continue;
    EntityRecord r;
    if (r.Load(e, nullptr) != 0) continue;
    const std::wstring type = r.GetType() ? r.GetType() : L"";
    Point3 at{}, end{};
    double length = 0;
    if (type == L"POLYLINE" || type == L"LWPOLYLINE") {
      double area = 0;
      Point3 centroid{};
      // Only the length is used from the measurement.
      if (zv_pline_measure(e, &area, &length, &centroid) != 0) continue;
      Point3* pts = nullptr;
      int32_t n = ZV_VERTEX_FLAT;
      const int32_t read = zv_pline_vertices(e, &pts, &n);
      // A read result of -4 is accepted like 0. Any other result, no points, or no vertices skips
      // the object, and the buffer is freed on both paths.
      if ((read != 0 && read != -4) || !pts || n < 1) {
        free(pts);
        continue;
      }
      at = pts[0];
      free(pts);
    } else if (type == L"CIRCLE") {
      double radius = 0;
      if (r.GetPoint(10, &at) != 0 || r.GetReal(40, &radius) != 0) continue;
      // A circle is walked from angle 0, which is the centre plus the radius along X. Radius 50
      // gives a length of 314.16.
      at.x += radius;
      length = 2 * std::numbers::pi * radius;
    } else if (type == L"ARC") {
      double radius = 0, a0 = 0, a1 = 0;
      if (r.GetPoint(10, &at) != 0 || r.GetReal(40, &radius) != 0 || r.GetReal(50, &a0) != 0 ||
          r.GetReal(51, &a1) != 0)
        continue;
      double sweep = a1 - a0;
      // When the arc crosses angle 0, 2π is added to the sweep. For example, a0 5.5 and a1 0.5
      // give 0.5 − 5.5 + 6.283 = 1.283 rad.
      if (a1 < a0) sweep += 2 * std::numbers::pi;
      at.x += radius * std::cos(a0);
      at.y += radius * std::sin(a0);
      length = sweep * radius;
    } else if (type == L"LINE") {
      if (r.GetPoint(10, &at) != 0 || r.GetPoint(11, &end) != 0) continue;
      length = std::hypot(end.x - at.x, end.y - at.y, end.z - at.z);
    } else {
      continue;
    }
    // mark is true here, so a cross shows which object the questions are about.
    result = tek_weld_along(e, at, length, true);
  }
  acedSSFree(ss.w);
  if (result != 0) erase_since(marker);
  acedRetVoid();
  return 0;
}
