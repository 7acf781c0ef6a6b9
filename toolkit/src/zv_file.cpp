// Writing a file into a user's folder through a temporary file beside it,
// renamed over the target (see zv_file.h).
#include "zv_file.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "arx/acedads.h"
#include "platform/wfmt.h"
#include "win32/files.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_path.h"

namespace {

ZvIniReplaceHook g_replaceHook = nullptr;

// Toolkit text: a target that is a link.
constexpr int kMsgLinkRefused = 101;

// True when the file part of path names a device (LPT1, PRN, NUL ...).
bool names_device(const wchar_t* path) {
  const wchar_t* part = path;
  for (const wchar_t* c = path; *c; ++c)
    if (*c == L'\\' || *c == L'/' || *c == L':') part = c + 1;
  return *part && zv_is_device_name(part);
}

void say_link_refused(const wchar_t* path) {
  ArvFmtArg arg = ArvFmtArg::ofWStr(path);
  const std::wstring msg = arv_format_checked(zv_toolkit_text(kMsgLinkRefused), &arg, 1);
  acutPrintf(L"\n%s: %s\n", zv_toolkit_text(18), msg.c_str());
  zv_debug_print(L"%s\n", msg.c_str());
}

void clear(ZvFileWrite* w) {
  w->file = nullptr;
  w->temp[0] = L'\0';
}

}  // namespace

void zv_ini_set_replace_hook(ZvIniReplaceHook hook) { g_replaceHook = hook; }

FILE* zv_file_write_begin(ZvFileWrite* w, const wchar_t* path, const wchar_t* mode) {
  if (!w) return nullptr;
  clear(w);
  w->target[0] = L'\0';
  if (!path || !*path || std::wcslen(path) >= ZV_PATH_LEN || !mode) return nullptr;
  std::wcscpy(w->target, path);
  if (names_device(path)) {
    // A port or device is no file to replace: it is written as it is.
    w->file = _wfopen(path, mode);
    return w->file;
  }
  const DWORD attr = GetFileAttributesW(path);
  if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_REPARSE_POINT)) {
    // A link in the user's folder may point anywhere (it may have come with
    // a drawing): never written through, never replaced unasked.
    say_link_refused(path);
    return nullptr;
  }
  // A read-only file cannot be written on Windows; a rename would replace it
  // all the same, so refuse as Windows would.
  if (attr != INVALID_FILE_ATTRIBUTES && (attr & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return nullptr;
  std::wstring temp = std::wstring(path) + L".zvtmp";
  // What is left of an earlier crash, or a link put there, goes first: the
  // new file is made exclusively, so it is ours and never a link.
  DeleteFileW(temp.c_str());
  std::wstring exclusive = mode;
  if (exclusive.empty() || exclusive[0] != L'w') return nullptr;
  exclusive.insert(1, L"x");
  FILE* f = _wfopen(temp.c_str(), exclusive.c_str());
  if (!f) return nullptr;
  std::wcscpy(w->temp, temp.c_str());
  w->file = f;
  return f;
}

int32_t zv_file_write_end(ZvFileWrite* w) {
  if (!w || !w->file) return 1;
  FILE* f = w->file;
  bool ok = std::ferror(f) == 0;
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  w->file = nullptr;
  if (!w->temp[0]) return ok ? 0 : 1;  // a device, written directly
  if (ok && g_replaceHook && g_replaceHook(w->temp, w->target) != 0) {
    w->temp[0] = L'\0';
    return 1;
  }
  if (ok) ok = MoveFileExW(w->temp, w->target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (!ok) DeleteFileW(w->temp);
  w->temp[0] = L'\0';
  return ok ? 0 : 1;
}

void zv_file_write_abandon(ZvFileWrite* w) {
  if (!w || !w->file) return;
  std::fclose(w->file);
  if (w->temp[0]) DeleteFileW(w->temp);
  clear(w);
}

int32_t zv_file_replace(const wchar_t* path, const char* bytes, size_t size) {
  if (!path || (!bytes && size != 0)) return 1;
  ZvFileWrite w;
  FILE* f = zv_file_write_begin(&w, path, L"wb");
  if (!f) return 1;
  if (size != 0 && std::fwrite(bytes, 1, size, f) != size) {
    zv_file_write_abandon(&w);
    return 1;
  }
  return zv_file_write_end(&w);
}
