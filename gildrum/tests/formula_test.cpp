// The formula evaluator: operators and their precedence, numbers, functions
// in degrees, groups at full precision, and the errors with their positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "steel/tl_formula.h"

namespace {

struct Result {
  int n;
  std::vector<double> v;
};

Result eval(const std::wstring& text, int max = 50) {
  double v[50];
  int n = tl_formul(text.c_str(), text.size(), v, max);
  Result r{n, {}};
  for (int i = 0; i < n; ++i) r.v.push_back(v[i]);
  return r;
}

TEST(Formula, Values) {
  struct Case {
    std::wstring text;
    std::vector<double> values;
  };
  const Case cases[] = {
      {L"1+2,3*4", {3, 12}},
      {L"2*(3+4)^2", {98}},
      {L"-2^2", {4}},
      {L"2^3^2", {64}},
      {L"2--3", {5}},
      {L"2*-3", {-6}},
      {L"2*+3", {6}},
      {L"1.5E3", {1500}},
      {L"1.5e-3", {0.0015}},
      {L"2* *3", {0}},
      {L"1 2+1", {13}},
      {L"SQR(16)", {4}},
      {L"sqr(16)", {4}},
      {L"SQR(3^2+4^2),5", {5, 5}},
      {L"COS(60)", {0.5}},
      {L"SIN(30)+TAN(45)", {1.5}},
      {L"ACS(0.5)", {60}},
      {L"ASN(1)", {90}},
      {L"ATN(1)", {45}},
      {L"AT2(1,1)", {45}},
      {L"at2(-1,0)", {180}},
      {L"INT(-2.7)", {-2}},
      {L"INT(2147483647)", {2147483647}},
      {L"RND(2.5,7)", {2.5}},
      {L"(1/3)*3", {1}},
      {L"((2))", {2}},
      {L"(2+3", {5}},
      {L"-(2+3)*2", {-10}},
      {L"2-(1-4)", {5}},
      {L"SQR(SQR(16))+(1),2", {3, 2}},
      {L"3*4   ", {12}},
      {std::wstring(L"7\0\0", 3), {7}},
  };
  for (const Case& c : cases) {
    Result r = eval(c.text);
    ASSERT_EQ(r.n, int(c.values.size())) << c.text.c_str();
    for (size_t i = 0; i < c.values.size(); ++i)
      EXPECT_NEAR(r.v[i], c.values[i], 1e-12 * (1 + std::fabs(c.values[i]))) << c.text.c_str();
  }
  // Exactly, not to eight digits.
  EXPECT_EQ(eval(L"(1/3)*3").v[0], 1.0);
  EXPECT_EQ(eval(L"COS(60)").v[0], std::cos(60 * M_PI / 180));
  // At most max results.
  Result two = eval(L"1,2,3", 2);
  EXPECT_EQ(two.n, 2);
}

TEST(Formula, Errors) {
  struct Case {
    const wchar_t* text;
    int result;
  };
  const Case cases[] = {
      {L"2**3", -3},          // the second operator
      {L"*2", -1},            // an operator at the start
      {L"2*", -3},            // the end right after an operator
      {L"", -1},
      {L"4/0", TL_FORMULA_DIVIDE},
      {L"4/1E-11", TL_FORMULA_DIVIDE},
      {L"(4/0)", TL_FORMULA_DIVIDE},
      {L"1E39", -5},
      {L"1E-39", -6},
      {L"1.2.3", -4},
      {L"1E", -2},
      {L"E5", -1},
      {L"PI*2", -1},
      {L"2*PI", -3},
      {L"SQR(-1)", -1},
      {L"2+SQR(-1)", -3},
      {L"ACS(2)", -1},
      {L"(1,2)", -1},
      {L"3+(1,2)", -3},
      {L"COS(1,2)", -1},
      {L"AT2(1)", -1},
      {L"INT(3E9)", -1},
      {L"INT(-2147483649)", -1},
      {L"2)+3", -2},           // a ")" that closes nothing, before any "("
      {L"(2+3))", -6},         // ... and after a group
      {L"(1)*2)+(3)", -6},
      {L"()", -2},             // an empty group: at its ")"
      {L"2(3)", -2},           // a group right after a number
      {L"1+(2**3)", -6},       // places in the typed text, also inside groups
      {L"(1)+(2)+(x)", -10},
  };
  for (const Case& c : cases) EXPECT_EQ(eval(c.text).n, c.result) << c.text;
}

// Many groups in a long formula: the working text never runs out.
TEST(Formula, ManyGroups) {
  std::wstring text;
  for (int i = 0; i < 400; ++i) text += L"(1)+";
  text += L"SQR(((((16)))))";
  Result r = eval(text);
  ASSERT_EQ(r.n, 1);
  EXPECT_EQ(r.v[0], 404);
  std::wstring deep(300, L'(');
  deep += L"2" + std::wstring(300, L')') + L"*3";
  EXPECT_EQ(eval(deep).v[0], 6);
}

TEST(Formula, ScannerAndReduction) {
  double v[8];
  wchar_t ops[8];
  int32_t n = 0;
  ASSERT_EQ(tl_tokenize_formula(L"300*200/10,5", 12, v, ops, 8, &n), 0);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(v[0], 300);
  EXPECT_EQ(ops[0], L'*');
  EXPECT_EQ(ops[2], L',');
  EXPECT_EQ(ops[3], 0);
  ASSERT_EQ(tl_formula_reduce(v, ops, &n), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(v[0], 6000);
  EXPECT_EQ(v[1], 5);
  // No room for the third number.
  EXPECT_EQ(tl_tokenize_formula(L"1*2*3", 5, v, ops, 2, &n), 6);
  EXPECT_EQ(tl_tokenize_formula(L"1*(2)", 5, v, ops, 8, &n), 3);
  wchar_t word[] = L"sqr(";
  EXPECT_EQ(tl_match_keyword(word, L"SQR", 3), 1);
  EXPECT_EQ(std::wstring(word), L"SQR(");
  EXPECT_EQ(tl_match_keyword(word, L"SIN", 3), 0);
}

}  // namespace
