// The byte format of ZVALGPG.DAT (see tl_dat_format.h).
#include "steel/tl_dat_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// h starts at 1 and is folded with each of the 16 bytes in turn: t = (h + 2.5655) × c + h is
// reduced by whole multiples of 254 and truncated after adding 1.5. A byte above 127 counts as
// negative.
int32_t tl_name_hash_bytes(const char* name, size_t len) {
  float h = 1.0f;
  for (size_t i = 0; i < TL_DAT_NAME_FIELD; ++i) {
    const signed char c = i < len ? static_cast<signed char>(name[i]) : ' ';
    const float t = (h + 2.5655f) * static_cast<float>(c) + h;
    const int32_t q = static_cast<int32_t>(t / 254.0f);
    h = static_cast<float>(static_cast<int32_t>(static_cast<double>(t) - q * 254.0 + 1.5));
  }
  return static_cast<int32_t>(h);
}

size_t tl_format_number(double value, int digits, char* out) {
  if (!std::isfinite(value)) value = 0;
  if (digits < 1) digits = 1;
  if (digits > 17) digits = 17;
  char d[24] = {0};  // the digits d1..dn
  int e = 0;         // value = 0.d1d2..dn * 10^e
  const bool negative = value < 0;
  if (value == 0) {
    for (int i = 0; i < digits; ++i) d[i] = '0';
  } else {
    // printf rounds correctly: x.xxxE+yy gives the digits and the exponent.
    char buf[48];
    // Gives exactly digits digits: 12.5 with 4 digits is "1.250e+01", digits 1250 and e = 2.
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(value));
    int k = 0;
    for (const char* p = buf; *p && *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') d[k++] = *p;
    e = std::atoi(std::strchr(buf, 'e') + 1) + 1;
  }
  int k = digits;
  while (k > 1 && d[k - 1] == '0') --k;
  char* o = out;
  if (negative) *o++ = '-';
  // 0.05 gives "5.000e-02", e = −1, k = 1, so ".0" then "5": ".05".
  if (e == -1) {
    *o++ = '.';
    *o++ = '0';
  } else if (e == 0 && value != 0) {
    *o++ = '.';
  }
  for (int i = 0; i < k; ++i) {
    *o++ = d[i];
    // The point goes inside the digits when 1 ≤ e ≤ k − 1: 12.5 with e = 2, k = 3 is "12.5".
    if (e >= 1 && e <= k - 1 && i + 1 == e) *o++ = '.';
  }
  // 10 gives digit 1 and e = 2, so one zero is added: "10".
  if (e == k + 1) *o++ = '0';
  // 100 gives digit 1 and e = 3, so an exponent is written: "1E2".
  if (e < -1 || e > k + 1) o += std::sprintf(o, "E%d", e - k);
  *o = '\0';
  return size_t(o - out);
}

int tl_dat_record_text(const char* name, size_t len, const float* values, int32_t shape_id,
                       char* record) {
  std::memset(record, 0, TL_DAT_RECORD);
  size_t used = 0;
  for (; used < TL_DAT_NAME_FIELD; ++used) record[used] = used < len ? name[used] : ' ';
  // Runs one step past the values: i = 34 writes the shape id.
  for (int i = 0; i <= TL_DAT_VALUES; ++i) {
    char num[40];
    // The shape id names a shape record: rounded to four digits it would
    // name another one.
    size_t n = i < TL_DAT_VALUES ? tl_format_number(values[i], 4, num)
                                 : size_t(std::snprintf(num, sizeof num, "%d", int(shape_id)));
    const char* after = i < TL_DAT_VALUES ? " " : " ##  ";
    size_t a = std::strlen(after);
    // The + 1 keeps room for the NUL the zero fill provides, so the text uses at most 199 bytes.
    if (used + n + a + 1 > TL_DAT_RECORD) return 1;
    std::memcpy(record + used, num, n);
    used += n;
    std::memcpy(record + used, after, a);
    used += a;
  }
  return 0;
}
