// The shared services of the line and editing tools (tek_line_tools.h).
#include "tools/lines/tek_line_tools.h"

#include <cwctype>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_layers.h"
#include "core/tek_pickers.h"
#include "platform/wfmt.h"
#include "arx/dbads.h"
#include "zv_catalog.h"
#include "zv_msgbox.h"
#include "zv_string.h"
#include "zv_values.h"

// The text is held in a fixed buffer of TEK_TEXT_LEN and returned as a string.
std::wstring tek_text(int section, int number) {
  wchar_t text[TEK_TEXT_LEN] = L"";
  zv_get_message(text, section, number, ZV_T_NONE, nullptr);
  return text;
}

std::wstring tek_text_real(int section, int number, double value) {
  wchar_t text[TEK_TEXT_LEN] = L"";
  zv_get_message(text, section, number, ZV_T_REAL, &value);
  return text;
}

std::wstring tek_text_str(int section, int number, const wchar_t* value) {
  wchar_t text[TEK_TEXT_LEN] = L"";
  // A null value is formatted as an empty string.
  zv_get_message(text, section, number, ZV_T_STRING, value ? value : L"");
  return text;
}

// Only the first characters are compared. For example, "ja" and "Ja, nee" give 1.
int tek_same_initial(const wchar_t* answer, const wchar_t* text) {
  if (!answer || !text || !*answer || !*text) return 0;
  return towupper(wint_t(*answer)) == towupper(wint_t(*text)) ? 1 : 0;
}

// With initials "ABC D", the answer "b" gives 1. The search stops at the blank, so "d" gives -1.
int tek_initial_position(const wchar_t* initials, const wchar_t* answer) {
  if (!initials || !answer || !*answer) return -1;
  const wint_t c = towupper(wint_t(*answer));
  for (int i = 0; initials[i] && initials[i] != L' '; ++i)
    if (towupper(wint_t(initials[i])) == c) return i;
  return -1;
}

int tek_ask_keyword(int section, int prompt, int list, int dflt, wchar_t* out) {
  const std::wstring keywords = tek_text(section, list);
  acedInitGet(0, keywords.c_str());
  // Emptied first, so an answer that writes nothing is treated as Enter.
  out[0] = L'\0';
  int rc = acedGetKword(tek_text(section, prompt).c_str(), out, TEK_TEXT_LEN);
  if (rc == RTNONE || (rc == RTNORM && !out[0])) {
    // Copies at most TEK_TEXT_LEN - 1 characters and ends the text by hand, then keeps only the
    // first word of the default text.
    wcsncpy(out, tek_text(section, dflt).c_str(), TEK_TEXT_LEN - 1);
    out[TEK_TEXT_LEN - 1] = L'\0';
    zv_cut_at_blank(out);
    return RTNORM;
  }
  // Any code other than RTNORM and RTNONE, such as an error, is reported as a cancel.
  return rc == RTNORM ? RTNORM : RTCAN;
}

void tek_notice(int box, int section, int n1, int n2, int n3, int printed, const wchar_t* value) {
  // One type serves all lines; without a value, no line is formatted.
  const int type = value ? ZV_T_STRING : ZV_T_NONE;
  if (box)
    zv_ads_message(ZV_MB_OK, section, n1, type, value, n2, type, value, n3, type, value, 0);
  else
    zv_print_message(section, printed, type, value);
}

int tek_last_entity(EntityName& out) {
  ads_name e;
  if (acdbEntLast(e) != RTNORM) {
    // out is set to no entity when there is no newest entity.
    zv_ename_set_none(out);
    return 1;
  }
  zv_ename_from_ads(out, e);
  return 0;
}

void TekTempEntities::add_last() {
  EntityName e;
  if (tek_last_entity(e) == 0) names_.push_back(e);
}

// Erases from the back, newest first, so erase_last(2) removes the two entities noted last.
void TekTempEntities::erase_last(int n) {
  for (; n > 0 && !names_.empty(); --n) {
    ads_name e;
    zv_ename_to_ads(names_.back(), e);
    acdbEntDel(e);
    names_.pop_back();
  }
}

void TekTempEntities::erase_all() { erase_last(int(names_.size())); }

void tek_dialog_pick_layer(ads_callback_packet* p, wchar_t* copy, size_t size) {
  wchar_t key[64] = L"";
  ads_get_attr_string(p->tile, L"key", key, 64);
  // Takes the key's text after its first underscore, so "pick_layer" targets the tile "layer". A
  // key without an underscore does nothing.
  const wchar_t* tile = wcschr(key, L'_');
  if (!tile) return;
  ++tile;
  wchar_t layer[TEK_LAYER_LEN] = L"";
  ads_get_tile(p->dialog, tile, layer, TEK_LAYER_LEN);
  // A name that is empty or not in the LAYER table is replaced by CLAYER before the picker opens.
  resbuf* rec = layer[0] ? acdbTblSearch(L"LAYER", layer, 0) : nullptr;
  if (rec) acutRelRb(rec);
  else zv_get_var(L"CLAYER", ZV_T_STRING, layer);
  // A cancelled picker leaves both the tile and copy unchanged.
  if (tek_pick_layer_dialog(layer, TEK_LAYER_LEN, 1) != 0) return;
  ads_set_tile(p->dialog, tile, layer);
  if (copy) tek_copy_cut(copy, size, layer);
}

void tek_tile_set_length(ads_hdlg dialog, const wchar_t* key, double value) {
  wchar_t format[24] = L"%.4lf";
  zv_number_format(format, 101, 0);
  wchar_t text[64];
  // The formatted text is cut at 63 characters.
  _snwprintf_s(text, 64, _TRUNCATE, format, value);
  ads_set_tile(dialog, key, text);
}
