// qvarottext: an angle added to the rotation of selected texts, each about
// its own insertion point. See tek_text_cmds.h.
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "tools/text/tek_text_cmds.h"
#include "tools/text/tek_text_common.h"
#include "zv_entity.h"
#include "zv_getvalue.h"
#include "zv_values.h"

int tek_cmd_qvarottext() {
  TekCommandScope frame;
  resbuf* filter = acutBuildList(RTDXF0, L"TEXT", 0);
  EntityName ss;
  int32_t count = 0;
  // Message 34/26 is printed and only TEXT entities can be chosen; a result of 0 means a set was
  // made, and the filter can be released at once because the selection is finished with it.
  const int32_t got = tek_text_select(26, filter, &ss, &count);
  acutRelRb(filter);
  if (got == 0) {
    wchar_t prompt[256];
    tek_text_prompt(27, prompt, 256);
    acutPrintf(L"\n");
    double angle = 0;
    if (zv_getangle(nullptr, prompt, &angle, nullptr) == RTNORM) {
      for (int32_t i = 0; i < count; ++i) {
        EntityName e;
        if (!tek_ss_member(ss, i, &e)) continue;
        resbuf* list = zv_entget_app(e, nullptr);
        if (!list) continue;
        double rotation = 0;
        // The present rotation comes from group 50. When the group is missing, tek_text_set_real
        // finds nothing to replace, so that entity is left unmodified.
        zv_rb_get(list, 50, ZV_T_REAL, &rotation, 1);
        // The angle is added to the rotation. For example, 0.5 plus 0.25 gives 0.75, in the units
        // zv_getangle returns.
        if (tek_text_set_real(list, 50, rotation + angle)) acdbEntMod(list);
        acutRelRb(list);
      }
    }
    // The set is freed only on the path where it was obtained, even when the angle prompt was
    // cancelled.
    tek_ss_free(ss);
  }
  acedRetVoid();
  return 0;
}
