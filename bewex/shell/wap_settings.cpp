// The module settings file BEWEX.INI and the typed helpers on it (see
// wap_settings.h for the contracts and the usage).
#include "shell/wap_settings.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "arx/acedads.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "win32/registry.h"
#include "zv_ini.h"
#include "zv_path.h"
#include "zv_values.h"

namespace {

wchar_t g_settings_handle[ZV_INI_HANDLE_LEN] = L"";  // IniHandle of BEWEX.INI
int g_settings_opened = 0;  // 1 once opened in this host run; never cleared

wchar_t g_user_folder[ZV_PATH_LEN] = L"";  // user folder, see wap_user_folder
int g_user_folder_read = 0;                // 1 once UserDir was read

// Copies text into buf of size characters, cut to fit, terminated.
void copy_cut(wchar_t* buf, size_t size, const wchar_t* text) {
  if (size == 0) return;
  size_t n = wcslen(text);
  if (n >= size) n = size - 1;
  wmemcpy(buf, text, n);
  buf[n] = L'\0';
}

// The application folder of the module ("...\"), or empty when the module
// is not loaded; the caller frees the result.
wchar_t* app_folder() {
  wchar_t* f = zv_module_folder(L"BEWEX", 1);
  if (!f) {
    f = static_cast<wchar_t*>(calloc(1, sizeof(wchar_t)));
  }
  return f;
}

// folder + name with one separator between them, into out (ZV_PATH_LEN).
// False when the result would not fit.
bool join_path(const wchar_t* folder, const wchar_t* name, wchar_t* out) {
  size_t fl = wcslen(folder);
  bool sep = fl > 0 && folder[fl - 1] != L'\\' && folder[fl - 1] != L'/';
  if (fl + (sep ? 1 : 0) + wcslen(name) >= ZV_PATH_LEN) return false;
  swprintf_s(out, ZV_PATH_LEN, sep ? L"%s\\%s" : L"%s%s", folder, name);
  return true;
}

}  // namespace

int wap_settings_ini_open() {
  if (g_settings_opened) return 0;
  wchar_t* folder = app_folder();
  wchar_t path[ZV_PATH_LEN];
  g_settings_handle[0] = L'\0';
  if (*folder && join_path(folder, L"BEWEX.INI", path)) {
    int rc = zv_init_ini(path, g_settings_handle, 200, 2, 0);
    if (rc != 0 && rc != -1) g_settings_handle[0] = L'\0';
  }
  free(folder);
  wap_user_folder();
  g_settings_opened = 1;
  return 0;
}

const wchar_t* wap_settings_ini() {
  wap_settings_ini_open();
  return g_settings_handle;
}

int wap_settings_ini_close() {
  if (g_settings_handle[0]) zv_free_ini(g_settings_handle);
  return 0;
}

void wap_settings_forget() {
  g_settings_handle[0] = L'\0';
  g_settings_opened = 0;
  g_user_folder[0] = L'\0';
  g_user_folder_read = 0;
}

int wap_ini_get_switch(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                       int def) {
  wap_settings_ini_open();
  int32_t value = def;
  int rc = zv_get_ini(handle, section, item, ZV_T_SHORT, &value);
  if (rc == 0 && (value == 0 || value == 1)) return value;
  if (rc == 0) {
    value = value < 0 ? 0 : 1;
  } else {
    value = def;
  }
  zv_set_ini(handle, section, item, ZV_T_SHORT, &value);
  return value;
}

int wap_use_dialogs() {
  int use = wap_ini_get_switch(wap_settings_ini(), L"Algemeen", L"GebruikDialoogvensters", 1);
  int32_t active = 0;
  if (use == 1 && zv_get_var(L"CMDACTIVE", ZV_T_SHORT, &active) == 0 && (active & 4)) return 0;
  return use;
}

const wchar_t* wap_user_folder() {
  if (g_user_folder_read) return g_user_folder;
  HKEY key = nullptr;
  wchar_t value[ZV_PATH_LEN] = L"";
  bool read = false;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Morvane\\Arvelon\\V34", 0, KEY_READ, &key) ==
      ERROR_SUCCESS) {
    DWORD type = 0;
    DWORD size = 520;  // Windows bytes: 260 characters
    if (RegQueryValueExW(key, L"UserDir", nullptr, &type, reinterpret_cast<LPBYTE>(value),
                         &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
      value[ZV_PATH_LEN - 1] = L'\0';
      read = value[0] != L'\0';
    }
    RegCloseKey(key);
  }
  if (read) {
    copy_cut(g_user_folder, ZV_PATH_LEN, value);
    g_user_folder_read = 1;
  } else {
    // Without a user folder in the registry the files of the installation
    // itself are the user's: never let the paths fall back to the root.
    wchar_t* folder = app_folder();
    copy_cut(g_user_folder, ZV_PATH_LEN, folder);
    free(folder);
  }
  return g_user_folder;
}

int wap_net_definition_files(wchar_t** names, int32_t* count) {
  wap_settings_ini_open();
  *names = nullptr;
  *count = 0;
  const wchar_t* settings = g_settings_handle;
  for (int n = 1; n < 1000; ++n) {
    wchar_t item[16];
    swprintf_s(item, 16, L"Net_%2.2d", n);
    wchar_t file[ZV_INI_VALUE_LEN] = L"";
    if (zv_get_ini(settings, L"Netten", item, ZV_T_STRING, file) != 0 || file[0] == L'\0') break;
    wchar_t path[ZV_PATH_LEN];
    if (!join_path(wap_user_folder(), file, path)) {
      acutPrintf(L"\nWaarschuwing: net definitie bestand:%s heeft een te lang pad.", file);
      continue;
    }
    if (_waccess(path, 0) != 0)
      acutPrintf(L"\nWaarschuwing: net definitie bestand:%s bestaat niet.", path);
    wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
    int rc = zv_init_ini(path, handle, 250, 2, 0);
    if (rc != 0 && rc != -1) continue;
    if (wcslen(handle) >= WAP_NET_NAME_SLOT) {
      // The mesh commands keep these names in 25-character slots: a cut
      // name would address no file or another one, so the file is left out.
      acutPrintf(L"\nWaarschuwing: naam van net definitie bestand:%s is langer dan %d tekens.",
                 handle, WAP_NET_NAME_SLOT - 1);
      if (rc == 0) zv_free_ini(handle);
      continue;
    }
    wchar_t* grown = static_cast<wchar_t*>(
        realloc(*names, size_t(*count + 1) * WAP_NET_NAME_SLOT * sizeof(wchar_t)));
    if (!grown) break;
    *names = grown;
    copy_cut(grown + size_t(*count) * WAP_NET_NAME_SLOT, WAP_NET_NAME_SLOT, handle);
    ++*count;
  }
  return *count > 0 ? 0 : 1;
}

int wap_bar_colour(double diameter) {
  const wchar_t* settings = wap_settings_ini();
  int32_t colour = 7;
  zv_get_ini(settings, L"Kleuren", L"StandaardStaafKleur", ZV_T_SHORT, &colour);
  wchar_t item[32];
  swprintf_s(item, 32, L"StaafDiam_%2.2d", int(diameter));
  zv_get_ini(settings, L"Kleuren", item, ZV_T_SHORT, &colour);
  return colour;
}

COLORREF wap_bar_rgb(double diameter) { return wap_aci_to_rgb(wap_bar_colour(diameter)); }

COLORREF wap_aci_to_rgb(int aci) {
  static const BYTE kFixed[10][3] = {{255, 255, 255}, {255, 0, 0},   {255, 255, 0},
                                     {0, 255, 0},     {0, 255, 255}, {0, 0, 255},
                                     {255, 0, 255},   {255, 255, 255}, {128, 128, 128},
                                     {192, 192, 192}};
  static const BYTE kGrey[6] = {51, 80, 105, 130, 190, 255};
  if (aci < 1 || aci > 255) return RGB(255, 255, 255);
  if (aci < 10) return RGB(kFixed[aci][0], kFixed[aci][1], kFixed[aci][2]);
  if (aci >= 250) return RGB(kGrey[aci - 250], kGrey[aci - 250], kGrey[aci - 250]);
  // 10..249: 24 hues of 15 degrees, each in five brightnesses, full and
  // half saturated.
  static const double kValue[5] = {255, 204, 153, 127, 76};
  int hue = (aci / 10 - 1) * 15;
  int j = aci % 10;
  double v = kValue[j / 2];
  double m = (j % 2) ? std::floor(v / 2) : 0.0;
  double f = (hue % 60) / 60.0;
  double rise = std::floor(m + (v - m) * f);
  double fall = std::floor(v - (v - m) * f);
  double r = 0, g = 0, b = 0;
  switch (hue / 60) {
    case 0: r = v; g = rise; b = m; break;
    case 1: r = fall; g = v; b = m; break;
    case 2: r = m; g = v; b = rise; break;
    case 3: r = m; g = fall; b = v; break;
    case 4: r = rise; g = m; b = v; break;
    default: r = v; g = m; b = fall; break;
  }
  return RGB(BYTE(r), BYTE(g), BYTE(b));
}
