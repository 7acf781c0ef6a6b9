// Net keys, the successor of a net mark and the net mark registry; see
// net_marks.h.
#include "meshes/net_marks.h"

#include <climits>
#include <cmath>
#include <cwchar>
#include <string>

#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_values.h"

namespace {

// Catalogue numbers in WAP_NET_MSG.
enum { kMsgNoSuccessor = 3, kMsgNotStorable = 4 };

// A size floored to 10: +0.001, /10, truncated toward zero, x10.
double floor10(double v) { return std::trunc((v + 0.001) / 10.0) * 10.0; }

void write_key(wchar_t (&key)[WAP_NET_KEY_LEN], const NetDefinition* net, const double sizes[2],
               double third, double fourth) {
  const std::wstring k = arv_format(L"%.0lf#%.0lf#%.0lf#%.0lf#%s#%s", floor10(sizes[0]),
                                    floor10(sizes[1]), third, fourth, net->library, net->name);
  wcsncpy(key, k.c_str(), WAP_NET_KEY_LEN - 1);
  key[WAP_NET_KEY_LEN - 1] = L'\0';
}

bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool is_upper(wchar_t c) { return c >= L'A' && c <= L'Z'; }

// Counts text on as letters: A..Z when it begins with a capital, else a..z;
// the last character steps, carrying to the front; a carry out of the first
// adds one more range-start character (Z -> AA, zz -> aaa).
void count_letters(std::wstring& text) {
  const wchar_t start = !text.empty() && is_upper(text[0]) ? L'A' : L'a';
  const wchar_t end = start == L'A' ? L'Z' : L'z';
  for (size_t i = text.size(); i-- > 0;) {
    if (++text[i] <= end) return;
    text[i] = start;
  }
  text += start;
}

// The number read from the front of text plus one, as "%d"; false when it
// would pass the 32-bit range.
bool count_number(const std::wstring& text, std::wstring& out) {
  const long long v = text.empty() ? 0 : wcstoll(text.c_str(), nullptr, 10);
  if (v >= INT_MAX || v < INT_MIN) return false;
  out = arv_format(L"%d", static_cast<int>(v + 1));
  return true;
}

// The successor of m (see wap_net_next_mark); false when there is none.
bool successor(std::wstring& m, int32_t s, const std::wstring& n, const std::wstring& p) {
  bool netMark = false;
  if (!n.empty() && m.size() >= n.size() && _wcsnicmp(m.c_str(), n.c_str(), n.size()) == 0) {
    netMark = true;
    // Only a name found in its own letter case is taken off.
    if (m.find(n) != std::wstring::npos) {
      m.erase(0, n.size());
      // One below the range start: the count below makes it "A" or "a".
      if (m.empty()) m = s == 0 ? L"@" : L"`";
    }
  }
  if (!netMark && !p.empty()) {
    if (m.size() >= p.size() && _wcsnicmp(m.c_str(), p.c_str(), p.size()) == 0)
      m.erase(0, p.size());
    if (m.empty()) {
      if (is_digit(p[0])) m = s == 1 ? L"1A" : L"1a";
      else m = s == 0 ? L"A" : L"A0";
    }
  }
  const wchar_t c = m.empty() ? L'\0' : m[0];
  if (is_digit(c) && !netMark && s == 0) {
    if (!count_number(m, m)) return false;
  } else if (is_digit(c) && !netMark) {
    size_t k = 0;
    while (k < m.size() && is_digit(m[k])) ++k;
    std::wstring tail = m.substr(k);
    if (tail.empty()) tail = s == 1 ? L"@" : L"`";
    count_letters(tail);
    m = m.substr(0, k) + tail;
  } else if (s == 0 || netMark) {
    count_letters(m);
  } else {
    size_t k = 0;
    while (k < m.size() && !is_digit(m[k])) ++k;
    std::wstring number;
    if (!count_number(m.substr(k), number)) return false;
    m = m.substr(0, k) + number;
  }
  if (netMark) m = n + m;
  else if (!p.empty()) m = p + m;
  return m.size() < WAP_NET_NAME_LEN;
}

// True when the text can be an item name of the registry (the store would
// refuse or misread it otherwise).
bool storable_item(const wchar_t* text) {
  return text[0] && text[0] != L' ' && !wcspbrk(text, L"=[];\r\n\x1a") &&
         wcslen(text) < WAP_NET_KEY_LEN;
}

}  // namespace

void wap_net_key(wchar_t (&key)[WAP_NET_KEY_LEN], const NetDefinition* net,
                 const double sizes[2]) {
  write_key(key, net, sizes, 2.0 * sizes[0] + 2.0 * sizes[1], 720.0);
}

void wap_net_key_exact(wchar_t (&key)[WAP_NET_KEY_LEN], const NetDefinition* net,
                       const double sizes[2], const Point3* outline, int32_t count) {
  double length = 0.0, directions = 0.0;
  for (int32_t i = 0; outline && i + 1 < count; ++i) {
    length += zv_distance(outline[i], outline[i + 1]);
    directions += zv_angle(outline[i], outline[i + 1]) * 180.0 / 3.141592653589793;
  }
  write_key(key, net, sizes, length, directions);
}

int32_t wap_net_next_mark(wchar_t (&mark)[WAP_NET_NAME_LEN], int32_t style,
                          const wchar_t* netName, const wchar_t* prefix) {
  std::wstring m = mark;
  if (!successor(m, style, netName ? netName : L"", prefix ? prefix : L"")) {
    zv_print_message(WAP_NET_MSG, kMsgNoSuccessor, ZV_T_STRING, mark);
    return 1;
  }
  wcscpy(mark, m.c_str());
  return 0;
}

int32_t wap_net_register_mark(const wchar_t* projHandle, const wchar_t* key,
                              wchar_t (&mark)[WAP_NET_NAME_LEN], int32_t style,
                              int32_t generate, const wchar_t* netName,
                              const wchar_t* prefix) {
  wchar_t drawing[ZV_PATH_LEN] = L"";
  zv_get_var(L"DWGNAME", ZV_T_STRING, drawing);
  const std::wstring names = arv_format(L"NetMerknamen: %s", drawing);
  const std::wstring ids = arv_format(L"NetMerkIDs: %s", drawing);

  wchar_t known[WAP_NET_NAME_LEN];
  if (zv_get_ini(projHandle, ids.c_str(), key, ZV_T_STRING, known) == 0) {
    wcscpy(mark, known);
    return 0;
  }
  if (!storable_item(key)) {
    zv_print_message(WAP_NET_MSG, kMsgNotStorable, ZV_T_STRING, key);
    return WAP_MARK_NOT_STORED;
  }
  wchar_t candidate[WAP_NET_NAME_LEN];
  wcscpy(candidate, mark);
  for (;;) {
    if (generate && wap_net_next_mark(candidate, style, netName, prefix) != 0)
      return WAP_MARK_NOT_STORED;
    wchar_t bound[WAP_NET_KEY_LEN];
    if (zv_get_ini(projHandle, names.c_str(), candidate, ZV_T_STRING, bound) != 0) break;
    if (_wcsicmp(bound, key) == 0) {
      wcscpy(mark, candidate);
      return 0;
    }
    if (!generate) return WAP_MARK_TAKEN;
  }
  if (!storable_item(candidate)) {
    zv_print_message(WAP_NET_MSG, kMsgNotStorable, ZV_T_STRING, candidate);
    return WAP_MARK_NOT_STORED;
  }
  zv_set_ini(projHandle, names.c_str(), candidate, ZV_T_STRING, key);
  zv_set_ini(projHandle, ids.c_str(), key, ZV_T_STRING, candidate);
  wcscpy(mark, candidate);
  return 0;
}
