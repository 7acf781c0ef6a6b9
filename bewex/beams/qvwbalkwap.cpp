// qvwbalkwap: the beam reinforcement command. Reads the beam's data from
// the project file (the settings file's defaults for a new project), takes
// the beam's place from two corners or a picked outline, lets the user
// check and edit everything on the beam sheet and, on OK, stores it in the
// project file and draws the beam in elevation.
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/acedads.h"
#include "beams/balkwapdlg.h"
#include "beams/wap_balk_draw.h"
#include "beams/qvwbalkwap.h"
#include "beams/wap_balkparams.h"
#include "beams/wap_elevation.h"
#include "shell/wap_app.h"
#include "shell/wap_layers.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

enum { kMessages = 12 };

// The lower-left and upper-right corners of the box round the points, into
// the record; when the box has no height the upper corner is raised by the
// stored BalkHoogte, otherwise the height becomes the box's.
void take_box(const Point3* pts, int n, BeamParameters* rec) {
  Point3 lo = pts[0], hi = pts[0];
  for (int i = 1; i < n; ++i) {
    lo.x = std::fmin(lo.x, pts[i].x), lo.y = std::fmin(lo.y, pts[i].y), lo.z = std::fmin(lo.z, pts[i].z);
    hi.x = std::fmax(hi.x, pts[i].x), hi.y = std::fmax(hi.y, pts[i].y), hi.z = std::fmax(hi.z, pts[i].z);
  }
  if (hi.y - lo.y > 1e-6) rec->BalkHoogte = hi.y - lo.y;
  else hi.y = lo.y + rec->BalkHoogte;
  rec->PuntLinksOnder = lo;
  rec->PuntRechtsBoven = hi;
}

// Asks where the beam lies: a first corner and the opposite one, or the
// keyword and an outline. true when the record's corners were set.
bool ask_place(BeamParameters* rec) {
  wchar_t prompt[ZV_INI_VALUE_LEN], keywords[ZV_INI_VALUE_LEN], kw[ZV_KEYWORD_LEN] = L"";
  zv_get_message(prompt, kMessages, 32, ZV_T_NONE, nullptr);
  zv_get_message(keywords, kMessages, 34, ZV_T_NONE, nullptr);
  acutPrintf(L"\n");
  Point3 first{};
  int rc = zv_getpoint(nullptr, prompt, &first, 0, keywords, kw);
  if (rc == RTKWORD) {
    Point3 box[2];
    if (!wap_pick_outline(kMessages, 35, 53, &box[0], &box[1])) return false;
    take_box(box, 2, rec);
    return true;
  }
  if (rc != RTNORM) return false;
  zv_get_message(prompt, kMessages, 33, ZV_T_NONE, nullptr);
  Point3 second{};
  if (zv_getcorner(&first, prompt, &second, 0, nullptr, nullptr) != RTNORM) return false;
  Point3 pts[2] = {first, second};
  take_box(pts, 2, rec);
  return true;
}

}  // namespace

int wap_balk_edit_and_store(const wchar_t* proj) {
  wchar_t caption[ZV_INI_VALUE_LEN];
  wap_dialog_text(18, caption);
  CBalkWapDlg sheet(caption, nullptr, 0);
  CBalkDoorsnede section;
  CBalkWapening bars;
  CBalkEinden ends;
  CBalkBeugels stirrups;
  sheet.AddPage(&section);
  sheet.AddPage(&bars);
  sheet.AddPage(&ends);
  sheet.AddPage(&stirrups);
  *sheet.Record() = g_wap_balk;
  if (sheet.DoModal() != IDOK) return 1;

  g_wap_balk = *sheet.Record();
  BeamParameters& rec = g_wap_balk;
  // A height changed on the sheet moves the upper corner, never the lower.
  double boxHeight = std::fabs(rec.PuntRechtsBoven.y - rec.PuntLinksOnder.y);
  if (std::fabs(boxHeight - std::fabs(rec.BalkHoogte)) > 1e-6)
    rec.PuntRechtsBoven.y = rec.PuntLinksOnder.y + rec.BalkHoogte;
  if (wap_balk_write(&rec, proj) != 0 || zv_write_ini(proj, 1) != 0) return 2;
  return 0;
}

int qvwbalkwap() {
  CAcModuleResourceOverride resources;
  CZvCommandScope scope;
  WapUnlockedLayers unlocked;

  wchar_t path[ZV_INI_PATH_LEN], proj[ZV_INI_HANDLE_LEN];
  const bool own = wap_projdata_open(path, proj);

  wap_balk_read(&g_wap_balk, proj);
  if (ask_place(&g_wap_balk)) {
    int rc = wap_balk_edit_and_store(proj);
    // OK was given but nothing reached the file: the user must know; the
    // beam is drawn all the same from the values accepted.
    if (rc == 2) zv_print_message(kMessages, 54, ZV_T_STRING, path);
    if (rc != 1) wap_balk_draw(&g_wap_balk);
  }
  if (own) zv_free_ini(proj);
  acedRetVoid();
  return 0;
}
