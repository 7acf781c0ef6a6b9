// qvwwapgebied: new and edited reinforcement areas (qvwwapgebied.h).
#include "raveze/areas/qvwwapgebied.h"

#include "raveze/areas/wap_area_command.h"
#include "raveze/areas/wapgebied_dlg.h"
#include "raveze/areas/wap_wapgebied.h"

int qvwwapgebied() {
  // Runs the shared area steps with the reinforcement dialog and area type; the three
  // wap_wapgebied functions select, rewrite and insert the ZVWAPGEB blocks.
  return wap_area_command<CWapGebiedDlg, CWapGebied>(WAP_AREA_REINFORCEMENT, wap_wapgebied_select_blocks,
                                                     wap_wapgebied_rewrite, wap_wapgebied_insert);
}
