// The host's REDRAW (also transparent, 'REDRAW): the screen is drawn again.
// The stand-in has no screen; the redraw is recorded in the transcript as
// acedRedraw records it, so a script shows where it happened.
#include "cmd_internal.h"

#include "arx/aced_graphics.h"

namespace arv::cmd {
namespace {

void cmd_redraw() { acedRedraw(nullptr, 0); }

const bool registered = [] {
  add_command(L"REDRAW", cmd_redraw, false, true);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
