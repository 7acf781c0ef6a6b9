// File names that ask the host: the block and support-file search, the
// current drawing's full name and the folder of a loaded module. See
// zv_path.h for the contracts.
#include <cstdlib>
#include <cwctype>
#include <string>

#include "arx/acedads.h"
#include "win32/crt.h"
#include "zv_path.h"
#include "zv_values.h"

namespace {

// True when the (Windows) path is short enough for a path buffer and a
// file of that name exists.
bool exists(const std::wstring& path) {
  return !path.empty() && path.size() < ZV_PATH_LEN && _waccess(path.c_str(), 0) == 0;
}

// Copies a found path into the caller's ZV_PATH_LEN buffer.
int32_t found(wchar_t* result, const std::wstring& path) {
  std::wmemcpy(result, path.c_str(), path.size() + 1);
  return 0;
}

// True when the candidate path names a file: as it stands or, for a full
// path, as the host's file search finds it there (the host knows in which
// form it keeps a drawing of that name); the name found goes into hit.
bool locate(const std::wstring& path, std::wstring& hit) {
  if (exists(path)) {
    hit = path;
    return true;
  }
  const bool full = path.size() > 1 && (path[1] == L':' || path[0] == L'\\' || path[0] == L'/');
  wchar_t buf[ZV_PATH_LEN] = L"";
  if (!full || path.size() >= ZV_PATH_LEN || acedFindFile(path.c_str(), buf, ZV_PATH_LEN) != RTNORM)
    return false;
  hit = buf;
  return true;
}

wchar_t* heap_text(const std::wstring& s) {
  wchar_t* p = static_cast<wchar_t*>(std::malloc((s.size() + 1) * sizeof(wchar_t)));
  if (p) std::wmemcpy(p, s.c_str(), s.size() + 1);
  return p;
}

// The full file name of a module handle (null: the host program).
std::wstring module_file(HMODULE module) {
  wchar_t buf[ZV_PATH_LEN] = L"";
  const DWORD n = GetModuleFileNameW(module, buf, ZV_PATH_LEN);
  return n > 0 ? std::wstring(buf) : std::wstring();
}

}  // namespace

int32_t zv_find_block_file(const wchar_t* name, const wchar_t* def_ext, wchar_t* result,
                           int32_t long_flag) {
  if (!name || !*name || !result) return 1;
  std::wstring work = name;
  if (def_ext && *def_ext && !zv_has_extension(name, long_flag))
    work += L"." + std::wstring(def_ext).substr(0, 10);
  if (work.size() >= ZV_PATH_LEN) return 1;

  wchar_t buf[ZV_PATH_LEN] = L"";
  if (acedFindFile(work.c_str(), buf, ZV_PATH_LEN) == RTNORM) return found(result, buf);
  if (work.find_first_of(L"\\/") != std::wstring::npos && exists(work)) return found(result, work);

  // The user's block folder; whatever it holds, a candidate longer than a
  // path buffer is never built or tested.
  wchar_t blk[ZV_PATH_LEN] = L"";
  if (zv_lisp_get_sym(L"#BLK", ZV_T_STRING, blk) == 0) {
    std::wstring hit;
    if (locate(std::wstring(blk) + work, hit)) return found(result, hit);
  }

  wchar_t app[ZV_NAME_LEN] = L"";
  if (zv_lisp_get_sym(L"ZV_CUR_APP", ZV_T_STRING, app) != 0 || !app[0]) return 1;
  HMODULE mod = GetModuleHandleW((std::wstring(app) + L".ARX").c_str());
  if (!mod) mod = GetModuleHandleW((std::wstring(app) + L".EXE").c_str());
  std::wstring folder = module_file(mod);
  const size_t cut = folder.find_last_of(L"\\/");
  if (cut == std::wstring::npos) return 1;
  folder.resize(cut + 1);
  std::wstring hit;
  if (locate(folder + work, hit)) return found(result, hit);

  if (folder.size() > 4) {
    const std::wstring last = folder.substr(folder.size() - 4, 3);
    if (_wcsicmp(last.c_str(), L"x32") == 0 || _wcsicmp(last.c_str(), L"x64") == 0)
      folder.resize(folder.size() - 4);
  }
  const std::wstring candidate = folder + L"BLOKKEN\\" + work;
  if (locate(candidate, hit)) return found(result, hit);
  acutPrintf(L"File:%s niet gevonden!\n", candidate.c_str());
  return 1;
}

wchar_t* zv_drawing_file_name() {
  wchar_t prefix[ZV_PATH_LEN], name[ZV_PATH_LEN];
  if (zv_get_var(L"DWGPREFIX", ZV_T_STRING, prefix) != ZV_OK) return nullptr;
  if (zv_get_var(L"DWGNAME", ZV_T_STRING, name) != ZV_OK) return nullptr;
  std::wstring n = name;
  const size_t sep = n.find_last_of(L"\\/");
  if (sep != std::wstring::npos) n.erase(0, sep + 1);
  if (n.size() >= 4 && _wcsicmp(n.c_str() + n.size() - 4, L".DWG") == 0) n.resize(n.size() - 4);
  return heap_text(std::wstring(prefix) + n + L".DWG");
}

wchar_t* zv_module_folder(const wchar_t* name, int32_t strip) {
  if (!name || !*name) return nullptr;
  HMODULE mod = nullptr;
  for (const wchar_t* ext : {L".EXE", L".ARX", L".DLL"}) {
    mod = GetModuleHandleW((std::wstring(name) + ext).c_str());
    if (mod) break;
  }
  if (!mod) return nullptr;
  std::wstring folder = module_file(mod);
  // The folder is what precedes the file name. Its case is kept: the files
  // beside the module are found case-blind by the platform, and a name
  // changed to upper case would not exist on a case-sensitive disk.
  const size_t cut = folder.find_last_of(L"\\/");
  if (cut == std::wstring::npos) return nullptr;
  folder.resize(cut + 1);
  if (strip && folder.size() >= 6) {
    const size_t n = folder.size();
    if (folder[n - 1] == L'/') folder[n - 1] = L'\\';
    if (folder[n - 5] == L'/') folder[n - 5] = L'\\';
    const std::wstring tail = folder.substr(n - 5);
    if (_wcsicmp(tail.c_str(), L"\\x32\\") == 0 || _wcsicmp(tail.c_str(), L"\\x64\\") == 0)
      folder.resize(n - 4);
  }
  if (!folder.empty() && folder.back() == L'/') folder.back() = L'\\';
  return heap_text(folder);
}
