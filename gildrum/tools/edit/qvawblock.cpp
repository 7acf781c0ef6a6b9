// qvawblock: writes the whole drawing onto its own file with the host's
// WBLOCK (from the world coordinate system and after qvaclean, as the
// user settings say) and then, when the user agrees, quits the drawing
// through a script "QVASTOP.SCR" in the drawing's folder ("_.QUIT" "_Y").
//
// The drawing is quit only when WBLOCK succeeded and its file exists:
// otherwise its changes would be lost. A failed write is reported and the
// drawing stays open.
#include <cstdio>
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_maint.h"
#include "tools/edit/tek_edit.h"
#include "tools/lines/tek_line_tools.h"
#include "win32/crt.h"
#include "zv_file.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

constexpr int kMsg = 18;

void box(int n2, int n3) {
  zv_ads_message(ZV_MB_OK, kMsg, 1, ZV_T_NONE, nullptr, n2, ZV_T_NONE, nullptr, n3, ZV_T_NONE, nullptr, 0);
}

// Writes the quit script; false when it cannot be made.
bool write_stop_script(const wchar_t* path) {
  ZvFileWrite w;
  FILE* f = zv_file_write_begin(&w, path, L"w");
  if (!f) return false;
  if (fputs("_.QUIT\n_Y\n", f) < 0) {
    zv_file_write_abandon(&w);
    return false;
  }
  return zv_file_write_end(&w) == 0;
}

}  // namespace

int tek_cmd_qvawblock() {
  TekCommandScope scope;
  int32_t titled = 0;
  zv_get_var(L"DWGTITLED", ZV_T_SHORT, &titled);
  if (!titled) {
    box(133, 134);
    acedRetVoid();
    return 0;
  }
  int32_t expert = 0;
  zv_get_var(L"EXPERT", ZV_T_SHORT, &expert);
  const int32_t quiet = 4;
  zv_set_var(L"EXPERT", ZV_T_SHORT, &quiet);
  wchar_t prefix[ZV_PATH_LEN] = L"", name[ZV_PATH_LEN] = L"";
  zv_get_var(L"DWGPREFIX", ZV_T_STRING, prefix);
  zv_get_var(L"DWGNAME", ZV_T_STRING, name);
  const wchar_t* file = name;
  for (const wchar_t* c = name; *c; ++c)
    if (*c == L'\\' || *c == L'/' || *c == L':') file = c + 1;
  const std::wstring target = std::wstring(prefix) + file;

  const int fromWorld = tek_cfg_get_flag(tek_cfg_user_ini(), L"Tekenhulp", L"WblockVanuitWCS", 1);
  const int clean = tek_cfg_get_flag(tek_cfg_user_ini(), L"Tekenhulp", L"WblockCleanTekening", 1);
  int written = RTNORM;
  {
    ZvUcsFollowOff follow;
    if (fromWorld) acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_W", 0);
    if (clean) tek_cmd_qvaclean();
    written = acedCommandS(RTSTR, L"_.WBLOCK", RTSTR, target.c_str(), RTSTR, L"*", 0);
    if (fromWorld) acedCommandS(RTSTR, L"_.UCS", RTSTR, L"_P", 0);
  }

  if (written != RTNORM || _waccess(target.c_str(), 0) != 0) {
    zv_set_var(L"EXPERT", ZV_T_SHORT, &expert);
    zv_ads_message(ZV_MB_OK, kMsg, 1, ZV_T_NONE, nullptr, 132, ZV_T_STRING, target.c_str(), 0, ZV_T_NONE, nullptr,
                   0);
    acedRetVoid();
    return 0;
  }
  acedMenuCmd(L"S=ARVM.ZVJANEE");
  wchar_t answer[TEK_TEXT_LEN];
  const int rc = tek_ask_keyword(kMsg, 41, 40, 40, answer);
  acedMenuCmd(L"S=");
  zv_set_var(L"EXPERT", ZV_T_SHORT, &expert);
  if (rc == RTNORM && tek_same_initial(answer, tek_text(kMsg, 40).c_str())) {
    const std::wstring script = std::wstring(prefix) + L"QVASTOP.SCR";
    if (write_stop_script(script.c_str())) acedCommandS(RTSTR, L"_.SCRIPT", RTSTR, script.c_str(), 0);
  }
  acedRetVoid();
  return 0;
}
