// msgc: compiles readable message-catalogue sources into the binary catalogue
// that the toolkit's catalogue reader opens ("<APPNAME>.TXT").
//
//   msgc --languages nl,en --output OUT.TXT SOURCE...
//
// The build runs it through arv_catalog (cmake/Catalog.cmake): the module's
// own source plus the toolkit's section 100 (toolkit.msg beside this file).
// Source files are UTF-8 text, one text per line:
//
//   # a comment (a line whose first non-blank character is '#')
//   [section 6]
//   23 nl: Geef eerste hoekpunt :\s
//   23 en: First corner point :\s
//   24 *: Dekking
//
// "number language: text" gives the text of that number in one language of
// the --languages list; "*" gives it in every language. The text is
// everything after ": " up to the line end, blanks included; escapes:
// \n line end, \r carriage return, \t tab, \s blank (for a blank that an
// editor might strip), \\ backslash. Any other escape is an error, so a
// stray backslash is caught here and not shipped.
//
// Output: fixed-length records in Windows-1252, the records of a section
// contiguous, message n in language L at record (n - 1) * languages + L; a
// number without a text in some language takes its text in the first
// language given, a missing number is an empty record. Then the 6020-byte
// trailer ("DTFS", section count, ids, record counts, starts, record
// length). The record length is the longest text plus its NUL, at most 255
// (a text of exactly 255 bytes fills its record). Errors name the file and
// line and leave no output file behind.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codec.h"

namespace {

constexpr int kTrailerSize = 6020;
constexpr int kMaxSections = 500;
constexpr int kMaxRecord = 255;

// One section of the catalogue being built.
struct Section {
  uint32_t id = 0;                               // section number
  std::map<int, std::vector<std::string>> texts; // number -> bytes per language
  std::map<int, std::vector<bool>> given;        // number -> which languages were given
};

// The whole catalogue, sections in order of first appearance.
struct Catalog {
  std::vector<std::string> languages;  // language codes, index = language
  std::vector<Section> sections;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "msgc: %s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Resolves the escapes of a text (see the file comment).
std::string unescape(const std::string& s, const std::string& where) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') { out += s[i]; continue; }
    if (i + 1 >= s.size()) fail(where, "backslash at the end of a text");
    char c = s[++i];
    switch (c) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 's': out += ' '; break;
      case '\\': out += '\\'; break;
      default: fail(where, std::string("unknown escape \\") + c);
    }
  }
  return out;
}

Section& section_of(Catalog& cat, uint32_t id) {
  for (auto& s : cat.sections)
    if (s.id == id) return s;
  cat.sections.push_back(Section{});
  cat.sections.back().id = id;
  return cat.sections.back();
}

// Parses a whole number; false when s is not one.
bool parse_number(const std::string& s, long long& v) {
  if (s.empty() || s.size() > 10) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  return true;
}

void read_source(Catalog& cat, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path, "cannot open");
  std::string line;
  int lineNo = 0;
  Section* cur = nullptr;
  const size_t nlang = cat.languages.size();
  while (std::getline(in, line)) {
    ++lineNo;
    std::string where = path + ":" + std::to_string(lineNo);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    std::string t = trim(line);
    if (t.empty() || t[0] == '#') continue;
    if (t[0] == '[') {
      long long id = 0;
      if (t.back() != ']' || t.rfind("[section ", 0) != 0 ||
          !parse_number(trim(t.substr(9, t.size() - 10)), id) || id > 0xFFFFFFFFLL)
        fail(where, "expected [section N]");
      cur = &section_of(cat, uint32_t(id));
      continue;
    }
    if (!cur) fail(where, "text before the first [section N]");
    // "number language:" then one optional blank, then the text as it stands.
    size_t i = line.find_first_not_of(" \t");
    size_t j = line.find_first_of(" \t", i);
    size_t k = j == std::string::npos ? j : line.find_first_not_of(" \t", j);
    size_t colon = k == std::string::npos ? k : line.find(':', k);
    if (j == std::string::npos || k == std::string::npos || colon == std::string::npos ||
        line.find_first_of(" \t", k) < colon)
      fail(where, "expected 'number language: text'");
    long long number = 0;
    if (!parse_number(line.substr(i, j - i), number) || number < 1 || number > 100000)
      fail(where, "message number must be 1 to 100000");
    std::string lang = line.substr(k, colon - k);
    size_t from = colon + 1;
    if (from < line.size() && line[from] == ' ') ++from;
    std::string raw = line.substr(std::min(from, line.size()));
    if (lang != "*") {
      bool known = false;
      for (auto& l : cat.languages) known = known || l == lang;
      if (!known) fail(where, "language '" + lang + "' is not in --languages");
    }
    bool lossless = true;
    std::string bytes =
        arv::cp1252_encode(arv::utf8_decode(unescape(raw, where)), &lossless);
    if (!lossless) fail(where, "text has a character outside Windows-1252");
    if (bytes.size() > size_t(kMaxRecord))
      fail(where, "text longer than " + std::to_string(kMaxRecord) + " bytes");
    auto& texts = cur->texts[int(number)];
    auto& given = cur->given[int(number)];
    texts.resize(nlang);
    given.resize(nlang, false);
    for (size_t L = 0; L < nlang; ++L) {
      if (lang != "*" && lang != cat.languages[L]) continue;
      if (given[L])
        fail(where, "second text for " + std::to_string(number) + " " + cat.languages[L]);
      texts[L] = bytes;
      given[L] = true;
    }
  }
}

void put32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = char((v >> (8 * i)) & 0xFF);
}

std::string build(const Catalog& cat) {
  if (cat.sections.size() > size_t(kMaxSections))
    fail("catalogue", "more than " + std::to_string(kMaxSections) + " sections");
  const size_t nlang = cat.languages.size();
  size_t reclen = 1;
  for (auto& s : cat.sections)
    for (auto& [n, texts] : s.texts)
      for (auto& t : texts) reclen = std::max(reclen, std::min(t.size() + 1, size_t(kMaxRecord)));
  std::string body;
  std::string trailer(kTrailerSize, '\0');
  trailer.replace(0, 4, "DTFS");
  put32(trailer, 12, uint32_t(cat.sections.size()));
  for (size_t k = 0; k < cat.sections.size(); ++k) {
    const Section& s = cat.sections[k];
    int last = s.texts.empty() ? 0 : s.texts.rbegin()->first;
    size_t count = size_t(last) * nlang;
    if (body.size() + count * reclen > 0xFFFFFFFFu) fail("catalogue", "file too large");
    put32(trailer, 16 + 4 * k, s.id);
    put32(trailer, 2016 + 4 * k, uint32_t(count));
    put32(trailer, 4016 + 4 * k, uint32_t(body.size()));
    for (int n = 1; n <= last; ++n) {
      auto it = s.texts.find(n);
      for (size_t L = 0; L < nlang; ++L) {
        std::string rec;
        if (it != s.texts.end()) {
          const auto& given = s.given.at(n);
          size_t from = L;
          if (!given[L]) {  // untranslated: the first language's text, else any given
            from = nlang;
            for (size_t j = 0; j < nlang && from == nlang; ++j)
              if (given[j]) from = j;
          }
          if (from < nlang) rec = it->second[from];
        }
        rec.resize(reclen, '\0');
        body += rec;
      }
    }
  }
  put32(trailer, 6016, uint32_t(reclen));
  return body + trailer;
}

void usage() {
  std::fprintf(stderr, "usage: msgc --languages nl,en --output OUT.TXT SOURCE...\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  Catalog cat;
  std::string output;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--languages" || a == "-l") && i + 1 < argc) {
      std::stringstream ss(argv[++i]);
      std::string code;
      while (std::getline(ss, code, ',')) {
        code = trim(code);
        if (!code.empty()) cat.languages.push_back(code);
      }
    } else if ((a == "--output" || a == "-o") && i + 1 < argc) {
      output = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      usage();
    } else {
      sources.push_back(a);
    }
  }
  if (output.empty() || sources.empty() || cat.languages.empty() || cat.languages.size() > 3)
    usage();
  for (auto& s : sources) read_source(cat, s);
  std::string bytes = build(cat);
  std::string tmp = output + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) fail(output, "cannot write");
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out.flush()) { std::remove(tmp.c_str()); fail(output, "cannot write"); }
  }
  if (std::rename(tmp.c_str(), output.c_str()) != 0) {
    std::remove(tmp.c_str());
    fail(output, "cannot replace");
  }
  return 0;
}
