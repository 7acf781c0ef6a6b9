// qvadeftext: text heights from the text layers, for every text layer, one
// named layer, or selected texts with a height the user gives. The option
// is found by the first letter of the answer among the letters of message
// 34/52. See tek_text_cmds.h.
#include <cwchar>

#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "tools/text/tek_text_cmds.h"
#include "tools/text/tek_text_common.h"

int tek_cmd_qvadeftext() {
  TekCommandScope frame;
  wchar_t prompt[256], keywords[256], answer[82] = L"";
  tek_text_prompt(49, prompt, 256);
  tek_text_prompt(50, keywords, 256);
  acedInitGet(0, keywords);
  int rc = acedGetKword(prompt, answer);
  if (rc == RTNONE) {
    tek_text_prompt(51, answer, 82);
    rc = RTNORM;
  }
  if (rc == RTNORM && answer[0]) {
    wchar_t letters[256];
    tek_text_prompt(52, letters, 256);
    const wchar_t* at = wcschr(letters, answer[0]);
    const long position = at ? long(at - letters) : -1;
    if (position == 0 || letters[0] == L' ') tek_text_height_all_layers();
    else if (position == 1) tek_text_height_one_layer();
    else if (position == 2) tek_text_height_selected();
  }
  acedRetVoid();
  return 0;
}
