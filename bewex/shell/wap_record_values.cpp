// Usable numbers from drawing records, and the message that names a record
// a command skipped (see wap_record_values.h).
#include "shell/wap_record_values.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cwchar>

#include "zv_catalog.h"

namespace {

// Message section of the record messages.
constexpr int kSection = 16;

}  // namespace

bool wap_value_usable(double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; }

int32_t wap_att_count(EntityRecord& rec, const wchar_t* tag, int32_t max, int32_t* out) {
  ZvAttValue text;
  if (rec.GetAttribute(tag, text) != 0) return 1;
  errno = 0;
  const long long v = std::wcstoll(text, nullptr, 10);
  if (errno == ERANGE || v < 0 || v > max) return 2;
  if (out) *out = int32_t(v);
  return 0;
}

int32_t wap_att_number(EntityRecord& rec, const wchar_t* tag, double lo, double hi, double* out) {
  ZvAttValue text;
  if (rec.GetAttribute(tag, text) != 0) return 1;
  const double v = std::wcstod(text, nullptr);
  if (!wap_value_usable(v, lo, hi)) return 2;
  if (out) *out = v;
  return 0;
}

int32_t wap_count_add(int32_t a, int32_t b) {
  const int64_t sum = int64_t(a) + b;
  return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
}

void wap_record_unusable(const EntityName& entity, int32_t what) {
  EntityRecord rec(entity, nullptr);
  wchar_t handle[32] = L"";
  rec.GetString(5, handle);
  zv_print_message(kSection, what, ZV_T_STRING, handle);
}

void WapAttReader::report(int32_t what) {
  if (!unusable) return;
  EntityName name;
  rec.GetName(name);
  wap_record_unusable(name, what);
}
