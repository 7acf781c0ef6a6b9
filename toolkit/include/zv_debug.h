// The debug log and the INI trace.
//
// zv_debug_print reports problems a user should not normally see (missing
// catalogue texts and the like) by a level read once from the environment
// variable ZV_DEBUG: 1 the command line, 2 appended to "debug.dat" in the
// current folder, 3 both, 4 a message box "Debug print"; below 1, another
// level, or no ZV_DEBUG at all: nothing. zv_ini_trace follows the INI store
// when the drafting module sets g_zv_trace_level to 2.
//
// Both take printf-style formats with the Windows wide rules, and both are
// safe with a format that holds conversions but no values (a plain message
// with a "%" in it): the values are passed typed and a conversion without a
// fitting value leaves the text unformatted, never reading past them.
#pragma once
#include <cstddef>
#include <type_traits>

#include "platform/wfmt.h"
#include "zv_types.h"

// The INI trace runs only at level 2; the toolkit itself never sets it.
extern int32_t g_zv_trace_level;
// File the INI trace lines are appended to; empty: the command line only.
extern wchar_t g_zv_trace_file[ZV_PATH_LEN];

// One typed value of a debug line.
inline ArvFmtArg zv_fmt_arg(const wchar_t* v) { return ArvFmtArg::ofWStr(v); }
inline ArvFmtArg zv_fmt_arg(const char* v) { return ArvFmtArg::ofStr(v); }
inline ArvFmtArg zv_fmt_arg(double v) { return ArvFmtArg::ofDouble(v); }
inline ArvFmtArg zv_fmt_arg(const void* v) {
  ArvFmtArg a{ArvFmtArg::Ptr};
  a.p = v;
  return a;
}
template <class T>
  requires std::is_integral_v<T>
inline ArvFmtArg zv_fmt_arg(T v) {
  if constexpr (sizeof(T) <= 4) return ArvFmtArg::ofInt(static_cast<int32_t>(v));
  else return ArvFmtArg::ofInt64(static_cast<int64_t>(v));
}
inline ArvFmtArg zv_fmt_arg(float v) { return ArvFmtArg::ofDouble(v); }
inline ArvFmtArg zv_fmt_arg(wchar_t* v) { return ArvFmtArg::ofWStr(v); }
inline ArvFmtArg zv_fmt_arg(char* v) { return ArvFmtArg::ofStr(v); }

// The line formatted from typed values, then written by the debug level.
void zv_debug_print_args(const wchar_t* format, const ArvFmtArg* args, size_t count);
// One INI trace line from typed values (only at trace level 2).
void zv_ini_trace_args(const wchar_t* format, const ArvFmtArg* args, size_t count);

// zv_debug_print (format, values...): one debug line by the current level.
template <class... A>
inline void zv_debug_print(const wchar_t* format, A... values) {
  const ArvFmtArg args[sizeof...(A) + 1] = {zv_fmt_arg(values)..., ArvFmtArg::ofInt(0)};
  zv_debug_print_args(format, args, sizeof...(A));
}
// zv_ini_trace (format, values...): one INI trace line.
template <class... A>
inline void zv_ini_trace(const wchar_t* format, A... values) {
  const ArvFmtArg args[sizeof...(A) + 1] = {zv_fmt_arg(values)..., ArvFmtArg::ofInt(0)};
  zv_ini_trace_args(format, args, sizeof...(A));
}

// Sets the debug level and remembers the previous one; -1 brings the
// remembered level back (result: the restored level, or -1 when none was
// remembered). With no ZV_DEBUG in the environment nothing changes and the
// result is -2. Otherwise the result is the level that was current.
int32_t zv_debug_level(int32_t level);

// Stores the path of the INI trace file (cut to 259 characters): 0, or 1
// when the file does not exist or cannot be written (stored all the same).
int32_t zv_set_trace_file(const wchar_t* path);

// The handler of the drafting module's command qvadebug: asks for a new
// debug level (0 to 3) and deletes the log file. Always 0 (acedRetVoid).
int zv_cmd_qvadebug();
