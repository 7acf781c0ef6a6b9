// Profile names and section properties (see tl_profile.h): the lookup, the
// parametric parse, the HE rule, the family and the unit conversion.
#include "steel/tl_profile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "steel/tl_dat.h"
#include "steel/tl_formula.h"
#include "win32/crt.h"

// Shared by every call: tl_profile_properties overwrites it on each lookup, and the helpers below
// read the current name and values from here rather than from arguments.
TlCurrentProfile g_tl_current = {};

namespace {

// Length power of each value; 29 and 33 convert by their own rule.
const int kPower[TL_PROPERTY_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 4, 1, 3, 3, 1, 1, 4, 1,
                                       3, 3, 1, 1, 3, 1, 3, 1, 4, 1, 0, 0, 1, 4, 3, 0, 0};

// Values 9 to 14 describe the first axis, 15 to 20 the second.
const int kAxisBlock = 9, kAxisValues = 6;

// Case-sensitive prefix test; an empty prefix matches any text.
bool starts(const wchar_t* text, const wchar_t* prefix) {
  return wcsncmp(text, prefix, wcslen(prefix)) == 0;
}

// Length of the current name without trailing blanks.
size_t current_length() {
  // Bounded by 24 so a name filled to the full width with no terminator inside still measures
  // correctly; "HEA200" blank-filled gives 6.
  size_t n = wcsnlen(g_tl_current.name, TL_PROFILE_NAME);
  while (n > 0 && g_tl_current.name[n - 1] == L' ') --n;
  return n;
}

// The numbers of the dimension text after prefix (X read as "*"); the count,
// or -1 when the text cannot be read.
int dimensions(size_t prefix, double* x, int room) {
  wchar_t text[TL_PROFILE_NAME + 1];
  size_t n = current_length();
  // A name no longer than its prefix leaves an empty text for the tokenizer.
  size_t len = n > prefix ? n - prefix : 0;
  wmemcpy(text, g_tl_current.name + prefix, len);
  text[len] = L'\0';
  // X becomes '*', so BALK300X200 reads as BALK300*200.
  for (size_t i = 0; i < len; ++i)
    if (text[i] == L'X') text[i] = L'*';
  wchar_t ops[TL_PROFILE_NAME + 1];
  int32_t count = 0;
  if (tl_tokenize_formula(text, len, x, ops, room, &count) != 0) return -1;
  return count;
}

// Sets the current name to text, blank-filled to 24 characters.
void set_current_name(const wchar_t* text) {
  // Longer texts are cut at 24 characters; the terminator at index 24 is always set.
  wmemset(g_tl_current.name, L' ', TL_PROFILE_NAME);
  g_tl_current.name[TL_PROFILE_NAME] = L'\0';
  size_t n = wcslen(text);
  wmemcpy(g_tl_current.name, text, std::min(n, size_t(TL_PROFILE_NAME)));
}

// Copies the current record into the caller's values, the axis blocks
// swapped for the Y and Z axes.
void copy_current_properties(ProfileProperties* out) {
  for (int i = 0; i < TL_PROPERTY_COUNT - 1; ++i) out->v[i] = g_tl_current.values[i];
  out->v[TL_SHAPE_ID] = float(g_tl_current.shapeId);
  // For a Y or Z axis, values 9..14 and 15..20 trade places, so the first block always describes
  // the requested axis.
  if (g_tl_current.axis == L'Y' || g_tl_current.axis == L'Z')
    for (int k = 0; k < kAxisValues; ++k) {
      out->v[kAxisBlock + k] = g_tl_current.values[kAxisBlock + kAxisValues + k];
      out->v[kAxisBlock + kAxisValues + k] = g_tl_current.values[kAxisBlock + k];
    }
}

}  // namespace

int tl_normalise_he_name(wchar_t* name, size_t size) {
  if (!name || size < 2) return 0;
  // The H/E test is case-blind, but the suffix letter below must already be upper case.
  if (towupper(name[0]) != L'H' || towupper(name[1]) != L'E') return 0;
  const wchar_t* p = name + 2;
  while (*p == L' ') ++p;
  if (*p < L'0' || *p > L'9') return 0;
  long value = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p)
    if (value < 100000000) value = value * 10 + (*p - L'0');
  size_t n = wcslen(name);
  while (n > 0 && name[n - 1] == L' ') --n;
  const wchar_t last = n ? name[n - 1] : 0;
  // The suffix is the last non-blank character: HE200A gives digits 200 and suffix A, so the
  // result is HEA200; a name without A, B or M is left alone.
  const wchar_t* prefix = last == L'A' ? L"HEA" : last == L'B' ? L"HEB" : last == L'M' ? L"HEM" : nullptr;
  if (!prefix) return 0;
  wchar_t text[40];
  swprintf(text, 40, L"%ls%ld", prefix, value);
  // A blank-filled name stays filled to its length.
  const size_t length = wcslen(name);
  size_t k = 0;
  for (; text[k] && k + 1 < size; ++k) name[k] = text[k];
  // Blanks pad the result back out to the old length, so a blank-filled name keeps its width; k +
  // 1 < size keeps room for the terminator.
  for (; k < length && k + 1 < size; ++k) name[k] = L' ';
  name[k] = L'\0';
  return 1;
}

int tl_parse_parametric_name() {
  TlCurrentProfile& c = g_tl_current;
  // The values, shape id and kind are reset first, so an unreadable name leaves TL_KIND_NONE and
  // zeros.
  std::memset(c.values, 0, sizeof c.values);
  c.shapeId = 0;
  c.kind = TL_KIND_NONE;
  double x[TL_PROFILE_NAME + 1];
  const int room = TL_PROFILE_NAME + 1;
  // Rows with dimensions: prefix, kind, least count.
  auto dims = [&](const wchar_t* prefix, int least) {
    int n = dimensions(wcslen(prefix), x, room);
    return n >= least ? n : -1;
  };
  const wchar_t* name = c.name;
  // The order of the tests matters: BALK and B*H must come before the plain B tube rule. H*B and
  // B*H have the same prefix length, so dims reads after either one.
  if (starts(name, L"BALK") || starts(name, L"H*B") || starts(name, L"B*H")) {
    const bool bh = starts(name, L"B*H");
    if (dims(starts(name, L"BALK") ? L"BALK" : L"H*B", 2) < 0) return c.kind;
    // B*H200*100 reads x = {200, 100}, giving B = 200 and H = 100; H*B keeps the order as written.
    c.values[TL_H] = float(bh ? x[1] : x[0]);
    c.values[TL_B] = float(bh ? x[0] : x[1]);
    // The axis is forced to X for these rectangles, overriding any axis letter stripped earlier;
    // STRIP keeps its letter.
    c.axis = L'X';
    return c.kind = TL_KIND_RECT;
  }
  if (starts(name, L"STRIP")) {
    if (dims(L"STRIP", 2) < 0) return c.kind;
    c.values[TL_B] = float(x[0]);
    c.values[TL_H] = float(x[1]);
    return c.kind = TL_KIND_RECT;
  }
  if (starts(name, L"B")) {
    if (dims(L"B", 2) < 0) return c.kind;
    c.values[TL_D] = float(x[0]);
    c.values[TL_TW] = float(x[1]);
    return c.kind = TL_KIND_TUBE;
  }
  if (starts(name, L"ROND")) {
    if (dims(L"ROND", 1) < 0) return c.kind;
    c.values[TL_D] = float(x[0]);
    // A solid bar is a tube whose wall is half the diameter.
    c.values[TL_TW] = float(x[0] / 2);
    return c.kind = TL_KIND_TUBE;
  }
  if (starts(name, L"K")) {
    int n = dims(L"K", 3);
    if (n < 0) return c.kind;
    c.values[TL_H] = float(x[0]);
    c.values[TL_B] = float(x[1]);
    c.values[TL_TW] = c.values[TL_TF] = float(x[2]);
    if (n >= 5) {
      // The two radii may come in either order: the smaller becomes R2 and the larger R3.
      // K120*80*6 with no radii gives R2 9 and R3 15.
      c.values[TL_R2] = float(x[3] < x[4] ? x[3] : x[4]);
      c.values[TL_R3] = float(x[3] < x[4] ? x[4] : x[3]);
    } else {
      c.values[TL_R2] = float(1.5 * x[2]);
      c.values[TL_R3] = float(2.5 * x[2]);
    }
    return c.kind = TL_KIND_BOX;
  }
  if (starts(name, L"HE") && !starts(name, L"HEA") && !starts(name, L"HEB") && !starts(name, L"HEM"))
    tl_normalise_he_name(c.name, TL_PROFILE_NAME + 1);
  if (starts(name, L"HEA")) return c.kind = TL_KIND_HEA;
  if (starts(name, L"HEB")) return c.kind = TL_KIND_HEB;
  if (starts(name, L"HEM")) return c.kind = TL_KIND_HEM;
  // Only HE names that could not be normalised, such as HE200 with no suffix, reach this line.
  if (starts(name, L"HE")) return c.kind = TL_KIND_HE;
  if (starts(name, L"IPE")) return c.kind = TL_KIND_IPE;
  if (starts(name, L"INP")) return c.kind = TL_KIND_INP;
  if (starts(name, L"UNP")) return c.kind = TL_KIND_UNP;
  const bool tee = starts(name, L"T");
  // T and H are tested last, so every HE and the named families have already been taken.
  if (tee || starts(name, L"H")) {
    if (dims(tee ? L"T" : L"H", 3) < 0) return c.kind;
    c.values[TL_H] = float(x[0]);
    c.values[TL_B] = float(x[1]);
    c.values[TL_TW] = float(x[2]);
    return c.kind = tee ? TL_KIND_T : TL_KIND_ANGLE;
  }
  return c.kind;
}

void tl_profile_properties(wchar_t* name, ProfileProperties* properties, float shape[3],
                           int* status) {
  int result = 1;
  if (!name) {
    if (status) *status = result;
    return;
  }
  TlCurrentProfile& c = g_tl_current;
  // 1. Upper case, the current name blank-filled to 24 characters.
  for (wchar_t* p = name; *p; ++p) *p = wchar_t(towupper(*p));
  set_current_name(name);
  // 2. An axis letter at the end.
  size_t n = current_length();
  c.axis = L'X';
  // The axis letter is taken off before the parse, so it never counts as a dimension digit.
  if (n > 0 && (c.name[n - 1] == L'X' || c.name[n - 1] == L'Y' || c.name[n - 1] == L'Z')) {
    c.axis = c.name[n - 1];
    c.name[--n] = L' ';
    while (n > 0 && c.name[n - 1] == L' ') --n;
  }
  // 3, 4. The parse, and the header for the shape ids.
  const int kind = tl_parse_parametric_name();
  // The header must be read before the computations, since they take their shape ids from
  // g_tl_header.
  tl_dat_read_header();
  // 5. Computed or looked up.
  bool half = false;
  int found = 1;
  switch (kind) {
    case TL_KIND_RECT:
      found = tl_props_rectangle();
      // Strips share the rectangle computation but get stripShape in place of rectShape.
      if (found == 0 && starts(c.name, L"STRIP")) c.shapeId = g_tl_header.stripShape;
      break;
    case TL_KIND_TUBE: found = tl_props_tube(); break;
    case TL_KIND_BOX: found = tl_props_box(); break;
    case TL_KIND_HEA: case TL_KIND_HEB: case TL_KIND_HEM: case TL_KIND_IPE: case TL_KIND_INP: {
      size_t len = wcslen(name);
      while (len > 0 && name[len - 1] == L' ') --len;
      size_t cur = current_length();
      // Both names must end in "/2": the second check confirms the marker survived the cut to 24
      // characters. It is blanked out so the lookup finds the full profile.
      if (len >= 2 && name[len - 2] == L'/' && name[len - 1] == L'2' && cur >= 2 &&
          c.name[cur - 2] == L'/' && c.name[cur - 1] == L'2') {
        c.name[cur - 2] = c.name[cur - 1] = L' ';
        half = true;
      }
      found = tl_dat_find_profile();
      break;
    }
    case TL_KIND_ANGLE: {
      // The file's angle, else the one its dimensions give.
      float keep[3] = {c.values[TL_H], c.values[TL_B], c.values[TL_TW]};
      // The dimensions are kept because a miss in the file may leave the values changed; they are
      // restored before computing.
      found = tl_dat_find_profile();
      if (found != 0) {
        std::memset(c.values, 0, sizeof c.values);
        c.values[TL_H] = keep[0];
        c.values[TL_B] = keep[1];
        c.values[TL_TW] = keep[2];
        found = tl_props_angle();
      }
      break;
    }
    default: found = tl_dat_find_profile(); break;
  }
  if (found != 0) {
    if (half) {
      size_t cur = current_length();
      // On failure the "/2" is put back, so the current name again matches the caller's name.
      c.name[cur] = L'/';
      c.name[cur + 1] = L'2';
    }
    if (status) *status = 1;
    return;
  }
  // 6, 7. The caller's copy and the shape record.
  ProfileProperties copy;
  copy_current_properties(&copy);
  // Status 2 means the properties are still returned; only shape is skipped.
  result = tl_dat_read_shape_record() == 0 ? 0 : 2;
  // 8. A half profile: half the height, area, weight and perimeter.
  if (half) {
    size_t cur = current_length();
    if (cur + 2 <= TL_PROFILE_NAME) {
      c.name[cur] = L'/';
      c.name[cur + 1] = L'2';
    }
    // Only the caller's copy is halved; g_tl_current keeps the full profile's values, and every
    // other value stays unhalved.
    for (int i : {TL_H, TL_AREA, TL_WEIGHT, TL_PERIMETER}) copy.v[i] /= 2;
  }
  if (properties) *properties = copy;
  if (result == 0 && shape)
    for (int i = 0; i < 3; ++i) shape[i] = c.shapeValues[i];
  if (status) *status = result;
}

int tl_profile_exists(wchar_t* name) {
  ProfileProperties scratch;
  float shape[3];
  // Status starts at 1 and the outputs go to scratch, so only the lookup's result matters.
  int status = 1;
  tl_profile_properties(name, &scratch, shape, &status);
  return status;
}

int tl_profile_family(const wchar_t* name) {
  if (!name) return TL_FAMILY_NONE;
  if ((name[0] == L'H' || name[0] == L'h') && (name[1] == L'E' || name[1] == L'e')) {
    // name[1] is read only when name[0] matched. Trailing blanks are ignored when finding the
    // suffix, so HE200A gives the HEA family.
    size_t n = wcsnlen(name, 23);
    while (n > 0 && name[n - 1] == L' ') --n;
    const wchar_t last = n ? name[n - 1] : 0;
    if (last == L'A' || last == L'a') return TL_FAMILY_HEA;
    if (last == L'B' || last == L'b') return TL_FAMILY_HEB;
    if (last == L'M' || last == L'm') return TL_FAMILY_HEM;
  }
  if (starts(name, L"H*B")) return TL_FAMILY_HXB;
  if (starts(name, L"ROND")) return TL_FAMILY_ROND;
  if (starts(name, L"STRIP")) return TL_FAMILY_STRIP;
  static const wchar_t* const kRows[] = {L"BAL", L"B*H", L"INP", L"IPE",
                                         L"UNP", L"HEA", L"HEB", L"HEM"};
  // kRows lists the families in enum order, so index i maps to family i + 1. Past the HE test all
  // matching is case-sensitive.
  for (int i = 0; i < 8; ++i)
    if (starts(name, kRows[i])) return i + 1;
  switch (name[0]) {
    case L'T': return TL_FAMILY_T;
    case L'H': return TL_FAMILY_H;
    case L'B': return TL_FAMILY_B;
    case L'K': return TL_FAMILY_K;
    default: return TL_FAMILY_NONE;
  }
}

void tl_scale_properties(ProfileProperties* properties, int code) {
  if (!properties) return;
  int c = 0;
  // Codes repeat in threes: 4 and 7 act as 1, -4 as -1. Code 0 leaves c at 0 and f at 1.
  if (code >= 1) c = ((code - 1) % 3) + 1;
  else if (code <= -1) c = -1 - ((-(long long)code - 1) % 3);
  double f = 1;
  if (c == 1) f = 10;
  else if (c == 3) f = 0.01;
  else if (c == -1) f = 0.1;
  else if (c == -3) f = 100;
  float* v = properties->v;
  for (int i = 0; i < TL_PROPERTY_COUNT; ++i)
    v[i] = float(double(v[i]) * std::pow(f, kPower[i]));
  double w = v[TL_WEIGHT], other = v[33];
  // The weight (power 0) takes its own divisors: with c = 1 it is divided by 100 and then by 1000,
  // so 1 kg/m becomes 1e-5.
  if (c > 0) w /= 100;
  if (c == 1) {
    w /= 1000;
    other /= 1000000;
  } else if (c == 2) {
    w /= 100;
    other /= 10000;
  } else if (c < 0) {
    w *= 100;
    if (c == -1) {
      w *= 1000;
      other *= 1000000;
    } else if (c == -2) {
      w *= 100;
      other *= 10000;
    }
  }
  // Codes beyond ±3 additionally scale weight and value 33 by 1000, on top of the c-based factors.
  if (code > 3) {
    w *= 1000;
    other *= 1000;
  } else if (code < -3) {
    w /= 1000;
    other /= 1000;
  }
  v[TL_WEIGHT] = float(w);
  v[33] = float(other);
}
