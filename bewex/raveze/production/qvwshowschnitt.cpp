// qvwshowschnitt (qvwshowschnitt.h).
#include "raveze/production/qvwshowschnitt.h"

#include "arx/acedads.h"
#include "mfc/afxwin.h"
#include "raveze/production/file_view_dlg.h"
#include "shell/wap_app.h"

int qvwshowschnitt() {
  // The resource override lives for the whole command, so the viewer dialog takes its resources
  // from this module while it is open.
  CAcModuleResourceOverride resources;
  CZvCommandScope scope;
  CFileViewDlg dlg(nullptr);
  dlg.DoModal();
  acedRetVoid();
  return 0;
}
