// The mesh check (wap_check_nets): every inserted mesh (QVWNETDEF) must
// belong to a named group. A mesh in no group is flagged "101"; a mesh in
// an anonymous group gets a named "NET" group again, and the meshes
// regrouped in one run are joined into one new mesh field.
#include <cwchar>

#include "arx/aced_graphics.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "bars/wap_check.h"
#include "shell/wap_helpers.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_group.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_text.h"
#include "zv_values.h"

// Each set member is one mesh insert; the progress meter advances once per member, whether or not
// its entity name could be read.
int wap_check_nets(const EntityName& ss, int32_t count, int reportMode) {
  ads_name markers{}, regrouped{};
  if (reportMode == WAP_REPORT_MARKERS) {
    double s = 1.0;
    zv_get_var(L"DIMSCALE", ZV_T_REAL, &s);
    // The text height is 3.5 times DIMSCALE; a scale below 0.1, such as 0, is taken as 10, giving
    // a height of 35.
    zv_textstyle_activate(nullptr, 3.5 * (s < 0.1 ? 10.0 : s));
    zv_layer_set_current(L"QVW_ERROR", 0, nullptr, 0);
  }
  // markers gathers the error markers and regrouped gathers the meshes given a new NET group; both
  // sets are freed before returning.
  wap_add_to_selection(markers, 1);
  wap_add_to_selection(regrouped, 1);
  wchar_t label[256] = L"";
  zv_get_message(label, 7, 89, ZV_T_NONE, nullptr);
  acedSetStatusBarProgressMeter(label, 0, count);
  ads_name set;
  zv_ename_to_ads(ss, set);
  int errors = 0, moved = 0;
  bool reload = true;
  for (int32_t i = 0; i < count; ++i) {
    ads_name en;
    if (acedSSName(set, i, en) == RTNORM) {
      EntityName members;
      zv_ename_from_ads(members, en);
      int32_t n = 0;
      wchar_t group[ZV_NAME_LEN] = L"";
      // The group list is loaded on the first query and again after each regroup, because
      // exploding an anonymous group changes that list; the other queries reuse the list already
      // read.
      const int32_t flags = ZV_GROUP_MEMBERS | (reload ? ZV_GROUP_CACHE_LOAD : 0);
      reload = false;
      if (zv_group_find(&members, &n, flags, group, nullptr) != 0) {
        ++errors;
        if (reportMode == WAP_REPORT_MARKERS) {
          EntityName mesh;
          zv_ename_from_ads(mesh, en);
          wap_error_marker(markers, mesh, L"101");
        }
      } else {
        // A name starting with '*' is an anonymous group. The old group is exploded only after the
        // new NET group exists, so a failed creation leaves the mesh in its old group.
        if (group[0] == L'*' && zv_group_create(members, L"NET", nullptr, nullptr) == 0) {
          acedSSAdd(en, regrouped, regrouped);
          ++moved;
          acedCommandS(RTSTR, L"_-GROUP", RTSTR, L"_EXPLODE", RTSTR, group, 0);
          reload = true;
        }
        // The member set that the query returned is freed in both cases.
        ads_name mset;
        zv_ename_to_ads(members, mset);
        acedSSFree(mset);
      }
    }
    acedSetStatusBarProgressMeterPos(i + 1);
  }
  // The group list read for the queries above is released.
  EntityName none{};
  int32_t unused = 0;
  zv_group_find(&none, &unused, ZV_GROUP_CACHE_DROP, nullptr, nullptr);
  // A mesh field group is made only when this run regrouped at least two meshes; a single
  // regrouped mesh keeps only its NET group.
  if (moved >= 2) {
    EntityName field;
    zv_ename_from_ads(field, regrouped);
    wchar_t name[ZV_NAME_LEN] = L"";
    if (zv_group_create(field, L"QVWNETVELD", name, nullptr) == 0)
      acedCommandS(RTSTR, L"_-GROUP", RTSTR, L"_Selectable", RTSTR, name, RTSTR, L"", 0);
  }
  if (errors > 0 && reportMode == WAP_REPORT_MARKERS) {
    acutPrintf(L"\n");
    zv_print_message(7, 85, ZV_T_NONE, nullptr);
    zv_print_message(7, 86, ZV_T_NONE, nullptr);
    acutPrintf(L"\n");
    EntityName m;
    zv_ename_from_ads(m, markers);
    // All markers of the run end up in one QVW_ERROR group.
    zv_group_create(m, L"QVW_ERROR", nullptr, nullptr);
  } else if (errors > 0 && reportMode == WAP_REPORT_BOX) {
    zv_ads_message(ZV_MB_OK, 6, 53, ZV_T_NONE, nullptr, 61, ZV_T_NONE, nullptr, 62, ZV_T_NONE,
                   nullptr, 0);
  }
  acedSSFree(markers);
  acedSSFree(regrouped);
  acedRestoreStatusBar();
  return 0;
}
