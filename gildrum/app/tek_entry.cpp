// Where the host enters the drafting module: acrxEntryPoint with the
// application messages, the once-per-run start-up, the drawing load (DCL
// file, LISP variables, the empty-drawing test, the set-up of the drawing),
// the two hooks around every command, the F1 help filter, qvahelp and the
// handler of the rows whose commands come later.
//
// The order of a host run: kInitAppMsg (manager, filter, hooks, release
// text) -> per drawing kLoadDwgMsg (rows, start-up, record, DCL file,
// set-up) -> commands, kSaveMsg (record written) -> kEndMsg (record,
// settings files), kUnloadDwgMsg (layer file released, record freed) ->
// kUnloadAppMsg (settings saved, filter removed, manager torn down).
#include <cwchar>
#include <cwctype>

#include "core/tek_extract_list.h"
#include "arx/acedads.h"
#include "arx/adsdlg.h"
#include "arx/dbads.h"
#include "arx/lispapi.h"
#include "annotation/inspector/tek_inspector.h"
#include "annotation/inspector/tek_update_entity.h"
#include "arx/rxapp.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_dimstyles.h"
#include "core/tek_drawing_data.h"
#include "app/tek_entry.h"
#include "core/tek_layers.h"
#include "core/tek_lisp.h"
#include "core/tek_setup.h"
#include "foundations/element/tek_element.h"
#include "foundations/tek_piles.h"
#include "platform/wfmt.h"
#include "steel/tek_bolt_pattern.h"
#include "steel/tek_profile_cmds.h"
#include "steel/tek_user_profiles.h"
#include "steel/tl_files.h"
#include "tools/convert/tek_convert.h"
#include "tools/blocks/tek_block_cmds.h"
#include "tools/edit/tek_edit.h"
#include "tools/lines/tek_lines.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_drawvars.h"
#include "zv_frame.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_resources.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

const wchar_t kAppName[] = L"GILDRUM";
const wchar_t kHelpFile[] = L"GILDRUM.HLP";

int g_dcl_loaded = 0;         // 1 once the DCL file loaded; until then every drawing load tries
int g_filter_registered = 0;  // 1 once the host accepted the F1 filter
int g_f1_toggle = 0;          // alternates on each F1 message taken
int g_started = 0;            // 1 once the start-up ran in this run

void print_title_message(int number) { zv_print_message(1, number, ZV_T_NONE, nullptr); }

// The module's DCL file: beside the module, or the user's own file of
// [Algemeen] DCLFileNaam in the application folder when that exists.
void load_dcl() {
  wchar_t path[ZV_PATH_LEN];
  tek_copy_cut(path, ZV_PATH_LEN, tek_app_file_path(L"DCL"));
  wchar_t own[ZV_PATH_LEN] = L"";
  if (zv_get_ini(tek_cfg_user_ini(), L"Algemeen", L"DCLFileNaam", ZV_T_STRING, own) == 0 && own[0]) {
    // Only the file part counts: the file lies in the application folder.
    const wchar_t* name = own;
    for (const wchar_t* p = own; *p; ++p)
      if (*p == L'\\' || *p == L'/' || *p == L':') name = p + 1;
    wchar_t candidate[ZV_PATH_LEN];
    _snwprintf_s(candidate, ZV_PATH_LEN, _TRUNCATE, L"%s%s%s", tek_app_folder(), name,
                 zv_has_extension(name, 0) ? L"" : L".DCL");
    if (name[0] && _waccess(candidate, 0) == 0) {
      tek_copy_cut(path, ZV_PATH_LEN, candidate);
    } else {
      acedAlert(arv_format(L"ERROR: DCL-file '%s' not found! Using default.", candidate).c_str());
    }
  }
  acutPrintf(L"Loading dialog-box %s...", path);
  int id = -1;
  if (ads_load_dialog(path, &id) == RTNORM) {
    tek_dcl_id = id;
    zv_set_dcl_id(id);
    g_dcl_loaded = 1;
    acutPrintf(L"...Ready!\n");
  } else {
    acedAlert(arv_format(L"%s: Kan dialog-box file \"%s\" niet laden!", kAppName, path).c_str());
  }
}

// 0 no LAYER record at all, 1 one layer and no entity (an empty drawing),
// 2 anything else.
int drawing_content() {
  int layers = 0;
  for (resbuf* r = acdbTblNext(L"LAYER", 1); r; r = layers < 2 ? acdbTblNext(L"LAYER", 0) : nullptr) {
    acutRelRb(r);
    ++layers;
  }
  if (layers == 0) return 0;
  ads_name first = {0, 0};
  if (layers == 1 && acdbEntNext(nullptr, first) != RTNORM) return 1;
  return 2;
}

void load_drawing() {
  zv_app_register(tek_app);
  // The grid command is also callable as (qvastram) and (C:qvastram).
  for (int i = 0; i < TEK_ROW_COUNT; ++i) {
    if (wcscasecmp(tek_command_table[i].name, L"qvastram") != 0) continue;
    wchar_t name[ZV_NAME_LEN];
    _snwprintf_s(name, ZV_NAME_LEN, _TRUNCATE, L"C:%s", tek_command_table[i].name);
    acedDefun(name, short(i));
    acedDefun(tek_command_table[i].name, short(i));
    break;
  }
  tek_session_start();
  tek_drawing_data();
  if (!g_dcl_loaded) load_dcl();
  zv_lisp_put_sym(L"#QVADIR", ZV_T_STRING, tek_app_folder());
  double date = 0.0;
  zv_get_var(L"DATE", ZV_T_REAL, &date);
  zv_lisp_put_sym(L"#ZVAV", ZV_T_REAL, &date);

  int content = drawing_content();
  if (content == 0) return;
  if (content == 1) {
    if (tek_cfg_get_flag(tek_cfg_user_ini(), L"Algemeen", L"ToonLegeDWGMelding", 1))
      zv_ads_message(ZV_MB_OK, 1, 12, ZV_T_NONE, nullptr, 13, ZV_T_NONE, nullptr, 14, ZV_T_NONE,
                     nullptr, 0);
    else
      for (int n = 12; n <= 14; ++n) print_title_message(n);
    tek_drawing_data_defaults();
    return;
  }
  zv_regapp(kAppName);
  tek_drawing_setup(0, 0.0, 0);
  tek_layer_file_init();
  tek_blockedit_state_clear();
}

void init_app(void* pkt) {
  acrxUnlockApplication(pkt);
  if (g_filter_registered == 0 && acedRegisterFilterWinMsg(tek_help_key_filter))
    g_filter_registered = 1;
  acrxRegisterAppMDIAware(pkt);
  tek_app = new CZvAppManager(tek_command_table, TEK_ROW_COUNT, kAppName, L"34", L"", 3, 1);
  tek_app_module = tek_app->moduleHandle;
  // The toolkit's settings editor (qvaconfig) finds its templates here.
  zv_set_resource_instance(tek_app_module);
  tek_app->hookBeginStart = tek_before_command_hook;
  tek_app->hookEndEnd = tek_after_command_hook;
  tek_host_release_fill();
}

void unload_app() {
  tek_cfg_save();
  tek_blockedit_state_clear();
  if (g_filter_registered == 1) acedRemoveFilterWinMsg(tek_help_key_filter);
  g_filter_registered = 0;
  g_f1_toggle = 0;
  tek_layer_files_forget();
  tek_profile_dialogs_forget();
  tek_user_profiles_forget();
  tek_bolt_pattern_forget();
  tek_convert_forget();
  tek_pile_commands_forget();
  tek_element_forget();
  tek_extract_list_reset();
  tek_block_tools_reset();
  tek_lines_forget();
  tek_edit_forget();
  tek_inspector_forget();
  tek_update_entity_forget();
  tek_drawing_data_free_all();
  tek_lisp_saved_vars_forget();
  // The manager's teardown closes the catalogue and frees every drawing's
  // variables.
  delete tek_app;
  tek_app = nullptr;
  tek_app_module = nullptr;
  tek_cfg_forget();
  if (tek_dcl_id >= 0) ads_unload_dialog(tek_dcl_id);
  tek_dcl_id = -1;
  zv_set_dcl_id(-1);
  g_dcl_loaded = 0;
}

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
  if (int(msg) < 1 || int(msg) > 9) return AcRx::kRetOK;
  switch (msg) {
    case AcRx::kInitAppMsg:
      init_app(pkt);
      break;
    case AcRx::kLoadDwgMsg:
      if (tek_app) load_drawing();
      break;
    case AcRx::kInvkSubrMsg: {
      int code = acedGetFunCode();
      if (code >= 0 && code < TEK_ROW_COUNT && tek_command_table[code].handler)
        tek_command_table[code].handler();
      break;
    }
    case AcRx::kUnloadDwgMsg:
      tek_layer_file_release();
      tek_drawing_data_free();
      zv_var_store_free(0);
      break;
    case AcRx::kSaveMsg:
      tek_drawing_data_store();
      break;
    case AcRx::kEndMsg:
      tek_drawing_data_store();
      tek_cfg_save();
      tek_blockedit_state_clear();
      break;
    case AcRx::kUnloadAppMsg:
      unload_app();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

extern "C" int acrxGetApiVersion() { return ARV_ARX_API_VERSION; }

int tek_session_start() {
  if (g_started) return 0;
  g_started = 1;
  int32_t language = 0;
  const wchar_t* user = tek_cfg_user_ini();
  zv_get_ini(user, L"Voorkeur", L"Taal", ZV_T_SHORT, &language);
  if (language < 0 || language > 2) {
    language = 0;
    zv_set_ini(user, L"Voorkeur", L"Taal", ZV_T_SHORT, &language);
  }
  if (language != 0 && tek_app) zv_app_set_language(tek_app, language);
  zv_set_alert_titles(3, 1, tek_host_release_name);
  tl_init_file_kinds();
  return 0;
}

int tek_before_command_hook() {
  DrawingVariableStore* store = zv_var_store();
  int32_t editing = 0;
  if (zv_var_get_short(store, L"QvaEditBlokActive", &editing) == 0 && editing != 0)
    print_title_message(125);
  QVADefStruct* rec = tek_drawing_data();
  double dimscale = 0.0;
  if (rec && rec->unitFactor > 0.0 && zv_get_var(L"DIMSCALE", ZV_T_REAL, &dimscale) == 0) {
    rec->workingScale = dimscale / rec->unitFactor;
    rec->dimScale = rec->workingScale * rec->unitFactor;
  }
  int32_t converted = 0;
  if (zv_var_get_short(store, L"QvaConvertDimstyles", &converted) != 0) {
    if (tek_cfg_get_flag(tek_cfg_user_ini(), L"Voorkeur", L"ConvertDimstylen", 1))
      tek_dimstyle_names_convert();
    zv_var_set_short(zv_var_store(), L"QvaConvertDimstyles", 1, 1);
  }
  return 1;
}

int tek_after_command_hook() {
  int32_t editing = 0;
  if (zv_var_get_short(zv_var_store(), L"QvaEditBlokActive", &editing) == 0 && editing != 0)
    print_title_message(125);
  return 0;
}

BOOL tek_help_key_filter(MSG*) {
  if ((GetKeyState(VK_F1) & 0x80) == 0) return FALSE;
  wchar_t app[ZV_NAME_LEN] = L"";
  if (zv_lisp_get_sym(L"ZV_CUR_APP", ZV_T_STRING, app) == 0 && wcscmp(app, kAppName) != 0)
    return FALSE;
  int title = 0;
  if (!tek_app || zv_current_command(tek_app, nullptr, nullptr, &title) != 0 || title < 1)
    return FALSE;
  if (g_f1_toggle == 1) {
    g_f1_toggle = 0;
    return TRUE;
  }
  g_f1_toggle = 1;
  WinHelpW(nullptr, kHelpFile, HELP_CONTEXT, ULONG_PTR(title + 1000));
  return TRUE;
}

void tek_command_unwind() {
  if (tek_app) zv_command_end(tek_app);
}

// Row 79: the help file's index.
int tek_cmd_qvahelp() {
  TekCommandScope scope;
  WinHelpW(nullptr, kHelpFile, HELP_INDEX, 0);
  acedRetVoid();
  return 0;
}

