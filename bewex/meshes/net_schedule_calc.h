// The arithmetic of the net schedule and the net export: rounding a piece
// size up to listed fractions of its library net, and writing a size
// ratio as a fraction with one of the allowed denominators.
//
//   double x = wap_schedule_round_size(L"0.4", 3000, 6000);   // 4800
//   int32_t whole, k, d;
//   if (wap_schedule_fraction(0.8, L"2,5", &whole, &k, &d)) ... "4/5"
#pragma once
#include <cstdint>

// The smallest multiple (at least one) of some fraction f of libSize that
// is not below size - 1e-6, over the items of list ("," separated; an
// item holding "." is f itself, any other n stands for 1/n; f above 1
// becomes 1/f). size comes back unchanged when it equals libSize within
// 1e-6, when no item gives a positive fraction (0, negative or no number
// are skipped), or when size or libSize is not a finite positive number.
double wap_schedule_round_size(const wchar_t* list, double size, double libSize);

// The fraction of ratio with a denominator of list (the toolkit's integer
// list, "," or ";" separated, repeat forms allowed). A whole ratio gives
// its whole part and 1/1. Otherwise each denominator d in list order and
// numerator k in 1..d-1 is tried; an exact one (within 1e-6) sets the
// outputs and answers 1. Without one the outputs hold the nearest k/d
// found and the answer is 0; an unparsable list answers 0 and sets
// nothing. Denominators below 2 give no numerator to try.
int32_t wap_schedule_fraction(double ratio, const wchar_t* list, int32_t* whole, int32_t* numerator,
                              int32_t* denominator);
