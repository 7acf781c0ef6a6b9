// Message boxes: answers from the script, the Esc answer when none is
// given, and lines that are not answers left for whoever reads next.
#include <gtest/gtest.h>

#include "mfc/afxwin.h"
#include "platform/session.h"
#include "win32/winuser.h"

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::input_clear();
    arv::transcript_clear();
  }
  void TearDown() override { arv::input_clear(); }
};

struct Case {
  UINT type;
  const wchar_t* script;   // null: nothing queued
  int expected;
};

TEST_F(MessageBoxTest, AnswersAndDefaults) {
  const Case cases[] = {
      {MB_OK, nullptr, IDOK},
      {MB_OKCANCEL, nullptr, IDCANCEL},
      {MB_YESNOCANCEL, nullptr, IDCANCEL},
      {MB_RETRYCANCEL, nullptr, IDCANCEL},
      {MB_YESNO, nullptr, IDNO},  // Esc does nothing there: No, noted
      {MB_YESNO, L"@yes", IDYES},
      {MB_YESNO | MB_ICONQUESTION, L"@no", IDNO},
      {MB_OKCANCEL, L"@ok", IDOK},
      {MB_ABORTRETRYIGNORE, L"@press IDRETRY", IDRETRY},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, L"@key ENTER", IDNO},
      {MB_OKCANCEL, L"@key ESC", IDCANCEL},
      // A button the box lacks is reported, the next answer is taken.
      {MB_OK, L"@yes\n@ok", IDOK},
  };
  for (const Case& c : cases) {
    arv::input_clear();
    if (c.script) arv::input_push_text(c.script);
    EXPECT_EQ(MessageBoxW(nullptr, L"Doorgaan?", L"Vraag", c.type), c.expected)
        << "type " << c.type << " script " << (c.script ? "given" : "none");
    EXPECT_TRUE(arv::input_exhausted());
  }
  EXPECT_NE(arv::transcript_text().find(L"Esc does nothing on this box, answered Nee"), std::wstring::npos);
  EXPECT_NE(arv::transcript_text().find(L"no such button"), std::wstring::npos);
}

TEST_F(MessageBoxTest, TranscriptShowsTitleTextAndButtons) {
  arv::input_push_line(L"@ok");
  MessageBoxW(nullptr, L"Regel 1\nRegel 2", L"FOUT", MB_OKCANCEL | MB_ICONEXCLAMATION);
  const std::wstring& t = arv::transcript_text();
  EXPECT_NE(t.find(L"[message box \"FOUT\" (exclamation) buttons: OK Annuleren]"), std::wstring::npos) << t;
  EXPECT_NE(t.find(L"Regel 1\n  Regel 2"), std::wstring::npos);
  EXPECT_NE(t.find(L"-> OK"), std::wstring::npos);
}

TEST_F(MessageBoxTest, DialogActionsStayQueued) {
  // A line meant for the dialog underneath is not an answer: the box takes
  // its Esc answer and the line stays for the dialog.
  arv::input_push_text(L"@set 1008 12\nqvwconfig");
  EXPECT_EQ(MessageBoxW(nullptr, L"Tekst", L"Titel", MB_OKCANCEL), IDCANCEL);
  std::wstring line;
  ASSERT_TRUE(arv::input_next_dialog_line(line));
  EXPECT_EQ(line, L"set 1008 12");
  // A command line is not an answer either.
  EXPECT_EQ(MessageBoxW(nullptr, L"Tekst", L"Titel", MB_OK), IDOK);
  EXPECT_FALSE(arv::input_exhausted());
}

TEST_F(MessageBoxTest, AfxMessageBoxUsesTheApplicationTitle) {
  arv::afx_set_app_title(L"cadhost");
  arv::input_push_line(L"@yes");
  EXPECT_EQ(AfxMessageBox(L"Opslaan?", MB_YESNO), IDYES);
  EXPECT_NE(arv::transcript_text().find(L"[message box \"cadhost\""), std::wstring::npos);
}

}  // namespace
