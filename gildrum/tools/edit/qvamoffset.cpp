// qvamoffset: repeated offsets of one line, arc, circle or polyline to one
// side, at distances that add up within one answer ("100,50,25" gives
// offsets at 100, 150 and 175 from the picked object), with an undo that
// takes back the newest offset of the run. Gebruik Dialoogbox/MultiOffset
// shows a refused distance in a box (1) or on the command line (0).
// Distances are typed (a number, or a list separated by "," or ";"); a
// second point is not asked, as a typed list would read as one.
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "tools/edit/tek_edit.h"
#include "tools/lines/tek_line_tools.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_geom.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"

namespace {

constexpr int kMsg = 18;

// What one run works on.
struct Run {
  ads_name object;
  Point3 pick;
  Point3 side;
  std::vector<EntityName> made;  // offsets of this run, oldest first
};

void refuse(int box) { tek_notice(box, kMsg, 1, 33, 34, 90, nullptr); }

// Offsets at the running totals of the values.
void offsets(Run& run, const double* values, int32_t n, int box) {
  zv_osmode_save_off();
  double total = 0;
  for (int32_t i = 0; i < n; ++i) {
    total += values[i];
    if (total <= 0) {
      refuse(box);
      break;
    }
    EntityName before, after;
    tek_last_entity(before);
    acedCommandS(RTSTR, L"_.OFFSET", RTREAL, total, RTLB, RTENAME, run.object, RT3DPOINT, run.pick.ads(), RTLE,
                 RT3DPOINT, run.side.ads(), RTSTR, L"", 0);
    tek_last_entity(after);
    if (!zv_ename_equal(before, after)) run.made.push_back(after);
  }
  zv_osmode_restore();
}

// 1 when the input is the undo keyword (or a beginning of it).
bool is_undo(const wchar_t* input, const wchar_t* keyword) {
  const size_t n = wcslen(input);
  return n > 0 && n <= wcslen(keyword) && wcsncasecmp(input, keyword, n) == 0;
}

}  // namespace

int tek_cmd_qvamoffset() {
  TekCommandScope scope;
  Run run;
  EntityName ent;
  if (zv_entsel(tek_text(kMsg, 30).c_str(), &ent, &run.pick, nullptr) == 0) {
    wchar_t type[32] = L"";
    zv_entity_type(ent, type);
    zv_ename_to_ads(ent, run.object);
    const bool offsettable = wcscmp(type, L"LINE") == 0 || wcscmp(type, L"POLYLINE") == 0 ||
                             wcscmp(type, L"LWPOLYLINE") == 0 || wcscmp(type, L"ARC") == 0 ||
                             wcscmp(type, L"CIRCLE") == 0;
    Point3 side{0, 0, 0};
    if (offsettable) {
      Point3 near = run.pick;
      if (acedOsnap(run.pick.ads(), L"_NEAREST", near.ads()) == RTNORM) run.pick = near;
    }
    if (offsettable && zv_getpoint(&run.pick, tek_text(kMsg, 31).c_str(), &side, 0, nullptr, nullptr) == RTNORM) {
      // Only the direction of the side point counts.
      zv_polar(run.pick, zv_angle(run.pick, side), 1.0, run.side);
      const int box = tek_cfg_use_dialog(L"MultiOffset");
      const std::wstring keyword = tek_text(kMsg, 35);
      for (;;) {
        acedInitGet(128, keyword.c_str());
        double dist = 0;
        // A typed list such as 100,50,25 would read as a point where a
        // second point is taken, so the distances are asked as numbers.
        const int rc = acedGetReal(tek_text(kMsg, 32).c_str(), &dist);
        if (rc == RTNORM) {
          if (dist > 0) offsets(run, &dist, 1, box);
          else refuse(box);
        } else if (rc == RTKWORD) {
          wchar_t input[TEK_TEXT_LEN] = L"";
          acedGetInput(input, 81);
          if (is_undo(input, keyword.c_str())) {
            if (run.made.empty()) {
              zv_print_message(kMsg, 28, ZV_T_NONE, nullptr);
            } else {
              ads_name e;
              zv_ename_to_ads(run.made.back(), e);
              acdbEntDel(e);
              run.made.pop_back();
            }
            continue;
          }
          int32_t n = 0;
          double* values = nullptr;
          if (zv_parse_real_list(input, &n, &values) != 0) {
            acutPrintf(L"Requires numeric distance, second point or option keyword\n");
            continue;
          }
          offsets(run, values, n, box);
          free(values);
        } else {
          break;
        }
      }
    }
  }
  acedRetVoid();
  return 0;
}
