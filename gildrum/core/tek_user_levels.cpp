// User levels and command levels of a network installation: who may change
// the shared settings. See tek_config.h.
#include <cwchar>
#include <cwctype>

#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_config_internal.h"
#include "win32/crt.h"
#include "zv_types.h"

using namespace tekcfg;

void tek_cfg_level_user_name(wchar_t* name, const wchar_t* fallback) {
  const wchar_t* v = _wgetenv(L"ZVS");
  if (!v || !*v) v = _wgetenv(L"ZVUSER");
  if (!v || !*v) v = fallback ? fallback : L"QXQ";
  // The levels know a user by at most 10 characters; a longer name from the
  // environment is cut, never copied past the buffer.
  size_t n = wcslen(v);
  if (n > TEK_USER_NAME_LEN - 1) n = TEK_USER_NAME_LEN - 1;
  wmemcpy(name, v, n);
  name[n] = L'\0';
}

int tek_cfg_user_level() {
  if (tek_cfg_network_install() == 0) return 5;
  wchar_t user[TEK_USER_NAME_LEN];
  tek_cfg_level_user_name(user, nullptr);
  int32_t level = -1;
  if (!missing(g_general, L"Users", user)) zv_get_ini(g_general, L"Users", user, ZV_T_SHORT, &level);
  if (level < 0) {
    int32_t guest = 3;
    if (!missing(g_general, L"Users", L"GAST")) {
      zv_get_ini(g_general, L"Users", L"GAST", ZV_T_SHORT, &guest);
      if (guest < 0) {
        guest = 3;
        zv_set_ini(g_general, L"Users", L"GAST", ZV_T_SHORT, &guest);
      }
    }
    level = guest;
  }
  if (level > 5) level = 5;
  zv_set_ini(g_general, L"Users", user, ZV_T_SHORT, &level);
  return level;
}

int tek_cfg_command_level() {
  if (tek_cfg_network_install() == 0) return 0;
  wchar_t name[ZV_NAME_LEN];
  tek_current_command_name(name);
  for (wchar_t* p = name; *p; ++p) *p = static_cast<wchar_t>(towupper(*p));
  if (!name[0]) return 0;
  int32_t level = 0;
  if (missing(g_general, L"CommandoLevel", name)) {
    zv_set_ini(g_general, L"CommandoLevel", name, ZV_T_SHORT, &level);
    return 0;
  }
  zv_get_ini(g_general, L"CommandoLevel", name, ZV_T_SHORT, &level);
  if (level >= 3 || level < 0) {
    level = level < 0 ? 0 : 2;
    zv_set_ini(g_general, L"CommandoLevel", name, ZV_T_SHORT, &level);
    announce(name);
  }
  if (level != 0 && tek_cfg_user_level() >= 4) level = 0;
  return level;
}
