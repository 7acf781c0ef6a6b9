// The DCL parser: dialog file text to definitions.
//
// The language, as the host reads it:
//   file       := { "@include" STRING | definition | ";" }
//   definition := NAME ":" PROTO { ":" PROTO } "{" body "}"
//   body       := { ATTR "=" value ";" | ":" PROTO { ":" PROTO } "{" body "}"
//                 | PROTO ";" | ";" }
//   value      := STRING | NUMBER | NAME
// with // and /* */ comments. Strings take the escapes \" \\ \n \t. Names
// are case-sensitive. Every error names the file and line and says what was
// expected and what was found, since a dialog author has nothing else to go by.
#include <cwctype>

#include "dcl_internal.h"

namespace arv::dcl {
namespace {

struct Token {
  enum Kind { End, Name, String, Number, Punct, Include } kind = End;
  std::wstring text;
  int line = 1;
};

std::wstring describe(const Token& t) {
  switch (t.kind) {
    case Token::End: return L"the end of the file";
    case Token::String: return L"\"" + t.text + L"\"";
    case Token::Include: return L"@include";
    default: return L"'" + t.text + L"'";
  }
}

class Lexer {
 public:
  Lexer(const std::wstring& text, const std::wstring& name) : s_(text), name_(name) {}

  // The next token; false with error set on a lexical fault.
  bool next(Token& t, std::wstring& error) {
    if (!skip_blanks(error)) return false;
    t = Token();
    t.line = line_;
    if (p_ >= s_.size()) return true;
    wchar_t c = s_[p_];
    if (c == L'"') return string(t, error);
    if (std::iswdigit(c) || ((c == L'-' || c == L'+' || c == L'.') && p_ + 1 < s_.size() &&
                             (std::iswdigit(s_[p_ + 1]) || s_[p_ + 1] == L'.'))) {
      size_t b = p_++;
      while (p_ < s_.size() && (std::iswdigit(s_[p_]) || s_[p_] == L'.' || s_[p_] == L'e' ||
                                s_[p_] == L'E' ||
                                ((s_[p_] == L'-' || s_[p_] == L'+') &&
                                 (s_[p_ - 1] == L'e' || s_[p_ - 1] == L'E'))))
        ++p_;
      t.kind = Token::Number;
      t.text = s_.substr(b, p_ - b);
      if (!well_formed_number(t.text)) {
        error = where(line_) + L"malformed number '" + t.text + L"'";
        return false;
      }
      return true;
    }
    if (std::iswalpha(c) || c == L'_') {
      size_t b = p_;
      while (p_ < s_.size() && (std::iswalnum(s_[p_]) || s_[p_] == L'_')) ++p_;
      t.kind = Token::Name;
      t.text = s_.substr(b, p_ - b);
      return true;
    }
    if (c == L'@') {
      size_t b = ++p_;
      while (p_ < s_.size() && std::iswalpha(s_[p_])) ++p_;
      if (s_.compare(b, p_ - b, L"include") != 0) {
        error = where(line_) + L"unknown directive '@" + s_.substr(b, p_ - b) +
                L"' (expected @include)";
        return false;
      }
      t.kind = Token::Include;
      return true;
    }
    if (c == L':' || c == L'{' || c == L'}' || c == L'=' || c == L';') {
      ++p_;
      t.kind = Token::Punct;
      t.text = std::wstring(1, c);
      return true;
    }
    error = where(line_) + L"unexpected character '" + std::wstring(1, c) + L"'";
    return false;
  }

  // True for [+-] digits [. digits] [e [+-] digits] with at least one digit
  // before the exponent ("1.", ".5" and "-2e3" pass; "1.2.3" and "-." not).
  static bool well_formed_number(const std::wstring& s) {
    size_t i = 0, digits = 0;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) ++i;
    for (; i < s.size() && std::iswdigit(s[i]); ++i) ++digits;
    if (i < s.size() && s[i] == L'.')
      for (++i; i < s.size() && std::iswdigit(s[i]); ++i) ++digits;
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
      ++i;
      if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) ++i;
      size_t exp = 0;
      for (; i < s.size() && std::iswdigit(s[i]); ++i) ++exp;
      if (exp == 0) return false;
    }
    return i == s.size();
  }

  std::wstring where(int line) const { return name_ + L", line " + std::to_wstring(line) + L": "; }

 private:
  bool skip_blanks(std::wstring& error) {
    for (;;) {
      while (p_ < s_.size() && std::iswspace(s_[p_])) {
        if (s_[p_] == L'\n') ++line_;
        ++p_;
      }
      if (s_.compare(p_, 2, L"//") == 0) {
        while (p_ < s_.size() && s_[p_] != L'\n') ++p_;
        continue;
      }
      if (s_.compare(p_, 2, L"/*") == 0) {
        int start = line_;
        p_ += 2;
        while (p_ < s_.size() && s_.compare(p_, 2, L"*/") != 0) {
          if (s_[p_] == L'\n') ++line_;
          ++p_;
        }
        if (p_ >= s_.size()) {
          error = where(start) + L"comment not closed (expected '*/')";
          return false;
        }
        p_ += 2;
        continue;
      }
      return true;
    }
  }

  bool string(Token& t, std::wstring& error) {
    ++p_;
    t.kind = Token::String;
    while (p_ < s_.size() && s_[p_] != L'"') {
      wchar_t c = s_[p_++];
      if (c == L'\n') break;
      if (c == L'\\' && p_ < s_.size()) {
        wchar_t e = s_[p_++];
        c = e == L'n' ? L'\n' : e == L't' ? L'\t' : e;
      }
      t.text += c;
    }
    if (p_ >= s_.size() || s_[p_] != L'"') {
      error = where(t.line) + L"string not closed (expected '\"')";
      return false;
    }
    ++p_;
    return true;
  }

  const std::wstring& s_;
  std::wstring name_;
  size_t p_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  Parser(const std::wstring& text, const std::wstring& name) : lex_(text, name) {}

  bool run(ParsedText& out, std::wstring& error) {
    if (!advance(error)) return false;
    while (tok_.kind != Token::End) {
      if (tok_.kind == Token::Include) {
        if (!advance(error)) return false;
        if (tok_.kind != Token::String) return expected(L"a file name in quotes after @include", error);
        out.includes.emplace_back(tok_.text, tok_.line);
        if (!advance(error)) return false;
        continue;
      }
      if (is(L";")) {  // a stray ';' after a definition's '}' harms nothing
        if (!advance(error)) return false;
        continue;
      }
      if (tok_.kind != Token::Name) return expected(L"a tile name or @include", error);
      Node n;
      n.name = tok_.text;
      n.line = tok_.line;
      if (!advance(error)) return false;
      if (!is(L":")) return expected(L"':' after the tile name \"" + n.name + L"\"", error);
      if (!protos(n, error)) return false;
      if (!is(L"{")) return expected(L"'{' to open the definition of \"" + n.name + L"\"", error);
      if (!advance(error) || !body(n, error)) return false;
      out.defs.push_back(std::move(n));
    }
    return true;
  }

 private:
  bool advance(std::wstring& error) { return lex_.next(tok_, error); }
  bool is(const wchar_t* p) const { return tok_.kind == Token::Punct && tok_.text == p; }

  bool expected(const std::wstring& what, std::wstring& error) {
    error = lex_.where(tok_.line) + L"expected " + what + L", found " + describe(tok_);
    return false;
  }

  // At ':'; reads ": PROTO { : PROTO }" and stops on the token after them.
  bool protos(Node& n, std::wstring& error) {
    while (is(L":")) {
      if (!advance(error)) return false;
      if (tok_.kind != Token::Name) return expected(L"a prototype name after ':'", error);
      n.protos.push_back(tok_.text);
      if (!advance(error)) return false;
    }
    return true;
  }

  // After '{'; reads up to and including the closing '}'. depth counts the
  // tiles n sits in.
  bool body(Node& n, std::wstring& error, int depth = 0) {
    if (depth > kMaxTileDepth) {
      error = lex_.where(n.line) + L"tiles nest more than " + std::to_wstring(kMaxTileDepth) +
              L" levels deep";
      return false;
    }
    for (;;) {
      if (is(L"}")) return advance(error);
      if (tok_.kind == Token::End)
        return expected(L"'}' to close the tile opened on line " + std::to_wstring(n.line), error);
      if (is(L";")) {
        if (!advance(error)) return false;
        continue;
      }
      if (is(L":")) {
        Node child;
        child.line = tok_.line;
        if (!protos(child, error)) return false;
        if (!is(L"{")) return expected(L"'{' to open the tile", error);
        if (!advance(error) || !body(child, error, depth + 1)) return false;
        n.children.push_back(std::move(child));
        continue;
      }
      if (tok_.kind != Token::Name) return expected(L"an attribute, a tile or '}'", error);
      Token nameTok = tok_;
      if (!advance(error)) return false;
      if (is(L";")) {  // a tile by its name alone: "ok_cancel;"
        Node child;
        child.line = nameTok.line;
        child.protos.push_back(nameTok.text);
        n.children.push_back(std::move(child));
        if (!advance(error)) return false;
        continue;
      }
      if (!is(L"="))
        return expected(L"'=' after the attribute \"" + nameTok.text + L"\" or ';' after a tile name",
                        error);
      if (!advance(error)) return false;
      AttrValue v;
      if (tok_.kind == Token::String) v.kind = AttrValue::String;
      else if (tok_.kind == Token::Number) v.kind = AttrValue::Number;
      else if (tok_.kind == Token::Name) v.kind = AttrValue::Ident;
      else return expected(L"a value for the attribute \"" + nameTok.text + L"\"", error);
      v.text = tok_.text;
      if (!advance(error)) return false;
      if (!is(L";")) return expected(L"';' after the value of \"" + nameTok.text + L"\"", error);
      if (!advance(error)) return false;
      n.attrs.emplace_back(nameTok.text, v);
    }
  }

  Lexer lex_;
  Token tok_;
};

}  // namespace

bool parse_text(const std::wstring& text, const std::wstring& name, ParsedText& out,
                std::wstring& error) {
  out = ParsedText();
  error.clear();
  Parser p(text, name);
  return p.run(out, error);
}

}  // namespace arv::dcl
