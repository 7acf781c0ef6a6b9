// The drafting module's helpers on its manager and the host (see tek_app.h).
#include "core/tek_app.h"

#include <cwchar>
#include <cwctype>

#include "arx/acedads.h"
#include "arx/rxapp.h"
#include "zv_catalog.h"
#include "zv_entity.h"
#include "zv_frame.h"
#include "zv_hostenv.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"

CZvAppManager* tek_app = nullptr;
wchar_t tek_host_release_name[16] = L"";
int32_t tek_dcl_id = -1;
ads_hdlg tek_dcl_hdlg = nullptr;
HINSTANCE tek_app_module = nullptr;

namespace {

// The help file of the module; topics are title numbers + 1000.
const wchar_t kHelpFile[] = L"GILDRUM.HLP";

wchar_t g_file_path[ZV_PATH_LEN];    // result of tek_app_file_path
wchar_t g_app_folder[ZV_PATH_LEN];   // result of tek_app_folder

// The module's Windows path: the host's name of the module in control, else
// the file of the manager's module (code called outside a command).
void module_path(wchar_t* out, size_t size) {
  out[0] = L'\0';
  const wchar_t* name = acedGetAppName();
  if (name && *name) {
    wcsncpy(out, name, size - 1);
    out[size - 1] = L'\0';
    return;
  }
  if (tek_app && tek_app->moduleHandle &&
      GetModuleFileNameW(tek_app->moduleHandle, out, DWORD(size)) == 0)
    out[0] = L'\0';
}

// Removes a final platform folder ("\x32\", "\x64\") in front of the last
// separator of path, so that the name after it lies in the parent folder.
void drop_platform_folder(wchar_t* path) {
  wchar_t* last = wcsrchr(path, L'\\');
  if (!last || last - path <= 5) return;
  wchar_t* folder = last - 4;
  if (folder[0] == L'\\' && towlower(folder[1]) == L'x' &&
      ((folder[2] == L'3' && folder[3] == L'2') || (folder[2] == L'6' && folder[3] == L'4')))
    wmemmove(folder, last, wcslen(last) + 1);
}

}  // namespace

void tek_host_release_fill() { zv_acad_version(tek_host_release_name); }

const wchar_t* tek_app_file_path(const wchar_t* extension) {
  module_path(g_file_path, ZV_PATH_LEN);
  wchar_t* dot = wcsrchr(g_file_path, L'.');
  if (dot) dot[1] = L'\0';
  for (wchar_t* p = g_file_path; *p; ++p)
    if (*p == L'/') *p = L'\\';
  drop_platform_folder(g_file_path);
  size_t used = wcslen(g_file_path);
  if (extension && used + wcslen(extension) < ZV_PATH_LEN)
    wcscat(g_file_path, extension);
  return g_file_path;
}

const wchar_t* tek_app_folder() {
  module_path(g_app_folder, ZV_PATH_LEN);
  for (wchar_t* p = g_app_folder; *p; ++p)
    if (*p == L'/') *p = L'\\';
  drop_platform_folder(g_app_folder);
  wchar_t* last = wcsrchr(g_app_folder, L'\\');
  if (last) last[1] = L'\0';
  else g_app_folder[0] = L'\0';
  return g_app_folder;
}

void tek_current_command_name(wchar_t* name, size_t size) {
  if (!name || size == 0) return;
  name[0] = L'\0';
  if (!tek_app || zv_current_command(tek_app, name, size, nullptr, nullptr) != 0) {
    name[0] = L'\0';
    return;
  }
  if ((name[0] == L'C' || name[0] == L'c') && name[1] == L':')
    wmemmove(name, name + 2, wcslen(name + 2) + 1);
}

int tek_current_help_id(int32_t* context) {
  int title = 0;
  if (context && tek_app && zv_current_command(tek_app, nullptr, nullptr, &title) == 0 &&
      title > 0)
    *context = title + 1000;
  return 0;
}

int tek_dialog_help() {
  int32_t context = -1;
  tek_current_help_id(&context);
  // Without a command of the module the help index is the sensible page.
  if (context < 0) WinHelpW(nullptr, kHelpFile, HELP_INDEX, 0);
  else WinHelpW(nullptr, kHelpFile, HELP_CONTEXT, ULONG_PTR(context));
  return 0;
}

int tek_sysvars_save_zero() {
  zv_save_sysvar(L"CMDECHO", 0);
  zv_save_sysvar(L"BLIPMODE", 0);
  zv_save_sysvar(L"ATTDIA", 0);
  return 0;
}

int tek_sysvars_restore() {
  zv_restore_sysvar(L"CMDECHO");
  zv_restore_sysvar(L"BLIPMODE");
  zv_restore_sysvar(L"ATTDIA");
  return 0;
}

int tek_sysvar_save_set(int index, int value) {
  static const wchar_t* const kNames[2] = {L"CMDECHO", L"BLIPMODE"};
  if (index < 0 || index > 1) return 0;
  zv_restore_sysvar(kNames[index]);
  zv_save_sysvar(kNames[index], value);
  return 0;
}

void tek_copy_cut(wchar_t* out, size_t size, const wchar_t* text) {
  if (!out || size == 0) return;
  size_t n = text ? wcslen(text) : 0;
  if (n >= size) n = size - 1;
  if (n) wmemcpy(out, text, n);
  out[n] = L'\0';
}

int tek_dialog_failed(const wchar_t* name) {
  zv_ads_message(ZV_MB_OK, 2, 1, ZV_T_NONE, nullptr, 2, ZV_T_STRING, name, 0, ZV_T_NONE, nullptr, 0);
  return -32000;
}

bool tek_record_write(const EntityName& ent, const wchar_t* app, resbuf* items) {
  if (zv_xdata_set(ent, app, items, 0) == 0) return true;
  zv_print_message(2, 3, ZV_T_STRING, app);
  return false;
}

void tek_spinner_clear() { acutPrintf(L"\b "); }

TekCommandScope::TekCommandScope() {
  if (tek_app) zv_command_begin(tek_app);
}

TekCommandScope::~TekCommandScope() {
  if (tek_app) zv_command_end(tek_app);
}
