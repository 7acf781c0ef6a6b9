// The formula evaluator (see tl_formula.h).
//
// tl_formul works on a copy of the formula in which every evaluated
// parenthesised group is replaced by one cell holding the group's value, so
// a group is carried on exactly and the working copy never grows: each
// replacement takes at least the two parentheses out and puts one cell in.
// The scanner reads such a cell as a complete number. Each cell remembers
// where it stood in the formula, so every error names its place in the
// text the user typed.
#include "steel/tl_formula.h"

#include <cmath>
#include <new>
#include <numbers>

#include "steel/tl_error.h"

namespace {

// Degrees to radians.
constexpr double kDegree = std::numbers::pi / 180.0;

// One character of the working text, or a group's value in its place.
struct Cell {
  wchar_t c;     // the character; 0 in a value cell
  bool isValue;  // true: the cell stands for value
  double value;  // the value of an evaluated group
  size_t origin; // index in the formula of the character (of a group: its first)
};

// The function names, looked up in this order.
const wchar_t* const kFunctions[] = {L"SQR", L"COS", L"SIN", L"TAN", L"ACS",
                                     L"ASN", L"ATN", L"INT", L"AT2", L"RND"};

bool is_operator(wchar_t c) {
  return c == L'*' || c == L'/' || c == L'^' || c == L',';
}

// The scanner over cells[0..n): see tl_tokenize_formula.
int scan(const Cell* cells, size_t n, double* values, wchar_t* operators, int32_t capacity,
         int32_t* count) {
  *count = 0;
  double sign = 1, mantissa = 0, divisor = 1;
  bool digit = false, fraction = false, inExp = false;
  long exponent = 0;
  int expSign = 1;
  long lastOp = -1;  // position of the previous operator
  auto fresh = [&] {
    sign = 1;
    mantissa = 0;
    divisor = 1;
    digit = fraction = inExp = false;
    exponent = 0;
    expSign = 1;
  };
  for (size_t pos = 0; pos <= n; ++pos) {
    const int at = int(pos + 1);
    const bool end = pos == n;
    const wchar_t c = end ? 0 : cells[pos].c;
    if (!end && cells[pos].isValue) {
      // A group's value: a whole number of its own.
      if (digit || fraction || inExp || mantissa != 0) return at;
      const double v = cells[pos].value;
      mantissa = std::fabs(v);
      if (v < 0) sign = -sign;
      digit = true;
      continue;
    }
    if (!end && c == L' ') continue;
    if (!end && c >= L'0' && c <= L'9') {
      digit = true;
      const int d = int(c - L'0');
      if (inExp) {
        if (exponent < 100000) exponent = exponent * 10 + d;
      } else if (fraction) {
        mantissa += d / divisor;
        divisor *= 10;
      } else {
        mantissa = mantissa * 10 + d;
      }
      continue;
    }
    if (!end && c == L'.') {
      if (inExp || fraction) return at;
      fraction = true;
      divisor = 10;
      continue;
    }
    if (!end && (c == L'E' || c == L'e')) {
      if (inExp || !digit || pos + 1 == n) return at;
      inExp = true;
      size_t next = pos + 1;
      if (!cells[next].isValue && (cells[next].c == L'+' || cells[next].c == L'-')) {
        expSign = cells[next].c == L'-' ? -1 : 1;
        if (next + 1 == n) return int(next + 1);
        ++next;
      }
      if (cells[next].isValue || cells[next].c < L'0' || cells[next].c > L'9') return int(next + 1);
      pos = next - 1;
      continue;
    }
    if (!end && c == L'-' && !digit) {
      fresh();
      sign = -1;
      continue;
    }
    if (!end && c == L'+' && !digit && mantissa == 0) continue;
    if (end || is_operator(c) || c == L'-' || c == L'+') {
      if (long(pos) == lastOp + 1) return at;
      if (mantissa > 0 && std::fabs(std::log10(mantissa) + expSign * double(exponent)) > 38)
        return at;
      if (*count >= capacity) return at;
      values[*count] = std::pow(10.0, expSign * double(exponent)) * mantissa * sign;
      operators[*count] = end ? 0 : c;
      ++*count;
      lastOp = long(pos);
      fresh();
      continue;
    }
    return at;
  }
  return 0;
}

// Removes item i + 1, giving item i the value v and item i + 1's operator.
void fold(double* values, wchar_t* operators, int32_t* count, int32_t i, double v) {
  values[i] = v;
  operators[i] = operators[i + 1];
  for (int32_t k = i + 1; k + 1 < *count; ++k) {
    values[k] = values[k + 1];
    operators[k] = operators[k + 1];
  }
  --*count;
}

// A function applied to a group's values; false for a value outside its
// domain (or AT2 without its second value).
bool apply_function(int fn, const double* values, int32_t count, double* out) {
  const double v = values[0];
  switch (fn) {
    case 0:
      if (v < 0) return false;
      *out = std::sqrt(v);
      return true;
    case 1: *out = std::cos(v * kDegree); return true;
    case 2: *out = std::sin(v * kDegree); return true;
    case 3: *out = std::tan(v * kDegree); return true;
    case 4:
      if (std::fabs(v) > 1) return false;
      *out = std::acos(v) / kDegree;
      return true;
    case 5:
      if (std::fabs(v) > 1) return false;
      *out = std::asin(v) / kDegree;
      return true;
    case 6: *out = std::atan(v) / kDegree; return true;
    case 7: {
      // A whole number of 32 bits: beyond that the truncation has no value.
      const double t = std::trunc(v);
      if (!(t >= -2147483648.0 && t <= 2147483647.0)) return false;
      *out = t;
      return true;
    }
    case 8:
      if (count < 2) return false;
      *out = std::atan2(values[1], v) / kDegree;
      return true;
    default: *out = v; return true;  // RND
  }
}

// The results of a reduced list: at most max copied; the number copied.
int take_results(const double* values, int32_t count, double* results, int32_t max) {
  int32_t n = count < max ? count : max;
  for (int32_t i = 0; i < n; ++i) results[i] = values[i];
  return n < 0 ? 0 : n;
}

}  // namespace

int tl_tokenize_formula(const wchar_t* text, size_t length, double* values, wchar_t* operators,
                        int32_t capacity, int32_t* count) {
  Cell* cells = new (std::nothrow) Cell[length + 1];
  if (!cells) return 1;
  for (size_t i = 0; i < length; ++i) cells[i] = Cell{text[i], false, 0, i};
  int r = scan(cells, length, values, operators, capacity, count);
  delete[] cells;
  return r;
}

int tl_formula_reduce(double* values, wchar_t* operators, int32_t* count) {
  for (int32_t i = 0; i + 1 < *count;) {
    if (operators[i] == L'^') fold(values, operators, count, i, std::pow(values[i], values[i + 1]));
    else ++i;
  }
  for (int32_t i = 0; i + 1 < *count;) {
    if (operators[i] == L'*') {
      fold(values, operators, count, i, values[i] * values[i + 1]);
    } else if (operators[i] == L'/') {
      if (std::fabs(values[i + 1]) < 1e-10) return TL_FORMULA_DIVIDE;
      fold(values, operators, count, i, values[i] / values[i + 1]);
    } else {
      ++i;
    }
  }
  for (int32_t i = 0; i + 1 < *count;) {
    if (operators[i] == L'+') fold(values, operators, count, i, values[i] + values[i + 1]);
    else if (operators[i] == L'-') fold(values, operators, count, i, values[i] - values[i + 1]);
    else ++i;
  }
  return 0;
}

int tl_match_keyword(wchar_t* text, const wchar_t* name, int n) {
  for (int i = 0; i < n; ++i) {
    if (text[i] >= L'a' && text[i] <= L'z') text[i] = wchar_t(text[i] - L'a' + L'A');
    if (text[i] != name[i]) return 0;
  }
  return 1;
}

int tl_formul(const wchar_t* text, size_t length, double* results, int32_t max) {
  if (!text) length = 0;
  size_t n = length;
  while (n > 0 && (text[n - 1] == L' ' || text[n - 1] == L'\0')) --n;

  // Working memory: the cells and a token list long enough for any group.
  Cell* cells = new (std::nothrow) Cell[n + 1];
  double* values = new (std::nothrow) double[n + 1];
  wchar_t* operators = new (std::nothrow) wchar_t[n + 1];
  if (!cells || !values || !operators) {
    delete[] cells;
    delete[] values;
    delete[] operators;
    static const wchar_t kText[] = L"tl_formul: no memory available";
    tl_error_message(kText);
    tl_print_lines(0, kText);
    return tl_error(kText);
  }
  struct Release {
    Cell* c;
    double* v;
    wchar_t* o;
    ~Release() {
      delete[] c;
      delete[] v;
      delete[] o;
    }
  } release{cells, values, operators};

  for (size_t i = 0; i < n; ++i) cells[i] = Cell{text[i], false, 0, i};
  int32_t count = 0;
  const size_t typed = n;
  // Minus the 1-based place in the formula of working cell i (the end of
  // the formula for i = n).
  auto error_at = [&](size_t i) { return -int((i < n ? cells[i].origin : typed) + 1); };

  size_t open = 0;
  while (open < n && cells[open].c != L'(') ++open;
  if (open == n) {
    int r = scan(cells, n, values, operators, int32_t(n + 1), &count);
    if (r) return -r;
    if (tl_formula_reduce(values, operators, &count)) return TL_FORMULA_DIVIDE;
    return take_results(values, count, results, max);
  }

  size_t at = open;  // where the search for the next ")" starts
  for (;;) {
    size_t q = at;
    while (q < n && (cells[q].isValue || cells[q].c != L')')) ++q;
    long p = long(q) - 1;
    while (p >= 0 && (cells[p].isValue || cells[p].c != L'(')) --p;
    // A ")" that closes nothing.
    if (p < 0 && q < n) return error_at(q);

    const size_t from = size_t(p + 1);
    int r = scan(cells + from, q - from, values, operators, int32_t(n + 1), &count);
    if (r) return error_at(from + size_t(r) - 1);
    if (tl_formula_reduce(values, operators, &count)) return TL_FORMULA_DIVIDE;

    bool single = false;  // the function makes one value of the group
    if (p >= 3) {
      bool plain = !cells[p - 3].isValue && !cells[p - 2].isValue && !cells[p - 1].isValue;
      for (int fn = 0; plain && fn < 10; ++fn) {
        wchar_t name[3] = {cells[p - 3].c, cells[p - 2].c, cells[p - 1].c};
        if (!tl_match_keyword(name, kFunctions[fn], 3)) continue;
        for (int k = 0; k < 3; ++k) cells[p - 3 + k].c = name[k];
        double v = 0;
        if (!apply_function(fn, values, count, &v)) return error_at(size_t(p - 3));
        values[0] = v;
        single = fn >= 8;
        p -= 3;
        break;
      }
    }
    // The whole remaining text: its values are the results.
    if (p < 0 && q == n) return take_results(values, count, results, max);
    if (count > 1 && !single) return error_at(size_t(p));

    // The group, from its function name or "(" to its ")" (or the end),
    // becomes one value cell.
    const size_t last = q < n ? q : n - 1;
    cells[p] = Cell{0, true, values[0], cells[p].origin};
    const size_t removed = last - size_t(p);
    for (size_t k = last + 1; k < n; ++k) cells[k - removed] = cells[k];
    n -= removed;
    at = size_t(p);
  }
}
