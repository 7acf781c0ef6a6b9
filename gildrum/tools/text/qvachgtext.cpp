// qvachgtext: every occurrence of a search text replaced in texts and
// paragraph texts (group 1 only). The result is held whole, however long
// the replacement makes it. See tek_text_cmds.h.
#include <cwchar>
#include <string>

#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "tools/text/tek_text_cmds.h"
#include "tools/text/tek_text_common.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_values.h"

namespace {

// Used both as the buffer size and as the limit given to each prompt, so the two stay equal.
enum { kInputLen = 122 };  // search and replacement: 121 characters

// The text of group 1 in the list, null when it has none.
const wchar_t* group_text(const resbuf* list) {
  // The pointer is into the list itself, so it is only usable until the list is released, which
  // the command does right after using it.
  for (const resbuf* r = list; r; r = r->rbnext)
    if (r->restype == 1) return r->resval.rstring;
  return nullptr;
}

}  // namespace

// Builds out by appending the text before each match and then the replacement, resuming after the
// match so replacement text is never searched again: "aXbX" with X to "XX" gives "aXXbXX" and
// true. With no match out is a plain copy and the result is false.
bool tek_text_replace_all(const wchar_t* text, const wchar_t* search, const wchar_t* with, std::wstring& out) {
  out.clear();
  const size_t n = wcslen(search);
  // An empty search returns false at once; wcsstr would match it at the same place forever.
  if (!n) return false;
  bool found = false;
  const wchar_t* from = text;
  for (const wchar_t* at = wcsstr(from, search); at; at = wcsstr(from, search)) {
    out.append(from, at);
    out.append(with);
    from = at + n;
    found = true;
  }
  out.append(from);
  return found;
}

int tek_cmd_qvachgtext() {
  TekCommandScope frame;
  resbuf* filter = acutBuildList(-4, L"<OR", RTDXF0, L"TEXT", RTDXF0, L"MTEXT", -4, L"OR>", 0);
  EntityName ss;
  int32_t count = 0;
  const int32_t got = tek_text_select(43, filter, &ss, &count);
  acutRelRb(filter);
  int32_t changed = 0;
  if (got == 0) {
    wchar_t search[kInputLen], with[kInputLen];
    // An empty search ends the command with nothing changed.
    if (tek_text_ask_string(44, true, search, kInputLen) == RTNORM && search[0]) {
      wchar_t prompt[256];
      tek_text_prompt(45, prompt, 256);
      with[0] = L'\0';
      if (acedGetString(1, prompt, with, kInputLen) == RTNORM) {
        for (int32_t i = 0; i < count; ++i) {
          EntityName e;
          if (!tek_ss_member(ss, i, &e)) continue;
          resbuf* list = zv_entget_app(e, nullptr);
          if (!list) continue;
          const wchar_t* text = group_text(list);
          std::wstring result;
          if (text && tek_text_replace_all(text, search, with, result) &&
              tek_text_set_group(list, 1, result.c_str())) {
            acdbEntMod(list);
            ++changed;
          }
          acutRelRb(list);
        }
      }
    }
    tek_ss_free(ss);
  }
  // The count picks the message; only the plural one is given the number.
  if (changed == 0) zv_print_message(34, 46, ZV_T_NONE, nullptr);
  else if (changed == 1) zv_print_message(34, 47, ZV_T_NONE, nullptr);
  else zv_print_message(34, 48, ZV_T_SHORT, &changed);
  acedRetVoid();
  return 0;
}
