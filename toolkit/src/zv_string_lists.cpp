// Separated lists: typed list items, splitting into heap string arrays and
// the number lists ("3*250,1200/4") of distributions and schedules. See
// zv_string.h for the contracts.
#include "zv_string.h"

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Splits text at any of seps; empty pieces count; one piece without seps.
std::vector<std::wstring> split(const std::wstring& text, const std::wstring& seps) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find_first_of(seps, start);
    if (at == std::wstring::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// Heap copies of the pieces into *out / *count (C allocator).
int32_t to_heap(const std::vector<std::wstring>& parts, wchar_t*** out, int32_t* count) {
  wchar_t** arr = static_cast<wchar_t**>(std::calloc(parts.size() ? parts.size() : 1, sizeof(wchar_t*)));
  for (size_t i = 0; arr && i < parts.size(); ++i) {
    arr[i] = static_cast<wchar_t*>(std::calloc(parts[i].size() + 1, sizeof(wchar_t)));
    if (arr[i]) std::wmemcpy(arr[i], parts[i].c_str(), parts[i].size() + 1);
  }
  *out = arr;
  *count = arr ? static_cast<int32_t>(parts.size()) : 0;
  return 0;
}

// _wtoi with saturation at the 32-bit range.
long long to_int(const std::wstring& s) {
  const wchar_t* p = s.c_str();
  while (*p == L' ' || *p == L'\t') ++p;
  bool neg = false;
  if (*p == L'+' || *p == L'-') neg = (*p++ == L'-');
  long long v = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    v = v * 10 + (*p - L'0');
    if (v > 2147483648LL) v = 2147483648LL;
  }
  v = neg ? -v : v;
  if (v > 2147483647LL) v = 2147483647LL;
  return v;
}

double to_real(const std::wstring& s) { return std::wcstod(s.c_str(), nullptr); }

// One parsed item of a number list: `copies` times `value`, or for a
// "t/n" item `copies` times total/copies.
struct Item {
  long long copies;
  bool divide;         // a "t/n" item
  std::wstring left;   // value (n*v) or total (t/n) or the plain number
};

// Parses the text into items; false for an empty text. Blanks must be gone.
std::vector<Item> items_of(const std::wstring& text) {
  std::vector<Item> items;
  std::vector<std::wstring> parts = split(text, L",;");
  if (!parts.empty() && parts.back().empty()) parts.pop_back();  // final separator
  for (const std::wstring& p : parts) {
    Item it{1, false, p};
    const size_t star = p.find_first_of(L"*xX");
    const size_t slash = p.find(L'/');
    if (star != std::wstring::npos) {
      it.copies = to_int(p.substr(0, star));
      it.left = p.substr(star + 1);
    } else if (slash != std::wstring::npos) {
      it.divide = true;
      it.left = p.substr(0, slash);
      it.copies = to_int(p.substr(slash + 1));
    }
    if (it.copies < 1) it.copies = 1;
    items.push_back(it);
  }
  return items;
}

// 1-based position of the last character of text not in allowed; 0 none.
int32_t last_bad(const wchar_t* text, const wchar_t* allowed) {
  int32_t bad = 0;
  for (int32_t i = 0; text[i]; ++i) {
    const wchar_t c = text[i];
    if (!(c >= L'0' && c <= L'9') && !std::wcschr(allowed, c)) bad = i + 1;
  }
  return bad;
}

// Total number of values the items expand to, saturated above the limit.
long long total_of(const std::vector<Item>& items) {
  long long total = 0;
  for (const Item& it : items) {
    total += it.copies;
    if (total > ZV_LIST_MAX_VALUES) return total;
  }
  return total;
}

}  // namespace

int32_t zv_list_item_value(void* out, const wchar_t* text, int32_t type, int32_t index,
                           const wchar_t* seps, size_t out_size) {
  if (!out || !text || index < 1) return 1;
  const std::vector<std::wstring> parts = split(text, seps ? seps : L",#\t");
  if (static_cast<size_t>(index) > parts.size()) return 1;
  const std::wstring& item = parts[index - 1];
  switch (type) {
    case ZV_T_REAL:
      *static_cast<double*>(out) = to_real(item);
      return 0;
    case ZV_T_SHORT:
    case ZV_T_LONG:
      *static_cast<int32_t*>(out) = static_cast<int32_t>(to_int(item));
      return 0;
    case ZV_T_STRING: {
      if (out_size == 0) return 2;  // no room was given: nothing is written
      wchar_t* dst = static_cast<wchar_t*>(out);
      size_t n = item.size();
      if (n > out_size - 1) n = out_size - 1;
      std::wmemcpy(dst, item.data(), n);
      dst[n] = L'\0';
      return 0;
    }
    default:
      return 2;
  }
}

int32_t zv_split_commas(wchar_t*** out, int32_t* count, wchar_t* text) {
  *out = nullptr;
  *count = 0;
  if (!text) return 0;
  const std::wstring copy(text);
  for (wchar_t* p = text; *p; ++p)
    if (*p == L',') *p = L'\0';
  return to_heap(split(copy, L","), out, count);
}

int32_t zv_split_list(wchar_t*** out, int32_t* count, const wchar_t* text, const wchar_t* seps) {
  *out = nullptr;
  *count = 0;
  if (!text) return 1;
  return to_heap(split(text, seps ? seps : L","), out, count);
}

void zv_strings_free(wchar_t** strings, int32_t count) {
  for (int32_t i = 0; strings && i < count; ++i) std::free(strings[i]);
  std::free(strings);
}

int32_t zv_parse_int_list(const wchar_t* text, int32_t* count, int32_t** out) {
  *out = nullptr;
  *count = 0;
  if (!text || !*text) return 1;
  if (const int32_t bad = last_bad(text, L"*,-./;xX")) {
    *count = bad;
    return -1;
  }
  const std::vector<Item> items = items_of(text);
  const long long total = total_of(items);
  if (total > ZV_LIST_MAX_VALUES) return ZV_LIST_TOO_LONG;
  int32_t* arr = static_cast<int32_t*>(std::calloc(total ? total : 1, sizeof(int32_t)));
  if (!arr) return ZV_LIST_TOO_LONG;
  int32_t n = 0;
  for (const Item& it : items) {
    long long v = to_int(it.left);
    if (it.divide) v /= it.copies;
    for (long long k = 0; k < it.copies; ++k) arr[n++] = static_cast<int32_t>(v);
  }
  *out = arr;
  *count = n;
  return 0;
}

int32_t zv_parse_real_list(const wchar_t* text, int32_t* count, double** out) {
  *out = nullptr;
  *count = 0;
  if (!text || !*text) return 1;
  if (const int32_t bad = last_bad(text, L" *,-./;xX")) {
    // The callers name the position in their message.
    *count = bad;
    return -1;
  }
  std::wstring clean;
  for (const wchar_t* p = text; *p; ++p)
    if (*p != L' ') clean += *p;
  if (clean.empty()) return 1;
  const std::vector<Item> items = items_of(clean);
  const long long total = total_of(items);
  if (total > ZV_LIST_MAX_VALUES) return ZV_LIST_TOO_LONG;
  double* arr = static_cast<double*>(std::calloc(total ? total : 1, sizeof(double)));
  if (!arr) return ZV_LIST_TOO_LONG;
  int32_t n = 0;
  for (const Item& it : items) {
    double v = to_real(it.left);
    if (it.divide) v /= static_cast<double>(it.copies);
    for (long long k = 0; k < it.copies; ++k) arr[n++] = v;
  }
  *out = arr;
  *count = n;
  return 0;
}
