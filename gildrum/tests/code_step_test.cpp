// Code stepping forward and back over every case the grid and the labels
// meet: digits, letters, the H skip, widening one-character codes, carries
// between classes, the 52-letter cycle in front of a digit, codes that do
// not step and characters past the second that never change.
#include <gtest/gtest.h>

#include <string>

#include "tools/text/tek_code_step.h"

namespace {

struct Step {
  const wchar_t* from;
  const wchar_t* to;
};

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

std::wstring next(const wchar_t* code, wchar_t afterH = 0) {
  wchar_t buf[8];
  wcsncpy(buf, code, 8);
  tek_code_step_next(buf, afterH);
  return buf;
}

std::wstring prev(const wchar_t* code) {
  wchar_t buf[8];
  wcsncpy(buf, code, 8);
  tek_code_step_prev(buf);
  return buf;
}

TEST(CodeStep, Forward) {
  const Step cases[] = {
      {L"8", L"9"},   {L"9", L"10"},  {L"10", L"11"}, {L"19", L"20"}, {L"99", L"00"},
      {L"G", L"H"},   {L"H", L"I"},   {L"Z", L"AA"},  {L"AZ", L"BA"}, {L"ZZ", L"AA"},
      {L"z", L"aa"},  {L"A9", L"B0"}, {L"Z9", L"a0"}, {L"z9", L"A0"}, {L"1Z", L"2A"},
      {L"9z", L"0a"}, {L"-Z", L"-A"}, {L"ABC", L"ACC"}, {L"12a", L"13a"},
      {L"-", L"-"},   {L"#", L"#"},   {L"A-", L"A-"}, {L"A ", L"A "}, {L"", L""},
  };
  for (const Step& c : cases) EXPECT_EQ(next(c.from), c.to) << narrow(c.from);
}

TEST(CodeStep, AfterHTheSettingsLetterInEitherCase) {
  EXPECT_EQ(next(L"H", L'J'), L"J");
  EXPECT_EQ(next(L"h", L'J'), L"j");
  EXPECT_EQ(next(L"H", L'j'), L"J");
  EXPECT_EQ(next(L"h", 0), L"i");
  // Only a single H skips: two-character codes step as ever.
  EXPECT_EQ(next(L"AH", L'J'), L"AI");
}

TEST(CodeStep, Backward) {
  const Step cases[] = {
      {L"1", L"0"},   {L"0", L"99"},  {L"10", L"09"}, {L"00", L"99"}, {L"B", L"A"},
      {L"A", L"ZZ"},  {L"a", L"zz"},  {L"BA", L"AZ"}, {L"AA", L"ZZ"}, {L"a0", L"Z9"},
      {L"A0", L"z9"}, {L"bA", L"aZ"}, {L"cA", L"bZ"}, {L"aA", L"zZ"}, {L"J", L"I"},
      {L"ACC", L"ABC"}, {L"-", L"-"}, {L"#", L"#"},   {L"A-", L"A-"}, {L"A ", L"A "},
  };
  for (const Step& c : cases) EXPECT_EQ(prev(c.from), c.to) << narrow(c.from);
}

// The two steps undo each other for every two-character code of letters
// and digits (the H skip and the widening are one-character matters).
TEST(CodeStep, TwoCharacterCodesRoundTrip) {
  const std::wstring chars = L"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (wchar_t a : chars)
    for (wchar_t b : chars) {
      wchar_t code[4] = {a, b, 0, 0};
      wchar_t buf[8];
      wcsncpy(buf, code, 8);
      tek_code_step_next(buf, 0);
      tek_code_step_prev(buf);
      EXPECT_EQ(std::wstring(buf), std::wstring(code));
    }
}

}  // namespace
