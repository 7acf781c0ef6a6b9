// The command frame: zv_command_begin and zv_command_end around every
// command handler.
//
// Begin and end are paired per handler and nest (a transparent command
// inside a modal one, a LISP function called from a command). Each begin
// pushes one marker in the drawing's variable store saying whether it saved
// state; each end pops it and restores only when its own begin saved. So a
// begin that its start hook refused, a transparent row, and an end without
// a begin all leave the outer command's saved records alone.
#include "zv_frame.h"

#include <cwchar>

#include "arx/acedads.h"
#include "arx/lispapi.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_drawvars.h"
#include "zv_hostenv.h"
#include "zv_savevars.h"
#include "zv_text.h"
#include "zv_values.h"

namespace {

// Per-frame marker, stacked: 1 when the frame's begin saved state.
const wchar_t kFrameMarker[] = L"ZvArxFrameSaved";
// DYNPROMPT as the frame saves it on the hosts that have it.
const wchar_t kDynPrompt[] = L"ACAD_DYNPROMPT";

// The row of the running function code, or null when the code is not a row
// of this table (the frame then saves and prints nothing).
const CommandTableRow* running_row(const CZvAppManager* app, int* index) {
  int i = acedGetFunCode();
  *index = i;
  if (!app->rows || i < 0 || i >= app->rowCount) return nullptr;
  return &app->rows[i];
}

// True for a row whose frame saves and restores: a command, not transparent.
bool saves_state(const CommandTableRow& row) {
  return row.kind != ZV_ROW_LISP && (row.commandFlags & ZV_CMD_TRANSPARENT) == 0;
}

// "%sCurCmdID" of the application name.
void cur_cmd_key(const CZvAppManager* app, wchar_t* key, size_t size) {
  swprintf_s(key, size, L"%sCurCmdID", app->appName);
}

// Prints the banner of a command row: title and version from the
// catalogue's title section.
void print_banner(const CZvAppManager* app, const CommandTableRow& row) {
  wchar_t version[32], title[256], first[256], second[256];
  swprintf_s(version, 32, L"%s.%s%s", app->majorVersion, row.minorVersion, app->versionSuffix);
  zv_get_message(title, app->titleSection, int(row.titleNumber), ZV_T_NONE, nullptr);
  zv_get_message(first, app->titleSection, app->bannerMessage, ZV_T_STRING, title);
  zv_get_message(second, app->titleSection, 2, ZV_T_STRING, version);
  if (row.kind != ZV_ROW_LISP) acutPrintf(L"\n%s%s\n", first, second);
}

}  // namespace

int zv_command_begin(CZvAppManager* app) {
  auto* store = zv_var_store();
  int result = 1;
  if (app->hookBeginStart) {
    result = app->hookBeginStart();
    if (result == 0) {
      zv_var_push_short(store, kFrameMarker, 0);
      return 0;
    }
  }
  if (!app->appidRegistered) {
    zv_regapp(app->appName);
    app->appidRegistered = 1;
  }
  int i = 0;
  const CommandTableRow* row = running_row(app, &i);
  bool saved = row && saves_state(*row);
  zv_var_push_short(store, kFrameMarker, saved ? 1 : 0);
  if (saved) {
    zv_save_sysvar(L"CMDECHO", 0);
    zv_save_sysvar(L"BLIPMODE", 0);
    zv_save_sysvar(L"ATTDIA", 0);
    zv_undo_begin();
    zv_saved_layer_save();
    zv_text_styles_save();
    zv_lisp_put_sym(L"ZV_CUR_APP", ZV_T_STRING, app->appName);
    wchar_t key[ZV_NAME_LEN + 16];
    cur_cmd_key(app, key, sizeof key / sizeof key[0]);
    zv_var_set_short(store, key, i, 1);
    if (zv_acad_release_in(app, zv_acad_version(nullptr))) {
      int32_t dyn = 0;
      if (zv_get_var(L"DYNPROMPT", ZV_T_SHORT, &dyn) == 0) {
        zv_var_set_short(store, kDynPrompt, dyn, 1);
        int32_t off = 0;
        zv_set_var(L"DYNPROMPT", ZV_T_SHORT, &off);
      }
    }
  }
  if (row) print_banner(app, *row);
  if (app->hookBeginEnd) result = app->hookBeginEnd();
  return result;
}

void zv_command_end(CZvAppManager* app) {
  auto* store = zv_var_store();
  if (app->hookEndStart) app->hookEndStart();
  int32_t saved = 0;
  if (zv_var_get_short(store, kFrameMarker, &saved) == 0) {
    zv_var_delete(store, kFrameMarker, ZV_T_SHORT, 1);
    if (saved) {
      zv_text_styles_restore();
      zv_saved_layer_restore();
      zv_undo_end();
      zv_restore_sysvar(L"CMDECHO");
      zv_restore_sysvar(L"BLIPMODE");
      zv_restore_sysvar(L"ATTDIA");
      wchar_t key[ZV_NAME_LEN + 16];
      cur_cmd_key(app, key, sizeof key / sizeof key[0]);
      zv_var_delete(store, key, 0, 1);
      int32_t dyn = 0;
      if (zv_acad_release_in(app, zv_acad_version(nullptr)) &&
          zv_var_get_short(store, kDynPrompt, &dyn) == 0)
        zv_set_var(L"DYNPROMPT", ZV_T_SHORT, &dyn);
    }
  }
  if (app->hookEndEnd) app->hookEndEnd();
}
