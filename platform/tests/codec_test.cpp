// Tests of the text codecs and the locale-free case folding.
#include "platform/codec.h"

#include <gtest/gtest.h>
#include <vector>

#include "win32/crt.h"

namespace {

TEST(Codec, Cp1252HighBytesRoundTrip) {
  std::string bytes;
  for (int b = 0x80; b <= 0xFF; ++b) bytes += static_cast<char>(b);
  std::wstring text = arv::cp1252_decode(bytes);
  ASSERT_EQ(text.size(), bytes.size());
  EXPECT_EQ(text[0], L'\u20AC');         // 0x80 euro sign
  EXPECT_EQ(text[0x8A - 0x80], L'\u0160');
  EXPECT_EQ(text[0x81 - 0x80], L'\u0081');  // a hole keeps its control point
  EXPECT_EQ(text[0xE9 - 0x80], L'\u00E9');
  bool lossless = false;
  EXPECT_EQ(arv::cp1252_encode(text, &lossless), bytes);
  EXPECT_TRUE(lossless);
}

TEST(Codec, Cp1252UnmappedCharactersBecomeQuestionMarks) {
  bool lossless = true;
  EXPECT_EQ(arv::cp1252_encode(L"a\u4E00\u0394b", &lossless), "a??b");
  EXPECT_FALSE(lossless);
}

TEST(Codec, Utf8AndUtf16) {
  const std::wstring text = L"\u00E9\u20AC\U0001F600x";
  EXPECT_EQ(arv::utf8_encode(text), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80x");
  EXPECT_EQ(arv::utf8_decode(arv::utf8_encode(text)), text);
  std::string u16 = arv::utf16le_encode(text);
  EXPECT_EQ(u16, std::string("\xE9\x00\xAC\x20\x3D\xD8\x00\xDE\x78\x00", 10));
  EXPECT_EQ(arv::utf16le_decode(u16), text);

  // malformed input: a lone lead byte, an overlong '/', a cut sequence
  EXPECT_EQ(arv::utf8_decode(std::string("a\xC3" "b\xC0\xAF" "c\xE2\x82", 8)), L"a\uFFFDb\uFFFDc\uFFFD");
  EXPECT_EQ(arv::utf16le_decode(std::string("\x00\xD8\x41\x00\x42", 5)), L"\uFFFDA");  // lone surrogate, odd byte
}

// Surrogates and points past U+10FFFF are malformed UTF-8: one U+FFFD each,
// and the text is not valid; a real U+FFFD is.
TEST(Codec, Utf8RefusesSurrogatesAndPointsPastTheLast) {
  struct Case { std::string bytes; std::wstring text; bool valid; };
  std::vector<Case> cases = {
      {"\xED\xA0\x80", L"\uFFFD", false},                 // U+D800
      {"\xED\xBF\xBFx", L"\uFFFDx", false},               // U+DFFF
      {"\xED\xA0\xBD\xED\xB8\x80", L"\uFFFD\uFFFD", false},  // a pair spelled as two characters
      {"\xF4\x90\x80\x80", L"\uFFFD", false},             // U+110000
      {"\xF7\xBF\xBF\xBF", L"\uFFFD", false},             // past U+1FFFFF
      {"\xF8\x88\x80\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", false},  // five-byte form
      {"\xED\x9F\xBF", L"\uD7FF", true},
      {"\xEE\x80\x80", L"\uE000", true},
      {"\xF4\x8F\xBF\xBF", L"\U0010FFFF", true},
      {"\xEF\xBF\xBD", L"\uFFFD", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(arv::utf8_decode(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(arv::utf8_valid(c.bytes), c.valid) << c.bytes;
  }
}

TEST(Codec, Win32CodePageCalls) {
  wchar_t w[8];
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80x", -1, nullptr, 0), 3);  // with the terminator
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\x80x", -1, w, 8), 3);
  EXPECT_STREQ(w, L"\u20ACx");
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xA9", 2, w, 1), 1);
  EXPECT_EQ(w[0], L'\u00E9');
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, w, 2), 0);  // too short

  char b[8];
  BOOL usedDefault = FALSE;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"\u00E9\u4E00", -1, b, 8, nullptr, &usedDefault), 3);
  EXPECT_STREQ(b, "\xE9?");
  EXPECT_TRUE(usedDefault);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u20AC", 1, nullptr, 0, nullptr, nullptr), 3);
}

TEST(Codec, CaseFolding) {
  EXPECT_EQ(arv::fold_lower(std::wstring(L"BEWEX.INI \u00C9\u0160\u0178\u0394\u0416")),
            L"bewex.ini \u00E9\u0161\u00FF\u03B4\u0436");
  EXPECT_EQ(arv::fold_upper(L'\u00FF'), L'\u0178');
  EXPECT_EQ(arv::fold_upper(L'\u017E'), L'\u017D');
  EXPECT_EQ(arv::fold_lower(L'\u00D7'), L'\u00D7');  // the multiplication sign has no case
  EXPECT_EQ(arv::compare_nocase(L"Staaf", L"STAAF"), 0);
  // folding to lower case decides order: '_' (0x5F) sorts before 'b', though after 'B'
  EXPECT_LT(arv::compare_nocase(L"A_", L"Ab"), 0);
  EXPECT_GT(arv::compare_nocase(L"B", L"a"), 0);
}

}  // namespace
