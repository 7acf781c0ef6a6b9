// Object-snap input: the point with a quick second click
// (zv_getpoint_click), the snap tracking under the moving cursor
// (zv_osnap_track and the LISP function ds) and the direction of the object
// under a point (zv_osnap_direction). See zv_input.h for the contracts.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>

#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "win32/systime.h"
#include "zv_geom.h"
#include "zv_hostenv.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_values.h"

namespace {

// True when a and b differ by more than 0.05 in some coordinate.
bool moved(const Point3& a, const Point3& b) {
  return std::fabs(a.x - b.x) > 0.05 || std::fabs(a.y - b.y) > 0.05 || std::fabs(a.z - b.z) > 0.05;
}

// The snap modes the tracking tries, in order, with the names it shows.
const wchar_t* const kTrackModes[] = {L"_END", L"_INS", L"_INT", L"_MID", L"_QUAD"};

}  // namespace

int zv_getpoint_click(const wchar_t* prompt, Point3* result, wchar_t* keywords, int32_t wait) {
  Point3 scratch{};
  if (!result) result = &scratch;
  const size_t room = keywords ? wcslen(keywords) : 0;
  zv_save_sysvar(L"OSMODE", 512);
  acedInitGet(0, keywords);
  int rc = acedGetPoint(nullptr, prompt, result->ads());
  if (rc == RTKWORD) {
    wchar_t entry[ZV_KEYWORD_LEN] = L"";
    acedGetInput(entry, ZV_KEYWORD_LEN);
    if (keywords) {
      // The keyword is one of the list's words: it fits where the list was.
      wcsncpy(keywords, entry, room);
      keywords[std::min(room, wcslen(entry))] = L'\0';
    }
  } else if (rc == RTNORM && wait >= 1) {
    // The wait counts in milliseconds from the point, and is looked at
    // before every read as well as after it, so a slow event cannot stretch
    // it to a whole second or beyond. Reads track motion: the cursor's
    // events (a still mouse included) let the clock be looked at while the
    // user does nothing.
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(wait) * 100u;
    for (;;) {
      if (GetTickCount64() >= deadline) break;
      int type = 0;
      resbuf event{};
      if (acedGrRead(9, &type, &event) != RTNORM) {
        acutPrintf(L"*Cancel*\n");
        rc = RTCAN;
        break;
      }
      if (type == 3) {
        rc = 101;
        break;
      }
    }
  }
  zv_restore_sysvar(L"OSMODE");
  return rc;
}

int zv_osnap_track(Point3* result) {
  zv_save_sysvar(L"PICKBOX", 0);
  std::wstring status;   // the mode names shown
  Point3 last{};         // cursor position of the last move handled
  bool handled = false;  // a move has been handled
  Point3 marked{};       // the point the cross marks (or the cursor)
  bool cross = false;    // a cross is shown at marked
  bool hits = false;     // the last move handled had hits
  Point3 picked{};
  int outcome = 1;

  for (;;) {
    int type = 0;
    resbuf event{};
    if (acedGrRead(9, &type, &event) != RTNORM) break;
    if (type == 3) {
      picked = Point3{event.resval.rpoint[0], event.resval.rpoint[1], event.resval.rpoint[2]};
      outcome = 0;
      break;
    }
    if (type == 6 && event.resval.rint == 0) break;
    if (type != 5) continue;
    Point3 cursor{event.resval.rpoint[0], event.resval.rpoint[1], event.resval.rpoint[2]};
    if (handled && !moved(cursor, last)) continue;
    handled = true;
    last = cursor;

    double best = 1e38;
    Point3 hit{};
    status.clear();
    for (const wchar_t* mode : kTrackModes) {
      Point3 q{};
      if (acedOsnap(cursor.ads(), mode, q.ads()) != RTNORM) continue;
      double d = zv_distance(cursor, q);
      if (std::fabs(d - best) < 1e-6) {
        status += L",";
        status += mode + 1;
      } else if (d < best) {
        best = d;
        hit = q;
        status = mode + 1;
      }
    }
    hits = !status.empty();
    if (!hits) {
      if (cross) zv_grdraw_cross(marked, 40, 1);  // drawn again: erased
      cross = false;
      acedGrText(-5, L"", 0);
      marked = cursor;
      continue;
    }
    acedGrText(-1, status.c_str(), 0);
    if (!cross || moved(hit, marked)) {
      if (cross) zv_grdraw_cross(marked, 40, 1);
      marked = hit;
      zv_grdraw_cross(marked, 40, 1);
      cross = true;
    }
  }

  if (cross) zv_grdraw_cross(marked, 40, 1);
  if (outcome == 0 && result) *result = hits ? marked : picked;
  acedGrText(-5, L"", 0);
  zv_restore_sysvar(L"PICKBOX");
  return outcome;
}

int zv_cmd_ds(void) {
  Point3 p{};
  if (zv_osnap_track(&p) == 0) acedRetPoint(p.ads());
  else acedRetNil();
  return 0;
}

int zv_osnap_direction(const Point3& pt, double* angle, int flag) {
  int32_t pickbox = 3;
  zv_get_var(L"PICKBOX", ZV_T_SHORT, &pickbox);
  zv_save_sysvar(L"OSMODE", 0);
  zv_save_sysvar(L"APERTURE", pickbox);
  int result = 0;
  Point3 near_pt{}, second{};
  if (acedOsnap(pt.ads(), L"_NEArest", near_pt.ads()) != RTNORM) {
    result = 1;
  } else {
    int32_t one = 1;
    zv_set_var(L"APERTURE", ZV_T_SHORT, &one);
    bool found = acedOsnap(near_pt.ads(), L"_ENDpoint", second.ads()) == RTNORM &&
                 moved(second, near_pt);
    if (!found) {
      found = acedOsnap(near_pt.ads(), L"_MIDpoint", second.ads()) == RTNORM && moved(second, near_pt);
    }
    if (!found) {
      result = 2;
    } else {
      if (flag == 0) {
        zv_trans_point(near_pt, 0, 1);
        zv_trans_point(second, 0, 1);
      }
      double a = zv_angle(near_pt, second);
      if (a > ZV_PI) a -= ZV_PI;
      if (angle) *angle = a;
    }
  }
  zv_restore_sysvar(L"APERTURE");
  zv_restore_sysvar(L"OSMODE");
  return result;
}
