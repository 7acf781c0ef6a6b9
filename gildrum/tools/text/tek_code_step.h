// Code stepping: the short codes that mark grid lines and labels (1, 2, ...
// 10, 11 or A, B, ... AA, AB) stepped one place forward or back, in place.
//
//   wchar_t code[8] = L"9";
//   tek_grid_code_next(code);          // "10"
//   tek_grid_code_prev(code);          // "09"
//
// Only the first two characters of a code take part; a third and later
// characters are never changed. Digits, a-z and A-Z step within their own
// class; any other character stops the step (the code stays as it is). A
// one-character code widens to two characters at the end of its class (9
// to 10, Z to AA, z to aa forward; 0 to 99, A to ZZ, a to zz back); two-
// character codes cycle (99 to 00, ZZ to AA). The buffer must hold at least
// three characters (two and the terminator). An empty code is left alone.
//
// The letter that follows H (or h) forward is the first character of
// [Voorkeur] VervolgStramienLetter of the user settings file, read every
// time it is needed (I when the item is missing or empty); the pure forms
// take it as an argument, so they can be used without a settings file.
#pragma once

// Steps the code one place forward. afterH: the letter that follows a
// single H (upper-cased) or h (lower-cased); 0 stands for I.
void tek_code_step_next(wchar_t* code, wchar_t afterH);
// Steps the code one place back. There is no counterpart of the H skip.
void tek_code_step_prev(wchar_t* code);

// tek_code_step_next with the letter of [Voorkeur] VervolgStramienLetter.
void tek_grid_code_next(wchar_t* code);
// tek_code_step_prev.
void tek_grid_code_prev(wchar_t* code);
