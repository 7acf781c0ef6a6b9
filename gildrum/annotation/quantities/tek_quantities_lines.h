// Reading the text files of the quantity lists (definitions, templates,
// SDF records, report files) one line at a time into a fixed buffer.
#pragma once
#include <cstddef>
#include <cstdio>

// Reads the next line of f into out (size characters): the line without its
// line end, cut to size - 1 characters (the rest of a longer line is
// skipped, never read as a line of its own). *ended (when given) tells
// whether the line had a line end. False at the end of the file when
// nothing was left to read.
bool tek_read_line(FILE* f, wchar_t* out, size_t size, bool* ended = nullptr);
template <size_t N>
inline bool tek_read_line(FILE* f, wchar_t (&out)[N], bool* ended = nullptr) {
  return tek_read_line(f, out, N, ended);
}
