// qvahernummer: renumbers selected piles in one of eight orders of rows or
// columns (qva_sort_palen), grouping piles whose coordinates differ by at
// most a tolerance into one row or column, and optionally reports every
// pair of piles closer together than [Palen] MinimumPaalafstand.
//
// The piles are grouped into rows first and then sorted within each row;
// piles on equal keys keep their selection order, so a run on the same
// selection always gives the same numbers. The distance check reports the
// close pairs in the order of comparing every pair once (by the first
// pile's number, then the second's), but finds them through a grid of cells
// as wide as the minimum distance, so it grows with the number of piles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <unordered_map>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_command.h"
#include "arx/aced_graphics.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "foundations/tek_piles.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_dlghelp.h"
#include "zv_entrec.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_progress.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_values.h"

namespace {

const wchar_t kDialog[] = L"qva_sort_palen";
const wchar_t kInfoDialog[] = L"qva_paal_info";
// From this many piles on the screen is regenerated once at the end
// instead of updating each pile.
constexpr int32_t kRegenFrom = 2501;

struct RenumberSettings {
  int32_t order = 1;
  int32_t start = 1;
  int32_t check = 1;
  int32_t useFuzz = 1;
  double fuzz = 100.0;
  int x = -1, y = -1;
};
RenumberSettings g_set;
RenumberSettings g_edit;  // the dialog's working copy

// The order and tolerance the comparison reads.
int32_t g_order = 1;
double g_tolerance = 0.0;

void order_key(int order, wchar_t (&key)[8]) { _snwprintf_s(key, 8, _TRUNCATE, L"%d_sort", order); }

void fill_order_button(ads_hdlg dlg, int order) {
  wchar_t key[8];
  order_key(order, key);
  short w = 0, h = 0;
  ads_dimensions_tile(dlg, key, &w, &h);
  ads_start_image(dlg, key);
  ads_fill_image(0, 0, w, h, short(tek_cfg_dialog_background()));
  wchar_t slide[ZV_PATH_LEN + 16];
  _snwprintf_s(slide, ZV_PATH_LEN + 16, _TRUNCATE, L"%s(paalsrt%d)", tek_app_file_path(L"SLB"), order);
  ads_slide_image(0, 0, w, h, slide);
  ads_end_image();
}

void flip_order(ads_hdlg dlg, int order) {
  wchar_t key[8];
  order_key(order, key);
  ads_mode_tile(dlg, key, MODE_FLIP);
}

void on_order(ads_callback_packet* p) {
  wchar_t key[16] = L"";
  ads_get_attr_string(p->tile, L"key", key, 16);
  const int order = key[0] - L'0';
  if (order < 1 || order > 8) return;
  flip_order(p->dialog, g_edit.order);
  g_edit.order = order;
  flip_order(p->dialog, order);
}

void on_fuzz(ads_callback_packet* p) {
  ads_mode_tile(p->dialog, L"fuzz_faktor", wcscmp(p->value, L"1") == 0 ? MODE_ENABLE : MODE_DISABLE);
}

void on_help(ads_callback_packet*) { tek_dialog_help(); }

void refuse(ads_hdlg dlg, const wchar_t* key, int line2, int line3) {
  zv_ads_message(ZV_MB_OK, TEK_PILE_MSG, 1, ZV_T_NONE, nullptr, line2, ZV_T_NONE, nullptr, line3,
                 ZV_T_NONE, nullptr, 0);
  ads_mode_tile(dlg, key, MODE_SETFOCUS);
}

bool tile_on(ads_hdlg dlg, const wchar_t* key) {
  wchar_t v[8] = L"";
  ads_get_tile(dlg, key, v, 8);
  return wcscmp(v, L"1") == 0;
}

void on_accept(ads_callback_packet* p) {
  ads_hdlg dlg = p->dialog;
  int32_t start = 0;
  if (zv_tile_get_checked(dlg, L"start_nummer", ZV_T_SHORT, ZV_RULE_ANY, &start) != 0)
    return refuse(dlg, L"start_nummer", 2, 3);
  g_edit.check = tile_on(dlg, L"check_dubbel") ? 1 : 0;
  g_edit.useFuzz = tile_on(dlg, L"use_fuzz") ? 1 : 0;
  double fuzz = 0;
  if (zv_tile_get_checked(dlg, L"fuzz_faktor", ZV_T_REAL, ZV_RULE_ANY, &fuzz) != 0 || !(fuzz > 0))
    return refuse(dlg, L"fuzz_faktor", 27, 28);
  g_edit.start = start;
  g_edit.fuzz = fuzz;
  ads_done_positioned_dialog(dlg, DLGOK, &g_edit.x, &g_edit.y);
}

// A pile's number attribute: the first ATTRIB of the insert tagged 23/53.
// 0 numbered; 1 the pile has no such attribute.
int32_t set_number(const EntityName& ins, const wchar_t* tag, int32_t number) {
  EntityRecord rec;
  if (rec.Load(ins) != 0) return 1;
  while (rec.LoadNext() == 0) {
    if (wcscmp(rec.GetType(), L"ATTRIB") != 0) return 1;
    wchar_t have[ZV_ATT_TAG_LEN] = L"";
    rec.GetString(2, have);
    if (wcscmp(have, tag) != 0) continue;
    wchar_t value[16];
    _snwprintf_s(value, 16, _TRUNCATE, L"%d", number);
    rec.SetString(1, value);
    return rec.Modify() == 0 ? 0 : 1;
  }
  return 1;
}

// The key of grid cell (x, y): both indices, offset into 32 bits each
// (callers keep them within 1e9 of 0).
uint64_t cell_key(int64_t x, int64_t y) {
  return (uint64_t(x + (int64_t(1) << 31)) << 32) | uint64_t(uint32_t(y + (int64_t(1) << 31)));
}

void show_info(ads_hdlg dlg, const wchar_t* key, int number, int type, const void* value) {
  wchar_t text[256] = L"";
  zv_get_message(text, TEK_PILE_MSG, number, type, value);
  ads_set_tile(dlg, key, text);
}

// True when piles k and m of the sorted list stand closer than minimum.
bool too_close(PileRenumberEntry** sorted, int32_t k, int32_t m, double minimum) {
  const double dx = sorted[k]->x - sorted[m]->x, dy = sorted[k]->y - sorted[m]->y;
  return !(std::sqrt(dx * dx + dy * dy) >= minimum);
}

// The piles of the sorted list in cells of the minimum distance, each
// cell's piles in list order; empty when the distance or a coordinate
// gives no usable cell (the pairs are then compared one by one).
std::unordered_map<uint64_t, std::vector<int32_t>> distance_cells(PileRenumberEntry** sorted, int32_t n,
                                                                  double minimum) {
  std::unordered_map<uint64_t, std::vector<int32_t>> cells;
  if (!(minimum > 0) || !std::isfinite(minimum)) return cells;
  for (int32_t k = 0; k < n; ++k) {
    const double cx = std::floor(sorted[k]->x / minimum), cy = std::floor(sorted[k]->y / minimum);
    if (!(std::fabs(cx) < 1e9) || !(std::fabs(cy) < 1e9)) return {};
    cells[cell_key(int64_t(cx), int64_t(cy))].push_back(k);
  }
  return cells;
}

// Reports every pair of sorted piles closer than the minimum distance.
void check_distances(PileRenumberEntry** sorted, int32_t n, int32_t start, ads_hdlg info) {
  if (info) show_info(info, L"info_2", 10, ZV_T_NONE, nullptr);
  zv_progress_reset(info, n);
  double minimum = 200.0;
  zv_get_ini(tek_cfg_user_ini(), L"Palen", L"MinimumPaalafstand", ZV_T_REAL, &minimum);
  wchar_t format[128] = L"";
  zv_get_message(format, TEK_PILE_MSG, 6, ZV_T_NONE, nullptr);
  auto report = [&](int32_t k, int32_t m) {
    const ArvFmtArg numbers[2] = {ArvFmtArg::ofInt(start + k), ArvFmtArg::ofInt(start + m)};
    const std::wstring pair = arv_format_checked(format, numbers, 2);
    zv_ads_message(ZV_MB_OK, TEK_PILE_MSG, 5, ZV_T_NONE, nullptr, 7, ZV_T_STRING, pair.c_str(), 0,
                   ZV_T_NONE, nullptr, 0);
  };
  const auto cells = distance_cells(sorted, n, minimum);
  std::vector<int32_t> close;
  for (int32_t k = 0; k < n; ++k) {
    close.clear();
    if (cells.empty()) {
      for (int32_t m = k + 1; m < n; ++m)
        if (too_close(sorted, k, m, minimum)) close.push_back(m);
    } else {
      // A pile closer than the cell width stands in the pile's own cell or
      // in one of the eight around it.
      const int64_t cx = int64_t(std::floor(sorted[k]->x / minimum)), cy = int64_t(std::floor(sorted[k]->y / minimum));
      for (int64_t i = cx - 1; i <= cx + 1; ++i)
        for (int64_t j = cy - 1; j <= cy + 1; ++j) {
          const auto cell = cells.find(cell_key(i, j));
          if (cell == cells.end()) continue;
          for (int32_t m : cell->second)
            if (m > k && too_close(sorted, k, m, minimum)) close.push_back(m);
        }
      std::sort(close.begin(), close.end());
    }
    for (int32_t m : close) report(k, m);
    if (k % 12 == 0) zv_progress_step(k);
  }
}

}  // namespace

namespace {

// The coordinate that makes rows (orders 1..4: y) or columns (5..8: x),
// signed so that the row numbered first has the smallest key.
double row_key(const PileRenumberEntry& p) {
  if (g_order <= 4) return g_order <= 2 ? -p.y : p.y;
  return g_order == 5 || g_order == 7 ? p.x : -p.x;
}

// The coordinate along a row, signed likewise.
double along_key(const PileRenumberEntry& p) {
  if (g_order <= 4) return g_order == 1 || g_order == 3 ? p.x : -p.x;
  return g_order <= 6 ? -p.y : p.y;
}

// Orders by one key, ties by the selection order.
int by_key(double a, double b, const PileRenumberEntry& p, const PileRenumberEntry& q) {
  if (a != b) return a < b ? -1 : 1;
  return p.index < q.index ? -1 : p.index > q.index ? 1 : 0;
}

int by_row_key(const void* a, const void* b) {
  const PileRenumberEntry& p = **static_cast<PileRenumberEntry* const*>(a);
  const PileRenumberEntry& q = **static_cast<PileRenumberEntry* const*>(b);
  return by_key(row_key(p), row_key(q), p, q);
}

int by_along_key(const void* a, const void* b) {
  const PileRenumberEntry& p = **static_cast<PileRenumberEntry* const*>(a);
  const PileRenumberEntry& q = **static_cast<PileRenumberEntry* const*>(b);
  return by_key(along_key(p), along_key(q), p, q);
}

}  // namespace

void tek_pile_sort(PileRenumberEntry** piles, int32_t n) {
  if (!piles || n < 2 || g_order < 1 || g_order > 8) return;
  // "Within the tolerance of each other" is no order (0, 80 and 160 with a
  // tolerance of 100), so the rows are made first: in row order, a pile
  // joins the row when it lies within the tolerance of the row's first pile.
  qsort(piles, size_t(n), sizeof *piles, by_row_key);
  for (int32_t first = 0; first < n;) {
    int32_t end = first + 1;
    while (end < n && row_key(*piles[end]) - row_key(*piles[first]) <= g_tolerance) ++end;
    qsort(piles + first, size_t(end - first), sizeof *piles, by_along_key);
    first = end;
  }
}

void tek_pile_sort_settings(int32_t order, double tolerance) {
  g_order = order;
  g_tolerance = tolerance;
}

int tek_pile_sort_dialog(int32_t* order, int32_t* start, int32_t* check, double* tolerance) {
  g_edit = g_set;
  ads_hdlg dlg = nullptr;
  if (ads_new_positioned_dialog(kDialog, tek_dcl_id, NULLCB, g_set.x, g_set.y, &dlg) != RTNORM || !dlg)
    return tek_dialog_failed(kDialog);
  tek_dcl_hdlg = dlg;
  zv_dcl_label(dlg, 3, 45, tek_host_release_name);
  for (int k = 1; k <= 8; ++k) {
    fill_order_button(dlg, k);
    wchar_t key[8];
    order_key(k, key);
    ads_action_tile(dlg, key, on_order);
  }
  flip_order(dlg, g_edit.order);
  wchar_t text[64];
  _snwprintf_s(text, 64, _TRUNCATE, L"%d", g_edit.start);
  ads_set_tile(dlg, L"start_nummer", text);
  ads_set_tile(dlg, L"check_dubbel", g_edit.check ? L"1" : L"0");
  ads_set_tile(dlg, L"use_fuzz", g_edit.useFuzz ? L"1" : L"0");
  wchar_t format[24] = L"%.4lf";
  zv_number_format(format, 101, 0);
  _snwprintf_s(text, 64, _TRUNCATE, format, g_edit.fuzz);
  ads_set_tile(dlg, L"fuzz_faktor", text);
  ads_mode_tile(dlg, L"fuzz_faktor", g_edit.useFuzz ? MODE_ENABLE : MODE_DISABLE);
  ads_action_tile(dlg, L"use_fuzz", on_fuzz);
  ads_action_tile(dlg, L"help", on_help);
  ads_action_tile(dlg, L"accept", on_accept);
  int status = DLGCANCEL;
  ads_start_dialog(dlg, &status);
  if (status != DLGOK) return 1;
  g_set = g_edit;
  *order = g_set.order;
  *start = g_set.start;
  *check = g_set.check;
  *tolerance = g_set.useFuzz ? g_set.fuzz : 0.0;
  return 0;
}

int tek_renumber_piles(int32_t order, int32_t start, int32_t check) {
  (void)order;
  zv_print_message(TEK_PILE_MSG, 4, ZV_T_NONE, nullptr);
  EntityName ss;
  int32_t n = 0;
  const int32_t got = zv_ssget_inserts(nullptr, L"PAAL*", nullptr, nullptr, &ss, &n);
  if (got != 0) return 1;
  PileRenumberEntry* entries = static_cast<PileRenumberEntry*>(calloc(size_t(n), sizeof(PileRenumberEntry)));
  PileRenumberEntry** sorted = static_cast<PileRenumberEntry**>(calloc(size_t(n), sizeof(PileRenumberEntry*)));
  if (!entries || !sorted) {
    free(entries);
    free(sorted);
    acedSSFree(ss.w);
    zv_ads_message(ZV_MB_OK, TEK_PILE_MSG, 11, ZV_T_NONE, nullptr, 12, ZV_T_NONE, nullptr, 13,
                   ZV_T_LONG, &n, 0);
    return 1;
  }
  ads_hdlg info = nullptr;
  if (ads_new_dialog(kInfoDialog, tek_dcl_id, NULLCB, &info) == RTNORM && info) {
    zv_dcl_label(info, 3, 16, tek_host_release_name);
    show_info(info, L"info_1", 8, ZV_T_LONG, &n);
    show_info(info, L"info_2", 9, ZV_T_NONE, nullptr);
    zv_progress_reset(info, n);
  } else {
    info = nullptr;
  }
  for (int32_t i = 0; i < n; ++i) {
    PileRenumberEntry& e = entries[i];
    e.index = i + 1;
    acedSSName(ss.w, i, e.ent.w);
    EntityRecord rec;
    Point3 at{};
    if (rec.Load(e.ent) == 0) rec.GetPoint(10, &at);
    zv_trans_point(at, 1, 0);
    e.x = at.x;
    e.y = at.y;
    sorted[i] = &e;
    if (info && i % 12 == 0) zv_progress_step(i);
  }
  tek_pile_sort(sorted, n);
  if (check) check_distances(sorted, n, start, info);
  if (info) zv_progress_close();

  wchar_t tag[ZV_ATT_TAG_LEN] = L"";
  zv_get_message(tag, TEK_PILE_MSG, 53, ZV_T_NONE, nullptr);
  wchar_t label[128] = L"";
  zv_get_message(label, TEK_PILE_MSG, 14, ZV_T_NONE, nullptr);
  acedSetStatusBarProgressMeter(label, 0, n);
  int32_t j = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (set_number(sorted[i]->ent, tag, start + j) == 0) {
      ++j;
      if (n < kRegenFrom) acdbEntUpd(sorted[i]->ent.w);
    }
    acedSetStatusBarProgressMeterPos(i + 1);
    if (acedUsrBrk()) break;
  }
  acedRestoreStatusBar();
  free(sorted);
  free(entries);
  acedSSFree(ss.w);
  if (n >= kRegenFrom) acedCommandS(RTSTR, L"_.REGEN", 0);
  return 0;
}

// Row 80.
int tek_cmd_qvahernummer() {
  TekCommandScope scope;
  int32_t order = 1, start = 1, check = 1;
  double tolerance = 0;
  if (tek_pile_sort_dialog(&order, &start, &check, &tolerance) == 0) {
    tek_pile_sort_settings(order, tolerance);
    tek_renumber_piles(order, start, check);
  }
  acedRetVoid();
  return 0;
}
