// Tests of the C runtime calls: number parsing, case-blind comparison, the
// secure copies, integer texts and the environment.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "win32/crt.h"

namespace {

TEST(Crt, NumbersParseAsTheWindowsRuntime) {
  struct Real {
    const wchar_t* text;
    double want;
  } reals[] = {
      {L"  12.5mm", 12.5}, {L"-3", -3.0},   {L"+.5", 0.5},     {L"1e3x", 1000.0},
      {L"2.5e", 2.5},      {L"7.E-1", 0.7}, {L"abc", 0.0},     {L"", 0.0},
      {L"-", 0.0},         {L".", 0.0},     {L"\t\n 4,5", 4.0}, {L"1e999", HUGE_VAL},
      {L"1e-999", 0.0},
      // Exponents too long for a long: the text still says which way it
      // went out of range.
      {L"12e99999999999999999999", HUGE_VAL}, {L"0.5e-99999999999999999999", 0.0},
  };
  for (const auto& r : reals) EXPECT_EQ(_wtof(r.text), r.want) << r.text;
  EXPECT_EQ(_wtof(nullptr), 0.0);

  struct Int {
    const wchar_t* text;
    int want;
  } ints[] = {
      {L" 42 staven", 42}, {L"-17", -17},        {L"+8", 8},
      {L"x1", 0},          {L"3.9", 3},          {L"99999999999", INT_MAX},
      {L"-99999999999", INT_MIN}, {L"- 5", 0},
  };
  for (const auto& i : ints) {
    EXPECT_EQ(_wtoi(i.text), i.want) << i.text;
    EXPECT_EQ(_wtol(i.text), i.want) << i.text;  // long is 32 bits on Windows
  }
  EXPECT_EQ(_wtoi64(L"-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(_wtoi64(L"9999999999"), 9999999999LL);
}

TEST(Crt, IntegerTexts) {
  wchar_t buf[72];
  EXPECT_STREQ(_itow(-255, buf, 10), L"-255");
  EXPECT_STREQ(_itow(-1, buf, 16), L"ffffffff");  // no sign outside radix 10
  EXPECT_STREQ(_i64tow(INT64_MIN, buf, 10), L"-9223372036854775808");
  EXPECT_STREQ(_ultow(5, buf, 2), L"101");
  wchar_t small[3];
  EXPECT_EQ(_itow_s(123, small, 3, 10), ERANGE);
  EXPECT_STREQ(small, L"");
  EXPECT_EQ(_itow_s(12, small, 3, 10), 0);
  EXPECT_STREQ(small, L"12");
}

TEST(Crt, CaseBlindComparisonFoldsToLowerCase) {
  EXPECT_EQ(_wcsicmp(L"Bewex.INI", L"BEWEX.ini"), 0);
  EXPECT_EQ(_wcsicmp(L"\u00C9tage", L"\u00E9TAGE"), 0);
  EXPECT_LT(_wcsicmp(L"A_", L"ab"), 0);  // '_' sorts before letters once folded down
  EXPECT_GT(_wcsicmp(L"abc", L"AB"), 0);
  EXPECT_EQ(_wcsnicmp(L"STAAF1", L"staaf2", 5), 0);
  EXPECT_NE(_wcsnicmp(L"STAAF1", L"staaf2", 6), 0);
  EXPECT_EQ(_wcsicmp(nullptr, L"a"), _NLSCMPERROR);
  EXPECT_EQ(_stricmp("\xC9T", "\xE9t"), 0);  // narrow texts are Windows-1252

  wchar_t s[] = L"Ma\u00DFe \u00E9\u00C8";
  EXPECT_STREQ(_wcsupr(s), L"MA\u00DFE \u00C9\u00C8");  // sharp s has no single capital
  EXPECT_STREQ(_wcslwr(s), L"ma\u00DFe \u00E9\u00E8");
  EXPECT_EQ(_wcsupr(nullptr), nullptr);
}

TEST(Crt, SecureCopies) {
  wchar_t buf[6];
  EXPECT_EQ(wcscpy_s(buf, L"abcde"), 0);
  EXPECT_STREQ(buf, L"abcde");
  EXPECT_EQ(wcscpy_s(buf, L"abcdef"), ERANGE);
  EXPECT_STREQ(buf, L"");
  EXPECT_EQ(wcscpy_s(buf, 6, nullptr), EINVAL);

  wcscpy_s(buf, L"ab");
  EXPECT_EQ(wcscat_s(buf, L"cd"), 0);
  EXPECT_STREQ(buf, L"abcd");
  EXPECT_EQ(wcscat_s(buf, L"ef"), ERANGE);  // needs 7
  EXPECT_STREQ(buf, L"");

  EXPECT_EQ(wcsncpy_s(buf, L"abcdefgh", 3), 0);
  EXPECT_STREQ(buf, L"abc");
  EXPECT_EQ(wcsncpy_s(buf, L"abcdefgh", _TRUNCATE), STRUNCATE);
  EXPECT_STREQ(buf, L"abcde");
  EXPECT_EQ(wcsncat_s(buf, 6, L"xy", _TRUNCATE), STRUNCATE);
  EXPECT_STREQ(buf, L"abcde");

  wchar_t unterminated[3] = {L'a', L'b', L'c'};
  EXPECT_EQ(wcscat_s(unterminated, L"d"), EINVAL);

  wchar_t* dup = _wcsdup(L"staaf");
  EXPECT_STREQ(dup, L"staaf");
  free(dup);
  EXPECT_EQ(_wcsdup(nullptr), nullptr);
}

TEST(Crt, Environment) {
  ASSERT_EQ(_wputenv_s(L"ARV_CRT_TEST", L"C:\\Map \u00E9"), 0);
  const wchar_t* v = _wgetenv(L"ARV_CRT_TEST");
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v, L"C:\\Map \u00E9");
  EXPECT_EQ(_wgetenv(L"ARV_CRT_TEST"), v);  // same value, same pointer

  wchar_t buf[16];
  EXPECT_EQ(GetEnvironmentVariableW(L"ARV_CRT_TEST", buf, 16), 8u);
  EXPECT_STREQ(buf, L"C:\\Map \u00E9");
  EXPECT_EQ(GetEnvironmentVariableW(L"ARV_CRT_TEST", buf, 8), 9u);  // the size needed

  EXPECT_EQ(_wputenv_s(L"ARV_CRT_TEST", L""), 0);  // an empty value removes it
  EXPECT_EQ(_wgetenv(L"ARV_CRT_TEST"), nullptr);
  EXPECT_EQ(GetEnvironmentVariableW(L"ARV_CRT_TEST", buf, 16), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ENVVAR_NOT_FOUND));
  EXPECT_EQ(_wputenv_s(L"A=B", L"x"), EINVAL);
}

TEST(Crt, WideFormattingNamesUseTheWindowsRules) {
  wchar_t buf[16];
  EXPECT_EQ(swprintf(buf, 16, L"%s=%ld", L"n", 7L), 3);
  EXPECT_STREQ(buf, L"n=7");
  EXPECT_EQ(swprintf(buf, 4, L"%s", L"abcdef"), -1);
  EXPECT_STREQ(buf, L"abc");
  EXPECT_EQ(swprintf(buf, L"%S", "oud"), 3);  // the old form without a count
  EXPECT_STREQ(buf, L"oud");
}

}  // namespace
