// qvaxtrct: the quantity attributes of block references into a table in the
// drawing and a report file of the drawing. The host's ATTEXT writes the
// selected references (Enter: every reference) in SDF form to a temporary
// file through the template "<name>.TXT"; tek_attext_postprocess reads it
// back through the definition "<name>.ZVX".
#include <cwchar>
#include <cwctype>

#include "annotation/quantities/tek_quantities.h"
#include "arx/aced_command.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "core/tek_app.h"
#include "zv_catalog.h"
#include "zv_getvalue.h"
#include "zv_input.h"
#include "zv_path.h"
#include "zv_savevars.h"
#include "zv_values.h"
#include "win32/crt.h"

namespace {

const size_t kMsg = 256;
// An extraction name: at most 14 characters.
const size_t kNameLen = 15;

// The catalogue text (32, number) less its last character.
void text_less_last(int number, wchar_t* out, size_t size) {
  zv_read_textline(out, size, 32, number);
  size_t n = wcslen(out);
  if (n > 0) out[n - 1] = L'\0';
}

// Asks the extraction's name; false when the user does not give one.
bool ask_name(wchar_t (&name)[kNameLen]) {
  wchar_t def[kMsg];
  text_less_last(19, def, kMsg);
  wchar_t prompt[kMsg];
  zv_get_message(prompt, 32, 20, ZV_T_STRING, def);
  acutPrintf(L"\n");
  wchar_t answer[kNameLen] = L"";
  if (acedGetString(0, prompt, answer) != RTNORM) return false;
  if (!answer[0]) {
    tek_copy_cut(name, kNameLen, def);
  } else {
    for (wchar_t* c = answer; *c; ++c) *c = wchar_t(towupper(*c));
    tek_copy_cut(name, kNameLen, answer);
  }
  return true;
}

// Finds "<name>.<ext>" like a block drawing; false (the finder has said so)
// when missing.
bool find_file(const wchar_t* name, const wchar_t* ext, wchar_t (&path)[ZV_PATH_LEN]) {
  wchar_t file[32];
  swprintf_s(file, L"%s.%s", name, ext);
  return zv_find_block_file(file, nullptr, path, 1) == 0;
}

// The temporary SDF file: TEMPPREFIX, 32/21 less its last character, ".TXT".
void extract_file(wchar_t (&path)[ZV_PATH_LEN]) {
  wchar_t temp[ZV_PATH_LEN] = L"";
  zv_get_var(L"TEMPPREFIX", ZV_T_STRING, temp);
  wchar_t base[kMsg];
  text_less_last(21, base, kMsg);
  swprintf_s(path, L"%s%s.TXT", temp, base);
}

}  // namespace

int tek_cmd_qvaxtrct() {
  TekCommandScope frame;
  zv_print_message(32, 18, ZV_T_NONE, nullptr);
  ads_name ss = {0, 0};
  int sel = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
  if (sel != RTNORM && sel != RTERROR) return 0;
  const bool selected = sel == RTNORM;
  struct SetGuard {
    ads_name& ss;
    bool held;
    ~SetGuard() {
      if (held) acedSSFree(ss);
    }
  } guard{ss, selected};

  wchar_t name[kNameLen];
  if (!ask_name(name)) return 0;
  wchar_t templatePath[ZV_PATH_LEN];
  if (!find_file(name, L"TXT", templatePath)) return 0;
  acutPrintf(L"\n");
  Point3 point{};
  wchar_t prompt[kMsg];
  zv_get_message(prompt, 32, 22, ZV_T_NONE, nullptr);
  if (zv_getpoint(nullptr, prompt, &point, 0, nullptr, nullptr) != RTNORM) return 0;
  acutPrintf(L"\n");
  // A multiplier of 0 would divide the report's counts by zero: it is asked
  // again, Enter keeps 1.
  double multiplier = 1.0;
  zv_get_message(prompt, 32, 25, ZV_T_NONE, nullptr);
  if (zv_getreal_checked(prompt, &multiplier, nullptr, ZV_RULE_NOT_ZERO, 1) != RTNORM) return 0;

  zv_osmode_save_off();
  wchar_t definitionPath[ZV_PATH_LEN];
  if (find_file(name, L"ZVX", definitionPath)) {
    wchar_t extract[ZV_PATH_LEN];
    extract_file(extract);
    // A file of an earlier run must not stand in for records ATTEXT did not write.
    _wremove(extract);
    if (selected)
      acedCommandS(RTSTR, L"_.ATTEXT", RTSTR, L"_E", RTPICKS, ss, RTSTR, L"", RTSTR, L"_S", RTSTR,
                   templatePath, RTSTR, extract, 0);
    else
      acedCommandS(RTSTR, L"_.ATTEXT", RTSTR, L"_S", RTSTR, templatePath, RTSTR, extract, 0);
    tek_attext_postprocess(extract, templatePath, definitionPath, point, multiplier);
  }
  zv_osmode_restore();
  acedRetVoid();
  return 0;
}
