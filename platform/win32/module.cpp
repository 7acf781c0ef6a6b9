// Module handles and file names: GetModuleHandleW and GetModuleFileNameW
// over the host session's loaded modules and the program itself.
//
// A handle is the base address of a module's code (see module_handle_of), so
// the answers agree with the handle a module's own code finds for itself.
#include "arx/acedads.h"
#include "../arx/host_internal.h"

#include <cwchar>

using namespace arv::host;

// The file-name part of a Windows or native name.
static std::wstring fileNameOf(const std::wstring& path) {
  size_t p = path.find_last_of(L"\\/");
  return p == std::wstring::npos ? path : path.substr(p + 1);
}

HMODULE GetModuleHandleW(LPCWSTR name) {
  if (!name) return program_handle();
  std::wstring want = fileNameOf(name);
  if (want.empty()) return nullptr;
  // Windows adds ".DLL" to a name without an extension.
  if (want.find(L'.') == std::wstring::npos) want += L".DLL";
  want = upper(want);
  // The newest module of that name wins, as a later load would shadow it.
  auto& mods = modules();
  for (auto it = mods.rbegin(); it != mods.rend(); ++it)
    if (upper(fileNameOf((*it)->winPath)) == want) return (*it)->handle;
  std::wstring prog = upper(fileNameOf(windows_path(program_path())));
  if (prog == want || prog + L".EXE" == want) return program_handle();
  return nullptr;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::wstring name;
  if (!module) {
    name = windows_path(program_path());
  } else {
    auto& mods = modules();
    for (auto it = mods.rbegin(); it != mods.rend() && name.empty(); ++it)
      if ((*it)->handle == module) name = (*it)->winPath;
    if (name.empty() && module == program_handle()) name = windows_path(program_path());
  }
  if (name.empty()) {
    buffer[0] = 0;
    return 0;
  }
  if (name.size() >= size) {
    std::wmemcpy(buffer, name.c_str(), size - 1);
    buffer[size - 1] = 0;
    return size;
  }
  std::wmemcpy(buffer, name.c_str(), name.size() + 1);
  return static_cast<DWORD>(name.size());
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR name, HMODULE* module) {
  if (!module) return FALSE;
  *module = (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)
                ? arv::module_handle_of(reinterpret_cast<const void*>(name))
                : GetModuleHandleW(name);
  return *module ? TRUE : FALSE;
}
