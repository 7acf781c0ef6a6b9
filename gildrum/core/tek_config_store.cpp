// The settings store of the drafting module: opening both files, the
// version and folder settlement, saving, the shared settings (network
// installation, registry folders, list sections, text flip angle, screen
// menus) and the flag rule every module switch uses. See tek_config.h.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_config_internal.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "win32/registry.h"
#include "win32/winuser.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_hostenv.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_values.h"

namespace tekcfg {

wchar_t g_general[ZV_INI_HANDLE_LEN] = L"";
wchar_t g_user[ZV_INI_HANDLE_LEN] = L"";

namespace {

int g_opened = 0;        // 1 once the store was opened in this run; never cleared by a save
int g_debug_level = 0;   // 0..2 from the marker files

wchar_t g_blok_dir[ZV_PATH_LEN] = L"";
wchar_t g_sup_dir[ZV_PATH_LEN] = L"";
wchar_t g_user_dir[ZV_PATH_LEN] = L"";

// Copies text into buf (size characters), cut to fit and terminated.
void copy_cut(wchar_t* buf, size_t size, const wchar_t* text) {
  if (size == 0) return;
  size_t n = text ? wcslen(text) : 0;
  if (n >= size) n = size - 1;
  if (n) wmemcpy(buf, text, n);
  buf[n] = L'\0';
}

// The first non-empty environment variable of the two names into name,
// else fallback.
void env_name(wchar_t* name, size_t size, const wchar_t* first, const wchar_t* second,
              const wchar_t* fallback) {
  const wchar_t* v = first ? _wgetenv(first) : nullptr;
  if (!v || !*v) v = second ? _wgetenv(second) : nullptr;
  if (!v || !*v) v = fallback;
  copy_cut(name, size, v);
}

// One folder of the user file: read, and when empty made from ZVD (the
// host's release is one the old rules cover) or from the registry and the
// application folder; always written back.
void settle_folder(const wchar_t* item, const wchar_t* zvSub, const wchar_t* appSub,
                   wchar_t* folder) {
  folder[0] = L'\0';
  zv_get_ini(g_user, L"Algemeen", item, ZV_T_STRING, folder, ZV_PATH_LEN);
  if (!folder[0]) {
    if (zv_acad_version(nullptr) < 133) {
      const wchar_t* zvd = _wgetenv(L"ZVD");
      _snwprintf_s(folder, ZV_PATH_LEN, _TRUNCATE, L"%s%s", zvd ? zvd : L"C:", zvSub);
    } else {
      wchar_t reg[81] = L"";
      if (tek_cfg_registry_folder(item, reg) == 0 && reg[0]) copy_cut(folder, ZV_PATH_LEN, reg);
      else _snwprintf_s(folder, ZV_PATH_LEN, _TRUNCATE, appSub, tek_app_folder());
    }
  }
  zv_set_ini(g_user, L"Algemeen", item, ZV_T_STRING, folder);
}

// True when the first item of [Eenheden] of the shared file is an old
// "name,value" line: its value holds a ",", or (as the old lines carry no
// "=" and read as names without values) its name does.
bool shared_file_is_old() {
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  if (zv_get_ini_rubriek(g_general, L"Eenheden", &names, &values, &count, 0) != 0) return false;
  bool old = count > 0 && (wcschr(values[0], L',') || wcschr(names[0], L','));
  zv_fields_free(names, values, count);
  return old;
}

}  // namespace

void ensure_open() {
  if (g_opened) return;
  g_opened = 1;
  tek_cfg_init();
}

bool missing(const wchar_t* handle, const wchar_t* section, const wchar_t* item) {
  return zv_ini_use_default(handle, section, item, -1) != 0;
}

void announce(const wchar_t* item) {
  zv_print_message(TEK_CFG_MSG, TEK_CFG_MSG_REPAIRED, ZV_T_STRING, item);
}

void file_user_name(wchar_t* name, size_t size) {
  env_name(name, size, L"ZVS", L"USERNAME", L"CFG");
  // The name becomes part of a file name beside the module: it must not
  // lead the file into another folder or onto another drive.
  for (wchar_t* p = name; *p; ++p)
    if (*p == L'\\' || *p == L'/' || *p == L':') *p = L'_';
}

int fix_flag(int value) { return value > 1 ? 1 : (value < 0 ? 0 : value); }

int get_short(const wchar_t* handle, const wchar_t* section, const wchar_t* item, int def,
              int (*fix)(int), bool quiet) {
  ensure_open();
  int32_t value = def;
  if (missing(handle, section, item)) {
    zv_set_ini(handle, section, item, ZV_T_SHORT, &value);
    return value;
  }
  zv_get_ini(handle, section, item, ZV_T_SHORT, &value);
  int repaired = fix ? fix(value) : value;
  if (repaired != value) {
    value = repaired;
    zv_set_ini(handle, section, item, ZV_T_SHORT, &value);
    if (!quiet) announce(item);
  }
  return value;
}

}  // namespace tekcfg

using namespace tekcfg;

int tek_cfg_init() {
  zv_init_ini(tek_app_file_path(L"INI"), g_general, TEK_CFG_SHARED_SCHEMA, TEK_CFG_SCHEMA_LINES, 0);

  // The user file: application folder + first word of 6/2 + "." + user.
  wchar_t path[ZV_PATH_LEN];
  wchar_t base[ZV_NAME_LEN] = L"";
  if (zv_read_textline(base, TEK_CFG_MSG, 2) == 0) {
    zv_cut_at_blank(base);
    wchar_t user[ZV_NAME_LEN];
    file_user_name(user, ZV_NAME_LEN);
    _snwprintf_s(path, ZV_PATH_LEN, _TRUNCATE, L"%s%s.%s", tek_app_folder(), base, user);
  } else {
    copy_cut(path, ZV_PATH_LEN, tek_app_file_path(L"INI"));
  }
  int result = zv_init_ini(path, g_user, TEK_CFG_USER_SCHEMA, TEK_CFG_SCHEMA_LINES, 0);

  // On a network drive without a network installation every user keeps his
  // own copy of the shared settings beside the module.
  if (tek_cfg_network_install() == 0 && tek_cfg_on_network_drive() == 1) {
    wchar_t user[ZV_NAME_LEN];
    file_user_name(user, ZV_NAME_LEN);
    wchar_t privatePath[ZV_PATH_LEN];
    copy_cut(privatePath, ZV_PATH_LEN, tek_app_file_path(user));
    zv_set_ini_path(ZvIniHandle(g_general), privatePath);
    zv_reinit_ini(g_general);
    // The copy carries the decision that made it: a new copy without it
    // would count as a network installation from then on (the drive test
    // says F:), and the user's own settings would never be written back.
    int32_t value = -1;
    zv_get_ini(g_general, L"Algemeen", L"NetwerkInstallatie", ZV_T_SHORT, &value);
    if (missing(g_general, L"Algemeen", L"NetwerkInstallatie") || (value != 0 && value != 1)) {
      value = 0;
      zv_set_ini(g_general, L"Algemeen", L"NetwerkInstallatie", ZV_T_SHORT, &value);
    }
  }

  wchar_t start[ZV_NAME_LEN] = L"Start";
  if (zv_get_ini_rubriek_name(g_user, start) == 0) tek_cfg_migrate_old_ini(1001);
  if (shared_file_is_old()) tek_cfg_migrate_old_ini(1002);

  zv_set_ini(g_user, L"Algemeen", L"VersieNr", ZV_T_STRING, L"1.0");
  zv_set_ini(g_general, L"Algemeen", L"VersieNr", ZV_T_STRING, L"1.0");

  settle_folder(L"BlokDir", L"/ZV/BLOK/", L"%sBLOKKEN\\", g_blok_dir);
  settle_folder(L"SupDir", L"/ZV/QVSUP/", L"%sSUPPORT\\", g_sup_dir);
  settle_folder(L"UserDir", L"/ZV/QVUSER/", L"%sUSER\\", g_user_dir);

  g_debug_level = 0;
  if (_waccess(L"C:/QVADEBUG.001", 0) == 0) {
    g_debug_level = 1;
  } else if (_waccess(L"C:/QVADEBUG.002", 0) == 0) {
    g_debug_level = 2;
    zv_set_trace_file(L"C:/QVADEBUG.002");
  }
  g_zv_trace_level = g_debug_level;
  return result;
}

const wchar_t* tek_cfg_general_ini() {
  ensure_open();
  return g_general;
}

const wchar_t* tek_cfg_user_ini() {
  ensure_open();
  return g_user;
}

const wchar_t* tek_cfg_blok_dir() {
  ensure_open();
  return g_blok_dir;
}

const wchar_t* tek_cfg_sup_dir() {
  ensure_open();
  return g_sup_dir;
}

const wchar_t* tek_cfg_user_dir() {
  ensure_open();
  return g_user_dir;
}

int tek_cfg_debug_level() { return g_debug_level; }

void tek_cfg_set_debug_level(int level) {
  g_debug_level = level;
  g_zv_trace_level = level;
}

void tek_cfg_save() {
  if (!g_opened) return;
  // The shared file's fate is decided while both files are still open.
  bool writeShared = zv_ini_is_open(g_general) &&
                     (tek_cfg_network_install() == 0 || tek_cfg_user_level() == 5);
  if (zv_ini_is_open(g_user)) zv_write_ini(g_user, 0);
  if (writeShared) zv_write_ini(g_general, 0);
  else if (zv_ini_is_open(g_general)) zv_free_ini(g_general);
}

void tek_cfg_forget() {
  if (g_user[0]) zv_free_ini(g_user);
  if (g_general[0]) zv_free_ini(g_general);
  g_user[0] = g_general[0] = L'\0';
  g_blok_dir[0] = g_sup_dir[0] = g_user_dir[0] = L'\0';
  g_opened = 0;
  g_debug_level = 0;
}

int tek_cfg_get_flag(const wchar_t* handle, const wchar_t* section, const wchar_t* item, int def) {
  return get_short(handle, section, item, def, fix_flag);
}

int tek_cfg_network_install() {
  ensure_open();
  int32_t value = -1;
  if (!missing(g_general, L"Algemeen", L"NetwerkInstallatie"))
    zv_get_ini(g_general, L"Algemeen", L"NetwerkInstallatie", ZV_T_SHORT, &value);
  if (value == 0 || value == 1) return value;
  value = tek_cfg_on_network_drive();
  zv_set_ini(g_general, L"Algemeen", L"NetwerkInstallatie", ZV_T_SHORT, &value);
  return value;
}

int tek_cfg_on_network_drive() {
  const wchar_t* folder = tek_app_folder();
  if (!folder[0]) return 0;
  return towupper(folder[0]) > L'E' && towupper(folder[0]) <= L'Z' && folder[1] == L':' ? 1 : 0;
}

int tek_cfg_registry_folder(const wchar_t* name, wchar_t* buffer) {
  const wchar_t* key = wcscmp(name, L"BlokDir") == 0 ? L"SOFTWARE\\Morvane\\Arvelon Plus\\V34"
                                                     : L"SOFTWARE\\Morvane\\Arvelon\\V34";
  buffer[0] = L'\0';
  LONG error = ERROR_FILE_NOT_FOUND;
  HKEY roots[2] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
  for (int r = 0; r < 2; ++r) {
    HKEY k = nullptr;
    bool opened = false;
    error = RegOpenKeyExW(roots[r], key, 0, KEY_READ, &k);
    if (error == ERROR_SUCCESS) {
      opened = true;
      wchar_t value[81] = L"";
      DWORD type = 0;
      DWORD size = 162;  // bytes of the 81-character buffer on Windows
      error = RegQueryValueExW(k, name, nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
      RegCloseKey(k);
      if (error == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
        value[80] = L'\0';
        copy_cut(buffer, 81, value);
        size_t n = wcslen(buffer);
        if (n > 0 && buffer[n - 1] != L'/' && buffer[n - 1] != L'\\' && n < 80) {
          buffer[n] = L'\\';
          buffer[n + 1] = L'\0';
        }
        return 0;
      }
      if (error == ERROR_SUCCESS) error = ERROR_FILE_NOT_FOUND;  // not a text value
    }
    if (r == 1) {
      // Only the machine-wide attempt tells the user what is wrong.
      wchar_t caption[200];
      wchar_t text[600];
      std::wstring gap(opened ? 64 : 67, L' ');
      _snwprintf_s(caption, 200, _TRUNCATE, L"ALERT%sARVM %s", gap.c_str(), tek_host_release_name);
      if (opened)
        _snwprintf_s(text, 600, _TRUNCATE,
                   L"Fout bij lezen registry:\nKey 'HKEY_LOCAL_MACHINE\\%s'\nWaarde '%s' is niet aanwezig!",
                   key, name);
      else
        _snwprintf_s(text, 600, _TRUNCATE, L"Fout bij lezen registry:\nKey 'HKEY_LOCAL_MACHINE\\%s'\nKon niet geopend worden!",
                   key);
      MessageBoxW(nullptr, text, caption, MB_OK | (opened ? MB_ICONERROR : MB_ICONWARNING));
    }
  }
  return int(error);
}

namespace {

// Reads a list section of the shared file; when it cannot be read, fills it
// from the catalogue messages first..last ("name=value", right-trimmed;
// texts without "=" are skipped) and reads it again.
int list_section(const wchar_t* section, int first, int last, wchar_t*** names,
                 wchar_t*** values, int* count) {
  ensure_open();
  int rc = zv_get_ini_rubriek(g_general, section, names, values, count, 0);
  if (rc == 0) return 0;
  for (int n = first; n <= last; ++n) {
    wchar_t text[ZV_INI_VALUE_LEN];
    if (zv_read_textline(text, TEK_CFG_MSG, n) != 0) continue;
    zv_trim_right(text);
    wchar_t* eq = wcschr(text, L'=');
    if (!eq) continue;
    *eq = L'\0';
    zv_set_ini(g_general, section, text, ZV_T_STRING, eq + 1);
  }
  return zv_get_ini_rubriek(g_general, section, names, values, count, 0);
}

}  // namespace

int tek_cfg_units_list(wchar_t*** names, wchar_t*** values, int* count) {
  return list_section(L"Eenheden", 27, 29, names, values, count);
}

int tek_cfg_formats_list(wchar_t*** names, wchar_t*** values, int* count) {
  return list_section(L"Formaten", 30, 39, names, values, count);
}

int tek_cfg_scales_list(double** scales, int* count) {
  *scales = nullptr;
  *count = 0;
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int n = 0;
  int rc = list_section(L"Schalen", 15, 26, &names, &values, &n);
  if (rc != 0) return rc;
  double* out = static_cast<double*>(calloc(size_t(n > 0 ? n : 1), sizeof(double)));
  if (out) {
    for (int i = 0; i < n; ++i) out[i] = _wtof(values[i]);
    *scales = out;
    *count = n;
  }
  zv_fields_free(names, values, n);
  return 0;
}

double tek_cfg_text_flip_angle() {
  double degrees = 90.0;
  if (missing(g_general, L"Algemeen", L"TekstOmslagHoek")) {
    zv_set_ini(g_general, L"Algemeen", L"TekstOmslagHoek", ZV_T_REAL, &degrees);
  } else {
    zv_get_ini(g_general, L"Algemeen", L"TekstOmslagHoek", ZV_T_REAL, &degrees);
    if (!std::isfinite(degrees)) degrees = 90.0;
    degrees = std::fmod(degrees, 360.0);  // same result as whole turns added one by one
    while (degrees < 0) degrees += 360.0;
    while (degrees >= 180.0) degrees -= 180.0;
  }
  return degrees * M_PI / 180.0;
}

double tek_text_readable_angle(double angle) {
  if (!std::isfinite(angle)) return angle;
  angle = std::fmod(angle, M_PI);
  if (angle < 0) angle += M_PI;
  if (angle >= M_PI) angle -= M_PI;
  if (angle > tek_cfg_text_flip_angle()) angle -= M_PI;
  return angle;
}

namespace {

// A screen-menu item of [Voorkeur]: trimmed to its first word; an empty or
// invalid name is reset to def (written, announced). "S=ARVM.%s" in out.
const wchar_t* screen_menu(const wchar_t* item, const wchar_t* def, wchar_t* out, size_t size) {
  ensure_open();
  wchar_t name[ZV_INI_VALUE_LEN];
  copy_cut(name, ZV_INI_VALUE_LEN, def);
  if (!missing(g_general, L"Voorkeur", item)) {
    zv_get_ini(g_general, L"Voorkeur", item, ZV_T_STRING, name);
    zv_trim_left(name);
    zv_cut_at_blank(name);
    if (!name[0] || zv_symbol_name_check(name) != 0) {
      copy_cut(name, ZV_INI_VALUE_LEN, def);
      zv_set_ini(g_general, L"Voorkeur", item, ZV_T_STRING, name);
      announce(item);
    }
  }
  _snwprintf_s(out, size, _TRUNCATE, L"S=ARVM.%s", name);
  return out;
}

}  // namespace

const wchar_t* tek_cfg_layer_screen_menu() {
  static wchar_t buffer[ZV_INI_VALUE_LEN];
  return screen_menu(L"DefLagenSchermmenu", L"ZVLAAG", buffer, ZV_INI_VALUE_LEN);
}

const wchar_t* tek_cfg_marker_screen_menu() {
  static wchar_t buffer[ZV_INI_VALUE_LEN];
  return screen_menu(L"DefMalmaatSchermmenu", L"ZVMALMT", buffer, ZV_INI_VALUE_LEN);
}
