// Where the host enters the reinforcement module: acrxEntryPoint with the
// application messages, the module start-up, the command-scope guard and the
// F1 help filter.
//
// The order of a host run: kInitAppMsg (manager, catalogue, rows, language,
// release text) -> per drawing kLoadDwgMsg (rows again), commands, kSaveMsg,
// kUnloadDwgMsg -> kEndMsg (settings file closed) -> kUnloadAppMsg (filter
// removed, manager torn down). Every message answers kRetOK except a
// kInitAppMsg that cannot make the manager: the module then refuses to load,
// because without a manager none of its commands could run.
#include <cwchar>
#include <new>

#include "arx/acedads.h"
#include "arx/rxapp.h"
#include "raveze/vracht_dlg.h"
#include "meshes/net_insert.h"
#include "meshes/net_def_dlg.h"
#include "meshes/vloermerk_dlg.h"
#include "bars/wap_check.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_drawvars.h"
#include "zv_frame.h"
#include "zv_hostenv.h"
#include "zv_ini.h"
#include "zv_values.h"
#include "zv_resources.h"

CZvAppManager* g_wap_app = nullptr;
HINSTANCE g_wap_module = nullptr;
wchar_t g_wap_acad_release[16] = L"";

namespace {

int g_filter_registered = 0;  // 1 once the host accepted the F1 filter
int g_f1_toggle = 0;          // alternates on each F1 message taken
WapManagerFactory g_factory = nullptr;

// The module start-up the host's loader would run at process attach: the
// instance handle of the module (the program's own handle when the module
// is linked into a test program).
BOOL DllMain(HINSTANCE instance, DWORD reason, void*) {
  if (reason == 1) g_wap_module = instance;
  return TRUE;
}

struct ProcessAttach {
  ProcessAttach() { DllMain(arv::module_handle_of(&g_wap_module), 1, nullptr); }
} g_attach;

CZvAppManager* make_manager() {
  if (g_factory) return g_factory();
  return new (std::nothrow) CZvAppManager(g_wap_command_table, WAP_ROW_COUNT, WAP_APP_NAME,
                                          WAP_MAJOR_VERSION, L"", 2, 1);
}

void init_app(void* pkt, AcRx::AppRetCode& result) {
  acrxUnlockApplication(pkt);
  if (g_filter_registered == 0 && acedRegisterFilterWinMsg(wap_help_key_filter))
    g_filter_registered = 1;
  acrxRegisterAppMDIAware(pkt);
  g_wap_app = make_manager();
  if (!g_wap_app) {
    // Nothing of the module can work without its manager: say so once and
    // let the host unload the module rather than run commands on nothing.
    acutPrintf(L"\nBEWEX: de module kan niet worden gestart (onvoldoende geheugen).\n");
    if (g_filter_registered) acedRemoveFilterWinMsg(wap_help_key_filter);
    g_filter_registered = 0;
    result = AcRx::kRetError;
    return;
  }
  if (g_wap_app->moduleHandle) g_wap_module = g_wap_app->moduleHandle;
  // The toolkit's settings editor finds its templates in this module.
  zv_set_resource_instance(g_wap_module);
  int32_t language = 0;
  if (zv_get_ini(wap_settings_ini(), L"Algemeen", L"Taal", ZV_T_SHORT, &language) == 0)
    zv_app_set_language(g_wap_app, language);
  zv_acad_version(g_wap_acad_release);
}

void unload_app() {
  if (g_filter_registered == 1) acedRemoveFilterWinMsg(wap_help_key_filter);
  g_filter_registered = 0;
  g_f1_toggle = 0;
  delete g_wap_app;
  g_wap_app = nullptr;
  wap_settings_ini_close();
  wap_settings_forget();
  wap_vracht_forget();
  wap_floor_mark_forget();
  wap_net_insert_forget();
  wap_net_def_forget();
}

}  // namespace

void wap_set_manager_factory(WapManagerFactory factory) { g_factory = factory; }

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
  AcRx::AppRetCode result = AcRx::kRetOK;
  switch (msg) {
    case AcRx::kInitAppMsg:
      init_app(pkt, result);
      break;
    case AcRx::kUnloadAppMsg:
      unload_app();
      break;
    case AcRx::kLoadDwgMsg:
      if (g_wap_app) zv_app_register(g_wap_app);
      wap_settings_ini_open();
      break;
    case AcRx::kUnloadDwgMsg:
      zv_var_store_free(0);
      break;
    case AcRx::kInvkSubrMsg: {
      int code = acedGetFunCode();
      if (code >= 0 && code < WAP_ROW_COUNT && g_wap_command_table[code].handler)
        g_wap_command_table[code].handler();
      break;
    }
    case AcRx::kEndMsg:
      wap_settings_ini_close();
      break;
    case AcRx::kSaveMsg:
      // [Algemeen] AutoWapControle bit 1: the silent reinforcement check.
      wap_check_on_save();
      break;
    default:
      break;
  }
  return result;
}

extern "C" int acrxGetApiVersion() { return ARV_ARX_API_VERSION; }

CZvCommandScope::CZvCommandScope() {
  if (g_wap_app) zv_command_begin(g_wap_app);
}

CZvCommandScope::~CZvCommandScope() {
  if (g_wap_app) zv_command_end(g_wap_app);
}

const wchar_t* wap_help_file(unsigned selector) {
  if (selector == WAP_HELP_BEWEX) return WAP_HELP_FILE_BEWEX;
  if (selector == WAP_HELP_RAVEZE) return WAP_HELP_FILE_RAVEZE;
  return WAP_HELP_FILE_GILDRUM;
}

BOOL wap_help_key_filter(MSG*) {
  if ((GetKeyState(VK_F1) & 0x80) == 0) return FALSE;
  wchar_t app[ZV_NAME_LEN] = L"";
  if (zv_lisp_get_sym(L"ZV_CUR_APP", ZV_T_STRING, app) == 0 && wcscmp(app, WAP_APP_NAME) != 0)
    return FALSE;
  int32_t row = 0;
  if (zv_var_get_short(zv_var_store(), L"BewexCurCmdID", &row) != 0 || row < 1) return FALSE;
  if (g_f1_toggle == 1) {
    g_f1_toggle = 0;
    return TRUE;
  }
  g_f1_toggle = 1;
  // A stale row number that lies outside the table opens nothing.
  if (row >= WAP_ROW_COUNT) return TRUE;
  const CommandTableRow& r = g_wap_command_table[row];
  WinHelpW(nullptr, wap_help_file(r.moduleWord), HELP_CONTEXT, ULONG_PTR(r.titleNumber + 1000));
  return TRUE;
}

int wap_show_command_help(void*, int topic) {
  if (!g_wap_app) return 1;
  return zv_app_help(g_wap_app, topic, nullptr);
}

int wap_current_command_info(wchar_t* name, size_t nameSize, int* kind, int* title) {
  int code = acedGetFunCode();
  if (code < 0 || code >= WAP_ROW_COUNT) return 1;
  const CommandTableRow& r = g_wap_command_table[code];
  if (name && nameSize > 0) {
    const wchar_t* n = r.name;
    if (wcslen(n) >= 2 && (n[0] == L'C' || n[0] == L'c') && n[1] == L':') n += 2;
    wcsncpy(name, n, nameSize - 1);
    name[nameSize - 1] = L'\0';
  }
  if (kind) *kind = r.kind;
  if (title) *title = int(r.titleNumber);
  return 0;
}

const wchar_t* wap_host_version_text() { return g_wap_acad_release; }

int wap_dialog_text(int number, wchar_t* text, size_t size) {
  zv_get_message(text, size, 3, number, ZV_T_STRING, g_wap_acad_release);
  return 0;
}
