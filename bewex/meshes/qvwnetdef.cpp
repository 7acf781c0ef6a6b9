// qvwnetdef: browses and edits the net libraries in the dialog CNetDef.
// "Afdruk" closes the dialog, draws the definition sheet of the net shown
// and opens the dialog again on the same working copies; OK commits every
// library, Cancel drops every change of the command.
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "meshes/net_def_dlg.h"
#include "meshes/net_sheet.h"
#include "shell/wap_app.h"
#include "zv_msgbox.h"
#include "zv_values.h"

namespace {
// Section WAP_NET_MSG: the dialog cannot be shown.
enum { kMsgNoDialog = 6 };
}  // namespace

int qvwnetdef() {
  CAcModuleResourceOverride resources;
  CNetDef dlg(CWnd::FromHandle(adsw_acadMainWnd()));
  CZvCommandScope scope;
  for (;;) {
    const INT_PTR result = dlg.DoModal();
    if (result == WAP_NETDEF_PRINT) {
      wap_net_draw_definition_sheet(&g_wap_net_def.current);
      continue;
    }
    // Showing it again would never end: a dialog that cannot be made
    // ends the command, any other result counts as Cancel.
    if (result == -1)
      zv_ads_message(ZV_MB_OK, WAP_NET_MSG, kMsgNoDialog, ZV_T_NONE, nullptr, 0, ZV_T_NONE, nullptr, 0, ZV_T_NONE,
                     nullptr, 0);
    break;
  }
  wap_net_library_release(&g_wap_net_def.libraries, &g_wap_net_def.libraryCount);
  acedRetVoid();
  return 0;
}
