// The pattern settings of the user settings file, the record's groups, the
// reading of distance lists, the hole layout and hole text that the bolt
// pattern and the base plate share, and the click rules of the pattern
// preview (see tek_bolt_pattern.h).
#include "steel/tek_bolt_pattern.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "core/tek_app.h"
#include "core/tek_config.h"
#include "steel/tek_profile_draw.h"
#include "win32/crt.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_extents.h"
#include "zv_ini.h"
#include "zv_string.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const wchar_t kSection[] = L"Staal";
const wchar_t kDefaultBlock[] = L"BOUTGAT";

// A text item of [Staal], trimmed, into out; false when it is missing.
bool read_text(const wchar_t* item, wchar_t* out, size_t size) {
  // A non-zero result from zv_get_ini is treated as a missing item.
  wchar_t value[ZV_INI_VALUE_LEN] = L"";
  if (zv_get_ini(tek_cfg_user_ini(), kSection, item, ZV_T_STRING, value, ZV_INI_VALUE_LEN) != 0)
    return false;
  zv_trim(value);
  tek_copy_cut(out, size, value);
  return true;
}

void write_text(const wchar_t* item, const wchar_t* value) {
  zv_set_ini(tek_cfg_user_ini(), kSection, item, ZV_T_STRING, value);
}

}  // namespace

// The counters are reset with the pointer, so a second call frees nothing twice.
void tek_bolt_pattern_free(BoltPattern* p) {
  if (!p) return;
  free(p->groups);
  p->groups = nullptr;
  p->groupCount = 0;
  p->currentGroup = 0;
}

int tek_bolt_pattern_reset_groups(BoltPattern* p) {
  tek_bolt_pattern_free(p);
  // The single group is zeroed, so its diameter of 0 keeps it out of every drawing until it is
  // filled in.
  p->groups = static_cast<BoltPatternGroup*>(calloc(1, sizeof(BoltPatternGroup)));
  if (!p->groups) return -32000;
  p->groupCount = 1;
  p->plateOffset[0] = p->plateOffset[1] = 0;
  return 0;
}

int tek_pattern_flag(const wchar_t* item) {
  // A missing flag counts as 1.
  return tek_cfg_get_flag(tek_cfg_user_ini(), kSection, item, 1);
}

int tek_pattern_block_name(wchar_t* out, size_t size) {
  if (!read_text(L"PatroonBloknaam", out, size)) {
    write_text(L"PatroonBloknaam", kDefaultBlock);
    tek_copy_cut(out, size, kDefaultBlock);
  } else if (!out[0]) {
    tek_copy_cut(out, size, kDefaultBlock);
  }
  return 0;
}

int tek_pattern_bolt_quality(wchar_t* out, size_t size) {
  if (!read_text(L"PatroonBoutkwaliteit", out, size) || !out[0]) {
    write_text(L"PatroonBoutkwaliteit", L"0");
    tek_copy_cut(out, size, L"0");
  }
  return 0;
}

int tek_pattern_type() {
  wchar_t value[ZV_INI_VALUE_LEN];
  if (!read_text(L"PatroonType", value, ZV_INI_VALUE_LEN)) return TEK_PATTERN_BOLTS;
  // Matching is done in upper case, so "bouten" and "Gaten" both match. BOUT is tested first, so a
  // value holding both means bolts.
  for (wchar_t* c = value; *c; ++c) *c = wchar_t(std::towupper(*c));
  if (wcsstr(value, L"BOUT")) return TEK_PATTERN_BOLTS;
  if (wcsstr(value, L"GAT")) return TEK_PATTERN_HOLES;
  write_text(L"PatroonType", L"Bouten");
  return TEK_PATTERN_BOLTS;
}

int tek_pattern_colour(int32_t index) {
  wchar_t value[ZV_INI_VALUE_LEN] = L"1";
  if (zv_get_ini(tek_cfg_user_ini(), kSection, L"PatroonKleuren", ZV_T_STRING, value,
                 ZV_INI_VALUE_LEN) != 0)
    wcscpy(value, L"1");
  int32_t count = 0;
  int32_t* colours = nullptr;
  if (zv_parse_int_list(value, &count, &colours) != 0 || count < 1) {
    free(colours);
    return 1;
  }
  // An index beyond the list takes the last entry: the list "1,3,5" with index 7 gives 5.
  const int c = colours[index < count ? index : count - 1];
  free(colours);
  return c;
}

std::vector<double> tek_pattern_distances(const wchar_t* text) {
  int32_t count = 0;
  double* values = nullptr;
  // A null, unreadable or empty list gives {0.0}, so callers always have one distance to use.
  if (!text || zv_parse_real_list(text, &count, &values) != 0 || count < 1) {
    free(values);
    return {0.0};
  }
  std::vector<double> out(values, values + count);
  free(values);
  return out;
}

double tek_pattern_distance_sum(const wchar_t* text) {
  double sum = 0;
  for (double d : tek_pattern_distances(text)) sum += d;
  return sum;
}

std::vector<Point3> tek_pattern_grid(const Point3& ref, const std::vector<double>& dx,
                                     const std::vector<double>& dy, size_t* firstRow) {
  std::vector<Point3> out;
  // last is the number of X steps. The extra end hole comes only when the last distance is above
  // 1e-6: {60, 60} gives holes at 0, 60 and 120, {60, 0} gives 0 and 60, and an empty list gives
  // one hole.
  const size_t last = !dx.empty() && dx.back() > 1e-6 ? dx.size() : (dx.empty() ? 0 : dx.size() - 1);
  double y = ref.y;
  for (size_t j = 0; j <= dy.size(); ++j) {
    if (j > 0) y += dy[j - 1];
    // y still advances past a skipped row. With dy {50, 0, 40}, the rows sit at 0, 50 and 90, and
    // no duplicate row is made at 50.
    if (j > 0 && !(dy[j - 1] > 0)) continue;
    double x = ref.x;
    for (size_t i = 0; i <= last; ++i) {
      if (i > 0) x += dx[i - 1];
      out.push_back(Point3{x, y, ref.z});
    }
    // The count is taken after row 0, so it equals that row's number of holes.
    if (j == 0 && firstRow) *firstRow = out.size();
  }
  return out;
}

int tek_pattern_holes(const Point3& ref, const std::vector<double>& dx,
                      const std::vector<double>& dy, double diameter, const wchar_t* block,
                      bool grow, std::vector<Point3>* xArray, std::vector<Point3>* yArray) {
  size_t firstRow = 0;
  const Point3 origin{ref.x, ref.y, 0};
  const std::vector<Point3> holes = tek_pattern_grid(origin, dx, dy, &firstRow);
  for (size_t i = 0; i < holes.size(); ++i) {
    // The block is scaled by the diameter in X and Y, so a block of unit size gets the hole's
    // size.
    zv_block_insert_ucs(block, holes[i], diameter, diameter, 0.0);
    if (grow) zv_bounds_add(holes[i]);
    // Only the first row's holes join the X chain.
    if (i < firstRow && xArray) xArray->push_back(holes[i]);
  }
  // Every row, drawn or not, is a position of the Y chain.
  double y = ref.y;
  for (size_t j = 0; j <= dy.size() && yArray; ++j) {
    if (j > 0) y += dy[j - 1];
    yArray->push_back(Point3{ref.x, y, 0});
  }
  return int(holes.size());
}

void tek_pattern_hole_text(double d, wchar_t* out, size_t size) {
  wchar_t format[256] = L"";
  // Holes use message 39. Bolts with quality "0" use message 38; any other quality fills format 41
  // with the diameter and the quality.
  if (tek_pattern_type() == TEK_PATTERN_HOLES) {
    zv_get_message(out, size, TEK_STEEL_MSG, 39, ZV_T_REAL, &d);
  } else {
    wchar_t quality[ZV_INI_VALUE_LEN];
    tek_pattern_bolt_quality(quality, ZV_INI_VALUE_LEN);
    if (wcscmp(quality, L"0") == 0) {
      zv_get_message(out, size, TEK_STEEL_MSG, 38, ZV_T_REAL, &d);
    } else {
      zv_get_message(format, TEK_STEEL_MSG, 41, ZV_T_NONE, nullptr);
      swprintf(out, size, format, d, quality);
    }
  }
  zv_trim(out);
}

int tek_pattern_third_code(int w, int h, int x, int y) {
  // A preview smaller than 3 pixels either way, or a click outside it, gives -1.
  if (w < 3 || h < 3 || x < 0 || y < 0 || x > w || y > h) return -1;
  // The thirds use integer division. For w = 100, cw is 33: x from 33 to 67 is the middle column,
  // 32 is the left one and 68 the right one.
  const int cw = w / 3, ch = h / 3;
  // A click on a border belongs to the middle.
  const int col = x < cw ? 0 : x <= w - cw ? 1 : 2;
  const int row = y < ch ? 0 : y <= h - ch ? 1 : 2;
  // Row 0 is the top row because y runs downwards. A top-right click (column 2, row 0) gives code
  // 7, which is (+hb, +hh) in tek_pattern_reference_point.
  static const int codes[3][3] = {{5, 4, 3}, {6, 0, 2}, {7, 8, 1}};  // [column][row]
  return codes[col][row];
}

void tek_pattern_reference_point(int code, double hb, double hh, double* x, double* y) {
  // Each code's signs of X and Y: code 1 is (+, −), bottom right, and code 5 is (−, +), top left.
  static const int side[9] = {0, 1, 0, -1, -1, -1, 0, 1, 1};
  static const int level[9] = {0, -1, -1, -1, 0, 1, 1, 1, 0};
  // Codes outside 0–8 are treated as the centre.
  if (code < 0 || code > 8) code = 0;
  *x = side[code] * hb;
  *y = level[code] * hh;
}

int tek_pattern_nearest_code(const double* x, const double* y, double cx, double cy, double limit) {
  int best = -1;
  // Only points strictly closer than limit count. Among equal distances the lower code wins.
  double bestDistance = limit;
  for (int i = 0; i < 9; ++i) {
    const double d = std::hypot(x[i] - cx, y[i] - cy);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}
