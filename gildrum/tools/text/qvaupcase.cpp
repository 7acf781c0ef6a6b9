// qvaupcase: selected texts turned into upper or lower case (Enter: upper).
// See tek_text_cmds.h.
#include <cwctype>
#include <string>

#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "tools/text/tek_text_cmds.h"
#include "tools/text/tek_text_common.h"
#include "zv_entity.h"
#include "zv_values.h"

int tek_cmd_qvaupcase() {
  TekCommandScope frame;
  resbuf* filter = acutBuildList(RTDXF0, L"TEXT", 0);
  EntityName ss;
  int32_t count = 0;
  const int32_t got = tek_text_select(32, filter, &ss, &count);
  acutRelRb(filter);
  if (got == 0) {
    wchar_t prompt[256], keywords[256], answer[82] = L"";
    tek_text_prompt(33, prompt, 256);
    tek_text_prompt(34, keywords, 256);
    acutPrintf(L"\n");
    acedInitGet(0, keywords);
    // The answer buffer of 82 characters takes the keyword. Enter returns RTNONE, which counts as
    // upper case.
    const int rc = acedGetKword(prompt, answer);
    if (rc == RTNORM || rc == RTNONE) {
      // Only the first character is compared, so any answer that starts like the first keyword
      // means upper case and every other keyword means lower case.
      const bool upper = rc == RTNONE || answer[0] == keywords[0];
      for (int32_t i = 0; i < count; ++i) {
        EntityName e;
        if (!tek_ss_member(ss, i, &e)) continue;
        resbuf* list = zv_entget_app(e, nullptr);
        if (!list) continue;
        // Only the first group 1 that holds a string is changed, and the entity is modified once
        // for it. A list without such a group is released unchanged.
        for (resbuf* r = list; r; r = r->rbnext) {
          if (r->restype != 1 || !r->resval.rstring) continue;
          // Each character is converted in place inside the list's own string by towupper or
          // towlower, which follow the C locale.
          for (wchar_t* c = r->resval.rstring; *c; ++c) *c = wchar_t(upper ? towupper(*c) : towlower(*c));
          acdbEntMod(list);
          break;
        }
        acutRelRb(list);
      }
    }
    tek_ss_free(ss);
  }
  acedRetVoid();
  return 0;
}
