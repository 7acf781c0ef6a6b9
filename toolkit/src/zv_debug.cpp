// The debug log ("debug.dat" in the current folder, by the level of
// ZV_DEBUG) and the INI trace. The qvadebug command is in
// zv_debug_cmd.cpp. See zv_debug.h for the contracts.
#include "zv_debug.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "arx/acedads.h"
#include "win32/crt.h"
#include "win32/winuser.h"

int32_t g_zv_trace_level = 0;
wchar_t g_zv_trace_file[ZV_PATH_LEN] = L"";

namespace {

// -1 not read yet; -2 ZV_DEBUG absent (the log stays off); else the level.
int32_t g_level = -1;
// The level zv_debug_level replaced, -1 when none.
int32_t g_previous = -1;

// Appends the line to the file (a Windows path) in text mode, opened and
// closed for this line; a file that cannot be opened is skipped silently.
void append_line(const wchar_t* windows_path, const std::wstring& line) {
  FILE* f = _wfopen(windows_path, L"a");
  if (!f) return;
  arv_fputws(line.c_str(), f);
  std::fclose(f);
}

}  // namespace

// Reads ZV_DEBUG once: absent -2, else its leading integer (0 without
// digits). Shared with the qvadebug command.
int32_t zv_debug_level_read() {
  if (g_level == -1) {
    const char* env = std::getenv("ZV_DEBUG");
    g_level = env ? static_cast<int32_t>(std::atoi(env)) : -2;
  }
  return g_level;
}

// Sets the level without remembering the previous one (qvadebug).
void zv_debug_level_force(int32_t level) { g_level = level; }

void zv_debug_print_args(const wchar_t* format, const ArvFmtArg* args, size_t count) {
  const int32_t level = zv_debug_level_read();
  if (level < 1 || level > 4 || !format) return;
  const std::wstring line = arv_format_checked(format, args, count);
  if (level == 1 || level == 3) acutPrintf(L"%s", line.c_str());
  if (level == 2 || level == 3) append_line(L"debug.dat", line);
  if (level == 4) MessageBoxW(nullptr, line.c_str(), L"Debug print", MB_OK);
}

void zv_ini_trace_args(const wchar_t* format, const ArvFmtArg* args, size_t count) {
  if (g_zv_trace_level != 2 || !format) return;
  const std::wstring line = arv_format_checked(format, args, count);
  acutPrintf(L"%s", line.c_str());
  if (g_zv_trace_file[0]) append_line(g_zv_trace_file, line);
}

int32_t zv_debug_level(int32_t level) {
  zv_debug_level_read();
  if (g_level == -2) return -2;
  if (level != -1) {
    const int32_t old = g_level;
    g_previous = g_level;
    g_level = level;
    return old;
  }
  if (g_previous == -1) return -1;
  g_level = g_previous;
  g_previous = -1;
  return g_level;
}

int32_t zv_set_trace_file(const wchar_t* path) {
  const std::wstring p = path ? path : L"";
  const size_t n = p.size() < ZV_PATH_LEN - 1 ? p.size() : ZV_PATH_LEN - 1;
  p.copy(g_zv_trace_file, n);
  g_zv_trace_file[n] = L'\0';
  if (n == 0) return 1;
  return _waccess(g_zv_trace_file, 2) == 0 ? 0 : 1;
}
