// The input queue and the transcript of the stand-in host session.
#include "platform/session.h"
#include "platform/dialog_input.h"
#include "platform/input_refill.h"

#include <cstdio>
#include <deque>

namespace arv {
namespace {

// lines and current form one queue: a line moves from lines into current when its first answer is
// read and leaves it when inLine turns false.
struct InputState {
  std::deque<std::wstring> lines;  // lines not yet started
  std::wstring current;            // the line being consumed
  size_t pos = 0;                  // position in current
  bool inLine = false;             // current holds a partly consumed line
  size_t scriptLines = 0;          // lines at the front that came from a script file
  bool scriptLine = false;         // current came from a script file
};

InputState& input() {
  static InputState s;
  return s;
}

// A comment's first non-blank character is ';'; a blank line is not a comment.
bool isComment(const std::wstring& line) {
  size_t i = line.find_first_not_of(L" \t");
  return i != std::wstring::npos && line[i] == L';';
}

// Moves to the next line that is not a comment; false when none is left.
bool startNextLine(InputState& s) {
  while (!s.lines.empty()) {
    std::wstring l = std::move(s.lines.front());
    s.lines.pop_front();
    // The script count is taken before the comment test, so a skipped comment line still uses up
    // one script line.
    s.scriptLine = s.scriptLines > 0;
    if (s.scriptLines > 0) --s.scriptLines;
    if (isComment(l)) continue;
    s.current = std::move(l);
    s.pos = 0;
    s.inLine = true;
    return true;
  }
  return false;
}

struct TranscriptState {
  std::wstring text;
  FILE* file = nullptr;
};

TranscriptState& transcript() {
  static TranscriptState t;
  return t;
}

// Each wchar_t is encoded as one code point: U+00E9 becomes 0xC3 (0xC0 | 3) then 0xA9 (0x80 |
// 0x29).
std::string toUtf8(const std::wstring& w) {
  std::string out;
  for (wchar_t wc : w) {
    uint32_t c = static_cast<uint32_t>(wc);
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) { out += static_cast<char>(0xC0 | (c >> 6)); out += static_cast<char>(0x80 | (c & 0x3F)); }
    else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12)); out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18)); out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F)); out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

void input_push_text(const std::wstring& text) {
  size_t start = 0;
  // A final piece without a newline is queued only when it is not empty, so "a\n" gives one line
  // and "a\nb" two.
  while (start <= text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) {
      if (start < text.size()) input_push_line(text.substr(start));
      break;
    }
    std::wstring line = text.substr(start, end - start);
    // Windows line ends are accepted: the '\r' before '\n' is dropped.
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    input_push_line(line);
    start = end + 1;
  }
}

void input_push_line(const std::wstring& line) { input().lines.push_back(line); }

void input_insert_script(const std::wstring& text) {
  InputState& s = input();
  if (s.inLine) {  // what is left of the current line runs after the script
    s.lines.push_front(s.current.substr(s.pos));
    s.inLine = false;
  }
  std::deque<std::wstring> mine;
  // Emptying the queue first makes lines hold only the script's lines after input_push_text, so
  // scriptLines counts exactly those before the older lines are put back behind them.
  std::swap(s.lines, mine);
  input_push_text(text);
  s.scriptLines = s.lines.size();
  s.lines.insert(s.lines.end(), mine.begin(), mine.end());
}

bool input_in_script_file() {
  const InputState& s = input();
  // True while script lines are queued, or while a partly read line taken from a script is still
  // being consumed.
  return s.scriptLines > 0 || (s.scriptLine && s.inLine);
}

void input_clear() {
  InputState& s = input();
  s.scriptLines = 0;
  s.scriptLine = false;
  s.lines.clear();
  s.current.clear();
  s.pos = 0;
  s.inLine = false;
}

bool input_at_line_start() { return !input().inLine; }

bool input_exhausted() {
  InputState& s = input();
  if (s.inLine) return false;
  for (const auto& l : s.lines)
    if (!isComment(l)) return false;
  return true;
}

Answer input_next_answer(bool blanks_allowed) {
  InputState& s = input();
  Answer a;
  // With nothing left to read, the answer is Cancel marked exhausted.
  if (!s.inLine && !startNextLine(s)) {
    a.kind = AnswerKind::Cancel;
    a.exhausted = true;
    return a;
  }
  // The ^C test is made only before any answer has been taken from the line.
  if (s.pos == 0) {
    // A line holding only ^C is the Esc key.
    size_t b = s.current.find_first_not_of(L" \t");
    size_t e = s.current.find_last_not_of(L" \t");
    if (b != std::wstring::npos && s.current.substr(b, e - b + 1) == L"^C") {
      s.inLine = false;
      a.kind = AnswerKind::Cancel;
      return a;
    }
  }
  a.kind = AnswerKind::Text;
  if (blanks_allowed) {
    // Blanks allowed: the rest of the line, spaces included, is one answer.
    a.text = s.current.substr(s.pos);
    s.inLine = false;
    return a;
  }
  size_t end = s.current.find(L' ', s.pos);
  if (end == std::wstring::npos) {
    a.text = s.current.substr(s.pos);
    s.inLine = false;
  } else {
    // Each blank ends one answer, as in the host's script files.
    a.text = s.current.substr(s.pos, end - s.pos);
    s.pos = end + 1;
    if (s.pos >= s.current.size()) s.inLine = false;
  }
  // A single trailing tab is dropped from the answer.
  if (!a.text.empty() && a.text.back() == L'\t') a.text.pop_back();
  return a;
}

InputRefill& refill_hook() {
  // The hook is null until input_set_refill sets it, and with no hook await_line never waits.
  static InputRefill r = nullptr;
  return r;
}

void input_set_refill(InputRefill refill) { refill_hook() = refill; }

// With nothing left to read, asks the refill for a line (a dialog waits
// for the user's next line as a prompt does); false when none came.
static bool await_line() {
  InputState& s = input();
  while (!s.inLine) {
    while (!s.lines.empty() && isComment(s.lines.front())) s.lines.pop_front();
    if (!s.lines.empty()) return true;
    // Each successful refill call loops back to test the queue again; a refill that reports no
    // line ends the wait.
    if (!refill_hook() || !refill_hook()()) return false;
  }
  return true;
}

bool input_next_dialog_line(std::wstring& line) {
  InputState& s = input();
  // A line that is partly read as answers cannot be taken as a dialog line.
  if (s.inLine) return false;
  // The wait's result is not needed: the queue is checked again below.
  await_line();
  while (!s.lines.empty() && isComment(s.lines.front())) s.lines.pop_front();
  if (s.lines.empty()) return false;
  const std::wstring& l = s.lines.front();
  size_t b = l.find_first_not_of(L" \t");
  // Only a line whose first non-blank is '@' is a dialog line; any other line stays queued for the
  // prompts.
  if (b == std::wstring::npos || l[b] != L'@') return false;
  line = l.substr(b + 1);
  s.lines.pop_front();
  return true;
}

bool dialog_action_waiting() {
  std::wstring line;
  if (input().inLine || !input_peek_line(line)) return false;
  size_t b = line.find_first_not_of(L" \t");
  return b != std::wstring::npos && line[b] == L'@';
}

bool input_peek_line(std::wstring& line) {
  InputState& s = input();
  await_line();
  // Peeking consumes nothing: the rest of the current line, or the first queued line that is not a
  // comment, is copied out.
  if (s.inLine) { line = s.current.substr(s.pos); return true; }
  for (const auto& l : s.lines)
    if (!isComment(l)) { line = l; return true; }
  return false;
}

void transcript_write(const std::wstring& text) {
  TranscriptState& t = transcript();
  // The whole transcript is kept in memory whether or not a file is set.
  t.text += text;
  if (t.file) {
    std::string u = toUtf8(text);
    std::fwrite(u.data(), 1, u.size(), t.file);
    // Flushing after each write keeps the file complete up to the last text written.
    std::fflush(t.file);
  }
}

bool transcript_set_file(const std::string& path) {
  TranscriptState& t = transcript();
  // Any earlier file is closed first; an empty path then only stops the copying.
  if (t.file) { std::fclose(t.file); t.file = nullptr; }
  if (path.empty()) return true;
  // "wb" empties the file, and it receives only text written after this call, not the text already
  // in memory.
  t.file = std::fopen(path.c_str(), "wb");
  return t.file != nullptr;
}

const std::wstring& transcript_text() { return transcript().text; }

void transcript_clear() { transcript().text.clear(); }

}  // namespace arv
