// The application manager: identity, catalogue, registration of the command
// table with the host, teardown, language switch, which row runs, and
// context help.
//
// The module creates its manager at kInitAppMsg and calls zv_app_register
// at every kLoadDwgMsg; the command frame (zv_frame.cpp) reads the table
// and hooks. Registration hands the host the row index as the function
// code, so acedGetFunCode() names the row while its handler runs.
#include "zv_appman.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>

#include "arx/acedads.h"
#include "arx/lispapi.h"
#include "arx/rxapp.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_drawvars.h"
#include "zv_path.h"
#include "zv_values.h"

namespace {

// Copies src (null counts as empty) into a fixed buffer, cut and terminated.
void copy_text(wchar_t* dst, size_t size, const wchar_t* src) {
  swprintf_s(dst, size, L"%s", src ? src : L"");
}

// The host's command stack, as the registration looks it up: the system
// registry's command dock, accepted only when it is a command stack.
AcEdCommandStack* command_stack() {
  return AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
}

// The row name without a leading "C:" (any case).
const wchar_t* bare_name(const wchar_t* name) {
  if (name && (name[0] == L'C' || name[0] == L'c') && name[1] == L':') return name + 2;
  return name ? name : L"";
}

// Case-blind equality of two wide texts.
bool same_name(const std::wstring& a, const wchar_t* b) {
  size_t n = std::wcslen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::towupper(a[i]) != std::towupper(b[i])) return false;
  return true;
}

// Index of the row of the innermost running command that is one of the
// table's; -1 when none. CMDNAMES lists the running commands, outermost
// first, separated by "'" ("QVWSTAAFINS'QVWDIA"): the names are tried from
// the last one back, so F1 in a nested transparent command finds that one.
int row_in_cmdnames(const CZvAppManager* app, const std::wstring& cmdnames) {
  size_t to = cmdnames.size();
  for (;;) {
    const size_t quote = to == 0 ? std::wstring::npos : cmdnames.rfind(L'\'', to - 1);
    const size_t from = quote == std::wstring::npos ? 0 : quote + 1;
    const std::wstring name = cmdnames.substr(from, to - from);
    for (int i = 0; i < app->rowCount; ++i)
      if (same_name(name, bare_name(app->rows[i].name))) return i;
    if (quote == std::wstring::npos) return -1;
    to = quote;
  }
}

}  // namespace

void zv_app_init(CZvAppManager* app) {
  app->moduleHandle = nullptr;
  app->appName[0] = L'\0';
  app->titleSection = -1;
  app->majorVersion[0] = L'\0';
  app->versionSuffix[0] = L'\0';
  app->rows = nullptr;
  app->lispRows = nullptr;
  app->rowCount = 0;
  app->moduleFolder = nullptr;
  app->languages = 1;
  app->tornDown = 0;
  app->hookBeforeLoad = app->hookAfterLoad = nullptr;
  app->hookTeardownStart = app->hookTeardownEnd = nullptr;
  app->hookBeginStart = app->hookBeginEnd = nullptr;
  app->hookEndStart = app->hookEndEnd = nullptr;
  app->helpFile[0] = L'\0';
  app->appidRegistered = 0;
  app->bannerMessage = 1;
}

void zv_app_setup(CZvAppManager* app, const CommandTableRow* rows, int rowCount,
                  const wchar_t* appName, const wchar_t* majorVersion, const wchar_t* suffix,
                  int languages, int titleSection) {
  app->rows = rows;
  app->lispRows = rows;
  app->rowCount = rows ? rowCount : 0;
  copy_text(app->appName, ZV_NAME_LEN, appName);
  copy_text(app->majorVersion, 6, majorVersion);
  if (suffix) copy_text(app->versionSuffix, 6, suffix);
  app->languages = languages;
  app->titleSection = titleSection;
  swprintf_s(app->helpFile, ZV_PATH_LEN, L"%s.HLP", app->appName);
  std::free(app->moduleFolder);
  app->moduleFolder = zv_module_folder(app->appName, 1);
}

int zv_app_load_resources(CZvAppManager* app) {
  int rc = 1;
  if (app->hookBeforeLoad) {
    rc = app->hookBeforeLoad();
    if (rc == 0) return 0;
  }
  if (!app->moduleFolder) return 0;
  wchar_t* folder = zv_module_folder(app->appName, 0);
  wchar_t path[ZV_PATH_LEN];
  swprintf_s(path, ZV_PATH_LEN, L"%s%s.ARX", folder ? folder : L"", app->appName);
  std::free(folder);
  app->moduleHandle = GetModuleHandleW(path);
  swprintf_s(path, ZV_PATH_LEN, L"%s%s.TXT", app->moduleFolder, app->appName);
  zv_open_textfile(path, app->languages, 0);
  if (app->hookAfterLoad) app->hookAfterLoad();
  return rc;
}

CZvAppManager::CZvAppManager() { zv_app_init(this); }

CZvAppManager::CZvAppManager(const CommandTableRow* rows, int rowCount, const wchar_t* appName,
                             const wchar_t* majorVersion, const wchar_t* suffix, int languages,
                             int titleSection) {
  zv_app_init(this);
  zv_app_setup(this, rows, rowCount, appName, majorVersion, suffix, languages, titleSection);
  zv_app_load_resources(this);
  zv_app_register(this);
  appidRegistered = 0;
}

CZvAppManager::~CZvAppManager() {
  if (!tornDown) zv_app_teardown(this);
  std::free(moduleFolder);
  moduleFolder = nullptr;
}

void zv_app_register(CZvAppManager* app) {
  for (int i = 0; i < app->rowCount; ++i) {
    const CommandTableRow& row = app->rows[i];
    if (row.kind == ZV_ROW_LISP) {
      acedDefun(row.name, short(i));
      acedRegFunc(app->lispRows[i].handler, i);
      continue;
    }
    AcEdCommandStack* stack = command_stack();
    if (!stack) continue;  // the host always offers one; nothing to add to otherwise
    stack->addCommand(app->appName, row.name, row.name, int32_t(row.commandFlags),
                      AcRxIntFunctionPtr(row.handler), nullptr, i, nullptr, nullptr);
  }
  app->appidRegistered = 0;
}

void zv_app_teardown(CZvAppManager* app) {
  if (app->hookTeardownStart) app->hookTeardownStart();
  if (AcEdCommandStack* stack = command_stack()) stack->removeGroup(app->appName);
  zv_close_textfile();
  zv_var_store_free(1);
  app->tornDown = 1;
  if (app->hookTeardownEnd) app->hookTeardownEnd();
}

int zv_app_set_language(CZvAppManager* app, int language) {
  if (language < 0 || language >= app->languages) return 0;
  zv_open_textfile(nullptr, app->languages, language);
  return 1;
}

int zv_current_command(CZvAppManager* app, wchar_t* name, size_t nameSize, int* kind,
                       int* title) {
  wchar_t cmdnames[512] = L"";
  int i;
  if (zv_get_var(L"CMDNAMES", ZV_T_STRING, cmdnames, 512) != 0 || cmdnames[0] == L'\0') {
    i = acedGetFunCode();
  } else {
    i = row_in_cmdnames(app, cmdnames);
    if (i < 0) i = 0;
  }
  if (i < 1 || i >= app->rowCount) {
    wchar_t sym[ZV_NAME_LEN + 8];
    swprintf_s(sym, sizeof sym / sizeof sym[0], L"%sFUNCNR", app->appName);
    int32_t funcnr = 0;
    if (zv_lisp_get_sym(sym, ZV_T_SHORT, &funcnr) != 0) {
      if (title) *title = 0;
      return 1;
    }
    if (funcnr > 0 && title) *title = funcnr;
    return 0;
  }
  const CommandTableRow& row = app->rows[i];
  if (name && nameSize) copy_text(name, nameSize, bare_name(row.name));
  if (kind) *kind = row.kind;
  if (title) *title = int(row.titleNumber);
  return 0;
}

int zv_app_help(CZvAppManager* app, int topic, const wchar_t* helpFile) {
  int rc = 0;
  if (topic == 0) {
    int title = 0;
    rc = zv_current_command(app, nullptr, nullptr, &title);
    topic = title + 1000;
    if (rc != 0 || title == 0) return rc;
  }
  WinHelpW(nullptr, helpFile ? helpFile : app->helpFile, HELP_CONTEXT, ULONG_PTR(topic));
  return rc;
}

bool zv_acad_release_in(CZvAppManager*, int releaseCode) {
  return releaseCode >= 145 && releaseCode <= 149;
}
