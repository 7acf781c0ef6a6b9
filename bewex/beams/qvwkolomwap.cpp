// qvwkolomwap: the column reinforcement command. Reads the column's data
// from the project file (the settings file's defaults for a new project),
// takes the column's outline in the elevation from two corners or a picked
// polyline, lets the user edit the data in CKolomWap and, on OK, stores
// them in the project file and draws the column.
#include <cmath>
#include <cwchar>

#include "arx/acedads.h"
#include "beams/kolomwapdlg.h"
#include "beams/wap_elevation.h"
#include "beams/wap_kolom.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_values.h"

namespace {

// Messages of the column command.
enum {
  kMessages = 13,
  MSG_FIRST_CORNER = 23,
  MSG_KEYWORDS = 24,
  MSG_PICK = 25,
  MSG_SECOND_CORNER = 26,
  MSG_NOT_POLYLINE = 37,
  MSG_NOT_STORED = 39,
};

// The corners of the box round a and b into the record.
void take_corners(const Point3& a, const Point3& b, ColumnParameters* rec) {
  rec->p0 = Point3{std::fmin(a.x, b.x), std::fmin(a.y, b.y), 0.0};
  rec->p1 = Point3{std::fmax(a.x, b.x), std::fmax(a.y, b.y), 0.0};
}

// Asks where the column lies: a corner and the opposite one (a second
// corner straight above or below keeps the stored length), or the keyword
// and an outline. true when the corners were set.
bool ask_place(ColumnParameters* rec) {
  wchar_t prompt[ZV_INI_VALUE_LEN], keywords[ZV_INI_VALUE_LEN], kw[ZV_KEYWORD_LEN] = L"";
  zv_get_message(prompt, kMessages, MSG_FIRST_CORNER, ZV_T_NONE, nullptr);
  zv_get_message(keywords, kMessages, MSG_KEYWORDS, ZV_T_NONE, nullptr);
  acutPrintf(L"\n");
  Point3 first{};
  const int rc = zv_getpoint(nullptr, prompt, &first, 0, keywords, kw);
  if (rc == RTKWORD) {
    Point3 lo, hi;
    if (!wap_pick_outline(kMessages, MSG_PICK, MSG_NOT_POLYLINE, &lo, &hi)) return false;
    take_corners(lo, hi, rec);
    rec->DrsnLengte = hi.x - lo.x;
    return true;
  }
  if (rc != RTNORM) return false;
  zv_get_message(prompt, kMessages, MSG_SECOND_CORNER, ZV_T_NONE, nullptr);
  Point3 second{};
  if (zv_getcorner(&first, prompt, &second, 0, nullptr, nullptr) != RTNORM) return false;
  if (std::fabs(second.x - first.x) > 1e-6) rec->DrsnLengte = std::fabs(second.x - first.x);
  else second.x = first.x + rec->DrsnLengte;
  take_corners(first, second, rec);
  return true;
}

}  // namespace

int qvwkolomwap() {
  CKolomWap dlg(nullptr);
  CZvCommandScope scope;
  CAcModuleResourceOverride resources;
  WapUnlockedLayers unlocked;

  wchar_t path[ZV_INI_PATH_LEN], proj[ZV_INI_HANDLE_LEN];
  const bool own = wap_projdata_open(path, proj);

  wap_kolom_read(&g_wap_kolom, proj);
  if (ask_place(&g_wap_kolom)) {
    dlg.m_rec = g_wap_kolom;
    if (dlg.DoModal() == IDOK) {
      g_wap_kolom = dlg.m_rec;
      // OK was given but nothing reached the file: the user must know; the
      // column is drawn all the same from the values accepted.
      if (wap_kolom_write(&g_wap_kolom, proj) != 0 || zv_write_ini(proj, 1) != 0)
        zv_print_message(kMessages, MSG_NOT_STORED, ZV_T_STRING, path);
      wap_kolom_draw();
    }
  }
  if (own) zv_free_ini(proj);
  acedRetVoid();
  return 0;
}
