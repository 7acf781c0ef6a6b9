// SCRIPT and QUIT.
//
// SCRIPT reads a script file (".scr" added to a name without extension,
// found as acedFindFile finds files; decoded as cadhost's own scripts are)
// and makes its lines the next input, before the rest of what was queued.
// While they are answered CMDACTIVE has bit 4 set, as on the host.
//
// QUIT ends the host run without saving: on a changed drawing it asks
// first, and only Yes ends it. The command line then stops; cadhost leaves
// out its --save and ends the session as usual (modules unloaded).
#include "cmd_internal.h"

#include "arx/acedads.h"
#include "arx/dbmain.h"
#include "arx/dbundo.h"
#include "platform/codec.h"
#include "platform/hostapi.h"
#include "platform/paths.h"
#include "platform/session.h"

#include <fstream>
#include <sstream>

namespace arv {
namespace {
bool g_quit = false;
}  // namespace

bool host_quit_pending() { return g_quit; }
void host_quit_clear() { g_quit = false; }

namespace cmd {
namespace {

void cmd_script() {
  std::wstring name = ask(L"\nEnter script file name: ", true);
  if (name.empty()) cancel();
  size_t dot = name.rfind(L'.'), sep = name.find_last_of(L"\\/:");
  if (dot == std::wstring::npos || (sep != std::wstring::npos && dot < sep)) name += L".scr";
  ACHAR found[1024];
  if (acedFindFile(name.c_str(), found) != RTNORM) fail(L"Cannot find script file \"" + name + L"\".");
  std::ifstream in(arv::windows_to_native(found, false), std::ios::binary);
  if (!in) fail(L"Cannot open script file \"" + name + L"\".");
  std::stringstream ss;
  ss << in.rdbuf();
  input_insert_script(arv::decode_script(ss.str()));
}

void cmd_quit() {
  if (db_undo_has_changes(working_db()) &&
      !ask_yes_no(L"\nReally want to discard all changes to drawing? ", false))
    return;
  say(L"\nQuit: the drawing is discarded and the session ends.");
  g_quit = true;
}

const bool registered = [] {
  add_command(L"SCRIPT", cmd_script, false);
  add_command(L"QUIT", cmd_quit, false);
  return true;
}();

}  // namespace
}  // namespace cmd
}  // namespace arv
