// Line reading of the quantity lists' text files. See tek_quantities_lines.h.
#include "annotation/quantities/tek_quantities_lines.h"

#include <cwchar>

#include "win32/crt.h"

bool tek_read_line(FILE* f, wchar_t* out, size_t size, bool* ended) {
  if (ended) *ended = false;
  if (size == 0) return false;
  out[0] = L'\0';
  size_t used = 0;
  bool any = false;
  wchar_t chunk[512];
  // fgetws returns at most 511 characters, so a long line takes several passes; only a chunk
  // ending in a line end, or the end of the file, stops the loop.
  while (fgetws(chunk, 512, f)) {
    any = true;
    size_t n = wcslen(chunk);
    bool end = n > 0 && chunk[n - 1] == L'\n';
    if (end) --n;
    if (end && n > 0 && chunk[n - 1] == L'\r') --n;
    // With size 100, used 95 and n 10, take is 4 and out[99] stays the terminator; later chunks of
    // the same line take 0, so the rest is dropped.
    size_t take = used + n < size - 1 ? n : size - 1 - used;
    wmemcpy(out + used, chunk, take);
    used += take;
    out[used] = L'\0';
    if (end) {
      if (ended) *ended = true;
      break;
    }
  }
  return any;
}
