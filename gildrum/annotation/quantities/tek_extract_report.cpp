// Reading the report files of the attribute extraction for the overview:
// each file's header gives its drawing and multiplier, each item line of 47
// characters or more a name, a length and a count; equal items of all files
// are added up, every count times its file's multiplier. See
// tek_quantities.h.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "annotation/quantities/tek_quantities.h"
#include "annotation/quantities/tek_quantities_lines.h"
#include "core/tek_app.h"
#include "zv_catalog.h"
#include "zv_path.h"
#include "zv_types.h"
#include "win32/crt.h"

namespace {

const size_t kLine = 100;        // a line of a report: 99 characters
const size_t kShortest = 47;     // a shorter line ends the items of its file

// Appends one element to a heap array grown one at a time; false when
// memory runs out (nothing changed).
template <class T>
bool append(T** array, int32_t* count, const T& value) {
  void* grown = realloc(*array, sizeof(T) * size_t(*count + 1));
  if (!grown) return false;
  *array = static_cast<T*>(grown);
  (*array)[(*count)++] = value;
  return true;
}

// The real at the start of text (after blanks) as the extraction writes
// one: sign, digits, point, and an exponent of at most three digits. False
// for anything else ("nan", "inf", exponents no real has), which would
// only carry garbage into the totals.
bool plain_real(const wchar_t* text, double* v) {
  const wchar_t* p = text;
  while (*p == L' ') ++p;
  const wchar_t* start = p;
  if (*p == L'+' || *p == L'-') ++p;
  int digits = 0;
  for (; iswdigit(*p); ++p) ++digits;
  if (*p == L'.')
    for (++p; iswdigit(*p); ++p) ++digits;
  if (digits == 0) return false;
  if (*p == L'e' || *p == L'E') {
    ++p;
    if (*p == L'+' || *p == L'-') ++p;
    int exponent = 0;
    for (; iswdigit(*p); ++p) ++exponent;
    if (exponent == 0 || exponent > 3) return false;
  }
  *v = _wtof(std::wstring(start, p).c_str());
  return std::isfinite(*v);
}

// The header "...:<drawing> ...:<multiplier>"; false without two colons.
bool read_header(const wchar_t* line, TekExtractDrawing& d) {
  const wchar_t* first = wcschr(line, L':');
  const wchar_t* second = first ? wcschr(first + 1, L':') : nullptr;
  if (!second) return false;
  const wchar_t* end = first + 1;
  while (*end && *end != L' ') ++end;
  size_t n = size_t(end - (first + 1));
  if (n > 81) n = 81;
  wmemcpy(d.name, first + 1, n);
  d.name[n] = L'\0';
  // Written as any real by the extraction, so read as one; "nan", "inf"
  // or a size no drawing count has would make every total of the overview
  // one: such a header is no header.
  d.multiplier = 0;
  return plain_real(second + 1, &d.multiplier) && std::fabs(d.multiplier) <= 1e6;
}

const wchar_t* skip_blanks(const wchar_t* p) {
  while (*p == L' ') ++p;
  return p;
}

// The next word from p (after blanks) and where it ends; false when no
// blank follows it.
bool word(const wchar_t*& p, std::wstring& out) {
  p = skip_blanks(p);
  const wchar_t* end = wcschr(p, L' ');
  if (!end) return false;
  out.assign(p, end);
  p = end;
  return true;
}

// One item line; false when it is short or lacks a part (the file's items
// end there).
bool read_item(const wchar_t* line, double multiplier, TekExtractItem& it) {
  if (wcslen(line) < kShortest) return false;
  std::wstring name(line, 12);
  size_t a = name.find_first_not_of(L' ');
  size_t b = name.find_last_not_of(L' ');
  name = a == std::wstring::npos ? std::wstring() : name.substr(a, b - a + 1);
  const wchar_t* p = line + 13;
  std::wstring value, count, drawing;
  if (!word(p, value) || !word(p, count) || !word(p, drawing)) return false;
  tek_copy_cut(it.name, sizeof it.name / sizeof it.name[0], name.c_str());
  if (!plain_real(value.c_str(), &it.value) || std::fabs(it.value) > 1e12) return false;
  it.count = _wtoi(count.c_str()) * multiplier;
  tek_copy_cut(it.text, sizeof it.text / sizeof it.text[0], skip_blanks(p));
  return true;
}

void add_item(const TekExtractItem& it, TekExtractItem** items, int32_t* count) {
  for (int32_t i = 0; i < *count; ++i) {
    TekExtractItem& have = (*items)[i];
    double d = have.value - it.value;
    if (wcscmp(have.name, it.name) == 0 && d < 1e-6 && d > -1e-6) {
      have.count += it.count;
      return;
    }
  }
  append(items, count, it);
}

}  // namespace

int tek_extract_report_read(const wchar_t* pattern, TekExtractDrawing** drawings,
                            int32_t* drawingCount, TekExtractItem** items, int32_t* itemCount) {
  *drawings = nullptr;
  *items = nullptr;
  *drawingCount = 0;
  *itemCount = 0;
  wchar_t (*names)[ZV_LIST_NAME_LEN] = nullptr;
  wchar_t* list = nullptr;
  int32_t n = 0;
  int32_t rc = zv_list_files(&list, &n, pattern);
  if (rc != 0) return rc;
  names = reinterpret_cast<wchar_t (*)[ZV_LIST_NAME_LEN]>(list);
  // The files lie in the pattern's folder (the current folder when it
  // names none): the listed names are bare.
  std::wstring folder = pattern;
  size_t cut = folder.find_last_of(L"\\/:");
  folder = cut == std::wstring::npos ? std::wstring() : folder.substr(0, cut + 1);
  for (int32_t i = 0; i < n; ++i) {
    FILE* f = _wfopen((folder + names[i]).c_str(), L"r");
    if (!f) continue;
    wchar_t line[kLine];
    TekExtractDrawing d{};
    const bool read = tek_read_line(f, line);
    const bool header = read && read_header(line, d);
    if (read && !header && d.name[0]) {
      // A header whose multiplier is no usable number: the report is named
      // and left out.
      zv_print_message(32, 119, ZV_T_STRING, names[i]);
    } else if (header) {
      append(drawings, drawingCount, d);
      if (tek_read_line(f, line)) {
        bool more = true;
        while (tek_read_line(f, line)) {
          TekExtractItem it{};
          if (more && read_item(line, d.multiplier, it))
            add_item(it, items, itemCount);
          else
            more = false;  // the rest of the file is read, but counts no more
        }
      }
    }
    fclose(f);
  }
  free(list);
  return 0;
}
