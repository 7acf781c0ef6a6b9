// qvwconfig: edits BEWEX.INI in the toolkit's settings editor and writes it
// when the user confirms; a change of [Algemeen] Taal switches the
// catalogue's language at once.
#include "arx/acedads.h"
#include "shell/wap_app.h"
#include "shell/wap_settings.h"
#include "zv_catalog.h"
#include "zv_ini.h"

#include "zv_inieditor.h"

namespace {
WapSettingsEditor g_editor = nullptr;
}  // namespace

void wap_set_settings_editor(WapSettingsEditor editor) { g_editor = editor; }

// Row 6: message 2/58 with the host release text is the editor's caption.
int qvwconfig() {
  CZvCommandScope scope;
  const wchar_t* ini = wap_settings_ini();
  int32_t before = 0;
  zv_get_ini(ini, L"Algemeen", L"Taal", ZV_T_SHORT, &before);
  wchar_t caption[256];
  zv_get_message(caption, 2, 58, ZV_T_STRING, g_wap_acad_release);
  int rc = g_editor ? g_editor(ini, 200, 2, 0, caption) : zv_edit_ini(ini, 200, 2, 0, caption);
  if (rc == 0) zv_write_ini(ini, 1);
  int32_t after = before;
  zv_get_ini(ini, L"Algemeen", L"Taal", ZV_T_SHORT, &after);
  // The manager refuses an index the catalogue does not hold, so a stray
  // value in the file never reads another message's record.
  if (after != before && g_wap_app) zv_app_set_language(g_wap_app, after);
  acedRetVoid();
  return 0;
}
