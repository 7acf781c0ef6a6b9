// qvwtekgeg: edits the drawing's RAVEZE project data in CProjDataDlg and
// writes it back into the drawing and its title block on OK.
#include "raveze/qvwtekgeg.h"

#include "arx/acedads.h"
#include "mfc/afxwin.h"
#include "raveze/projdata_dlg.h"
#include "raveze/wap_projdata.h"
#include "raveze/wap_rollmat.h"
#include "shell/wap_app.h"

int qvwtekgeg() {
  CAcModuleResourceOverride resources;
  CZvCommandScope scope;
  wap_ensure_model_space();
  CProjDataDlg dlg(nullptr);
  wap_projdata_load(&dlg.m_data);
  if (dlg.DoModal() == IDOK) wap_projdata_save(&dlg.m_data);
  acedRetVoid();
  return 0;
}
