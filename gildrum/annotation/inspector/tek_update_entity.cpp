// The update-entity dialog (tek_update_entity.h).
//
// The OK action checks every field before the dialog closes: a text that is
// not a number, or a number that the item's type cannot hold, is refused
// with a message box and the field gets the focus, so nothing is stored
// silently cut or as 0.
#include "annotation/inspector/tek_update_entity.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <cwctype>

#include "annotation/inspector/tek_group_codes.h"
#include "arx/adsdef.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_msgbox.h"
#include "zv_values.h"

namespace {

constexpr int kMsg = 19;
constexpr int kHelpMsg = 21;
const wchar_t kDialog[] = L"qva_update_entitie";
constexpr int kEditLen = 81;  // 80 characters and the terminator

int g_pos_x = -1;  // where the dialog was last closed with OK
int g_pos_y = -1;
int g_value_type = 0;  // of the open dialog, for its OK action
int g_code = 0;
wchar_t g_edit[3][kEditLen];  // the value (or x), y and z as read at OK

const wchar_t* const kFields[] = {L"upd_real", L"upd_integer", L"upd_string",
                                  L"upd_x_koor", L"upd_y_koor", L"upd_z_koor"};

// The help texts of flag codes: type names (blank-separated), group code,
// first message of section 21, number of tiles.
struct HelpRow {
  const wchar_t* types;
  int code;
  int first;
  int count;
};
const HelpRow kHelp[] = {
    {L"DIMENSION", 70, 80, 9},           {L"POLYLINE", 70, 90, 9},
    {L"POLYLINE", 75, 100, 4},           {L"3DFACE", 70, 105, 4},
    {L"ATTDEF ATTRIB", 70, 110, 4},      {L"ATTDEF ATTRIB TEXT", 71, 115, 2},
    {L"ATTDEF ATTRIB TEXT", 72, 118, 6}, {L"ATTDEF ATTRIB", 74, 125, 4},
    {L"TEXT", 73, 125, 4},               {L"VERTEX", 70, 130, 8},
};

// Whether the blank-separated list holds the name exactly.
bool listed(const wchar_t* list, const wchar_t* name) {
  const size_t n = wcslen(name);
  for (const wchar_t* p = list; *p;) {
    const wchar_t* end = wcschr(p, L' ');
    const size_t len = end ? static_cast<size_t>(end - p) : wcslen(p);
    if (len == n && n > 0 && wcsncmp(p, name, n) == 0) return true;
    if (!end) break;
    p = end + 1;
  }
  return false;
}

// The fields of a value type: their tiles (in order) and how many.
int fields_of(int valueType, const wchar_t* tiles[3]) {
  switch (valueType) {
    case TEK_GV_REAL: tiles[0] = L"upd_real"; return 1;
    case TEK_GV_SHORT:
    case TEK_GV_LONG: tiles[0] = L"upd_integer"; return 1;
    case TEK_GV_STRING: tiles[0] = L"upd_string"; return 1;
    case TEK_GV_POINT:
      tiles[0] = L"upd_x_koor";
      tiles[1] = L"upd_y_koor";
      tiles[2] = L"upd_z_koor";
      return 3;
    default: return 0;
  }
}

// The range text of a value type for message 19/35.
const wchar_t* range_text(int valueType) {
  switch (valueType) {
    case TEK_GV_SHORT: return L"-32768 tot en met 32767";
    case TEK_GV_LONG: return L"-2147483648 tot en met 2147483647";
    default: return L"";
  }
}

void on_accept(ads_callback_packet* p) {
  const wchar_t* tiles[3] = {};
  const int n = fields_of(g_value_type, tiles);
  wchar_t read[3][kEditLen] = {};
  for (int i = 0; i < n; ++i) {
    ads_get_tile(p->dialog, tiles[i], read[i], kEditLen - 1);
    if (g_value_type == TEK_GV_STRING) continue;
    const int type = g_value_type == TEK_GV_POINT ? TEK_GV_REAL : g_value_type;
    double v = 0;
    const int rc = tek_update_entity_parse(read[i], type, &v);
    if (rc != 0) {
      const int code = g_code;
      if (rc == 2)
        zv_ads_message(ZV_MB_OK, kMsg, 34, ZV_T_LONG, &code, 35, ZV_T_STRING, range_text(type), 0, 0,
                       nullptr, 0);
      else
        zv_ads_message(ZV_MB_OK, kMsg, 34, ZV_T_LONG, &code, 36, ZV_T_NONE, nullptr, 0, 0, nullptr, 0);
      ads_mode_tile(p->dialog, tiles[i], MODE_SETFOCUS);
      return;
    }
  }
  for (int i = 0; i < 3; ++i) wcscpy(g_edit[i], read[i]);
  ads_done_positioned_dialog(p->dialog, 1, &g_pos_x, &g_pos_y);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

void set_real(ads_hdlg dlg, const wchar_t* tile, double v) {
  wchar_t text[kEditLen];
  swprintf_s(text, kEditLen, L"%.3lf", v);
  ads_set_tile(dlg, tile, text);
}

// Stores the checked edit texts into the item.
void store(resbuf* item) {
  double v[3] = {0, 0, 0};
  switch (g_value_type) {
    case TEK_GV_REAL:
      tek_update_entity_parse(g_edit[0], TEK_GV_REAL, &v[0]);
      item->resval.rreal = v[0];
      break;
    case TEK_GV_SHORT:
      tek_update_entity_parse(g_edit[0], TEK_GV_SHORT, &v[0]);
      item->resval.rint = static_cast<short>(v[0]);
      break;
    case TEK_GV_LONG:
      tek_update_entity_parse(g_edit[0], TEK_GV_LONG, &v[0]);
      item->resval.rlong = static_cast<int32_t>(v[0]);
      break;
    case TEK_GV_STRING: {
      // Through the toolkit's setter: the copy comes from the allocator
      // that acutRelRb releases with.
      zv_rb_set(item, item->restype, ZV_T_STRING, g_edit[0], 1);
      break;
    }
    case TEK_GV_POINT:
      for (int i = 0; i < 3; ++i) tek_update_entity_parse(g_edit[i], TEK_GV_REAL, &v[i]);
      item->resval.rpoint[0] = v[0];
      item->resval.rpoint[1] = v[1];
      item->resval.rpoint[2] = v[2];
      break;
    default: break;
  }
}

}  // namespace

int tek_update_entity_parse(const wchar_t* text, int valueType, double* value) {
  const wchar_t* p = text ? text : L"";
  while (iswspace(*p)) ++p;
  if (!*p) return 1;
  wchar_t* end = nullptr;
  errno = 0;
  double v = 0;
  if (valueType == TEK_GV_REAL) {
    v = wcstod(p, &end);
    if (end == p || !std::isfinite(v)) return 1;
  } else {
    const long long n = wcstoll(p, &end, 10);
    if (end == p) return 1;
    if (errno == ERANGE) return 2;
    v = static_cast<double>(n);
  }
  while (iswspace(*end)) ++end;
  if (*end) return 1;
  if (valueType == TEK_GV_SHORT && (v < INT16_MIN || v > INT16_MAX)) return 2;
  if (valueType == TEK_GV_LONG && (v < INT32_MIN || v > INT32_MAX)) return 2;
  *value = v;
  return 0;
}

int tek_update_entity_help(const wchar_t* typeName, int code, int* first) {
  for (const HelpRow& h : kHelp)
    if (h.code == code && listed(h.types, typeName ? typeName : L"")) {
      *first = h.first;
      return h.count;
    }
  return 0;
}

int tek_update_entity_item(int valueType, const wchar_t* typeName, resbuf* item) {
  if (!item) return 1;
  const int code = static_cast<int16_t>(item->restype);
  if (valueType == TEK_GV_NONE || valueType == TEK_GV_OTHER || code < 1 || code == 5) {
    zv_ads_message(ZV_MB_OK, kMsg, 24, ZV_T_NONE, nullptr, 30, ZV_T_LONG, &code, 31, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_pos_x, g_pos_y, &dlg) != RTNORM || !dlg) {
    tek_dialog_failed(kDialog);
    return 0;
  }
  TekDclScope dclScope(dlg);
  g_value_type = valueType;
  g_code = code;
  zv_dcl_label(dlg, 3, 96, tek_host_release_name);
  ads_action_tile(dlg, L"accept", on_accept);
  ads_action_tile(dlg, L"help", on_help);
  wchar_t text[kEditLen];
  swprintf_s(text, kEditLen, L"DXF CODE = %d", code);
  ads_set_tile(dlg, L"upd_dxf", text);
  for (const wchar_t* f : kFields) ads_mode_tile(dlg, f, MODE_DISABLE);
  const wchar_t* tiles[3] = {};
  const int n = fields_of(valueType, tiles);
  for (int i = 0; i < n; ++i) ads_mode_tile(dlg, tiles[i], MODE_ENABLE);
  switch (valueType) {
    case TEK_GV_REAL: set_real(dlg, tiles[0], item->resval.rreal); break;
    case TEK_GV_SHORT:
    case TEK_GV_LONG:
      swprintf_s(text, kEditLen, L"%d", valueType == TEK_GV_SHORT ? item->resval.rint : item->resval.rlong);
      ads_set_tile(dlg, tiles[0], text);
      break;
    case TEK_GV_STRING: {
      // The field holds 80 characters; a longer text is offered cut.
      wchar_t cut[kEditLen];
      tek_copy_cut(cut, kEditLen, item->resval.rstring);
      ads_set_tile(dlg, tiles[0], cut);
      break;
    }
    case TEK_GV_POINT:
      for (int i = 0; i < 3; ++i) set_real(dlg, tiles[i], item->resval.rpoint[i]);
      break;
    default: break;
  }
  int first = 0;
  const int helps = tek_update_entity_help(typeName, code, &first);
  for (int i = 0; i < helps; ++i) {
    wchar_t key[16], help[256] = L"";
    swprintf_s(key, 16, L"help_%d", i);
    zv_read_textline(help, kHelpMsg, first + i);
    ads_set_tile(dlg, key, help);
  }
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  dclScope.end();
  if (status != 1) return 1;
  store(item);
  return 0;
}

void tek_update_entity_forget() {
  g_pos_x = -1;
  g_pos_y = -1;
}
