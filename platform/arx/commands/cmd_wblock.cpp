// WBLOCK in the form programs use it: the output file, then "*" for the
// whole drawing, written as a DXF drawing (a name ending in ".dwg" or
// without extension is written as NAME.dxf, the way drawings are read).
// When the file exists the host asks before replacing it, unless EXPERT is
// 2 or more. The open drawing is left as it was.
#include "cmd_internal.h"

#include "arx/dbmain.h"
#include "platform/paths.h"

#include <filesystem>

namespace arv::cmd {
namespace {

// The file a drawing name is written to.
std::wstring dxf_name(const std::wstring& name) {
  size_t dot = name.rfind(L'.'), sep = name.find_last_of(L"\\/:");
  bool ext = dot != std::wstring::npos && (sep == std::wstring::npos || dot > sep);
  if (!ext) return name + L".dxf";
  if (up(name.substr(dot)) == L".DWG") return name.substr(0, dot) + L".dxf";
  return name;
}

void cmd_wblock() {
  std::wstring name = ask(L"\nEnter name of output file: ", true);
  if (name.empty()) cancel();
  std::wstring file = dxf_name(name);
  std::error_code ec;
  if (std::filesystem::exists(arv::windows_to_native(file, false), ec) && var_int(L"EXPERT", 0) < 2) {
    say(L"\nA drawing with this name already exists.");
    if (!ask_yes_no(L"\nDo you want to replace it? <N> ", false)) cancel();
  }
  std::wstring what = ask(L"\nEnter name of existing block or\n[= (block=output file)/* (whole drawing)] <define new drawing>: ");
  if (what != L"*") fail(L"Only the whole drawing (*) can be written.");
  if (working_db()->saveAs(file.c_str()) != Acad::eOk) fail(L"Error writing file \"" + file + L"\".");
}

const bool registered = [] {
  add_command(L"WBLOCK", cmd_wblock, false);
  add_command(L"-WBLOCK", cmd_wblock, false);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
