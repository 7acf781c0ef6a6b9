// Small text helpers shared by the platform stand-in's script readers.
#pragma once
#include <string>

namespace arv {

// The text without leading and trailing blanks and tabs; "" when nothing else.
inline std::wstring trimmed(const std::wstring& s) {
  size_t b = s.find_first_not_of(L" \t");
  if (b == std::wstring::npos) return std::wstring();
  size_t e = s.find_last_not_of(L" \t");
  return s.substr(b, e - b + 1);
}

}  // namespace arv
