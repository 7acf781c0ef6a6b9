// The reader of the user profile outlines file ZVALGPG.PRF (see
// tl_outline.h, tl_read_user_outline).
//
// The file holds entries of a name line, a count line and that many point
// lines ("%8.2lf %8.2lf", or the separator "    1e38     1e38"); the entries
// are parsed by tl_prf_parse (tl_prf.h), which the profile command shares.
// Lines are read whole however long they are, so an over-long line is one
// line, never several.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "steel/tl_files.h"
#include "steel/tl_outline.h"
#include "steel/tl_prf.h"
#include "win32/crt.h"

namespace {

// Path of ZVALGPG.PRF, built once per module folder ("" until then).
wchar_t g_prf_path[ZV_PATH_LEN];

// The next line of text from *at without its line end; false at the end.
bool raw_line(const std::string& text, size_t* at, std::string* line) {
  if (*at >= text.size()) return false;
  size_t end = text.find('\n', *at);
  if (end == std::string::npos) end = text.size();
  *line = text.substr(*at, end - *at);
  *at = end < text.size() ? end + 1 : end;
  return true;
}

// line cut at its first character below the blank (a CR, a tab).
std::string cut(const std::string& line) {
  size_t n = 0;
  while (n < line.size() && static_cast<unsigned char>(line[n]) >= ' ') ++n;
  return line.substr(0, n);
}

// The decimal number at the start of text after leading blanks; false when
// there is none. strtod reads hexadecimal and "inf" too; the format has
// plain decimals.
bool leading_number(const std::string& text, double* v) {
  const char* p = text.c_str();
  while (*p == ' ') ++p;
  const char* q = p;
  if (*q == '+' || *q == '-') ++q;
  if (!((*q >= '0' && *q <= '9') || (*q == '.' && q[1] >= '0' && q[1] <= '9'))) return false;
  const double r = std::strtod(p, nullptr);
  if (!std::isfinite(r)) return false;
  *v = r;
  return true;
}

// A count line as the format writes it: blanks, digits, blanks.
bool is_count(const std::string& line) {
  size_t i = line.find_first_not_of(' ');
  if (i == std::string::npos || !(line[i] >= '0' && line[i] <= '9')) return false;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  return line.find_first_not_of(' ', i) == std::string::npos;
}

size_t count_of(const std::string& line) {
  double v = 0;
  if (!leading_number(line, &v) || v < 1) return 0;
  return v > 1e9 ? size_t(1000000000) : size_t(v);
}

float clamp_float(double v) {
  if (v > 3.0e38) return 3.0e38f;
  if (v < -3.0e38) return -3.0e38f;
  return float(v);
}

}  // namespace

bool tl_prf_same_name(const std::string& line, const wchar_t* name) {
  std::wstring wide(line.size(), L'\0');
  int n = MultiByteToWideChar(CP_ACP, 0, line.data(), int(line.size()), wide.data(), int(wide.size()));
  wide.resize(n > 0 ? size_t(n) : 0);
  return _wcsicmp(wide.c_str(), name ? name : L"") == 0;
}

bool tl_prf_is_point(const std::string& line) {
  double v = 0;
  return line.size() > 9 && leading_number(line.substr(0, 9), &v) && leading_number(line.substr(9, 9), &v);
}

void tl_prf_point(const std::string& line, double* x, double* y) {
  *x = *y = 0;
  leading_number(line.substr(0, 9), x);
  if (line.size() > 9) leading_number(line.substr(9, 9), y);
}

TlPrfFile tl_prf_parse(const std::string& bytes) {
  TlPrfFile f;
  auto fault = [&f](const std::string& name) {
    if (f.exact) f.faultName = name;
    f.exact = false;
  };
  size_t at = 0;
  std::string raw;
  while (raw_line(bytes, &at, &raw)) {
    const std::string line = cut(raw);
    if (line.empty()) {
      // Only an empty line (or a lone CR) is a gap between entries; text
      // behind a control character would be lost by a rewrite.
      if (raw.find_first_not_of('\r') != std::string::npos) fault(raw);
      continue;
    }
    // A point where a name belongs: left over from an entry whose count
    // was lowered by hand.
    if (tl_prf_is_point(line)) {
      fault(f.entries.empty() ? line : f.entries.back().name);
      continue;
    }
    TlPrfEntry e{line, raw + "\n", {}};
    size_t mark = at;
    std::string countRaw;
    size_t n = 0;
    if (raw_line(bytes, &at, &countRaw) && is_count(cut(countRaw))) {
      e.text += countRaw + "\n";
      n = count_of(cut(countRaw));
    } else {
      // No count: the line is left for the next entry.
      at = mark;
      fault(line);
    }
    while (e.points.size() < n) {
      mark = at;
      std::string p;
      if (!raw_line(bytes, &at, &raw) || !tl_prf_is_point(p = cut(raw))) {
        at = mark;
        break;
      }
      e.points.push_back(p);
      e.text += raw + "\n";
    }
    if (e.points.size() != n) fault(line);
    f.entries.push_back(std::move(e));
  }
  return f;
}

void tl_user_outline_reset() { g_prf_path[0] = L'\0'; }

int tl_read_user_outline(const wchar_t* name, ProfileOutline* o) {
  if (g_prf_path[0] == L'\0') {
    FileDescriptor d;
    tl_file_descriptor(&d, L"ZVALGPG.PRF", L'C');
    if (tl_extent(&d, g_prf_path) != 0) return -32000;
  }
  FILE* f = _wfopen(g_prf_path, L"rb");
  if (!f) return -2;
  std::string bytes;
  char buf[4096];
  size_t got;
  while ((got = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, got);
  fclose(f);
  for (const TlPrfEntry& e : tl_prf_parse(bytes).entries) {
    if (!tl_prf_same_name(e.name.substr(0, 79), name)) continue;
    // The entry's points, added after whatever o holds; on a fault o is
    // left as it was.
    const int32_t before = o->count;
    for (const std::string& line : e.points) {
      double x = 0, y = 0;
      tl_prf_point(line, &x, &y);
      ProfileOutlinePoint pt{clamp_float(x), clamp_float(y), 0};
      if (pt.x >= kTlSeparatorLimit) pt = ProfileOutlinePoint{kTlSeparator, kTlSeparator, 0};
      // Points are taken as they stand: the file's outline is the user's.
      if (tl_outline_append(o, pt) != 0) {
        o->count = before;
        return -32000;
      }
    }
    return 0;
  }
  return -3;
}
