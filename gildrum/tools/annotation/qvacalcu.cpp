// qvacalcu: the calculator LISP function. Asks a formula, evaluates it with
// the profile library's formula evaluator and returns its values to LISP as
// a list of reals; an empty answer returns nothing, a formula that cannot be
// evaluated leaves the host's default result. No command frame: it runs
// inside whatever LISP expression calls it.
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "steel/tl_formula.h"
#include "tools/annotation/tek_annotation.h"
#include "zv_catalog.h"
#include "zv_msgbox.h"

int tek_lisp_qvacalcu() {
  enum { kMaxValues = 50 };
  wchar_t prompt[ZV_MB_MSG_LEN], formula[122] = L"";
  zv_get_message(prompt, 8, 115, ZV_T_NONE, nullptr);
  acutPrintf(L"\n");
  if (acedGetString(1, prompt, formula) != RTNORM || !formula[0]) {
    acedRetVoid();
    return RTNORM;
  }
  double values[kMaxValues];
  const int n = tl_formul(formula, wcslen(formula), values, kMaxValues);
  if (n < 1) return RTNORM;
  // The values themselves: the host makes the list of them.
  resbuf* list = acutBuildList(RTREAL, values[0], 0);
  resbuf* last = list;
  for (int k = 1; k < n; ++k) last = last->rbnext = acutBuildList(RTREAL, values[k], 0);
  acedRetList(list);
  acutRelRb(list);
  return RTNORM;
}
