// qvabkdef: selected entities made into a block that carries quantity data:
// four invisible attribute definitions at the base point, TYPE and OPMERK
// constant, AANTAL and LENGTE either asked at every insertion or constant.
// These are the tags the attribute extraction (qvaxtrct) reads. AFLAGS and
// the text styles are as before when the command ends.
#include <cwchar>
#include <cwctype>
#include <string>

#include "arx/aced_command.h"
#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "platform/wfmt.h"
#include "tools/blocks/tek_block_cmds.h"
#include "zv_catalog.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_text.h"
#include "zv_values.h"
#include "win32/crt.h"

namespace {

const size_t kName = 35;    // a block name or type: 34 characters
const size_t kRemark = 81;  // a remark: 80 characters

std::wstring catalog(int number) {
  wchar_t text[256] = L"";
  zv_read_textline(text, 32, number);
  return text;
}

void set_aflags(int value) { zv_set_var(L"AFLAGS", ZV_T_SHORT, &value); }

// One ATTDEF at the base point, height 1 and rotation 0: constant with a
// value, or variable with a prompt and a default.
void attdef(const wchar_t* tag, const wchar_t* promptOrValue, const wchar_t* def, const Point3& base) {
  if (def)
    acedCommandS(RTSTR, L"_.ATTDEF", RTSTR, L"", RTSTR, tag, RTSTR, promptOrValue, RTSTR, def, RT3DPOINT,
                 base.ads(), RTREAL, 1.0, RTREAL, 0.0, 0);
  else
    acedCommandS(RTSTR, L"_.ATTDEF", RTSTR, L"", RTSTR, tag, RTSTR, promptOrValue, RT3DPOINT, base.ads(),
                 RTREAL, 1.0, RTREAL, 0.0, 0);
}

// AANTAL or LENGTE: variable (AFLAGS 1 meanwhile) with the prompt 32/prompt
// and the default, or constant with the value asked now (value()).
template <class F>
void attdef_quantity(const wchar_t* tag, bool variable, int prompt, const wchar_t* def, const Point3& base,
                     F value) {
  if (variable) {
    set_aflags(1);
    attdef(tag, catalog(prompt).c_str(), def, base);
    set_aflags(15);
  } else {
    attdef(tag, value().c_str(), nullptr, base);
  }
}

// Whether the answer asks the value at every insertion (the first keyword).
bool asks(const wchar_t* answer) {
  std::wstring k = catalog(13);
  return !k.empty() && towupper(answer[0]) == towupper(k[0]);
}

// The count or length question: RTNORM takes the answer, Enter the
// default; false when the user breaks off.
bool ask_yes_no(int number, const wchar_t* def, wchar_t (&answer)[21]) {
  acedInitGet(0, catalog(13).c_str());
  wchar_t prompt[256];
  zv_get_message(prompt, 32, number, ZV_T_STRING, def);
  int rc = acedGetKword(prompt, answer);
  if (rc == RTNONE) tek_copy_cut(answer, 21, def);
  return rc == RTNORM || rc == RTNONE;
}

}  // namespace

int tek_cmd_qvabkdef() {
  TekCommandScope frame;
  zv_print_message(32, 2, ZV_T_NONE, nullptr);
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return 0;
  struct SetGuard {
    ads_name& s;
    ~SetGuard() { acedSSFree(s); }
  } guard{ss};
  acutPrintf(L"\n");
  Point3 base{};
  if (zv_getpoint(nullptr, catalog(3).c_str(), &base, 0, nullptr, nullptr) != RTNORM) return 0;
  wchar_t name[kName] = L"";
  for (;;) {
    acutPrintf(L"\n");
    if (acedGetString(0, catalog(4).c_str(), name) != RTNORM) return 0;
    if (name[0]) break;
    zv_ads_message(ZV_MB_OK, 32, 1, ZV_T_NONE, nullptr, 11, ZV_T_NONE, nullptr, 12, ZV_T_NONE, nullptr, 0);
  }
  wchar_t remark[kRemark] = L"";
  if (acedGetString(1, catalog(5).c_str(), remark) != RTNORM) return 0;
  wchar_t type[kName] = L"";
  if (acedGetString(0, catalog(6).c_str(), type) != RTNORM) return 0;
  for (wchar_t* c = type; *c; ++c) *c = wchar_t(towupper(*c));
  if (!type[0]) {
    std::wstring def = catalog(7);
    if (!def.empty()) def.pop_back();
    tek_copy_cut(type, kName, def.c_str());
  }
  acedMenuCmd(L"S=ARVM.ZVJANEE");
  wchar_t def[2] = {catalog(10)[0], L'\0'};
  wchar_t count[21] = L"", length[21] = L"";
  bool go = ask_yes_no(8, def, count) && ask_yes_no(9, def, length);
  acedMenuCmd(L"S=");
  if (!go) return 0;

  EntityName marker{};
  zv_entlast(&marker);
  zv_save_sysvar(L"AFLAGS", 15);
  zv_text_styles_save();
  wchar_t style[256] = L"";
  zv_get_var(L"TEXTSTYLE", ZV_T_STRING, style);
  // Height 0: the definitions take the height they are given.
  zv_textstyle_activate_zvfont(0.0);
  attdef(L"TYPE", type, nullptr, base);
  attdef(L"OPMERK", remark, nullptr, base);
  attdef_quantity(L"AANTAL", asks(count), 14, L"1", base, [] {
    int n = 1;
    acedGetInt(catalog(16).c_str(), &n);
    return std::to_wstring(n);
  });
  attdef_quantity(L"LENGTE", asks(length), 15, L"1.0", base, [] {
    double l = 1.0;
    acedGetReal(catalog(17).c_str(), &l);
    return arv_format(L"%g", l);
  });
  zv_restore_sysvar(L"AFLAGS");
  zv_text_styles_restore();
  zv_textstyle_activate(style[0] ? style : nullptr, zv_textstyle_get_height(style[0] ? style : nullptr));

  zv_save_sysvar(L"EXPERT", 4);
  EntityName defs{};
  if (zv_ss_since(marker, &defs) == 0) {
    acedCommandS(RTSTR, L"_.BLOCK", RTSTR, name, RT3DPOINT, base.ads(), RTPICKS, ss, RTPICKS, defs.w, RTSTR,
                 L"", 0);
    acedSSFree(defs.w);
  }
  zv_restore_sysvar(L"EXPERT");
  acedRetVoid();
  return 0;
}
