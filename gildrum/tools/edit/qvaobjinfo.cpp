// qvaobjinfo: the entity information dialog for a picked object; for a
// polyline the host's AREA runs first, so that the dialog shows its area
// and perimeter.
#include <cwchar>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "tools/edit/tek_edit.h"
#include "tools/edit/tek_entity_info.h"
#include "tools/lines/tek_line_tools.h"
#include "zv_select.h"

int tek_cmd_qvaobjinfo() {
  TekCommandScope scope;
  EntityName ent;
  if (zv_entsel(tek_text(19, 3).c_str(), &ent, nullptr, nullptr) == 0) {
    ads_name e;
    zv_ename_to_ads(ent, e);
    resbuf* data = acdbEntGet(e);
    if (data) {
      const wchar_t* type = data->rbnext && data->rbnext->restype == 0 ? data->rbnext->resval.rstring : L"";
      if (wcscmp(type, L"POLYLINE") == 0 || wcscmp(type, L"LWPOLYLINE") == 0)
        acedCommandS(RTSTR, L"_AREA", RTSTR, L"_O", RTENAME, e, 0);
      tek_entity_info_dialog(data);
      acutRelRb(data);
    }
  }
  acedRetVoid();
  return 0;
}
