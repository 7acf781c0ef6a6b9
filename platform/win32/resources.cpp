// Module resources: the resource-script parser, the per-module registry of
// resource files, and the Load* calls that read from it.
//
// Modules embed their resource texts (cmake's arv_embed_resources) and
// register them at load time by an anchor address; the module handle is
// resolved from the anchor when the resources are first looked up, so
// registration works before the host has announced the module. A module's
// files are parsed together on first use (headers first, so that their
// #defines are known to the scripts that include them).
#include "arx/rxapp.h"
#include "win32/resources.h"


#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/codec.h"
#include "platform/paths.h"
#include "platform/session.h"
#include "win32/commctrl.h"
#include "win32/gdi.h"

namespace arv {
namespace {

// --- Names the resource language knows --------------------------------------

#define ARV_NAME(n) {L## #n, (long)(n)}
const std::map<std::wstring, long>& builtinNames() {
  static const std::map<std::wstring, long> names = {
      ARV_NAME(WS_OVERLAPPED), ARV_NAME(WS_POPUP), ARV_NAME(WS_CHILD), ARV_NAME(WS_MINIMIZE),
      ARV_NAME(WS_VISIBLE), ARV_NAME(WS_DISABLED), ARV_NAME(WS_CLIPSIBLINGS),
      ARV_NAME(WS_CLIPCHILDREN), ARV_NAME(WS_MAXIMIZE), ARV_NAME(WS_CAPTION), ARV_NAME(WS_BORDER),
      ARV_NAME(WS_DLGFRAME), ARV_NAME(WS_VSCROLL), ARV_NAME(WS_HSCROLL), ARV_NAME(WS_SYSMENU),
      ARV_NAME(WS_THICKFRAME), ARV_NAME(WS_GROUP), ARV_NAME(WS_TABSTOP), ARV_NAME(WS_MINIMIZEBOX),
      ARV_NAME(WS_MAXIMIZEBOX), ARV_NAME(WS_OVERLAPPEDWINDOW), ARV_NAME(WS_EX_DLGMODALFRAME),
      ARV_NAME(WS_EX_NOPARENTNOTIFY), ARV_NAME(WS_EX_TOPMOST), ARV_NAME(WS_EX_TRANSPARENT),
      ARV_NAME(WS_EX_CONTEXTHELP), ARV_NAME(WS_EX_CLIENTEDGE), ARV_NAME(WS_EX_STATICEDGE),
      ARV_NAME(WS_EX_CONTROLPARENT), ARV_NAME(DS_ABSALIGN), ARV_NAME(DS_SYSMODAL),
      ARV_NAME(DS_3DLOOK), ARV_NAME(DS_FIXEDSYS), ARV_NAME(DS_NOFAILCREATE), ARV_NAME(DS_SETFONT),
      ARV_NAME(DS_MODALFRAME), ARV_NAME(DS_NOIDLEMSG), ARV_NAME(DS_SETFOREGROUND),
      ARV_NAME(DS_CONTROL), ARV_NAME(DS_CENTER), ARV_NAME(DS_CENTERMOUSE),
      ARV_NAME(DS_CONTEXTHELP), ARV_NAME(DS_SHELLFONT), ARV_NAME(BS_PUSHBUTTON),
      ARV_NAME(BS_DEFPUSHBUTTON), ARV_NAME(BS_CHECKBOX), ARV_NAME(BS_AUTOCHECKBOX),
      ARV_NAME(BS_RADIOBUTTON), ARV_NAME(BS_3STATE), ARV_NAME(BS_AUTO3STATE),
      ARV_NAME(BS_GROUPBOX), ARV_NAME(BS_USERBUTTON), ARV_NAME(BS_AUTORADIOBUTTON),
      ARV_NAME(BS_OWNERDRAW), ARV_NAME(BS_LEFTTEXT), ARV_NAME(BS_ICON), ARV_NAME(BS_BITMAP),
      ARV_NAME(BS_LEFT), ARV_NAME(BS_RIGHT), ARV_NAME(BS_CENTER), ARV_NAME(BS_TOP),
      ARV_NAME(BS_BOTTOM), ARV_NAME(BS_VCENTER), ARV_NAME(BS_PUSHLIKE), ARV_NAME(BS_MULTILINE),
      ARV_NAME(BS_NOTIFY), ARV_NAME(BS_FLAT), ARV_NAME(ES_LEFT), ARV_NAME(ES_CENTER),
      ARV_NAME(ES_RIGHT), ARV_NAME(ES_MULTILINE), ARV_NAME(ES_UPPERCASE), ARV_NAME(ES_LOWERCASE),
      ARV_NAME(ES_PASSWORD), ARV_NAME(ES_AUTOVSCROLL), ARV_NAME(ES_AUTOHSCROLL),
      ARV_NAME(ES_NOHIDESEL), ARV_NAME(ES_OEMCONVERT), ARV_NAME(ES_READONLY),
      ARV_NAME(ES_WANTRETURN), ARV_NAME(ES_NUMBER), ARV_NAME(SS_LEFT), ARV_NAME(SS_CENTER),
      ARV_NAME(SS_RIGHT), ARV_NAME(SS_ICON), ARV_NAME(SS_BLACKRECT), ARV_NAME(SS_GRAYRECT),
      ARV_NAME(SS_WHITERECT), ARV_NAME(SS_BLACKFRAME), ARV_NAME(SS_GRAYFRAME),
      ARV_NAME(SS_WHITEFRAME), ARV_NAME(SS_SIMPLE), ARV_NAME(SS_LEFTNOWORDWRAP),
      ARV_NAME(SS_OWNERDRAW), ARV_NAME(SS_BITMAP), ARV_NAME(SS_ETCHEDHORZ),
      ARV_NAME(SS_ETCHEDVERT), ARV_NAME(SS_ETCHEDFRAME), ARV_NAME(SS_NOPREFIX),
      ARV_NAME(SS_NOTIFY), ARV_NAME(SS_CENTERIMAGE), ARV_NAME(SS_RIGHTJUST),
      ARV_NAME(SS_REALSIZEIMAGE), ARV_NAME(SS_SUNKEN), ARV_NAME(LBS_NOTIFY), ARV_NAME(LBS_SORT),
      ARV_NAME(LBS_NOREDRAW), ARV_NAME(LBS_MULTIPLESEL), ARV_NAME(LBS_OWNERDRAWFIXED),
      ARV_NAME(LBS_HASSTRINGS), ARV_NAME(LBS_USETABSTOPS), ARV_NAME(LBS_NOINTEGRALHEIGHT),
      ARV_NAME(LBS_MULTICOLUMN), ARV_NAME(LBS_WANTKEYBOARDINPUT), ARV_NAME(LBS_EXTENDEDSEL),
      ARV_NAME(LBS_DISABLENOSCROLL), ARV_NAME(LBS_NOSEL), ARV_NAME(LBS_STANDARD),
      ARV_NAME(CBS_SIMPLE), ARV_NAME(CBS_DROPDOWN), ARV_NAME(CBS_DROPDOWNLIST),
      ARV_NAME(CBS_OWNERDRAWFIXED), ARV_NAME(CBS_AUTOHSCROLL), ARV_NAME(CBS_OEMCONVERT),
      ARV_NAME(CBS_SORT), ARV_NAME(CBS_HASSTRINGS), ARV_NAME(CBS_NOINTEGRALHEIGHT),
      ARV_NAME(CBS_DISABLENOSCROLL), ARV_NAME(CBS_UPPERCASE), ARV_NAME(CBS_LOWERCASE),
      ARV_NAME(SBS_HORZ), ARV_NAME(SBS_VERT), ARV_NAME(LVS_ICON), ARV_NAME(LVS_REPORT),
      ARV_NAME(LVS_SMALLICON), ARV_NAME(LVS_LIST), ARV_NAME(LVS_SINGLESEL),
      ARV_NAME(LVS_SHOWSELALWAYS), ARV_NAME(LVS_SORTASCENDING), ARV_NAME(LVS_SORTDESCENDING),
      ARV_NAME(LVS_SHAREIMAGELISTS), ARV_NAME(LVS_NOLABELWRAP), ARV_NAME(LVS_AUTOARRANGE),
      ARV_NAME(LVS_EDITLABELS), ARV_NAME(LVS_NOSCROLL), ARV_NAME(LVS_NOCOLUMNHEADER),
      ARV_NAME(LVS_NOSORTHEADER), ARV_NAME(TVS_HASBUTTONS), ARV_NAME(TVS_HASLINES),
      ARV_NAME(TVS_LINESATROOT), ARV_NAME(TVS_EDITLABELS), ARV_NAME(TVS_DISABLEDRAGDROP),
      ARV_NAME(TVS_SHOWSELALWAYS), ARV_NAME(TVS_CHECKBOXES), ARV_NAME(TVS_FULLROWSELECT),
      ARV_NAME(UDS_WRAP), ARV_NAME(UDS_SETBUDDYINT), ARV_NAME(UDS_ALIGNRIGHT),
      ARV_NAME(UDS_ALIGNLEFT), ARV_NAME(UDS_AUTOBUDDY), ARV_NAME(UDS_ARROWKEYS),
      ARV_NAME(UDS_HORZ), ARV_NAME(UDS_NOTHOUSANDS), ARV_NAME(TBS_AUTOTICKS), ARV_NAME(TBS_VERT),
      ARV_NAME(TBS_HORZ), ARV_NAME(TBS_TOP), ARV_NAME(TBS_BOTTOM), ARV_NAME(TBS_BOTH),
      ARV_NAME(TBS_NOTICKS), ARV_NAME(IDOK), ARV_NAME(IDCANCEL), ARV_NAME(IDABORT),
      ARV_NAME(IDRETRY), ARV_NAME(IDIGNORE), ARV_NAME(IDYES), ARV_NAME(IDNO), ARV_NAME(IDCLOSE),
      ARV_NAME(IDHELP), ARV_NAME(IDC_STATIC),
  };
  return names;
}
#undef ARV_NAME

// Window classes that CONTROL statements may name without quotes.
std::wstring canonicalClass(const std::wstring& c) {
  std::wstring u = fold_lower(c);
  if (u == L"button") return L"BUTTON";
  if (u == L"edit") return L"EDIT";
  if (u == L"static") return L"STATIC";
  if (u == L"listbox") return L"LISTBOX";
  if (u == L"combobox") return L"COMBOBOX";
  if (u == L"scrollbar") return L"SCROLLBAR";
  if (u == L"syslistview32") return WC_LISTVIEWW;
  if (u == L"systreeview32") return WC_TREEVIEWW;
  if (u == L"msctls_updown32") return UPDOWN_CLASSW;
  if (u == L"msctls_trackbar32") return TRACKBAR_CLASSW;
  if (u == L"systabcontrol32") return WC_TABCONTROLW;
  return c;
}

bool validUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0 || i + n >= s.size() + (n == 0 ? 1 : 0)) {
      if (n < 0) return false;
    }
    if (i + n >= s.size() && n > 0) return false;
    for (int k = 1; k <= n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n + 1;
  }
  return true;
}

std::wstring baseName(const std::wstring& p) {
  size_t k = p.find_last_of(L"/\\");
  return k == std::wstring::npos ? p : p.substr(k + 1);
}

// --- Tokens -----------------------------------------------------------------

struct Token {
  enum Kind { Name, Number, String, Punct, End } kind = End;
  std::wstring text;   // name, string contents or punctuation
  long number = 0;
  int line = 0;
  bool lineStart = false;  // first token of its line
};

class Parser {
 public:
  Parser(ResourceSet& out, const std::wstring& file,
         const std::vector<std::pair<std::wstring, std::string>>& includes)
      : out_(out), file_(file), includes_(includes) {}

  void run(const std::wstring& text, int depth = 0) {
    std::vector<Token> saved;
    saved.swap(toks_);
    size_t savedPos = pos_;
    tokenize(text, depth);
    pos_ = 0;
    while (peek().kind != Token::End) {
      size_t before = pos_;
      statement();
      if (pos_ == before) ++pos_;   // never stall on a bad token
    }
    toks_.swap(saved);
    pos_ = savedPos;
  }

 private:
  ResourceSet& out_;
  std::wstring file_;
  const std::vector<std::pair<std::wstring, std::string>>& includes_;
  std::vector<Token> toks_;
  size_t pos_ = 0;
  // The #defines met so far, hashed: scripts with thousands of ids are
  // common. A parser that evaluates a define's value reads its parent's.
  std::unordered_map<std::wstring, long> ownDefines_;
  std::unordered_map<std::wstring, long>* defines_ = &ownDefines_;
  // Headers already included (names folded): a header is read once, so one
  // that includes itself, or is included again, adds nothing new.
  std::set<std::wstring> included_;
  int parens_ = 0;  // open parentheses of the expression being read

  // Deepest parentheses an expression may nest: far past any real script,
  // well within the stack.
  static constexpr int kMaxParens = 64;

  int lineBase_ = 0;  // lines before the text being read (a define's value)

  void error(int line, const std::wstring& what) {
    out_.errors.push_back(file_ + L"(" + std::to_wstring(lineBase_ + line) + L"): " + what);
  }

  // Preprocessor lines are handled here: #define, #include, #undef and the
  // conditionals (#ifdef/#ifndef/#if with a number/#else/#endif).
  void tokenize(const std::wstring& text, int depth) {
    std::vector<bool> active{true};
    int line = 1;
    size_t i = 0, n = text.size();
    bool atLineStart = true;
    auto isActive = [&] {
      for (bool b : active)
        if (!b) return false;
      return true;
    };
    while (i < n) {
      wchar_t c = text[i];
      if (c == L'\n') { ++line; ++i; atLineStart = true; continue; }
      if (c == L' ' || c == L'\t' || c == L'\r' || c == 0xFEFF) { ++i; continue; }
      if (c == L'/' && i + 1 < n && text[i + 1] == L'/') {
        while (i < n && text[i] != L'\n') ++i;
        continue;
      }
      if (c == L'/' && i + 1 < n && text[i + 1] == L'*') {
        i += 2;
        while (i + 1 < n && !(text[i] == L'*' && text[i + 1] == L'/')) {
          if (text[i] == L'\n') ++line;
          ++i;
        }
        i += 2;
        continue;
      }
      if (c == L'#' && atLineStart) {
        size_t e = text.find(L'\n', i);
        if (e == std::wstring::npos) e = n;
        std::wstring dir = text.substr(i + 1, e - i - 1);
        size_t cpos = dir.find(L"//");
        if (cpos != std::wstring::npos) dir.erase(cpos);
        directive(dir, line, active, isActive(), depth);
        i = e;
        continue;
      }
      atLineStart = false;
      Token t;
      t.line = line;
      t.lineStart = toks_.empty() || toks_.back().line != line;
      if (c == L'"') {
        ++i;
        std::wstring s;
        while (i < n) {
          if (text[i] == L'"') {
            if (i + 1 < n && text[i + 1] == L'"') { s += L'"'; i += 2; continue; }
            ++i;
            break;
          }
          if (text[i] == L'\\' && i + 1 < n) {
            wchar_t e = text[i + 1];
            if (e == L'n') s += L'\n';
            else if (e == L't') s += L'\t';
            else if (e == L'\\') s += L'\\';
            else if (e == L'"') s += L'"';
            else { s += L'\\'; s += e; }
            i += 2;
            continue;
          }
          if (text[i] == L'\n') { error(line, L"string not closed"); break; }
          s += text[i++];
        }
        t.kind = Token::String;
        t.text = s;
      } else if (iswdigit(c)) {
        size_t b = i;
        while (i < n && (iswalnum(text[i]))) ++i;
        t.text = text.substr(b, i - b);
        t.kind = Token::Number;
        std::wstring digits = t.text;
        while (!digits.empty() && (digits.back() == L'L' || digits.back() == L'l' ||
                                   digits.back() == L'U' || digits.back() == L'u'))
          digits.pop_back();
        wchar_t* end = nullptr;
        errno = 0;
        unsigned long v = std::wcstoul(digits.c_str(), &end, 0);
        if (!end || *end) error(line, L"bad number '" + t.text + L"'");
        // Numbers are 32-bit in a resource script; a larger one is a
        // mistake, not a value to cut silently.
        else if (errno == ERANGE || v > 0xFFFFFFFFul) error(line, L"number '" + t.text + L"' does not fit in 32 bits");
        t.number = static_cast<long>(v);
      } else if (iswalpha(c) || c == L'_') {
        size_t b = i;
        while (i < n && (iswalnum(text[i]) || text[i] == L'_' || text[i] == L'.')) ++i;
        t.kind = Token::Name;
        t.text = text.substr(b, i - b);
      } else {
        t.kind = Token::Punct;
        t.text = std::wstring(1, c);
        ++i;
      }
      if (isActive()) toks_.push_back(t);
    }
    Token end;
    end.kind = Token::End;
    end.line = line;
    toks_.push_back(end);
  }

  void directive(const std::wstring& dir, int line, std::vector<bool>& active, bool isActive,
                 int depth) {
    std::wistringstream in(dir);
    std::wstring word;
    in >> word;
    if (word == L"endif") { if (active.size() > 1) active.pop_back(); return; }
    if (word == L"else") { if (active.size() > 1) active.back() = !active.back(); return; }
    if (word == L"ifdef" || word == L"ifndef") {
      std::wstring name;
      in >> name;
      bool known = defines_->count(name) || builtinNames().count(name);
      active.push_back(word == L"ifdef" ? known : !known);
      return;
    }
    if (word == L"if") {
      std::wstring rest;
      std::getline(in, rest);
      wchar_t* end = nullptr;
      long v = std::wcstol(rest.c_str(), &end, 0);
      active.push_back(end == rest.c_str() ? true : v != 0);
      return;
    }
    if (!isActive) return;
    if (word == L"define") {
      std::wstring name, rest;
      in >> name;
      std::getline(in, rest);
      size_t b = rest.find_first_not_of(L" \t");
      if (b == std::wstring::npos) { (*defines_)[name] = 1; return; }
      rest = rest.substr(b);
      while (!rest.empty() && (rest.back() == L' ' || rest.back() == L'\t' || rest.back() == L'\r'))
        rest.pop_back();
      long v = 0;
      if (evalText(rest, line, v)) {
        (*defines_)[name] = v;
        out_.defines.emplace_back(name, static_cast<int>(v));
      }
      // Defines of texts or macros are not ids; they are left out quietly.
      return;
    }
    if (word == L"undef") {
      std::wstring name;
      in >> name;
      defines_->erase(name);
      return;
    }
    if (word == L"include") {
      std::wstring rest;
      std::getline(in, rest);
      size_t a = rest.find_first_of(L"\"<");
      size_t b = rest.find_last_of(L"\">");
      if (a == std::wstring::npos || b == std::wstring::npos || b <= a) {
        error(line, L"#include without a file name");
        return;
      }
      std::wstring inc = baseName(rest.substr(a + 1, b - a - 1));
      std::wstring low = fold_lower(inc);
      if (low == L"afxres.h" || low == L"winres.h" || low == L"windows.h" || low == L"commctrl.h" ||
          low == L"winresrc.h")
        return;   // the system's names are built in
      for (const auto& f : includes_) {
        if (compare_nocase(baseName(f.first).c_str(), inc.c_str()) == 0) {
          if (depth > 8) { error(line, L"#include nested too deep"); return; }
          if (!included_.insert(low).second) return;  // read once already
          std::wstring savedFile = file_;
          file_ = baseName(f.first);
          std::wstring text = validUtf8(f.second) ? utf8_decode(f.second) : cp1252_decode(f.second);
          includeText(text, depth + 1);
          file_ = savedFile;
          return;
        }
      }
      error(line, L"#include \"" + inc + L"\": file not found among the module's resources");
      return;
    }
    // #pragma and the like: nothing to do.
  }

  // An included header contributes its #defines only.
  void includeText(const std::wstring& text, int depth) {
    std::wistringstream in(text);
    std::wstring l;
    int line = 0;
    std::vector<bool> active{true};
    while (std::getline(in, l)) {
      ++line;
      size_t b = l.find_first_not_of(L" \t");
      if (b == std::wstring::npos || l[b] != L'#') continue;
      bool act = true;
      for (bool x : active) act = act && x;
      std::wstring dir = l.substr(b + 1);
      size_t cpos = dir.find(L"//");
      if (cpos != std::wstring::npos) dir.erase(cpos);
      directive(dir, line, active, act, depth);
    }
  }

  bool lookupName(const std::wstring& name, long& v) {
    auto d = defines_->find(name);
    if (d != defines_->end()) { v = d->second; return true; }
    auto b = builtinNames().find(name);
    if (b != builtinNames().end()) { v = b->second; return true; }
    return false;
  }

  // Evaluates a #define's value: a number or an expression of known names.
  // A value whose numbers are faulty is reported (at the define's line) and
  // defines nothing.
  bool evalText(const std::wstring& text, int line, long& v) {
    if (!text.empty() && text[0] == L'#') return false;  // no directive hides in a value
    ResourceSet scratch;
    Parser p(scratch, file_, includes_);
    p.defines_ = defines_;
    p.lineBase_ = lineBase_ + line - 1;
    p.tokenize(text, 9);
    if (!scratch.errors.empty()) {
      out_.errors.insert(out_.errors.end(), scratch.errors.begin(), scratch.errors.end());
      return false;
    }
    p.pos_ = 0;
    if (p.peek().kind == Token::End) return false;
    bool ok = p.expr(v, true);
    return ok && p.peek().kind == Token::End;
  }

  // --- Token access --------------------------------------------------------

  const Token& peek(size_t ahead = 0) const {
    size_t k = std::min(pos_ + ahead, toks_.size() - 1);
    return toks_[k];
  }
  const Token& next() {
    const Token& t = peek();
    if (pos_ < toks_.size() - 1) ++pos_;
    return t;
  }
  bool isPunct(const wchar_t* p) const { return peek().kind == Token::Punct && peek().text == p; }
  bool isWord(const wchar_t* w) const { return peek().kind == Token::Name && peek().text == w; }
  bool acceptComma() {
    if (isPunct(L",")) { next(); return true; }
    return false;
  }
  bool isBegin() const { return isWord(L"BEGIN") || isPunct(L"{"); }
  bool isEnd() const { return isWord(L"END") || isPunct(L"}"); }

  // Skips to the first token of the next line.
  void skipLine() {
    int line = peek().line;
    while (peek().kind != Token::End && peek().line == line) next();
  }
  // Skips a BEGIN ... END block with nested blocks.
  void skipBlock() {
    int depth = 0;
    while (peek().kind != Token::End) {
      if (isBegin()) ++depth;
      else if (isEnd()) {
        --depth;
        if (depth <= 0) { next(); return; }
      }
      next();
    }
  }

  // expression: term { (| or +) term }; term: [NOT] [-] primary; primary:
  // number, name or ( expression ).
  bool expr(long& v, bool quiet = false) {
    long acc = 0;
    bool first = true;
    while (true) {
      bool negate = false, notOp = false;
      if (isWord(L"NOT")) { next(); notOp = true; }
      if (isPunct(L"-")) { next(); negate = true; }
      long t = 0;
      const Token& tk = peek();
      if (tk.kind == Token::Number) { t = tk.number; next(); }
      else if (tk.kind == Token::Name) {
        if (!lookupName(tk.text, t)) {
          if (!quiet) error(tk.line, L"unknown name '" + tk.text + L"'");
          next();
          return false;
        }
        next();
      } else if (isPunct(L"(")) {
        if (parens_ >= kMaxParens) {
          if (!quiet) error(tk.line, L"parentheses nested too deep");
          return false;
        }
        next();
        ++parens_;
        bool ok = expr(t, quiet);
        --parens_;
        if (!ok) return false;
        if (!isPunct(L")")) { if (!quiet) error(peek().line, L"')' expected"); return false; }
        next();
      } else {
        if (!quiet) error(tk.line, L"number or name expected");
        return false;
      }
      // Wraps as the 32-bit values it stands for, never overflows.
      if (negate) t = static_cast<long>(0ul - static_cast<unsigned long>(t));
      if (notOp) acc &= ~t;
      else if (first) acc = t;
      else acc |= t;
      first = false;
      if (isPunct(L"|") || isPunct(L"+")) { next(); continue; }
      if (isWord(L"NOT")) continue;   // "WS_POPUP NOT WS_VISIBLE"
      break;
    }
    v = acc;
    return true;
  }

  // An id: an expression; when it is a single name, the name is kept.
  bool idExpr(int& id, std::wstring& symbol) {
    symbol.clear();
    if (peek().kind == Token::Name && peek(1).kind != Token::Punct) symbol = peek().text;
    else if (peek().kind == Token::Name && !(peek(1).text == L"|" || peek(1).text == L"+"))
      symbol = peek().text;
    long v = 0;
    if (!expr(v)) return false;
    id = static_cast<int>(v);
    if (symbol == L"IDC_STATIC") symbol.clear();
    return true;
  }

  bool numberArgs(int* vals, int count) {
    for (int k = 0; k < count; ++k) {
      if (k > 0 && !acceptComma()) { error(peek().line, L"',' expected"); return false; }
      long v = 0;
      if (!expr(v)) return false;
      vals[k] = static_cast<int>(v);
    }
    return true;
  }

  // --- Statements ------------------------------------------------------------

  void statement() {
    const Token& head = peek();
    if (head.kind == Token::Name && head.text == L"STRINGTABLE") { next(); stringTable(); return; }
    if (head.kind == Token::Name &&
        (head.text == L"LANGUAGE" || head.text == L"CHARACTERISTICS" || head.text == L"VERSION")) {
      skipLine();
      return;
    }
    // "<id or name> <TYPE> ..."
    if (head.kind != Token::Name && head.kind != Token::Number) {
      error(head.line, L"resource statement expected, found '" + head.text + L"'");
      skipLine();
      return;
    }
    Token idTok = next();
    if (peek().kind != Token::Name) {
      error(idTok.line, L"resource type expected after '" + idTok.text + L"'");
      skipLine();
      return;
    }
    std::wstring type = next().text;
    if (type == L"DIALOG" || type == L"DIALOGEX") { dialog(idTok, type == L"DIALOGEX"); return; }
    if (type == L"ICON" || type == L"BITMAP") { image(idTok, type == L"ICON"); return; }
    // Anything else (MENU, VERSIONINFO, DESIGNINFO, TEXTINCLUDE, ACCELERATORS,
    // CURSOR, files of custom types) is not needed: skip its header line and
    // its block.
    int line = idTok.line;
    while (peek().kind != Token::End && peek().line == line && !isBegin()) next();
    while (peek().kind != Token::End && !isBegin() && !peek().lineStart) next();
    // Header options may follow on further lines until BEGIN.
    if (!isBegin()) {
      size_t save = pos_;
      while (peek().kind == Token::Name && !isBegin() && peek().lineStart &&
             (peek().text == L"FILEVERSION" || peek().text == L"PRODUCTVERSION" ||
              peek().text == L"FILEFLAGSMASK" || peek().text == L"FILEFLAGS" ||
              peek().text == L"FILEOS" || peek().text == L"FILETYPE" ||
              peek().text == L"FILESUBTYPE" || peek().text == L"DISCARDABLE"))
        skipLine();
      if (!isBegin()) pos_ = (pos_ == save) ? pos_ : pos_;
    }
    if (isBegin()) skipBlock();
  }

  void stringTable() {
    while (peek().kind == Token::Name && !isBegin()) next();   // memory options
    if (!isBegin()) { error(peek().line, L"BEGIN expected after STRINGTABLE"); skipLine(); return; }
    next();
    while (peek().kind != Token::End && !isEnd()) {
      int line = peek().line;
      long id = 0;
      if (!expr(id)) { skipLine(); continue; }
      acceptComma();
      if (peek().kind != Token::String) {
        error(line, L"string expected in STRINGTABLE");
        skipLine();
        continue;
      }
      std::wstring text = next().text;
      while (peek().kind == Token::String) text += next().text;   // adjacent strings join
      out_.strings.emplace_back(static_cast<int>(id), text);
    }
    if (isEnd()) next();
  }

  void image(const Token& idTok, bool icon) {
    ImageResource img;
    img.icon = icon;
    resolveId(idTok, img.id, img.name);
    while (peek().kind == Token::Name && peek().line == idTok.line) next();   // DISCARDABLE ...
    if (peek().kind != Token::String) {
      error(idTok.line, std::wstring(icon ? L"ICON" : L"BITMAP") + L" needs a file name");
      skipLine();
      return;
    }
    img.file = next().text;
    out_.images.push_back(img);
  }

  void resolveId(const Token& t, int& id, std::wstring& name) {
    long v = 0;
    if (t.kind == Token::Number) { id = static_cast<int>(t.number); return; }
    if (lookupName(t.text, v)) { id = static_cast<int>(v); name = t.text; return; }
    id = -1;
    name = t.text;
  }

  void dialog(const Token& idTok, bool ex) {
    size_t errorsBefore = out_.errors.size();
    DialogTemplate d;
    d.extended = ex;
    d.file = file_;
    d.line = idTok.line;
    resolveId(idTok, d.id, d.name);
    while (peek().kind == Token::Name && peek().line == idTok.line &&
           (peek().text == L"DISCARDABLE" || peek().text == L"MOVEABLE" ||
            peek().text == L"PURE" || peek().text == L"PRELOAD" || peek().text == L"LOADONCALL"))
      next();
    int r[4];
    if (!numberArgs(r, 4)) { skipLine(); if (isBegin()) skipBlock(); return; }
    d.x = r[0]; d.y = r[1]; d.cx = r[2]; d.cy = r[3];
    if (acceptComma()) { long help; expr(help); }
    bool styleGiven = false;
    while (peek().kind == Token::Name && !isBegin()) {
      std::wstring opt = next().text;
      long v = 0;
      if (opt == L"STYLE") { if (expr(v)) { d.style = static_cast<DWORD>(v); styleGiven = true; } }
      else if (opt == L"EXSTYLE") { if (expr(v)) d.exStyle = static_cast<DWORD>(v); }
      else if (opt == L"CAPTION") {
        if (peek().kind == Token::String) d.caption = next().text;
        else error(peek().line, L"CAPTION needs a string");
      } else if (opt == L"FONT") {
        if (expr(v)) d.pointSize = static_cast<int>(v);
        acceptComma();
        if (peek().kind == Token::String) d.font = next().text;
        int line = peek().line;
        while (acceptComma() && peek().line == line) expr(v);
      } else if (opt == L"MENU" || opt == L"CLASS" || opt == L"LANGUAGE" ||
                 opt == L"CHARACTERISTICS" || opt == L"VERSION") {
        int line = peek().line;
        (void)line;
        skipLine();
      } else {
        error(peek().line, L"unknown dialog option '" + opt + L"'");
        skipLine();
      }
    }
    if (!styleGiven) d.style |= WS_POPUP;
    if (!isBegin()) {
      error(peek().line, L"BEGIN expected in dialog " + idTok.text);
      return;
    }
    next();
    while (peek().kind != Token::End && !isEnd()) {
      size_t before = pos_;
      control(d);
      if (pos_ == before) next();
    }
    if (!isEnd()) error(peek().line, L"END missing in dialog " + idTok.text);
    else next();
    d.errors.assign(out_.errors.begin() + static_cast<long>(errorsBefore), out_.errors.end());
    out_.dialogs.push_back(std::move(d));
  }

  void control(DialogTemplate& d) {
    const Token kw = next();
    DialogItemTemplate it;
    it.line = kw.line;
    if (kw.kind != Token::Name) {
      error(kw.line, L"control statement expected, found '" + kw.text + L"'");
      skipLine();
      return;
    }
    struct Kind { const wchar_t* kw; const wchar_t* cls; DWORD style; int textFirst; };
    // textFirst: 1 "text", id, ...; 0 id, ...; 2 ICON (text may be a name).
    static const Kind kinds[] = {
        {L"LTEXT", L"STATIC", SS_LEFT | WS_GROUP, 1},
        {L"RTEXT", L"STATIC", SS_RIGHT | WS_GROUP, 1},
        {L"CTEXT", L"STATIC", SS_CENTER | WS_GROUP, 1},
        {L"PUSHBUTTON", L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 1},
        {L"DEFPUSHBUTTON", L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 1},
        {L"PUSHBOX", L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 1},
        {L"CHECKBOX", L"BUTTON", BS_CHECKBOX | WS_TABSTOP, 1},
        {L"AUTOCHECKBOX", L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 1},
        {L"RADIOBUTTON", L"BUTTON", BS_RADIOBUTTON, 1},
        {L"AUTORADIOBUTTON", L"BUTTON", BS_AUTORADIOBUTTON, 1},
        {L"STATE3", L"BUTTON", BS_3STATE | WS_TABSTOP, 1},
        {L"AUTO3STATE", L"BUTTON", BS_AUTO3STATE | WS_TABSTOP, 1},
        {L"GROUPBOX", L"BUTTON", BS_GROUPBOX, 1},
        {L"EDITTEXT", L"EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, 0},
        {L"LISTBOX", L"LISTBOX", LBS_NOTIFY | WS_BORDER, 0},
        {L"COMBOBOX", L"COMBOBOX", CBS_SIMPLE | WS_TABSTOP, 0},
        {L"SCROLLBAR", L"SCROLLBAR", SBS_HORZ, 0},
        {L"ICON", L"STATIC", SS_ICON, 2},
    };
    DWORD base = WS_CHILD | WS_VISIBLE;
    if (kw.text == L"CONTROL") {
      if (!controlText(it)) { skipLine(); return; }
      if (!acceptComma()) { error(peek().line, L"',' expected"); skipLine(); return; }
      if (!idExpr(it.id, it.symbol)) { skipLine(); return; }
      if (!acceptComma()) { error(peek().line, L"',' expected"); skipLine(); return; }
      if (peek().kind == Token::String || peek().kind == Token::Name) it.cls = canonicalClass(next().text);
      else { error(peek().line, L"window class expected"); skipLine(); return; }
      if (!acceptComma()) { error(peek().line, L"',' expected"); skipLine(); return; }
      long style = 0;
      if (!expr(style)) { skipLine(); return; }
      it.style = base | static_cast<DWORD>(style);
      int r[4];
      if (!acceptComma() || !numberArgs(r, 4)) {
        error(it.line, L"CONTROL needs x, y, width and height");
        skipLine();
        return;
      }
      it.x = r[0]; it.y = r[1]; it.cx = r[2]; it.cy = r[3];
      long ex = 0;
      if (acceptComma() && expr(ex)) it.exStyle = static_cast<DWORD>(ex);
      if (acceptComma()) expr(ex);
      d.items.push_back(it);
      return;
    }
    const Kind* k = nullptr;
    for (const Kind& c : kinds)
      if (kw.text == c.kw) k = &c;
    if (!k) {
      error(kw.line, L"unknown control '" + kw.text + L"'");
      skipLine();
      return;
    }
    it.cls = k->cls;
    if (k->textFirst) {
      if (!controlText(it)) { skipLine(); return; }
      if (!acceptComma()) { error(peek().line, L"',' expected"); skipLine(); return; }
    }
    if (!idExpr(it.id, it.symbol)) { skipLine(); return; }
    int r[4] = {0, 0, 0, 0};
    int need = k->textFirst == 2 ? 2 : 4;
    if (!acceptComma() || !numberArgs(r, need)) {
      error(it.line, kw.text + L" needs its position and size");
      skipLine();
      return;
    }
    if (need == 2 && acceptComma()) numberArgs(r + 2, 2);
    it.x = r[0]; it.y = r[1]; it.cx = r[2]; it.cy = r[3];
    DWORD style = k->style;
    long v = 0;
    if (acceptComma()) {
      // The given style is combined with the kind's defaults; "NOT X"
      // removes a default.
      bool first = true;
      long acc = static_cast<long>(style);
      long given = 0;   // the styles named, without the defaults
      while (true) {
        bool notOp = false;
        if (isWord(L"NOT")) { next(); notOp = true; }
        long t = 0;
        size_t save = pos_;
        if (peek().kind == Token::Number) { t = next().number; }
        else if (peek().kind == Token::Name && lookupName(peek().text, t)) next();
        else { pos_ = save; if (!expr(t)) { skipLine(); return; } }
        if (notOp) {
          acc &= ~t;
        } else {
          acc |= t;
          given |= t;
        }
        first = false;
        if (isPunct(L"|") || isPunct(L"+")) { next(); continue; }
        if (isWord(L"NOT")) continue;
        break;
      }
      (void)first;
      // A combo box's kind is a number in the two low bits, not flags: a
      // kind named replaces the default CBS_SIMPLE (as rc does), so
      // CBS_DROPDOWN stays a drop-down and does not become a drop list.
      if (it.cls == L"COMBOBOX" && (given & 3)) acc = (acc & ~3L) | (given & 3);
      style = static_cast<DWORD>(acc);
      if (acceptComma() && expr(v)) it.exStyle = static_cast<DWORD>(v);
    }
    it.style = base | style;
    d.items.push_back(it);
  }

  bool controlText(DialogItemTemplate& it) {
    if (peek().kind == Token::String) { it.text = next().text; return true; }
    if (peek().kind == Token::Number || peek().kind == Token::Name) {
      // An icon or bitmap by id or name: "#150" as Windows spells it.
      const Token& t = next();
      long v = 0;
      if (t.kind == Token::Number) it.text = L"#" + std::to_wstring(t.number);
      else if (lookupName(t.text, v)) it.text = L"#" + std::to_wstring(v);
      else it.text = t.text;
      return true;
    }
    error(peek().line, L"control text expected");
    return false;
  }
};

// --- The registry -----------------------------------------------------------

struct ResourceFile {
  std::wstring name;
  std::string text;   // copied: small, and safe against the module's data going away
};

struct ModuleResources {
  const void* anchor = nullptr;     // resolves the handle later; null when known
  HINSTANCE inst = nullptr;
  std::vector<ResourceFile> files;
  bool parsed = false;
  ResourceSet set;
};

struct Registry {
  std::vector<ModuleResources> modules;
};

Registry& registry() {
  static Registry r;
  return r;
}

ModuleResources* moduleOf(HINSTANCE inst) {
  Registry& r = registry();
  for (auto& m : r.modules) {
    if (m.anchor && !m.inst) m.inst = resource_module_of(m.anchor);
  }
  // Registrations of one module through several anchors are merged.
  ModuleResources* found = nullptr;
  for (auto& m : r.modules) {
    if (m.inst != inst) continue;
    if (!found) { found = &m; continue; }
    for (auto& f : m.files) found->files.push_back(f);
    m.files.clear();
    m.inst = reinterpret_cast<HINSTANCE>(~uintptr_t(0));   // emptied
    found->parsed = false;
  }
  if (found && !found->parsed) {
    found->set = ResourceSet();
    std::vector<std::pair<std::wstring, std::string>> includes;
    for (auto& f : found->files) includes.emplace_back(f.name, f.text);
    for (auto& f : found->files) {
      std::wstring low = fold_lower(f.name);
      if (low.size() > 2 && low.compare(low.size() - 2, 2, L".h") == 0) continue;
      std::wstring text = validUtf8(f.text) ? utf8_decode(f.text) : cp1252_decode(f.text);
      Parser p(found->set, f.name, includes);
      p.run(text);
    }
    found->parsed = true;
    for (const auto& e : found->set.errors) transcript_write(L"*** resources: " + e + L"\n");
  }
  return found;
}

bool nameMatches(LPCWSTR name, int id, const std::wstring& symbolic) {
  if (IS_INTRESOURCE(name)) return id >= 0 && id == static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
  if (!name) return false;
  if (name[0] == L'#') {
    wchar_t* end = nullptr;
    long v = std::wcstol(name + 1, &end, 10);
    return end && !*end && v == id;
  }
  return !symbolic.empty() && compare_nocase(symbolic.c_str(), name) == 0;
}

// --- Image handles --------------------------------------------------------------

struct Images {
  std::map<HANDLE, std::unique_ptr<ImageInfo>> live;
};
Images& images() {
  static Images i;
  return i;
}

HANDLE newImage(ImageInfo info) {
  auto p = std::make_unique<ImageInfo>(std::move(info));
  HANDLE h = p.get();
  images().live[h] = std::move(p);
  return h;
}

// Width and height of a BMP file (the two fields of its info header; a
// negative height marks a top-down bitmap). Other files leave both as they
// are. False for a BMP whose size no bitmap can have: a width below 1, a
// height of 0, or a height of -2^31, which has no positive counterpart.
bool readBmpSize(const std::string& path, int& w, int& h) {
  std::ifstream f(path, std::ios::binary);
  unsigned char hdr[26];
  if (!f.read(reinterpret_cast<char*>(hdr), sizeof hdr)) return true;
  if (hdr[0] != 'B' || hdr[1] != 'M') return true;
  auto le = [&](int o) {
    return static_cast<int32_t>(hdr[o] | (hdr[o + 1] << 8) | (hdr[o + 2] << 16) |
                                (static_cast<uint32_t>(hdr[o + 3]) << 24));
  };
  int32_t width = le(18), height = le(22);
  if (width < 1 || height == 0 || height == INT32_MIN) return false;
  w = width;
  h = height < 0 ? -height : height;
  return true;
}

}  // namespace

ResourceSet resource_parse(const std::string& text, const std::wstring& file,
                           const std::vector<std::pair<std::wstring, std::string>>& includes) {
  ResourceSet out;
  Parser p(out, file, includes);
  p.run(validUtf8(text) ? utf8_decode(text) : cp1252_decode(text));
  return out;
}

void resource_register(const void* anchor, const char* file, const char* text, size_t size) {
  ModuleResources m;
  m.anchor = anchor;
  m.files.push_back({utf8_decode(std::string(file ? file : "")), std::string(text, size)});
  registry().modules.push_back(std::move(m));
}

void resource_register_text(HINSTANCE inst, const std::wstring& file, const std::string& text) {
  for (auto& m : registry().modules) {
    if (!m.anchor && m.inst == inst) {
      m.files.push_back({file, text});
      m.parsed = false;
      return;
    }
  }
  ModuleResources m;
  m.inst = inst;
  m.files.push_back({file, text});
  registry().modules.push_back(std::move(m));
}

void resource_unregister(HINSTANCE inst) {
  auto& mods = registry().modules;
  for (auto& m : mods)
    if (m.anchor && !m.inst) m.inst = resource_module_of(m.anchor);
  for (size_t k = 0; k < mods.size();) {
    if (mods[k].inst == inst) mods.erase(mods.begin() + static_cast<long>(k));
    else ++k;
  }
}

HINSTANCE resource_module_of(const void* address) { return module_handle_of(address); }

const DialogTemplate* resource_find_dialog(HINSTANCE inst, LPCWSTR name) {
  ModuleResources* m = moduleOf(inst);
  if (!m) return nullptr;
  for (const auto& d : m->set.dialogs)
    if (nameMatches(name, d.id, d.name)) return &d;
  return nullptr;
}

const ImageResource* resource_find_image(HINSTANCE inst, LPCWSTR name, bool icon) {
  ModuleResources* m = moduleOf(inst);
  if (!m) return nullptr;
  for (const auto& i : m->set.images)
    if (i.icon == icon && nameMatches(name, i.id, i.name)) return &i;
  return nullptr;
}

bool resource_find_string(HINSTANCE inst, UINT id, std::wstring& text) {
  ModuleResources* m = moduleOf(inst);
  if (!m) return false;
  for (const auto& s : m->set.strings)
    if (static_cast<UINT>(s.first) == id) { text = s.second; return true; }
  return false;
}

bool resource_find_define(HINSTANCE inst, const std::wstring& symbol, int& value) {
  ModuleResources* m = moduleOf(inst);
  if (!m) return false;
  for (const auto& d : m->set.defines)
    if (d.first == symbol) { value = d.second; return true; }
  return false;
}

bool resource_dialog_usable(const DialogTemplate& t) {
  if (t.errors.empty()) return true;
  std::wstring n = t.name.empty() ? std::to_wstring(t.id) : t.name;
  rt::report(L"dialog template " + n + L" cannot be used: " + t.errors.front());
  return false;
}

std::vector<std::wstring> resource_errors(HINSTANCE inst) {
  ModuleResources* m = moduleOf(inst);
  return m ? m->set.errors : std::vector<std::wstring>{};
}

bool image_info(HANDLE image, ImageInfo& info) {
  auto it = images().live.find(image);
  if (it == images().live.end()) return false;
  info = *it->second;
  return true;
}

bool image_release(HANDLE image) { return images().live.erase(image) > 0; }

HBITMAP image_create(const std::wstring& name, int width, int height) {
  ImageInfo info;
  info.name = name;
  info.width = width;
  info.height = height;
  return static_cast<HBITMAP>(newImage(info));
}

}  // namespace arv

int LoadStringW(HINSTANCE inst, UINT id, LPWSTR buf, int size) {
  static std::map<std::pair<HINSTANCE, UINT>, std::wstring> kept;   // for size 0
  std::wstring text;
  if (!buf || !arv::resource_find_string(inst, id, text)) {
    if (buf && size > 0) buf[0] = 0;
    return 0;
  }
  if (size == 0) {
    std::wstring& k = kept[{inst, id}];
    k = text;
    *reinterpret_cast<const wchar_t**>(buf) = k.c_str();
    return static_cast<int>(k.size());
  }
  int n = std::min<int>(static_cast<int>(text.size()), size - 1);
  std::wmemcpy(buf, text.data(), static_cast<size_t>(n));
  buf[n] = 0;
  return n;
}

namespace {
std::wstring resourceName(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name));
  return name ? name : L"";
}
}  // namespace

HICON LoadIconW(HINSTANCE inst, LPCWSTR name) {
  const arv::ImageResource* r = arv::resource_find_image(inst, name, true);
  if (!r) return nullptr;
  arv::ImageInfo info;
  info.name = resourceName(name);
  info.icon = true;
  info.width = info.height = 32;
  return static_cast<HICON>(arv::newImage(info));
}

HBITMAP LoadBitmapW(HINSTANCE inst, LPCWSTR name) {
  const arv::ImageResource* r = arv::resource_find_image(inst, name, false);
  if (!r) return nullptr;
  arv::ImageInfo info;
  info.name = resourceName(name);
  return static_cast<HBITMAP>(arv::newImage(info));
}

HANDLE LoadImageW(HINSTANCE inst, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
  if (flags & LR_LOADFROMFILE) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    std::string path = arv::windows_to_native(name);   // the file name is a Windows path
    std::ifstream f(path, std::ios::binary);
    if (!f) return nullptr;
    arv::ImageInfo info;
    info.name = name;
    info.icon = type == IMAGE_ICON;
    if (!info.icon && !arv::readBmpSize(path, info.width, info.height)) return nullptr;
    if (cx > 0) info.width = cx;
    if (cy > 0) info.height = cy;
    return arv::newImage(info);
  }
  if (type == IMAGE_ICON) return LoadIconW(inst, name);
  return LoadBitmapW(inst, name);
}

BOOL DestroyIcon(HICON icon) { return arv::image_release(icon) ? TRUE : FALSE; }
