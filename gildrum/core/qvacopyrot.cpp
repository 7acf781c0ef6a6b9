// qvacopyrot: copies the selected objects to a point and lets the user turn
// the copy about that point, once or (keyword of message 18/24) as often as
// the user gives points, with an undo that removes the copies one by one.
//
// Each copy keeps a mark: the drawing's last entity just before it was
// made; the copy is everything after its mark. Marks are kept for every
// copy of the run, so undo reaches back to the first.
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/lispapi.h"
#include "core/tek_app.h"
#include "core/tek_layer_tools.h"
#include "zv_catalog.h"
#include "zv_input.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

std::wstring message(int number) {
  wchar_t text[512] = L"";
  zv_read_textline(text, 18, number);
  return text;
}

// One copy of the set from base to target, turned by the user about the
// target; the copy's mark is appended to marks. False when the user ended
// (no target, or the turn was cancelled: the copy is then erased).
bool copy_and_turn(const EntityName& set, const Point3& base, Point3& target, bool first,
                   std::vector<EntityName>& marks) {
  EntityName mark;
  zv_entlast(&mark);
  if (first) {
    zv_print_message(18, 25, ZV_T_NONE, nullptr);
    zv_osmode_save_off();
    ads_point b = {base.x, base.y, base.z}, t;
    int rc = acedGetPoint(b, L"", t);
    if (rc == RTNORM) {
      target = {t[0], t[1], t[2]};
      acedCommandS(RTSTR, L"_.COPY", RTPICKS, set.w, RTSTR, L"", RT3DPOINT, b, RT3DPOINT, t, RTNONE);
    }
    zv_osmode_restore();
    if (rc != RTNORM) return false;
  } else {
    zv_osmode_save_off();
    zv_copy(set, base, target);
    zv_osmode_restore();
  }
  marks.push_back(mark);
  EntityName copy;
  if (zv_ss_since(mark, &copy) != 0) return true;
  ads_point t = {target.x, target.y, target.z};
  int rc = acedCommandS(RTSTR, L"_.ROTATE", RTPICKS, copy.w, RTSTR, L"", RT3DPOINT, t, RTSTR, PAUSE, RTNONE);
  int32_t echo = 0, one = 1;
  zv_get_var(L"CMDECHO", ZV_T_SHORT, &echo, 0);
  zv_set_var(L"CMDECHO", ZV_T_SHORT, &one);
  zv_print_message(18, 26, ZV_T_NONE, nullptr);
  if (rc != RTNORM) {
    zv_erase(copy);
    marks.pop_back();
  }
  zv_set_var(L"CMDECHO", ZV_T_SHORT, &echo);
  acedSSFree(copy.w);
  return rc == RTNORM;
}

// Erases what was made after the last mark.
void undo_copy(std::vector<EntityName>& marks) {
  EntityName copy;
  if (zv_ss_since(marks.back(), &copy) == 0) {
    zv_erase(copy);
    acedSSFree(copy.w);
  }
  marks.pop_back();
}

}  // namespace

// Row 95.
int tek_cmd_qvacopyrot() {
  TekCommandScope scope;
  zv_print_message(18, 21, ZV_T_NONE, nullptr);
  EntityName set;
  int32_t count = 0;
  if (zv_ssget(nullptr, nullptr, nullptr, nullptr, &set, &count) != 0) {
    acedRetVoid();
    return 0;
  }
  Point3 base{}, target{};
  wchar_t kw[ZV_KEYWORD_LEN] = L"";
  acutPrintf(L"\n");
  int rc = zv_getpoint(nullptr, message(23).c_str(), &base, 0, message(24).c_str(), kw);
  bool multiple = rc == RTKWORD;
  if (multiple) rc = zv_getpoint(nullptr, message(22).c_str(), &base, 0, nullptr, nullptr);
  std::vector<EntityName> marks;
  if (rc == RTNORM && copy_and_turn(set, base, target, true, marks) && multiple) {
    for (;;) {
      acutPrintf(L"\n");
      rc = zv_getpoint(&base, message(27).c_str(), &target, 0, message(29).c_str(), kw);
      if (rc == RTNORM) {
        if (!copy_and_turn(set, base, target, false, marks)) break;
      } else if (rc == RTKWORD) {
        if (marks.empty()) zv_print_message(18, 28, ZV_T_NONE, nullptr);
        else undo_copy(marks);
      } else {
        break;
      }
    }
  }
  acedSSFree(set.w);
  acedRetVoid();
  return 0;
}
