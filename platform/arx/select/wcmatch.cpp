// The host's wildcard patterns: compiled once per filter item (so that a
// selection over a large drawing matches without re-reading the pattern)
// and acutWcMatch, which compiles and matches in one call.
//
// Every token but "*" takes exactly one character, so matching is the
// classic two-pointer walk that falls back to the last "*": linear in
// practice and never recursive.
#include <cwctype>

#include "arx/aced_select.h"
#include "select_internal.h"

namespace arv::sel {

// Folds to upper case only in case-blind mode. The constructor folds literal and class characters,
// and token_matches folds each input character, so both sides are always compared in the same
// case.
wchar_t Wildcard::fold(wchar_t c) const { return case_blind_ ? upper_char(c) : c; }

// Splits the pattern at commas into alternatives. The extra step at i == pattern.size() flushes
// the last alternative, so "ab,~c*" gives two: [a,b] and a negated [c,*]. Any special token, and
// any comma, clears literal_; the final flush does not.
Wildcard::Wildcard(const std::wstring& pattern, bool case_blind) : case_blind_(case_blind) {
  Alt cur;
  bool atStart = true;
  for (size_t i = 0; i <= pattern.size(); ++i) {
    if (i == pattern.size() || pattern[i] == L',') {
      alts_.push_back(std::move(cur));
      cur = Alt{};
      atStart = true;
      if (i < pattern.size()) literal_ = false;
      continue;
    }
    wchar_t c = pattern[i];
    Token t;
    // A tilde negates only as the first character of an alternative; anywhere else it falls
    // through to the default case as a literal.
    if (c == L'~' && atStart) {
      cur.negated = true;
      literal_ = false;
      atStart = false;
      continue;
    }
    atStart = false;
    switch (c) {
      case L'`':
        t.kind = Token::Lit;
        // A backquote makes the next character literal, so "`*" matches a star. A backquote at the
        // very end stands for itself.
        t.c = i + 1 < pattern.size() ? fold(pattern[++i]) : L'`';
        literal_ = false;
        break;
      case L'*': t.kind = Token::Star; literal_ = false; break;
      case L'?': t.kind = Token::Any; literal_ = false; break;
      case L'#': t.kind = Token::Digit; literal_ = false; break;
      case L'@': t.kind = Token::Alpha; literal_ = false; break;
      case L'.': t.kind = Token::Other; literal_ = false; break;
      case L'[': {
        // The search for "]" starts at i + 2, so a "]" right after "[" is a member of the class:
        // "[]x]" matches "]" or "x".
        size_t close = pattern.find(L']', i + 2 <= pattern.size() ? i + 2 : i + 1);
        if (close == std::wstring::npos) {  // an open bracket stands for itself
          t.kind = Token::Lit;
          t.c = L'[';
          break;
        }
        literal_ = false;
        t.kind = Token::Class;
        size_t j = i + 1;
        // A tilde after "[" negates the class only if something follows it before "]": "[~]" is a
        // class holding just the tilde.
        if (pattern[j] == L'~' && j + 1 < close) {
          t.negated = true;
          ++j;
        }
        for (; j < close; ++j) {
          wchar_t a = fold(pattern[j]);
          // A range needs a character on each side of the "-" inside the brackets. "[a-c]" stores
          // (a,c), while "[a-]" stores "a" and "-" separately.
          if (j + 2 < close && pattern[j + 1] == L'-') {
            t.ranges.push_back({a, fold(pattern[j + 2])});
            j += 2;
          } else {
            t.ranges.push_back({a, a});
          }
        }
        // The loop's ++i then resumes just after the "]".
        i = close;
        break;
      }
      default: t.kind = Token::Lit; t.c = fold(c); break;
    }
    cur.tokens.push_back(std::move(t));
  }
}

// Digit, Alpha and Other use the C library's character classes on the unfolded character. Other
// matches anything that is not a letter or digit. Star never reaches here from alt_matches.
bool Wildcard::token_matches(const Token& t, wchar_t c) const {
  switch (t.kind) {
    case Token::Lit: return fold(c) == t.c;
    case Token::Any: return true;
    case Token::Digit: return std::iswdigit(c) != 0;
    case Token::Alpha: return std::iswalpha(c) != 0;
    case Token::Other: return !std::iswalnum(c);
    case Token::Class: {
      wchar_t u = fold(c);
      bool in = false;
      for (const auto& r : t.ranges)
        if (u >= r.first && u <= r.second) { in = true; break; }
      // Flips membership for a negated class: "[~0-9]" matches any character outside 0 to 9.
      return in != t.negated;
    }
    case Token::Star: return true;
  }
  return false;
}

// Walks input and tokens together. On a mismatch after a star, it rewinds the tokens to just past
// the star and lets the star take one more input character. Trace of "a*c" on "abc": a matches;
// the star sets mark=1; b fails against c, so i=2 and j=2; c matches; j==3, so it matches. Any
// tokens left after the input must all be stars.
bool Wildcard::alt_matches(const Alt& a, const std::wstring& s) const {
  size_t i = 0, j = 0, star = std::wstring::npos, mark = 0;
  const auto& tk = a.tokens;
  while (i < s.size()) {
    if (j < tk.size() && tk[j].kind == Token::Star) {
      star = j++;
      mark = i;
    } else if (j < tk.size() && token_matches(tk[j], s[i])) {
      ++i;
      ++j;
    } else if (star != std::wstring::npos) {
      j = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (j < tk.size() && tk[j].kind == Token::Star) ++j;
  return j == tk.size();
}

// Any one alternative is enough. A negated alternative counts when its tokens fail, so "~a*"
// matches every string that does not begin with "a".
bool Wildcard::match(const std::wstring& s) const {
  for (const auto& a : alts_)
    if (alt_matches(a, s) != a.negated) return true;
  return false;
}

}  // namespace arv::sel

// Always case-sensitive, and compiles the pattern on every call. A null argument and a failed
// match both return RTERROR.
int acutWcMatch(const ACHAR* string, const ACHAR* pattern) {
  if (!string || !pattern) return RTERROR;
  return arv::sel::Wildcard(pattern, false).match(string) ? RTNORM : RTERROR;
}
