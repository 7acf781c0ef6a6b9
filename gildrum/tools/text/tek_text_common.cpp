// Helpers of the text commands. See tek_text_common.h.
#include "tools/text/tek_text_common.h"

#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_msgbox.h"
#include "zv_select.h"
#include "zv_values.h"

void tek_text_prompt(int number, wchar_t* out, size_t size) {
  // out starts empty, so it holds an empty text unless zv_read_textline writes into it.
  out[0] = L'\0';
  zv_read_textline(out, size, 34, number);
}

int32_t tek_text_select(int number, const resbuf* filter, EntityName* ss, int32_t* count) {
  // A number of 0 or below prints nothing; tek_text_height_selected passes 0.
  if (number > 0) zv_print_message(34, number, ZV_T_NONE, nullptr);
  return zv_ssget(nullptr, nullptr, nullptr, filter, ss, count);
}

int32_t tek_text_select_on_layer(const wchar_t* layer, EntityName* ss, int32_t* count) {
  // The filter (TEXT on the given layer) is built and released here. With mode "X" the whole
  // drawing is searched without asking the user.
  resbuf* filter = acutBuildList(RTDXF0, L"TEXT", 8, layer, 0);
  int32_t rc = zv_ssget(L"X", nullptr, nullptr, filter, ss, count);
  acutRelRb(filter);
  return rc;
}

bool tek_ss_member(const EntityName& ss, int32_t i, EntityName* ent) {
  ads_name set, e;
  zv_ename_to_ads(ss, set);
  // An index at or past the end of the set makes acedSSName fail, so false is returned and *ent is
  // not written.
  if (acedSSName(set, i, e) != RTNORM) return false;
  zv_ename_from_ads(*ent, e);
  return true;
}

void tek_ss_free(const EntityName& ss) {
  ads_name set;
  zv_ename_to_ads(ss, set);
  acedSSFree(set);
}

double tek_text_dimscale() {
  // 1.0 is the value returned when zv_get_var does not overwrite it.
  double d = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &d);
  return d;
}

int tek_text_ask_string(int number, bool blanks, wchar_t* out, size_t size) {
  wchar_t prompt[256];
  tek_text_prompt(number, prompt, 256);
  acutPrintf(L"\n");
  out[0] = L'\0';
  // With blanks true, acedGetString is called with 1 so that spaces belong to the answer instead
  // of ending it.
  return acedGetString(blanks ? 1 : 0, prompt, out, size);
}

bool tek_text_tile_refused(ads_hdlg dlg, const wchar_t* key, int line2, int line3) {
  zv_ads_message(ZV_MB_OK, 34, 10, ZV_T_NONE, nullptr, line2, ZV_T_NONE, nullptr, line3, ZV_T_NONE,
                 nullptr, 0);
  ads_mode_tile(dlg, key, MODE_SETFOCUS);
  return false;
}

bool tek_text_set_group(resbuf* list, int code, const wchar_t* text) {
  return zv_rb_set(list, code, ZV_T_STRING, text, 1) == 0;
}

bool tek_text_set_real(resbuf* list, int code, double value) {
  return zv_rb_set(list, code, ZV_T_REAL, &value, 1) == 0;
}

void tek_text_tile_int(ads_hdlg dlg, const wchar_t* key, int32_t value) {
  wchar_t text[32];
  // _TRUNCATE cuts a longer text to 31 characters instead of failing.
  _snwprintf_s(text, 32, _TRUNCATE, L"%d", value);
  ads_set_tile(dlg, key, text);
}

void tek_text_tile_real(ads_hdlg dlg, const wchar_t* key, const wchar_t* format, double value) {
  wchar_t text[64];
  // The format must take exactly one double, for example L"%.2f" with 2.5 gives "2.50".
  _snwprintf_s(text, 64, _TRUNCATE, format, value);
  ads_set_tile(dlg, key, text);
}
