// Error slots, state merging and bar position numbers of the mat engine
// (wap_mat_positions.h).
#include "raveze/engine/wap_mat_positions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "raveze/wap_raveze_params.h"
#include "zv_geom.h"

namespace {

constexpr double kKeyTolerance = 0.00001;  // keys 1 and 2 equal in the sort
constexpr double kAlike = 0.001;           // bars alike for one number

bool near(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

double bar_length(const MatBar* bar) { return zv_distance(bar->start, bar->end); }

}  // namespace

int32_t wap_error_add(int32_t slots[MAT_ERROR_SLOTS], int32_t code) {
  int32_t firstFree = -1;
  bool held = false;
  for (int32_t i = 0; i < MAT_ERROR_SLOTS; ++i) {
    if (slots[i] == 0 && firstFree < 0) firstFree = i;
    if (slots[i] == code) held = true;
  }
  if (firstFree < 0) return MAT_ERROR_SLOTS;
  if (held) return firstFree;
  slots[firstFree] = code;
  return firstFree + 1;
}

int32_t wap_state_merge(int32_t newState, int32_t current) {
  if (current == MAT_STATE_ERROR || current == MAT_STATE_NOT_TAKEN) return current;
  return newState;
}

int wap_sortkey_compare_desc(const MatSortKey* a, const MatSortKey* b) {
  for (int k = 0; k < 2; ++k) {
    if (std::fabs(a->key[k] - b->key[k]) < kKeyTolerance) continue;
    return a->key[k] > b->key[k] ? -1 : 1;
  }
  if (a->key[2] == b->key[2]) return 0;
  return a->key[2] > b->key[2] ? -1 : 1;
}

int wap_numpair_compare(const int32_t a[2], const int32_t b[2]) {
  if (a[0] != b[0]) return a[0] < b[0] ? -1 : 1;
  if (a[1] != b[1]) return a[1] < b[1] ? -1 : 1;
  return 0;
}

void wap_mat_number_positions(const RollMat* mat, MatBar* bars, MatBar* bands) {
  for (MatBar* band = bands; band; band = band->next) band->number = 0;
  std::vector<MatBar*> list;
  for (MatBar* bar = bars; bar; bar = bar->next) {
    bar->number = 0;
    // A partner joined away is no bar of the mat: numbering it would leave
    // a gap in the production file's positions.
    if (bar->state != MAT_STATE_NOT_TAKEN) list.push_back(bar);
  }
  if (!mat || list.empty()) return;

  int32_t order = g_wap_raveze.positionOrder;
  std::vector<MatSortKey> keys(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const MatBar* bar = list[i];
    // The bar's place in the mat's own frame.
    Point3 place = bar->start;
    zv_rotate_points(&place, 1, mat->insertionPoint, -mat->rotation);
    place.x -= mat->insertionPoint.x;
    place.y -= mat->insertionPoint.y;
    double length = bar_length(bar);
    MatSortKey& k = keys[i];
    switch (order) {
      case 0: k = {{bar->diameter, length, place.y, 0}}; break;
      case 1: k = {{length, bar->diameter, place.y, 0}}; break;
      case 2: k = {{place.y, place.x, bar->diameter, 0}}; break;
      default: k = {{0, 0, 0, 0}}; break;
    }
    k.key[3] = double(i);
  }
  // A stable merge sort: the tolerant comparison is not a strict order, and
  // a stable sort stays within the array whatever it answers.
  std::stable_sort(keys.begin(), keys.end(), [](const MatSortKey& a, const MatSortKey& b) {
    return wap_sortkey_compare_desc(&a, &b) < 0;
  });

  auto bar_of = [&](const MatSortKey& k) { return list[size_t(k.key[3])]; };
  int32_t number = 3;
  bar_of(keys[0])->number = number;
  if (order != 2) {
    for (size_t i = 1; i < keys.size(); ++i) {
      bool alike = near(keys[i].key[0], keys[i - 1].key[0], kAlike) &&
                   near(keys[i].key[1], keys[i - 1].key[1], kAlike);
      if (!alike) ++number;
      bar_of(keys[i])->number = number;
    }
    return;
  }
  // By place: a group is a run of equal bars at an even spacing across the
  // mat; the group's spacing is the one to its second bar.
  double groupDiameter = bar_of(keys[0])->diameter;
  double groupLength = bar_length(bar_of(keys[0]));
  double groupSpacing = keys.size() > 1 ? std::fabs(keys[0].key[0] - keys[1].key[0]) : 0.0;
  for (size_t i = 1; i < keys.size(); ++i) {
    MatBar* bar = bar_of(keys[i]);
    double spacing = std::fabs(keys[i - 1].key[0] - keys[i].key[0]);
    bool alike = near(bar->diameter, groupDiameter, kAlike) &&
                 near(bar_length(bar), groupLength, kAlike) &&
                 (i == 1 || near(spacing, groupSpacing, kAlike));
    if (!alike) {
      ++number;
      groupDiameter = bar->diameter;
      groupLength = bar_length(bar);
      if (i > 1) groupSpacing = spacing;
    }
    bar->number = number;
  }
}
