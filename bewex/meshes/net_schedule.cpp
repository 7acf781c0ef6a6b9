// The net schedule and the gathering of its rows (see net_schedule.h).
#include "meshes/net_schedule.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <utility>

#include "arx/aced_graphics.h"
#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "meshes/net_draw.h"
#include "shell/wap_record_values.h"
#include "meshes/net_schedule_calc.h"
#include "meshes/schedule_blocks.h"
#include "meshes/title_block.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_group.h"
#include "zv_hostenv.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_select.h"
#include "zv_string.h"
#include "shell/wap_helpers.h"

// Fills rows with one row per mark. The progress meter runs to 2 * count: wap_net_field_nets moves
// it over the first half by entity index, and this loop moves it over the second. Returns 1 when
// no entity belongs to a field (after a message), 2 when no row was gathered, and 0 otherwise.
int32_t wap_net_gather_rows(EntityName* set, int32_t count, std::vector<NetScheduleRow>* rows) {
  rows->clear();
  wchar_t status[ZV_PROMPT_LEN] = L"";
  zv_get_message(status, 7, WAP_NSCHED_MSG_GATHERING, ZV_T_NONE, nullptr);
  acedSetStatusBarProgressMeter(status, 0, 2 * count);
  int32_t n = 0;
  // From here on, set holds the field marks and n is their number, not count.
  if (wap_net_field_nets(set, &n, 1) != 0) {
    acedRestoreStatusBar();
    zv_ads_message(ZV_MB_OK, 7, WAP_NSCHED_MSG_TITLE, ZV_T_NONE, nullptr, WAP_NSCHED_MSG_NO_FIELD, ZV_T_NONE,
                   nullptr, 0, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  for (int32_t i = 0; i < n; ++i) {
    acedSetStatusBarProgressMeterPos(count + i);
    EntityRecord ins;
    if (ins.LoadFromSS(*set, i, WAP_NET_RECORD_APP) != 0) continue;
    wchar_t type[WAP_NET_NAME_LEN] = L"";
    // Only inserts whose first text is the net record type become rows.
    if (ins.GetString(1000, type, 1) != 0 || wcscmp(type, WAP_NET_RECORD_TYPE) != 0) continue;
    NetScheduleRow row{};
    ins.GetString(1000, row.netName, 2);
    ins.GetString(1000, row.kind, 3);
    ins.GetString(1000, row.library, 4);
    ins.LoadAttributes();
    wchar_t value[ZV_ATT_VALUE_LEN] = L"";
    if (ins.GetAttribute(L"MERKNAAM", value) == 0) {
      wcsncpy(row.mark, value, WAP_NET_NAME_LEN - 1);
      row.mark[WAP_NET_NAME_LEN - 1] = L'\0';
    }
    EntityName name;
    ins.GetName(name);
    // An execution count beyond any net, or a record whose direction is no
    // number, would put nonsense in the schedule: the net is left out.
    if (wap_att_count(ins, L"UITVOEREN", WAP_EXECUTIONS_MAX, &row.count) == 2) {
      wap_record_unusable(name, WAP_UNUSABLE_NET);
      continue;
    }
    int32_t position = 0;
    // A net with reinforcement position 2 counts twice.
    if (ins.GetShort(1070, &position, 7) == 0 && position == 2) row.count *= 2;
    // Nets sharing a mark share one row. A later net only adds its count, so the first net of a
    // mark decides the sizes, area and weights.
    auto same = std::find_if(rows->begin(), rows->end(),
                             [&](const NetScheduleRow& r) { return wcscmp(r.mark, row.mark) == 0; });
    if (same != rows->end()) {
      same->count = wap_count_add(same->count, row.count);
      continue;
    }
    // A return of 1 still lists the row, with sizes, area and weights left at their zeroed values.
    if (wap_net_schedule_row(ins, &row) == 2) {
      wap_record_unusable(name, WAP_UNUSABLE_NET);
      continue;
    }
    rows->push_back(row);
  }
  acedRestoreStatusBar();
  return rows->empty() ? 2 : 0;
}

// Orders by net name in natural order, then by larger sizeX first, then by larger sizeY first,
// then by mark. Sizes within 1e-6 of each other count as equal.
int wap_net_compare_rows(const NetScheduleRow& a, const NetScheduleRow& b) {
  if (const int c = zv_natural_compare(a.netName, b.netName)) return c;
  if (std::fabs(a.sizeX - b.sizeX) > 1e-6) return a.sizeX > b.sizeX ? -1 : 1;
  if (std::fabs(a.sizeY - b.sizeY) > 1e-6) return a.sizeY > b.sizeY ? -1 : 1;
  return zv_natural_compare(a.mark, b.mark);
}

// Sort order 1 sorts by mark alone. The stable sort keeps equal rows in gathered order.
void wap_net_sort_rows(std::vector<NetScheduleRow>& rows, int32_t sortOrder) {
  if (sortOrder == 1)
    std::stable_sort(rows.begin(), rows.end(), [](const NetScheduleRow& a, const NetScheduleRow& b) {
      return zv_natural_compare(a.mark, b.mark) < 0;
    });
  else
    std::stable_sort(rows.begin(), rows.end(), [](const NetScheduleRow& a, const NetScheduleRow& b) {
      return wap_net_compare_rows(a, b) < 0;
    });
}

// Counts how many pieces of size come out of one library net, rounded half up when half is set.
// Example: 6000 / 2500 = 2.4, plus 0.5 gives 2.9, truncated to 2. A zero, negative or NaN size
// gives 0. The result is capped at 1e9.
int32_t wap_net_pieces_per_net(double libSize, double size, bool half) {
  if (!(libSize > 1e-6) || !(size > 1e-6)) return 0;
  const double pieces = std::trunc(libSize / size + (half ? 0.5 : 0.0));
  // A piece larger than its library net still needs a whole one.
  if (!(pieces >= 1.0)) return 1;
  return pieces > 1e9 ? 1000000000 : static_cast<int32_t>(pieces);
}

int32_t wap_net_optimal_count(int32_t count, int32_t piecesX, int32_t piecesY) {
  const double per = static_cast<double>(std::max(piecesX, 1)) * std::max(piecesY, 1);
  return static_cast<int32_t>(std::trunc(count / per + 0.99));
}

namespace {

// One direction of a row: the ratio, the piece size and the ratio text.
struct Direction {
  double ratio = 0.0, piece = 0.0;
  wchar_t text[ZV_ATT_VALUE_LEN] = L"";
};

// The ratio of one direction as the schedule writes it. False when the
// ratio is above 1 (the caller exchanges the directions).
bool ratio_of(const OutputDefinition& def, double size, double lib, const wchar_t* unknown, bool mayExceed,
              Direction* d) {
  // A library size of zero gives ratio 0 and the unknown text. draw_row reads ratio 0 in x as
  // unknown.
  if (std::fabs(lib) < 1e-6) {
    d->ratio = d->piece = 0.0;
    wcsncpy(d->text, unknown, ZV_ATT_VALUE_LEN - 1);
    return true;
  }
  // The ratio is rounded to three decimals. Example: 2500 / 6000 gives 0.417.
  d->ratio = zv_round(size / lib, 3);
  d->piece = size;
  if (d->ratio > 1.0 && !mayExceed) return false;
  if (std::fabs(d->ratio - zv_round(d->ratio, 0)) < 1e-6) {
    swprintf(d->text, ZV_ATT_VALUE_LEN, L"%.0f", d->ratio);
    return true;
  }
  // With rounding on, the piece size comes from the rounding list, and the ratio is recomputed
  // from that piece size.
  if (def.AfmetingenAfronden == 1) {
    d->piece = wap_schedule_round_size(def.AfrondLijst, size, lib);
    d->ratio = d->piece / lib;
  }
  int32_t whole = 0, k = 0, den = 0;
  // Writes a fraction k/den when fractions are on and one is found; otherwise writes three
  // decimals.
  if (def.GebruikBreuken == 1 && wap_schedule_fraction(d->ratio, def.BreukenLijst, &whole, &k, &den))
    swprintf(d->text, ZV_ATT_VALUE_LEN, L"%d/%d", k, den);
  else
    swprintf(d->text, ZV_ATT_VALUE_LEN, L"%.3f", d->ratio);
  return true;
}

// Running totals of the closing block.
struct Totals {
  int32_t count = 0, optimal = 0;
  double weight = 0, area = 0, optimalWeight = 0, optimalArea = 0;
};

// Sets a number attribute, or the unknown text when known is false.
void set_real(EntityRecord& rec, const wchar_t* tag, double v, bool known, const wchar_t* unknown) {
  if (known) rec.SetAttributeReal(tag, v, L"%.2lf");
  else rec.SetAttribute(tag, unknown);
}

// Fills and draws one row at position; adds it to the totals.
void draw_row(const OutputDefinition& def, NetScheduleRow row, const Point3& at, double scale,
              const wchar_t* unknown, Totals* totals) {
  EntityRecord rec;
  if (rec.InsertBlock(def.RegelBlok, at, scale, scale, 0.0) != 0) return;
  Direction x, y;
  bool exchanged = false;
  // When a direction's ratio is above 1, the sizes are exchanged once and tried again with
  // mayExceed set. The second pass cannot fail, so the loop runs at most twice. Example: 6000 x
  // 2000 on a 5000 x 2150 net gives 1.2, so after the exchange the ratios are 0.4 and 2.791.
  for (;;) {
    if (!ratio_of(def, row.sizeX, row.libraryLength, unknown, exchanged, &x) ||
        !ratio_of(def, row.sizeY, row.libraryWidth, unknown, exchanged, &y)) {
      std::swap(row.sizeX, row.sizeY);
      exchanged = true;
      continue;
    }
    break;
  }
  // Weights count as known only when the library length is nonzero.
  const bool known = x.ratio != 0.0;
  const int32_t px = wap_net_pieces_per_net(row.libraryLength, x.piece, true);
  const int32_t py = wap_net_pieces_per_net(row.libraryWidth, y.piece, true);
  const bool optimalKnown = known && px > 0 && py > 0;
  const int32_t optimal = optimalKnown ? wap_net_optimal_count(row.count, px, py) : 0;
  // With rounding on, area and weight follow the rounded pieces rather than the measured outline.
  if (def.AfmetingenAfronden == 1) {
    row.area = x.piece * y.piece * 1e-6;
    row.weight = row.area * row.weightPerM2;
  }
  row.totalWeight = row.weight * row.count;
  row.totalArea = row.area * row.count;
  // The optimal area is the full library net's area times the number of nets needed.
  const double optimalArea = row.libraryLength * row.libraryWidth * 1e-6 * optimal;
  const double optimalWeight = optimalArea * row.weightPerM2;

  rec.LoadAttributes();
  rec.SetAttribute(L"MERK", row.mark);
  rec.SetAttribute(L"NETNAAM", row.netName);
  rec.SetAttribute(L"LIBNAAM", row.library);
  rec.SetAttributeReal(L"AFMX", x.piece, L"%.0lf");
  rec.SetAttributeReal(L"AFMY", y.piece, L"%.0lf");
  // After an exchange, ORG_AFMX and ORG_AFMY hold the exchanged sizes.
  rec.SetAttributeReal(L"ORG_AFMX", row.sizeX, L"%.0lf");
  rec.SetAttributeReal(L"ORG_AFMY", row.sizeY, L"%.0lf");
  set_real(rec, L"GEWICHT", row.weight, known, unknown);
  set_real(rec, L"TOT_GEWICHT", row.totalWeight, known, unknown);
  rec.SetAttributeReal(L"OPPERVLAK", row.area, L"%.2lf");
  rec.SetAttributeReal(L"TOT_OPPERVLAK", row.totalArea, L"%.2lf");
  rec.SetAttributeInt(L"AANTAL", row.count, L"%d");
  rec.SetAttribute(L"VERHOUDING_X", x.text);
  rec.SetAttribute(L"VERHOUDING_Y", y.text);
  if (optimalKnown) rec.SetAttributeInt(L"OPT_AANTAL", optimal, L"%d");
  else rec.SetAttribute(L"OPT_AANTAL", unknown);
  set_real(rec, L"OPT_TOTGEWICHT", optimalWeight, optimalKnown, unknown);
  set_real(rec, L"OPT_TOTOPPERVLAK", optimalArea, optimalKnown, unknown);
  rec.WriteAttributes();
  rec.FreeAttributes();

  totals->count += row.count;
  totals->optimal += optimal;
  totals->weight += row.totalWeight;
  totals->area += row.totalArea;
  totals->optimalWeight += optimalWeight;
  totals->optimalArea += optimalArea;
}

}  // namespace

// Returns 1 when gathering fails or a block is missing, and 0 otherwise. *point is moved row by
// row and ends at the closing block.
int32_t wap_net_schedule(const OutputDefinition& def, EntityName* set, int32_t count, Point3* point) {
  std::vector<NetScheduleRow> rows;
  if (wap_net_gather_rows(set, count, &rows) != 0) return 1;
  // Every block must be there before anything is drawn.
  const ScheduleBlockItem items[] = {
      {def.KoptekstBlok, WAP_NSCHED_MSG_NO_HEADING},
      {def.RegelBlok, WAP_NSCHED_MSG_NO_ROW},
      {def.EindBlok, WAP_NSCHED_MSG_NO_END},
  };
  for (const ScheduleBlockItem& item : items) {
    // An empty block name is refused just like a block that cannot be loaded.
    if (item.block[0] != L'\0' && zv_block_ensure(item.block) == 0) continue;
    zv_ads_message(ZV_MB_OK, 7, WAP_NSCHED_MSG_TITLE, ZV_T_NONE, nullptr, item.message, ZV_T_NONE, nullptr,
                   WAP_NSCHED_MSG_CHECK_DEF, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  const double scale = wap_schedule_dimscale();
  const Point3 first = wap_schedule_offset(def.EersteRegelOffset, scale);
  const Point3 next = wap_schedule_offset(def.RegelOffset, scale);
  const Point3 end = wap_schedule_offset(def.EindOffset, scale);
  EntityName before;
  // Everything drawn after this last entity is grouped as "NETTENSTAAT" at the end.
  zv_entlast(&before);
  wap_net_sort_rows(rows, def.SorteerVolgorde);
  wchar_t unknown[ZV_ATT_VALUE_LEN] = L"";
  zv_get_message(unknown, 7, WAP_NSCHED_MSG_UNKNOWN, ZV_T_NONE, nullptr);

  EntityRecord heading;
  // If the heading cannot be inserted, no rows are drawn, yet the function still groups and
  // returns 0.
  if (heading.InsertBlock(def.KoptekstBlok, *point, scale, scale, 0.0) == 0) {
    // The heading's title fields are filled only when KELDA is loaded.
    if (zv_arx_is_loaded(L"KELDA")) {
      heading.LoadAttributes();
      for (const wchar_t* field : g_wap_title_field_names) {
        wchar_t value[WAP_FIELD_LEN] = L"";
        if (wap_title_block_field(field, value)) heading.SetAttribute(field, value);
      }
      heading.WriteAttributes();
      heading.FreeAttributes();
    }
    Totals totals;
    for (size_t i = 0; i < rows.size(); ++i) {
      *point = wap_schedule_move(*point, i == 0 ? first : next);
      draw_row(def, rows[i], *point, scale, unknown, &totals);
    }
    *point = wap_schedule_move(*point, end);
    EntityRecord closing;
    if (closing.InsertBlock(def.EindBlok, *point, scale, scale, 0.0) == 0) {
      closing.LoadAttributes();
      // The totals add up every drawn row, including rows whose weights were written as unknown.
      closing.SetAttributeReal(L"TOT_GEWICHT", totals.weight, L"%.2lf");
      closing.SetAttributeReal(L"TOT_OPPERVLAK", totals.area, L"%.2lf");
      closing.SetAttributeInt(L"TOT_AANTAL", totals.count, L"%d");
      closing.SetAttributeInt(L"TOT_OPT_AANTAL", totals.optimal, L"%d");
      closing.SetAttributeReal(L"TOT_OPT_GEWICHT", totals.optimalWeight, L"%.2lf");
      closing.SetAttributeReal(L"TOT_OPT_OPPERVLAK", totals.optimalArea, L"%.2lf");
      closing.WriteAttributes();
      closing.FreeAttributes();
    }
  }
  wap_schedule_group(before, L"NETTENSTAAT");
  return 0;
}
