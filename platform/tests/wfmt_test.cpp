// Tests of the formatter: Windows wide-printf rules, the Universal runtime's
// floating output, the checked form for data formats and the buffer entry
// points' return values.
#include "platform/wfmt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

TEST(Wfmt, WindowsConversionRules) {
  const wchar_t* wide = L"Balk";
  struct Case {
    std::wstring got, want;
  } cases[] = {
      {arv_format(L"[%s]", wide), L"[Balk]"},              // %s is wide
      {arv_format(L"[%S|%hs]", "na\xEF" "ef", "x"), L"[na\u00EFef|x]"},  // narrow, as 1252
      {arv_format(L"%ld", int32_t{-7}), L"-7"},             // l is 32 bits
      {arv_format(L"%lu", int32_t{-1}), L"4294967295"},
      {arv_format(L"%I64d", int64_t{-9000000000}), L"-9000000000"},
      {arv_format(L"%lld|%d", int64_t{1} << 40, 5), L"1099511627776|5"},
      {arv_format(L"%5.2lf|", 3.14159), L" 3.14|"},
      {arv_format(L"%-10s|", L"ab"), L"ab        |"},
      {arv_format(L"%03d|%03d", 7, -7), L"007|-07"},
      {arv_format(L"%2.2d:%2.2d", 5, 30), L"05:30"},
      {arv_format(L"%x %X %#x %8lx", 255, 255, 255, 0xABCu), L"ff FF 0xff      abc"},
      {arv_format(L"%o %#o", 8, 8), L"10 010"},
      {arv_format(L"%c%c", L'\u20AC', L'a'), L"\u20ACa"},
      {arv_format(L"100%%"), L"100%"},
      {arv_format(L"%+d % d %+.1lf", 3, 3, 2.0), L"+3  3 +2.0"},
      {arv_format(L"%*d|%-*d|%.*s", 4, 1, 3, 2, 2, L"abc"), L"   1|2  |ab"},
      {arv_format(L"%.3s", L"abcdef"), L"abc"},
      {arv_format(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)"},
      {arv_format(L"%hd", 70000), L"4464"},
      {arv_format(L"%.0d|", 0), L"|"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Wfmt, FloatingOutputAsTheUniversalRuntime) {
  struct Case {
    const wchar_t* fmt;
    double v;
    const wchar_t* want;
  } cases[] = {
      // exponents of two digits at least
      {L"%e", 1000.0, L"1.000000e+03"},
      {L"%E", 0.00012345, L"1.234500E-04"},
      {L"%.2e", 9.999, L"1.00e+01"},
      {L"%g", 1e20, L"1e+20"},
      {L"%g", 1e100, L"1e+100"},
      {L"%g", 100000.0, L"100000"},
      {L"%g", 1e6, L"1e+06"},
      {L"%g", 0.0001, L"0.0001"},
      {L"%g", 0.00001234, L"1.234e-05"},
      {L"%g", 2.5, L"2.5"},
      {L"%15.8g", 3.14159265358979, L"      3.1415927"},
      {L"%G", 1.5e-10, L"1.5E-10"},
      {L"%#g", 2.0, L"2.00000"},
      {L"%f", 1.5, L"1.500000"},
      {L"%lf", -0.25, L"-0.250000"},
      // the exact binary value is rounded; exact halves go to even
      {L"%.0lf", 2.5, L"2"},
      {L"%.0lf", 3.5, L"4"},
      {L"%.0lf", 0.5, L"0"},
      {L"%.0lf", -1.5, L"-2"},
      {L"%.2lf", 0.125, L"0.12"},
      {L"%.2lf", 0.375, L"0.38"},
      {L"%.2lf", 2.675, L"2.67"},  // 2.67499999999999982236431605997495353221893310546875
      {L"%.2lf", 1.005, L"1.00"},  // 1.00499999999999989341858963598497211933135986328125
      {L"%.1lf", 9.96, L"10.0"},
      {L"%.0lf", 0.4, L"0"},
      {L"%.2lf", 0.004, L"0.00"},
      {L"%.2lf", 0.005, L"0.01"},  // 0.005000000000000000104...
      {L"%10.0lf|", 12345.6, L"     12346|"},
      {L"%08.2lf", -3.5, L"-0003.50"},
      {L"%#.0f", 3.0, L"3."},
      // every digit of the double, past the 17th too
      {L"%.20f", 0.1, L"0.10000000000000000555"},
      {L"%f", 1e20, L"100000000000000000000.000000"},
      {L"%f", 0.0, L"0.000000"},
      {L"%e", 0.0, L"0.000000e+00"},
      // infinities and NaNs
      {L"%f", INFINITY, L"inf"},
      {L"%f", -INFINITY, L"-inf"},
      {L"%.2e", INFINITY, L"inf"},
      {L"%g", INFINITY, L"inf"},
      {L"%E", INFINITY, L"INF"},
      {L"%8.2f|", INFINITY, L"     inf|"},
      {L"%08f", -INFINITY, L"    -inf"},
      {L"%f", NAN, L"nan"},
      {L"%f", -NAN, L"-nan(ind)"},  // what 0/0 gives
      {L"%G", -NAN, L"-NAN(IND)"},
  };
  for (const auto& c : cases) EXPECT_EQ(arv_format(c.fmt, c.v), c.want) << c.fmt << " " << c.v;
}

TEST(Wfmt, CheckedFormatsUseTheTextRawWhenValuesDoNotFit) {
  bool fitted = false;
  ArvFmtArg n = ArvFmtArg::ofInt(12);
  ArvFmtArg s = ArvFmtArg::ofWStr(L"K1");
  ArvFmtArg d = ArvFmtArg::ofDouble(2.5);

  EXPECT_EQ(arv_format_checked(L"Staaf %d", &n, 1, &fitted), L"Staaf 12");
  EXPECT_TRUE(fitted);
  const ArvFmtArg two[] = {s, d};
  EXPECT_EQ(arv_format_checked(L"Laag %s, %.1lf", two, 2, &fitted), L"Laag K1, 2.5");
  EXPECT_TRUE(fitted);

  struct Raw {
    const wchar_t* fmt;
    const ArvFmtArg* args;
    size_t count;
  } raws[] = {
      {L"Staaf %s niet gevonden", &n, 1},  // a stray %s given a number
      {L"%d van %d", &n, 1},               // more conversions than values
      {L"%d", &d, 1},                      // a double for an integer
      {L"%lf", &n, 1},                     // an integer for a double
      {L"Niets: %s", nullptr, 0},
      {L"%*d", &n, 1},                     // the width takes the only value
      {L"Fout %n hier", &n, 1},            // never written through
      {L"Fout %y", &n, 1},                 // unknown conversion
  };
  for (const auto& r : raws) {
    fitted = true;
    EXPECT_EQ(arv_format_checked(r.fmt, r.args, r.count, &fitted), r.fmt);
    EXPECT_FALSE(fitted) << r.fmt;
  }

  // "%%" alone needs no values; unused values are ignored, as on Windows.
  EXPECT_EQ(arv_format_checked(L"50%%", nullptr, 0, &fitted), L"50%");
  EXPECT_TRUE(fitted);
  EXPECT_EQ(arv_format_checked(L"klaar", &n, 1, &fitted), L"klaar");
  EXPECT_TRUE(fitted);
}

TEST(Wfmt, TrustedFormatCopiesUnknownConversionsAndAStrayPercent) {
  EXPECT_EQ(arv_format(L"%y-%d", 4), L"%y-4");
  EXPECT_EQ(arv_format(L"100%"), L"100%");
}

TEST(Wfmt, BufferEntryPointsReturnAsOnWindows) {
  wchar_t buf[8];
  EXPECT_EQ(swprintf_s(buf, 8, L"%d", 1234567), 7);
  EXPECT_STREQ(buf, L"1234567");
  EXPECT_EQ(swprintf_s(buf, 8, L"%d", 12345678), -1);  // no room for the terminator
  EXPECT_STREQ(buf, L"");

  wmemset(buf, L'#', 8);
  EXPECT_EQ(_snwprintf(buf, 4, L"%s", L"abcdef"), -1);  // cut, not terminated
  EXPECT_EQ(std::wstring(buf, 5), L"abcd#");
  EXPECT_EQ(_snwprintf(buf, 4, L"%s", L"abcd"), 4);      // exactly count: not terminated
  EXPECT_EQ(_snwprintf(buf, 8, L"%s", L"ab"), 2);
  EXPECT_STREQ(buf, L"ab");

  EXPECT_EQ(_snwprintf_s(buf, 8, _TRUNCATE, L"%s", L"abcdefghij"), -1);
  EXPECT_STREQ(buf, L"abcdefg");
  EXPECT_EQ(_snwprintf_s(buf, 8, 3, L"%s", L"abcdef"), -1);
  EXPECT_STREQ(buf, L"abc");
  EXPECT_EQ(_snwprintf_s(buf, 4, 6, L"%s", L"abcdef"), -1);  // count does not fit the buffer
  EXPECT_STREQ(buf, L"");

  wchar_t arr[4];  // the array forms take the size from the array
  EXPECT_EQ(swprintf_s(arr, L"%d", 123), 3);
  EXPECT_EQ(swprintf_s(arr, L"%d", 1234), -1);
  EXPECT_EQ(_snwprintf_s(arr, _TRUNCATE, L"%s", L"abcdef"), -1);
  EXPECT_STREQ(arr, L"abc");

  char nb[16];
  EXPECT_EQ(sprintf_s(nb, sizeof nb, "%s %S %.1f", "x\xE9", L"\u20AC\u4E00", 1.25), 9);
  EXPECT_STREQ(nb, "x\xE9 \x80? 1.2");  // the euro sign has a byte, the ideograph not; 1.25 is a half
}

}  // namespace
