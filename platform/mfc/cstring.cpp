// CString of the MFC subset: the members that do more than a line of work.
//
// Case conversion and case-blind comparison follow the platform's folding;
// Format goes through the platform formatter, so Windows printf rules hold.
#include <cwctype>

#include "mfc/afxwin.h"
#include "platform/codec.h"
#include "platform/wfmt.h"

void CString::Format(const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  FormatV(fmt, ap);
  va_end(ap);
}

void CString::FormatV(const wchar_t* fmt, va_list ap) { s_ = fmt ? arv_vformat(fmt, ap) : L""; }

void CString::AppendFormat(const wchar_t* fmt, ...) {
  if (!fmt) return;
  va_list ap;
  va_start(ap, fmt);
  s_ += arv_vformat(fmt, ap);
  va_end(ap);
}

BOOL CString::LoadString(UINT id) {
  std::wstring t;
  if (!arv::resource_find_string(AfxGetResourceHandle(), id, t)) return FALSE;
  s_ = t;
  return TRUE;
}

int CString::Compare(const wchar_t* o) const { return s_.compare(o ? o : L""); }
int CString::CompareNoCase(const wchar_t* o) const { return arv::compare_nocase(s_.c_str(), o ? o : L""); }

CString CString::Left(int n) const {
  if (n <= 0) return CString();
  return CString(s_.substr(0, static_cast<size_t>(n)));
}

CString CString::Right(int n) const {
  if (n <= 0) return CString();
  if (n >= GetLength()) return *this;
  return CString(s_.substr(s_.size() - static_cast<size_t>(n)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int n) const {
  if (first < 0) first = 0;
  if (first >= GetLength() || n <= 0) return CString();
  return CString(s_.substr(static_cast<size_t>(first), static_cast<size_t>(n)));
}

CString CString::SpanIncluding(const wchar_t* set) const {
  size_t k = s_.find_first_not_of(set ? set : L"");
  return CString(s_.substr(0, k));
}

CString CString::SpanExcluding(const wchar_t* set) const {
  size_t k = s_.find_first_of(set ? set : L"");
  return CString(s_.substr(0, k));
}

int CString::Find(wchar_t ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  size_t k = s_.find(ch, static_cast<size_t>(start));
  return k == std::wstring::npos ? -1 : static_cast<int>(k);
}

int CString::Find(const wchar_t* sub, int start) const {
  if (!sub || start < 0 || start > GetLength()) return -1;
  size_t k = s_.find(sub, static_cast<size_t>(start));
  return k == std::wstring::npos ? -1 : static_cast<int>(k);
}

int CString::ReverseFind(wchar_t ch) const {
  size_t k = s_.rfind(ch);
  return k == std::wstring::npos ? -1 : static_cast<int>(k);
}

int CString::FindOneOf(const wchar_t* set) const {
  size_t k = s_.find_first_of(set ? set : L"");
  return k == std::wstring::npos ? -1 : static_cast<int>(k);
}

CString& CString::MakeUpper() {
  for (auto& c : s_) c = arv::fold_upper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (auto& c : s_) c = arv::fold_lower(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(s_.begin(), s_.end());
  return *this;
}

namespace {
const wchar_t* kBlanks = L" \t\r\n\v\f";
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* set) { return TrimRight(set).TrimLeft(set); }
CString& CString::TrimLeft() { return TrimLeft(kBlanks); }
CString& CString::TrimLeft(wchar_t ch) {
  wchar_t set[2] = {ch, 0};
  return TrimLeft(set);
}
CString& CString::TrimLeft(const wchar_t* set) {
  size_t k = s_.find_first_not_of(set ? set : L"");
  s_.erase(0, k == std::wstring::npos ? s_.size() : k);
  return *this;
}
CString& CString::TrimRight() { return TrimRight(kBlanks); }
CString& CString::TrimRight(wchar_t ch) {
  wchar_t set[2] = {ch, 0};
  return TrimRight(set);
}
CString& CString::TrimRight(const wchar_t* set) {
  size_t k = s_.find_last_not_of(set ? set : L"");
  s_.erase(k == std::wstring::npos ? 0 : k + 1);
  return *this;
}

int CString::Replace(wchar_t from, wchar_t to) {
  int n = 0;
  for (auto& c : s_)
    if (c == from) { c = to; ++n; }
  return n;
}

int CString::Replace(const wchar_t* from, const wchar_t* to) {
  if (!from || !*from) return 0;
  std::wstring f = from, t = to ? to : L"";
  int n = 0;
  size_t k = 0;
  while ((k = s_.find(f, k)) != std::wstring::npos) {
    s_.replace(k, f.size(), t);
    k += t.size();
    ++n;
  }
  return n;
}

int CString::Remove(wchar_t ch) {
  size_t before = s_.size();
  s_.erase(std::remove(s_.begin(), s_.end(), ch), s_.end());
  return static_cast<int>(before - s_.size());
}

int CString::Insert(int at, wchar_t ch) {
  at = std::clamp(at, 0, GetLength());
  s_.insert(s_.begin() + at, ch);
  return GetLength();
}

int CString::Insert(int at, const wchar_t* s) {
  at = std::clamp(at, 0, GetLength());
  if (s) s_.insert(static_cast<size_t>(at), s);
  return GetLength();
}

int CString::Delete(int at, int n) {
  if (at >= 0 && at < GetLength() && n > 0) s_.erase(static_cast<size_t>(at), static_cast<size_t>(n));
  return GetLength();
}

CString CString::Tokenize(const wchar_t* delims, int& start) const {
  if (start < 0 || start >= GetLength()) { start = -1; return CString(); }
  std::wstring d = delims ? delims : L"";
  size_t b = s_.find_first_not_of(d, static_cast<size_t>(start));
  if (b == std::wstring::npos) { start = -1; return CString(); }
  size_t e = s_.find_first_of(d, b);
  if (e == std::wstring::npos) e = s_.size();
  start = static_cast<int>(e + 1);
  return CString(s_.substr(b, e - b));
}

wchar_t* CString::GetBuffer(int minLength) {
  size_t n = std::max(s_.size(), static_cast<size_t>(std::max(0, minLength)));
  buf_.assign(n + 1, L'\0');
  std::copy(s_.begin(), s_.end(), buf_.begin());
  bufOut_ = true;
  return buf_.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
  wchar_t* p = GetBuffer(length);
  p[std::max(0, length)] = 0;
  s_.resize(static_cast<size_t>(std::max(0, length)));
  return p;
}

void CString::ReleaseBuffer(int newLength) {
  if (!bufOut_) return;
  size_t cap = buf_.size() - 1;
  size_t n = newLength < 0 ? std::wcslen(buf_.data()) : std::min(static_cast<size_t>(newLength), cap);
  if (newLength < 0) n = std::min(n, cap);
  s_.assign(buf_.data(), n);
  buf_.clear();
  bufOut_ = false;
}
