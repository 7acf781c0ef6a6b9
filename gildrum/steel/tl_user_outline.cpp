// The reader of the user profile outlines file ZVALGPG.PRF (see
// tl_outline.h, tl_read_user_outline).
//
// The file holds entries of a name line, a count line and that many point
// lines ("%8.2lf %8.2lf", or the separator "    1e38     1e38"). Lines are
// read whole however long they are, then cut to the format's limits, so an
// over-long line is one line, never several.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "steel/tl_files.h"
#include "steel/tl_outline.h"
#include "win32/crt.h"

namespace {

// Path of ZVALGPG.PRF, built once per module folder ("" until then).
wchar_t g_prf_path[ZV_PATH_LEN];

// The next line of f without its line end, cut at its first character below
// the blank and to limit characters. False at the end of the file.
bool next_line(FILE* f, size_t limit, std::string* line) {
  line->clear();
  int c = fgetc(f);
  if (c == EOF) return false;
  bool cut = false;
  for (; c != EOF && c != '\n'; c = fgetc(f)) {
    if (static_cast<unsigned char>(c) < ' ') cut = true;
    if (!cut && line->size() < limit) line->push_back(char(c));
  }
  return true;
}

// A decimal number at the start of text after leading blanks (0 when none).
double leading_number(const std::string& text) {
  const char* p = text.c_str();
  while (*p == ' ') ++p;
  // strtod reads hexadecimal and "inf" too; the format has plain decimals.
  const char* q = p;
  if (*q == '+' || *q == '-') ++q;
  if (!((*q >= '0' && *q <= '9') || *q == '.')) return 0;
  double v = std::strtod(p, nullptr);
  return std::isfinite(v) ? v : 0;
}

float clamp_float(double v) {
  if (v > 3.0e38) return 3.0e38f;
  if (v < -3.0e38) return -3.0e38f;
  return float(v);
}

bool same_name(const std::string& line, const wchar_t* name) {
  std::wstring wide(line.size(), L'\0');
  int n = MultiByteToWideChar(CP_ACP, 0, line.data(), int(line.size()), wide.data(), int(wide.size()));
  wide.resize(n > 0 ? size_t(n) : 0);
  return _wcsicmp(wide.c_str(), name) == 0;
}

long count_of(const std::string& line) {
  double v = leading_number(line);
  if (v < 1) return 0;
  return v > 1e9 ? 1000000000L : long(v);
}

}  // namespace

void tl_user_outline_reset() { g_prf_path[0] = L'\0'; }

int tl_read_user_outline(const wchar_t* name, ProfileOutline* o) {
  if (g_prf_path[0] == L'\0') {
    FileDescriptor d;
    tl_file_descriptor(&d, L"ZVALGPG.PRF", L'C');
    if (tl_extent(&d, g_prf_path) != 0) return -32000;
  }
  FILE* f = _wfopen(g_prf_path, L"r");
  if (!f) return -2;
  std::string line;
  int result = -3;
  while (next_line(f, 79, &line)) {
    if (line.empty()) continue;
    const bool wanted = same_name(line, name ? name : L"");
    std::string countLine;
    next_line(f, 69, &countLine);
    const long n = count_of(countLine);
    if (!wanted) {
      for (long i = 0; i < n && next_line(f, 79, &line); ++i) {
      }
      continue;
    }
    // The entry's points, added after whatever o holds; on a fault o is
    // left as it was.
    const int32_t before = o->count;
    bool ok = true;
    for (long i = 0; i < n && ok && next_line(f, 69, &line); ++i) {
      std::string x = line.substr(0, 9), y = line.size() > 9 ? line.substr(9, 9) : std::string();
      ProfileOutlinePoint pt{clamp_float(leading_number(x)), clamp_float(leading_number(y)), 0};
      if (pt.x >= kTlSeparatorLimit) pt = ProfileOutlinePoint{kTlSeparator, kTlSeparator, 0};
      // Points are taken as they stand: the file's outline is the user's.
      ok = tl_outline_append(o, pt) == 0;
    }
    if (!ok) o->count = before;
    result = ok ? 0 : -32000;
    break;
  }
  fclose(f);
  return result;
}
