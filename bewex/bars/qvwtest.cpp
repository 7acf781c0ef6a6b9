// The developers' test commands qvwtest2, qvwtest4 and qvwtest5, and the
// wildcard match no command calls (see wap_devtest.h).
#include "bars/wap_check.h"
#include "bars/wap_devtest.h"
#include "arx/acedads.h"
#include "shell/wap_app.h"
#include "zv_savevars.h"

int qvwtest2() {
  CZvCommandScope scope;
  acedRetVoid();
  return 0;
}

int qvwtest4() { return qvwtest2(); }

int qvwtest5() {
  CZvCommandScope scope;
  zv_save_sysvar(L"CMDECHO", 1);
  wap_explode_empty_groups();
  zv_restore_sysvar(L"CMDECHO");
  acedRetVoid();
  return 0;
}

int wap_wildcard_match(const wchar_t* pattern, const wchar_t* text) {
  if (!pattern || !text) return 0;
  const wchar_t* star = nullptr;  // the last "*" seen
  const wchar_t* resume = nullptr;  // where the text goes on after it
  while (*text) {
    if (*pattern == L'*') {
      star = pattern++;
      resume = text;
    } else if (*pattern == L'?' || *pattern == *text) {
      ++pattern;
      ++text;
    } else if (star) {
      // The last "*" takes one more character and the rest is tried again.
      pattern = star + 1;
      text = ++resume;
    } else {
      return 0;
    }
  }
  while (*pattern == L'*') ++pattern;
  return *pattern == L'\0' ? 1 : 0;
}
