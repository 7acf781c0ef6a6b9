// Templates, fields, comparison, sorting and trimming of wide texts. The
// list functions are in zv_string_lists.cpp, the number format in
// zv_string_format.cpp. See zv_string.h for the contracts.
#include "zv_string.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

#include "platform/wfmt.h"
#include "win32/crt.h"

namespace {

constexpr size_t kMaxPad = 120;  // blanks one field may add

// Copies src into dst of size characters, cut to fit, always terminated.
void copy_cut(wchar_t* dst, size_t size, const std::wstring& src) {
  if (!dst || size == 0) return;
  const size_t n = std::min(src.size(), size - 1);
  std::wmemcpy(dst, src.data(), n);
  dst[n] = L'\0';
}

// Case-blind equality of two texts.
bool iequal(const wchar_t* a, const wchar_t* b) {
  for (; *a && *b; ++a, ++b)
    if (std::towupper(*a) != std::towupper(*b)) return false;
  return *a == *b;
}

// _wtoi: leading blanks, a sign and digits; 0 without digits.
long long wtoi(const wchar_t* s) {
  while (*s == L' ' || *s == L'\t') ++s;
  bool neg = false;
  if (*s == L'+' || *s == L'-') neg = (*s++ == L'-');
  long long v = 0;
  for (; *s >= L'0' && *s <= L'9'; ++s) {
    v = v * 10 + (*s - L'0');
    if (v > 2147483648LL) v = 2147483648LL;  // saturate, never overflow
  }
  return neg ? -v : v;
}

}  // namespace

int32_t zv_template_put(wchar_t* text, size_t size, const wchar_t* key, const wchar_t* value,
                        int32_t mode, const wchar_t* format) {
  if (!text || size == 0 || !key || !*key) return 1;
  std::wstring val = value ? value : L"";
  if (format) {
    const ArvFmtArg args[2] = {ArvFmtArg::ofWStr(val.c_str()), ArvFmtArg::ofInt(mode)};
    val = arv_format_checked(format, args, 2);
  }
  std::wstring body(text);
  std::wstring holder = key;
  int width = -1;  // no width
  const size_t klen = holder.size();
  // A whole key "<KEY>" that is not in the text may stand there with a
  // width, as "<KEY:n>": it is then taken as the open key "<KEY".
  if (klen > 2 && holder[0] == L'<' && holder.back() == L'>' && body.find(holder) == std::wstring::npos &&
      body.find(holder.substr(0, klen - 1) + L":") != std::wstring::npos)
    holder.pop_back();
  if (holder[0] == L'<' && holder.back() != L'>') {
    const size_t at = body.find(holder);
    if (at != std::wstring::npos) {
      const size_t after = at + holder.size();
      if (after + 2 < body.size() && body[after] == L':' && body[after + 2] == L'>') {
        const wchar_t c = body[after + 1];
        width = (c >= L'0' && c <= L'9') ? c - L'0' : 0;
        holder += L":" + std::to_wstring(width) + L">";
      } else if (after < body.size() && body[after] == L'>') {
        holder += L">";
      }
    }
  }
  if (width >= 0) {
    const wchar_t second = klen > 1 ? key[1] : L'\0';
    if ((mode == 1 || second == L'B') && width != 0) {
      if (val.size() > static_cast<size_t>(width)) val.resize(width);
    }
    if ((second == L'V' && mode == 0) || mode == 2) {
      val = arv_format(L"%*.*d", width, width, static_cast<int>(wtoi(val.c_str())));
    }
  }
  const size_t at = body.find(holder);
  if (at == std::wstring::npos) return 1;
  body.replace(at, holder.size(), val);
  copy_cut(text, size, body);
  return 0;
}

int32_t zv_template_put_int(wchar_t* text, size_t size, const wchar_t* key, int32_t value,
                            int32_t mode, const wchar_t* format) {
  const ArvFmtArg args[2] = {ArvFmtArg::ofInt(value), ArvFmtArg::ofInt(mode)};
  const std::wstring v = arv_format_checked(format ? format : L"%d", args, 2);
  return zv_template_put(text, size, key, v.c_str(), mode, nullptr);
}

int32_t zv_template_put_long(wchar_t* text, size_t size, const wchar_t* key, int32_t value,
                             int32_t mode, const wchar_t* format) {
  const ArvFmtArg args[2] = {ArvFmtArg::ofInt(value), ArvFmtArg::ofInt(mode)};
  const std::wstring v = arv_format_checked(format ? format : L"%ld", args, 2);
  return zv_template_put(text, size, key, v.c_str(), mode, nullptr);
}

int32_t zv_template_put_float(wchar_t* text, size_t size, const wchar_t* key, float value,
                              int32_t mode, const wchar_t* format) {
  const ArvFmtArg args[2] = {ArvFmtArg::ofDouble(value), ArvFmtArg::ofInt(mode)};
  const std::wstring v = arv_format_checked(format ? format : L"%f", args, 2);
  return zv_template_put(text, size, key, v.c_str(), mode, nullptr);
}

void zv_template_put_real(wchar_t* text, size_t size, const wchar_t* key, double value,
                          int32_t mode, const wchar_t* format) {
  const ArvFmtArg args[2] = {ArvFmtArg::ofDouble(value), ArvFmtArg::ofInt(mode)};
  const std::wstring v = arv_format_checked(format ? format : L"%lf", args, 2);
  zv_template_put(text, size, key, v.c_str(), mode, nullptr);
}

int32_t zv_fill_fields(wchar_t* text, size_t size, const wchar_t* const* names,
                       const wchar_t* const* values, int32_t count, const wchar_t* delims) {
  if (!text || size == 0) return 0;
  wchar_t open = L'[', close = L']';
  if (delims && delims[0]) {
    open = delims[0];
    close = delims[1] ? delims[1] : delims[0];
  }
  const std::wstring src(text);
  std::wstring out;
  size_t pos = 0;
  while (pos < src.size()) {
    const size_t o = src.find(open, pos);
    if (o == std::wstring::npos) {
      out.append(src, pos, std::wstring::npos);
      break;
    }
    out.append(src, pos, o - pos);
    const size_t c = src.find(close, o + 1);
    if (c == std::wstring::npos) {  // never closed: plain text
      out.append(src, o, std::wstring::npos);
      break;
    }
    const size_t again = src.find(open, o + 1);
    if (again != std::wstring::npos && again < c) {
      out += open;  // a later opening comes first: this one is plain text
      pos = o + 1;
      continue;
    }
    // name[#width[#align]]
    const std::wstring field = src.substr(o + 1, c - o - 1);
    std::wstring name = field;
    bool has_width = false;
    long long width = 0;
    wchar_t align = L'L';
    const size_t h1 = field.find(L'#');
    if (h1 != std::wstring::npos) {
      name = field.substr(0, h1);
      has_width = true;
      const std::wstring rest = field.substr(h1 + 1);
      width = wtoi(rest.c_str());
      const size_t h2 = rest.find(L'#');
      if (h2 != std::wstring::npos && h2 + 1 < rest.size()) align = std::towupper(rest[h2 + 1]);
    }
    const wchar_t* value = nullptr;
    for (int32_t i = 0; names && values && i < count; ++i)
      if (names[i] && iequal(names[i], name.c_str())) {
        value = values[i] ? values[i] : L"";
        break;
      }
    if (value) {
      const std::wstring v(value);
      size_t pad = 0;
      if (width > 0 && static_cast<size_t>(width) > v.size()) pad = static_cast<size_t>(width) - v.size();
      pad = std::min(pad, kMaxPad);
      if (align == L'R') {
        out.append(pad, L' ');
        out += v;
      } else if (align == L'C') {
        out.append(pad / 2, L' ');
        out += v;
        out.append(pad - pad / 2, L' ');
      } else {
        out += v;
        out.append(pad, L' ');
      }
    } else {
      out += open;
      out += name;
      if (has_width) out += L"#" + std::to_wstring(width);
      out += close;
    }
    pos = c + 1;
  }
  copy_cut(text, size, out);
  return 0;
}

int32_t zv_fill_fields_list(wchar_t* text, size_t size, const wchar_t* const* names,
                            const wchar_t* const* values, int32_t count, const wchar_t* delims) {
  wchar_t** n = nullptr;
  wchar_t** v = nullptr;
  if (count > 0 && zv_fields_alloc(&n, &v, count) != 0) return 0;
  for (int32_t i = 0; i < count; ++i) {
    copy_cut(n[i], ZV_FIELD_NAME_LEN, names && names[i] ? names[i] : L"");
    copy_cut(v[i], ZV_FIELD_VALUE_LEN, values && values[i] ? values[i] : L"");
  }
  const int32_t r = zv_fill_fields(text, size, n, v, count, delims);
  zv_fields_free(n, v, count);
  return r;
}

int32_t zv_fields_alloc(wchar_t*** names, wchar_t*** values, int32_t count) {
  *names = nullptr;
  *values = nullptr;
  if (count < 1) return 0;
  wchar_t** n = static_cast<wchar_t**>(std::calloc(count, sizeof(wchar_t*)));
  wchar_t** v = static_cast<wchar_t**>(std::calloc(count, sizeof(wchar_t*)));
  bool ok = n && v;
  for (int32_t i = 0; ok && i < count; ++i) {
    n[i] = static_cast<wchar_t*>(std::calloc(ZV_FIELD_NAME_LEN, sizeof(wchar_t)));
    v[i] = static_cast<wchar_t*>(std::calloc(ZV_FIELD_VALUE_LEN, sizeof(wchar_t)));
    ok = n[i] && v[i];
  }
  if (!ok) {
    zv_fields_free(n, v, count);
    return 1;
  }
  *names = n;
  *values = v;
  return 0;
}

void zv_fields_free(wchar_t** names, wchar_t** values, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (names) std::free(names[i]);
    if (values) std::free(values[i]);
  }
  std::free(names);
  std::free(values);
}

int zv_natural_compare(const wchar_t* a, const wchar_t* b) {
  const int r = _wcsicmp(a, b);
  if (r == 0 || !*a) return r;
  bool prefix_equal = true;  // a[0..i) equals b[0..i) case-blind
  for (size_t i = 0; a[i] && b[i]; ++i) {
    const long long na = wtoi(a + i);
    if (na > 0) {
      if (!prefix_equal) return r;
      const long long nb = wtoi(b + i);
      if (nb < 1) return r;
      if (na != nb) return na > nb ? 1 : -1;
    }
    if (std::towupper(a[i]) != std::towupper(b[i])) prefix_equal = false;
  }
  return r;
}

int zv_compare(const wchar_t* a, const wchar_t* b) {
  const int r = std::wcscmp(a, b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int32_t zv_sort_strings(wchar_t** strings, int32_t count, size_t buf_size) {
  if (!strings || count < 1) return 0;
  if (strings[0] && std::wcslen(strings[0]) > 120) return -1;
  std::vector<std::wstring> items;
  items.reserve(count);
  for (int32_t i = 0; i < count; ++i) items.emplace_back(strings[i] ? strings[i] : L"");
  std::stable_sort(items.begin(), items.end());  // code order; a prefix first
  for (int32_t i = 0; i < count; ++i)
    if (strings[i]) copy_cut(strings[i], buf_size, items[i]);
  return 0;
}

void zv_trim_right(wchar_t* text) {
  if (!text) return;
  size_t n = std::wcslen(text);
  if (n > 0 && text[n - 1] == L'\n') text[--n] = L'\0';
  while (n > 0 && (text[n - 1] == L' ' || text[n - 1] == L'\t')) text[--n] = L'\0';
}

void zv_trim_left(wchar_t* text) {
  if (!text) return;
  size_t k = 0;
  while (text[k] == L' ') ++k;
  if (k) std::wmemmove(text, text + k, std::wcslen(text + k) + 1);
}

void zv_trim(wchar_t* text) {
  zv_trim_right(text);
  zv_trim_left(text);
}

void zv_cut_at_blank(wchar_t* text) {
  if (!text) return;
  wchar_t* blank = std::wcschr(text, L' ');
  if (blank) *blank = L'\0';
  const size_t n = std::wcslen(text);
  if (n > 0 && text[n - 1] == L'\n') text[n - 1] = L'\0';
}

void zv_unquote(wchar_t* text) {
  if (!text) return;
  const size_t n = std::wcslen(text);
  if (n >= 2 && text[0] == L'"' && text[n - 1] == L'"') {
    std::wmemmove(text, text + 1, n - 2);
    text[n - 2] = L'\0';
  }
}
