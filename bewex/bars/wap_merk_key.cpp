// Bar marks without the dialog: the shape key of a bar, the numbering
// settings of [StaafMerken], the registry test and the search for the next
// free mark.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "arx/acedads.h"
#include "bars/wap_check.h"
#include "bars/wap_merk.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_pline.h"
#include "zv_values.h"

namespace {

#define SECTION L"StaafMerken"

// Messages of the mark numbering (section 6).
enum {
  MSG_INTERVAL = 67,
  MSG_TOO_LONG = 68,
  MSG_BAD_CHAR = 69,
  MSG_NO_MARK = 70,
  MSG_BAD_COUNTER = 71,
};

// Both helpers work in the XY plane only; the shape key zeroes every z before using them.
double seg_len(const Point3& a, const Point3& b) { return std::hypot(b.x - a.x, b.y - a.y); }
double seg_dir(const Point3& a, const Point3& b) { return std::atan2(b.y - a.y, b.x - a.x); }

void copy_part(wchar_t (&to)[WAP_MERK_PART_LEN], const wchar_t* from) {
  std::wcsncpy(to, from, WAP_MERK_PART_LEN - 1);
  to[WAP_MERK_PART_LEN - 1] = L'\0';
}

// One registry section per drawing, for example "Tekening: plan.dwg" for a drawing named plan.dwg.
std::wstring registry_section() {
  wchar_t drawing[ZV_INI_PATH_LEN] = L"";
  zv_get_var(L"DWGNAME", ZV_T_STRING, drawing);
  return arv_format(L"Tekening: %s", drawing);
}

// A character an item name of the settings store cannot keep.
bool bad_name_char(wchar_t c) {
  return c == L'=' || c == L'[' || c == L']' || c == L';' || c == L'\r' || c == L'\n' || c == 0x1A;
}

}  // namespace

int wap_merk_shape_key(MarkListItem* item) {
  item->key[0] = L'\0';
  Point3* pts = nullptr;
  int32_t n = ZV_VERTEX_Z;
  const int32_t rc = zv_pline_vertices(item->bar, &pts, &n);
  if (rc != 0 || n < 2) {
    std::free(pts);
    // A bar with fewer than two vertices gives -4, and its key stays empty.
    return rc != 0 ? rc : -4;
  }
  // Elevations are laid out along X.
  bool raised = false;
  // Folding happens only when some vertex lies more than 1e-6 off the plane. Each x then gains its
  // z, so (10,0,5) becomes (15,0,0).
  for (int32_t i = 0; i < n; ++i) raised = raised || std::fabs(pts[i].z) > 1e-6;
  for (int32_t i = 0; i < n; ++i) {
    if (raised) pts[i].x += pts[i].z;
    pts[i].z = 0.0;
  }
  n = wap_bar_normalise(pts, n);
  // Kept segments and the turn at the end of each, the last one 0.
  std::wstring parts;
  double total = 0.0;
  // Only the first ten segments are looked at. Segments of 1.5 or less are left out of both the
  // key and the total, and no turn is recorded for them.
  for (int32_t i = 0; i + 1 < n && i < WAP_BAR_SEGMENTS; ++i) {
    const double len = seg_len(pts[i], pts[i + 1]);
    if (len <= 1.5) continue;
    total += len;
    double a = 0.0;
    if (i + 2 < n) {
      // The turn is this segment's direction minus the next one's. For an upward leg (90) followed
      // by the base along +X (0), it is 90. Negative turns are raised by 360, and a turn that
      // rounds to 360 becomes 0.
      a = seg_dir(pts[i], pts[i + 1]) - seg_dir(pts[i + 1], pts[i + 2]);
      zv_angle_to_aunits(a);
      while (a < 0.0) a += 360.0;
      if (std::floor(a + 0.5) >= 360.0) a = 0.0;
    }
    parts += arv_format(L"#%.0lf#%.0lf", len, a);
  }
  std::free(pts);
  item->LENGTE = total;
  // For diameter 12, a 300 leg and a 1000 base with a 90 turn between them, the key is
  // "12#1300#300#90#1000#0".
  std::wstring key = arv_format(L"%.0lf#%.0lf", item->DIAMETER, total) + parts;
  // The key is cut to 250 characters.
  std::wcsncpy(item->key, key.c_str(), WAP_MERK_KEY_LEN - 1);
  item->key[WAP_MERK_KEY_LEN - 1] = L'\0';
  return 0;
}

MarkNumberingSettings wap_merk_settings_default() {
  MarkNumberingSettings s{};
  s.typeMerk = 0;
  copy_part(s.beginCijfers, L"1");
  copy_part(s.beginLetters, L"A");
  s.interval = 1;
  return s;
}

void wap_merk_settings_read(const wchar_t* handle, MarkNumberingSettings* s) {
  wchar_t text[ZV_INI_VALUE_LEN];
  zv_get_ini(handle, SECTION, L"TypeMerk", ZV_T_SHORT, &s->typeMerk);
  // Any non-zero stored value becomes 1, so a stored 2 reads as letters.
  s->typeMerk = s->typeMerk != 0 ? 1 : 0;
  const struct {
    const wchar_t* key;
    wchar_t* to;
  } texts[] = {{L"BeginCijfers", s->beginCijfers}, {L"BeginLetters", s->beginLetters},
               {L"MerkPrefix", s->prefix}, {L"MerkSuffix", s->suffix}};
  for (const auto& t : texts) {
    // A key that cannot be read leaves the field as it was.
    if (zv_get_ini(handle, SECTION, t.key, ZV_T_STRING, text) != 0) continue;
    std::wcsncpy(t.to, text, WAP_MERK_PART_LEN - 1);
    t.to[WAP_MERK_PART_LEN - 1] = L'\0';
  }
  zv_get_ini(handle, SECTION, L"Interval", ZV_T_SHORT, &s->interval);
  zv_get_ini(handle, SECTION, L"UpdateUitvoeren", ZV_T_SHORT, &s->updateUitvoeren);
  s->updateUitvoeren = s->updateUitvoeren != 0 ? 1 : 0;
}

int wap_merk_settings_write(const wchar_t* handle, const MarkNumberingSettings& s) {
  int bad = 0;
  bad |= zv_set_ini(handle, SECTION, L"TypeMerk", ZV_T_SHORT, &s.typeMerk);
  bad |= zv_set_ini(handle, SECTION, L"BeginCijfers", ZV_T_STRING, s.beginCijfers);
  bad |= zv_set_ini(handle, SECTION, L"BeginLetters", ZV_T_STRING, s.beginLetters);
  bad |= zv_set_ini(handle, SECTION, L"MerkPrefix", ZV_T_STRING, s.prefix);
  bad |= zv_set_ini(handle, SECTION, L"MerkSuffix", ZV_T_STRING, s.suffix);
  bad |= zv_set_ini(handle, SECTION, L"Interval", ZV_T_SHORT, &s.interval);
  bad |= zv_set_ini(handle, SECTION, L"UpdateUitvoeren", ZV_T_SHORT, &s.updateUitvoeren);
  return bad != 0 ? 1 : 0;
}

int wap_merk_settings_refusal(const MarkNumberingSettings& s) {
  // The checks run in order, and the first one that fails gives the message. Only a digit counter
  // is checked character by character.
  if (s.interval < 1) return MSG_INTERVAL;
  const wchar_t* counter = s.typeMerk ? s.beginLetters : s.beginCijfers;
  for (const wchar_t* t : {s.prefix, s.suffix, counter})
    if (std::wcslen(t) > WAP_MERK_PART_LEN - 1) return MSG_TOO_LONG;
  for (const wchar_t* t : {s.prefix, s.suffix, counter})
    for (const wchar_t* c = t; *c; ++c)
      if (bad_name_char(*c)) return MSG_BAD_CHAR;
  if (!counter[0]) return MSG_BAD_COUNTER;
  if (!s.typeMerk)
    for (const wchar_t* c = counter; *c; ++c)
      if (*c < L'0' || *c > L'9') return MSG_BAD_COUNTER;
  return 0;
}

int wap_merk_is_free(const wchar_t* handle, const wchar_t* mark, const wchar_t* key) {
  wchar_t* names = nullptr;
  wchar_t* values = nullptr;
  int n = 0;
  if (zv_get_ini_rubriek_block(handle, registry_section().c_str(), &names, &values, &n, 0) != 0)
    return 1;
  int free = 1;
  // Names and values sit in fixed-size slots of two flat arrays. The search stops at the first
  // entry of this mark that holds a different key.
  for (int i = 0; i < n && free; ++i)
    if (wcscasecmp(names + size_t(i) * ZV_INI_BLOCK_NAME_SLOT, mark) == 0 &&
        wcscasecmp(values + size_t(i) * ZV_INI_BLOCK_VALUE_SLOT, key) != 0)
      free = 0;
  std::free(names);
  std::free(values);
  return free;
}

int wap_merk_counter_advance(MarkNumberingSettings* s) {
  if (!s->typeMerk) {
    // A digit counter of "9" with interval 5 gives "14". A sum above the 32-bit integer range is
    // refused, and the counter is left unchanged.
    const long long next = std::wcstoll(s->beginCijfers, nullptr, 10) + s->interval;
    if (next > 2147483647LL) return 1;
    swprintf(s->beginCijfers, WAP_MERK_PART_LEN, L"%lld", next);
    return 0;
  }
  wchar_t c[WAP_MERK_PART_LEN];
  copy_part(c, s->beginLetters);
  const size_t len = std::wcslen(c);
  bool carry = true;
  // The walk runs from the last character towards the first while a carry remains. For "AZ" with
  // interval 1, Z passes 'Z' and becomes 'A' with a carry, then A becomes B, giving "BA".
  for (size_t i = len; i-- > 0 && carry;) {
    const bool lower = c[i] >= L'a' && c[i] <= L'z';
    // The interval steps the last character; a carry moves on by one.
    const long v = long(c[i]) + (i + 1 == len ? s->interval : 1);
    carry = v > (lower ? L'z' : L'Z');
    c[i] = carry ? (lower ? L'a' : L'A') : wchar_t(v);
  }
  // A carry past the first character turns the counter into one more 'A', or 'a' when the last
  // character is lowercase. This works on a copy, so refusing a length over 20 leaves the counter
  // unchanged.
  if (carry) {
    if (len + 1 > WAP_MERK_PART_LEN - 1) return 1;
    const wchar_t fill = len > 0 && c[len - 1] == L'a' ? L'a' : L'A';
    for (size_t i = 0; i <= len; ++i) c[i] = fill;
    c[len + 1] = L'\0';
  }
  copy_part(s->beginLetters, c);
  return 0;
}

int wap_merk_next_free(const wchar_t* handle, MarkNumberingSettings* s,
                       wchar_t (&mark)[WAP_MERK_LEN], const wchar_t* key) {
  mark[0] = L'\0';
  if (const int why = wap_merk_settings_refusal(*s)) {
    zv_print_message(6, why, ZV_T_NONE, nullptr);
    return 1;
  }
  // The starting counter is kept so that it can be restored when no mark is found.
  const MarkNumberingSettings start = *s;
  for (;;) {
    const wchar_t* counter = s->typeMerk ? s->beginLetters : s->beginCijfers;
    const std::wstring candidate = std::wstring(s->prefix) + counter + s->suffix;
    if (candidate.size() > WAP_MERK_LEN - 1) break;
    // A mark already registered for this same key counts as free, so a known shape gets its mark
    // again.
    if (wap_merk_is_free(handle, candidate.c_str(), key)) {
      if (zv_set_ini(handle, registry_section().c_str(), candidate.c_str(), ZV_T_STRING, key) != 0) break;
      std::wcscpy(mark, candidate.c_str());
      return 0;
    }
    // Every advance makes the counter larger or longer, so the loop ends either at a free mark, at
    // a candidate over 40 characters, at a refused advance or at a failed write.
    if (wap_merk_counter_advance(s) != 0) break;
  }
  *s = start;
  zv_print_message(6, MSG_NO_MARK, ZV_T_NONE, nullptr);
  return 1;
}
