// The input queue: answers, Enter, Esc, comments, text with blanks, dialog lines.
#include "platform/session.h"

#include <string>
#include <vector>

#include "platform/hostapi.h"

#include <gtest/gtest.h>

using namespace arv;

TEST(InputQueue, AnswersSplitAtBlanksAndLineEnds) {
  input_clear();
  input_push_text(L"LINE 0,0 10,10\n\n; a comment\n^C\nTEXT\r\nhello world\n@ok\n");
  struct { AnswerKind kind; const wchar_t* text; bool blanks; } expect[] = {
      {AnswerKind::Text, L"LINE", false}, {AnswerKind::Text, L"0,0", false},
      {AnswerKind::Text, L"10,10", false}, {AnswerKind::Text, L"", false},
      {AnswerKind::Cancel, L"", false}, {AnswerKind::Text, L"TEXT", false},
      {AnswerKind::Text, L"hello world", true},
  };
  for (const auto& e : expect) {
    Answer a = input_next_answer(e.blanks);
    EXPECT_EQ(a.kind, e.kind);
    EXPECT_EQ(a.text, e.text);
  }
  std::wstring d;
  EXPECT_TRUE(input_next_dialog_line(d));
  EXPECT_EQ(d, L"ok");
  EXPECT_TRUE(input_exhausted());
  Answer a = input_next_answer();
  EXPECT_EQ(a.kind, AnswerKind::Cancel);
  EXPECT_TRUE(a.exhausted);
}

TEST(InputQueue, DialogLineOnlyAtLineStart) {
  input_clear();
  input_push_text(L"x @y\n@z\n");
  std::wstring d;
  EXPECT_FALSE(input_next_dialog_line(d));  // "x @y" is no dialog line
  EXPECT_EQ(input_next_answer().text, L"x");
  EXPECT_FALSE(input_next_dialog_line(d));  // rest of line "@y" is an answer
  EXPECT_EQ(input_next_answer().text, L"@y");
  EXPECT_TRUE(input_next_dialog_line(d));
  EXPECT_EQ(d, L"z");
}

// A user typing at standard input: a dialog waits for the next line as a
// prompt does, and a line that is no dialog action stays for the prompt.
TEST(InputQueue, DialogLinesComeFromTheLineSourceAsPromptsDo) {
  input_clear();
  static std::vector<std::wstring> typed;
  typed = {L"; a comment", L"@ok", L"LINE"};
  host_set_line_source([](std::wstring& out) {
    if (typed.empty()) return false;
    out = typed.front();
    typed.erase(typed.begin());
    return true;
  });
  std::wstring d;
  EXPECT_TRUE(input_next_dialog_line(d));
  EXPECT_EQ(d, L"ok");
  EXPECT_FALSE(input_next_dialog_line(d));
  EXPECT_EQ(input_next_answer().text, L"LINE");
  EXPECT_FALSE(input_next_dialog_line(d));  // the source has ended
  host_set_line_source(nullptr);
}
