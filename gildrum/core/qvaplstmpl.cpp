// qvaplstmpl: places a stamp (title block) defined with qvadfstmpl. Its
// drawing is inserted scaled by DIMSCALE, by default in the lower right
// corner of the limits, and its attributes are filled: those marked
// variable are asked every time; fixed ones are SCHAAL (the drawing's main
// scale), FORMAAT (the paper size of the limits), DATUM (today) or the
// value last placed for the tag, which STEMPGEG.INI in the drawing's
// folder remembers per stamp, so the drawings of one project folder share
// their title-block texts.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "arx/aced_graphics.h"
#include "arx/aced_input.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "core/tek_stamps.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_ini.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_types.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const wchar_t kValueDialog[] = L"qva_get_stemp_geg";
int g_value_x = -1, g_value_y = -1;  // where qva_get_stemp_geg was last closed with OK
wchar_t* g_value = nullptr;          // the value being asked (ZV_ATT_VALUE_LEN)

void value_accept(ads_callback_packet* p) {
  wchar_t text[TILE_STR_LIMIT + 1] = L"";
  ads_get_tile(p->dialog, L"gegevens", text, TILE_STR_LIMIT + 1);
  if (wcslen(text) > 49) text[49] = L'\0';
  tek_copy_cut(g_value, ZV_ATT_VALUE_LEN, text);
  ads_done_positioned_dialog(p->dialog, DLGOK, &g_value_x, &g_value_y);
}

// One variable value, on the command line or in qva_get_stemp_geg. False
// when cancelled (or the dialog could not be opened, reported).
bool ask_value(const wchar_t* description, wchar_t* value, bool dialogs) {
  if (!dialogs) {
    wchar_t prompt[ZV_INI_VALUE_LEN + 2];
    _snwprintf_s(prompt, ZV_INI_VALUE_LEN + 2, _TRUNCATE, L"%s ", description);
    wchar_t answer[ZV_ATT_VALUE_LEN] = L"";
    if (acedGetString(1, prompt, answer, ZV_ATT_VALUE_LEN) != RTNORM) return false;
    tek_copy_cut(value, ZV_ATT_VALUE_LEN, answer);
    return true;
  }
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kValueDialog, tek_dcl_id, NULLCB, g_value_x, g_value_y, &dlg) !=
          RTNORM ||
      !dlg) {
    tek_dialog_failed(kValueDialog);
    return false;
  }
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 12, tek_host_release_name);
  ads_set_tile(dlg, L"omschrijving", description);
  ads_set_tile(dlg, L"gegevens", value);
  g_value = value;
  ads_action_tile(dlg, L"accept", value_accept);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  g_value = nullptr;
  return status == DLGOK;
}

// The stamp's name: the choice dialog, or the command line with
// [Algemeen] DefaultStempel as default. False when cancelled.
bool stamp_name(wchar_t* name, bool dialogs) {
  if (dialogs) return tek_stamp_choose(name, 0) == 0;
  wchar_t def[TEK_STAMP_NAME_LEN] = L"";
  zv_get_ini(tek_cfg_user_ini(), L"Algemeen", L"DefaultStempel", ZV_T_STRING, def);
  wchar_t prompt[ZV_INI_VALUE_LEN];
  if (def[0]) zv_get_message(prompt, 8, 92, ZV_T_STRING, def);
  else zv_get_message(prompt, 8, 93, ZV_T_NONE, nullptr);
  acedMenuCmd(L"S=ARVM.ZVSTEMP");
  wchar_t answer[ZV_INI_VALUE_LEN] = L"";
  int rc = acedGetString(1, prompt, answer, ZV_INI_VALUE_LEN);
  acedMenuCmd(L"S=");
  if (rc != RTNORM) return false;
  tek_copy_cut(name, TEK_STAMP_NAME_LEN, answer[0] ? answer : def);
  return true;
}

// Today as "dd-mm-yyyy" from CDATE, blanks turned into zeros.
void today(wchar_t* out) {
  double cdate = 0.0;
  zv_get_var(L"CDATE", ZV_T_REAL, &cdate);
  long ymd = long(std::floor(cdate));
  int year = int(ymd / 10000), month = int(ymd / 100 % 100), day = int(ymd % 100);
  _snwprintf_s(out, ZV_ATT_VALUE_LEN, _TRUNCATE, L"%2d-%2d-%2d%2d", day, month, year / 100, year % 100);
  for (wchar_t* c = out; *c; ++c)
    if (*c == L' ') *c = L'0';
}

// The store of remembered values: STEMPGEG.INI in the drawing's folder.
// A file already open in the store (a LISP program holding it) is used as
// it is; one that cannot be read is announced and the command goes on
// without remembering.
struct Remembered {
  wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
  bool usable = false;
  bool ours = false;  // opened here, so released here

  void open() {
    wchar_t prefix[ZV_PATH_LEN] = L"";
    zv_get_var(L"DWGPREFIX", ZV_T_STRING, prefix);
    wchar_t path[ZV_PATH_LEN];
    _snwprintf_s(path, ZV_PATH_LEN, _TRUNCATE, L"%sSTEMPGEG.INI", prefix);
    tek_copy_cut(handle, ZV_INI_HANDLE_LEN, L"STEMPGEG.INI");
    int rc = zv_init_ini(path, handle, 0, 0, 0);
    usable = rc == 0 || rc == -1;
    ours = rc == 0;
    if (!usable) zv_print_message(8, 94, ZV_T_NONE, nullptr);
  }
  bool get(const wchar_t* section, const wchar_t* tag, wchar_t* value) const {
    return usable && zv_get_ini(handle, section, tag, ZV_T_STRING, value, ZV_ATT_VALUE_LEN) == 0;
  }
  void put(const wchar_t* section, const wchar_t* tag, const wchar_t* value) const {
    if (usable) zv_set_ini(handle, section, tag, ZV_T_STRING, value);
  }
  void close() {
    if (!usable) return;
    zv_set_ini_changed(handle, 1);
    zv_write_ini(handle, ours ? 2 : 1);
  }
};

// Fills the insert's attributes as the stamp section says. False when a
// value was cancelled (the values answered so far stay remembered).
bool fill(const wchar_t* section, ZvAttTag* tags, ZvAttValue* values, int32_t count,
          const Remembered& store, bool dialogs) {
  const wchar_t* ini = tek_cfg_general_ini();
  double d = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &d);
  Point3 lo{0, 0, 0}, hi{0, 0, 0};
  zv_get_var(L"LIMMIN", ZV_T_POINT2, &lo);
  zv_get_var(L"LIMMAX", ZV_T_POINT2, &hi);
  for (int i = 1;; ++i) {
    wchar_t item[32], tag[ZV_ATT_TAG_LEN] = L"";
    _snwprintf_s(item, 32, _TRUNCATE, L"Attribuut%d", i);
    if (zv_get_ini(ini, section, item, ZV_T_STRING, tag) != 0) return true;
    int32_t slot = -1;
    for (int32_t k = 0; k < count && slot < 0; ++k)
      if (wcscmp(tags[k], tag) == 0) slot = k;
    if (slot < 0) {
      zv_ads_message(ZV_MB_OK, 8, 87, ZV_T_NONE, nullptr, 88, ZV_T_STRING, tag, 89, ZV_T_NONE,
                     nullptr, 0);
      continue;
    }
    _snwprintf_s(item, 32, _TRUNCATE, L"GegTypeVariabel%d", i);
    int32_t flag = 1;
    if (zv_get_ini(ini, section, item, ZV_T_SHORT, &flag) != 0) flag = 1;
    wchar_t* value = values[slot];
    bool known = false;
    if (flag == 0) {
      known = true;
      const QVADefStruct* rec = tek_drawing_data();
      if (wcscasecmp(tag, L"SCHAAL") == 0)
        _snwprintf_s(value, ZV_ATT_VALUE_LEN, _TRUNCATE, L"1:%.0lf", rec ? rec->mainScale : 1.0);
      else if (wcscasecmp(tag, L"FORMAAT") == 0)
        _snwprintf_s(value, ZV_ATT_VALUE_LEN, _TRUNCATE, L"%.0lf x %.0lf", (hi.x - lo.x) / d,
                     (hi.y - lo.y) / d);
      else if (wcscasecmp(tag, L"DATUM") == 0)
        today(value);
      else
        known = store.get(section, tag, value);
    }
    if (!known) {
      wchar_t description[ZV_INI_VALUE_LEN] = L"";
      _snwprintf_s(item, 32, _TRUNCATE, L"Omschrijving%d", i);
      if (zv_get_ini(ini, section, item, ZV_T_STRING, description) != 0 || !description[0])
        tek_copy_cut(description, ZV_INI_VALUE_LEN, tag);
      if (!ask_value(description, value, dialogs)) return false;
    }
    store.put(section, tag, value);
  }
}

}  // namespace

// Row 61.
int tek_cmd_qvaplstmpl() {
  TekCommandScope scope;
  bool dialogs = tek_cfg_use_dialog(L"PlaatsStempel") == 1;
  wchar_t name[TEK_STAMP_NAME_LEN] = L"";
  if (!stamp_name(name, dialogs)) {
    acedRetVoid();
    return 0;
  }
  double d = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &d);
  Point3 lo{0, 0, 0}, hi{0, 0, 0};
  zv_get_var(L"LIMMIN", ZV_T_POINT2, &lo);
  zv_get_var(L"LIMMAX", ZV_T_POINT2, &hi);
  wchar_t prompt[ZV_INI_VALUE_LEN];
  zv_get_message(prompt, 8, 84, ZV_T_NONE, nullptr);
  Point3 at{0, 0, 0};
  int rc = zv_getpoint(nullptr, prompt, &at, 0, nullptr, nullptr);
  // The limits are world coordinates: by default the stamp stands square on
  // the sheet in its corner. A picked point is a UCS point, and there the
  // stamp lies in the UCS, as the host's INSERT would place it.
  const bool picked = rc == RTNORM;
  if (rc == RTNONE) at = Point3{hi.x - 10.0 * d, lo.y + 10.0 * d, 0.0};
  else if (rc != RTNORM) {
    acedRetVoid();
    return 0;
  }
  // A stamp without a drawing (a name typed on the command line) has
  // nothing to fill: it is reported as the choice dialog reports it.
  wchar_t path[ZV_PATH_LEN];
  if (!tek_stamp_drawing(name, path, ZV_PATH_LEN)) {
    zv_ads_message(ZV_MB_OK, 8, 43, ZV_T_NONE, nullptr, 69, ZV_T_NONE, nullptr, 0, ZV_T_NONE,
                   nullptr, 0);
    acedRetVoid();
    return 0;
  }
  if (_waccess(path, 0) != 0) {
    zv_ads_message(ZV_MB_OK, 8, 43, ZV_T_NONE, nullptr, 85, ZV_T_STRING, path, 86, ZV_T_NONE,
                   nullptr, 0);
    acedRetVoid();
    return 0;
  }
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, TEK_LAYER_LEN, L"Stempeltekening");
  zv_layer_set_current(layer, 0, nullptr, 0);
  EntityName stamp;
  zv_ename_set_none(stamp);
  if ((picked ? zv_block_insert_ucs(path, at, d, d, 0.0) : zv_block_insert(path, at, d, d, 0.0)) == 0)
    zv_entlast(&stamp);
  ZvAttTag* tags = nullptr;
  ZvAttValue* values = nullptr;
  int32_t count = 0;
  if (zv_ename_is_none(stamp) || zv_insert_read_attributes(stamp, &tags, &values, &count, nullptr) != 0 ||
      count == 0) {
    free(tags);
    free(values);
    zv_ads_message(ZV_MB_OK, 8, 87, ZV_T_NONE, nullptr, 90, ZV_T_NONE, nullptr, 91, ZV_T_NONE,
                   nullptr, 0);
    acedRetVoid();
    return 0;
  }
  Remembered store;
  store.open();
  wchar_t section[ZV_INI_VALUE_LEN];
  _snwprintf_s(section, ZV_INI_VALUE_LEN, _TRUNCATE, L"Stempel %s", name);
  if (fill(section, tags, values, count, store, dialogs))
    zv_insert_write_attributes(stamp, count, tags, values);
  store.close();
  free(tags);
  free(values);
  acedRetVoid();
  return 0;
}
