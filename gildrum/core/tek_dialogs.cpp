// Opening the annotation dialogs and their previews. See tek_dialogs.h.
#include "core/tek_dialogs.h"

#include <cstdlib>

#include "core/tek_app.h"
#include "core/tek_config.h"
#include "platform/wfmt.h"
#include "zv_path.h"
#include "zv_progress.h"
#include "zv_types.h"

int tek_dialog_open(const wchar_t* name, int x, int y, ads_hdlg* dlg) {
  *dlg = nullptr;
  // With x below 0 the host places the dialog itself and y is not used.
  int rc = x < 0 ? ads_new_dialog(name, tek_dcl_id, NULLCB, dlg)
                 : ads_new_positioned_dialog(name, tek_dcl_id, NULLCB, x, y, dlg);
  // The handle was cleared first, so on failure *dlg stays null; success needs both RTNORM and a
  // non-null handle.
  return rc == RTNORM && *dlg ? 0 : 1;
}

void tek_slide_show(ads_hdlg dialog, const wchar_t* key, const wchar_t* name) {
  zv_tile_fill(dialog, key, tek_cfg_dialog_background());
  // The folder string is owned here and freed before the slide is drawn; the background fill has
  // already been done, so it stays even when no folder comes back.
  wchar_t* folder = zv_module_folder(L"GILDRUM", 1);
  if (!folder) return;
  wchar_t slide[ZV_PATH_LEN + 64];
  _snwprintf_s(slide, ZV_PATH_LEN + 64, _TRUNCATE, L"%sGILDRUM.SLB(%s)", folder, name);
  free(folder);
  zv_tile_slide(dialog, key, slide);
}
