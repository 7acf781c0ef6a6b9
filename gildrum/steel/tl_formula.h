// The formula evaluator: arithmetic texts such as 2*(3+4)^2 or
// SQR(3^2+4^2),5 evaluated into one or more numbers.
//
// The desk calculator hands the user's text to tl_formul and shows the
// numbers; the profile names use the scanner alone to split dimension texts
// such as 300*200 into numbers:
//
//   double v[50];
//   int n = tl_formul(text, wcslen(text), v, 50);   // n >= 1: v[0..n-1]
//
// The language: numbers (1.5, 1.5E3), the operators ^ (power, left to
// right), * and /, + and -, and "," between separate results; a leading "-"
// belongs to its number (-2^2 is 4). Parentheses group; a group preceded by
// one of SQR COS SIN TAN ACS ASN ATN INT AT2 RND (any case) is that
// function's argument. Angles are degrees. Each group is carried on at full
// precision, so (1/3)*3 is exactly 1.
//
// The evaluator keeps no state between calls; host command thread only.
#pragma once
#include <cstddef>
#include <cstdint>

// Result of a division by a value below 1e-10 in magnitude.
enum { TL_FORMULA_DIVIDE = -32001 };

// Splits text[0..length) into numbers and the operators after them:
// values[i] is followed by operators[i], one of '*', '/', '^', '+', '-', ','
// or 0 (the end mark) after the last. At most capacity numbers are written
// (length + 1 is always enough). Returns 0 with *count set, or the 1-based
// position of the first character that cannot be read (also of the number
// that would not fit in capacity); *count is then not meaningful.
int tl_tokenize_formula(const wchar_t* text, size_t length, double* values, wchar_t* operators,
                        int32_t capacity, int32_t* count);

// Reduces a scanned list in place: first every "^", then "*" and "/", then
// "+" and "-", each pass from left to right; "," is left alone, so *count
// values remain, one per result. Returns 0, or TL_FORMULA_DIVIDE.
int tl_formula_reduce(double* values, wchar_t* operators, int32_t* count);

// Evaluates text[0..length) (trailing blanks and NULs ignored). Returns the
// number of results (at most max are written to results), or a value below
// 1: minus the 1-based position in text of a syntax error (a ")" without "(" among
// them), TL_FORMULA_DIVIDE, or -32000 when no working memory could be had
// (reported with the library's error report).
int tl_formul(const wchar_t* text, size_t length, double* results, int32_t max);

// 1 when the first n characters of text, with a to z taken as upper case,
// equal name; 0 otherwise. Lower-case letters a to z of text are upper-cased
// in place as they are compared (up to the first difference).
int tl_match_keyword(wchar_t* text, const wchar_t* name, int n);
