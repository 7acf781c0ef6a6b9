// The bending schedule (see bending_schedule.h).
#include "meshes/bending_schedule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "arx/aced_select.h"
#include "meshes/schedule_blocks.h"
#include "meshes/title_block.h"
#include "zv_block.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_values.h"

// Diameters within 1e-6 of each other compare as 0, so a stable sort keeps such records in their
// input order.
int wap_staaf_compare_diameter(const BarRecord& a, const BarRecord& b) {
  if (std::fabs(a.DIAMETER - b.DIAMETER) <= 1e-6) return 0;
  return a.DIAMETER < b.DIAMETER ? -1 : 1;
}

int wap_staaf_compare_shape(const BarRecord& a, const BarRecord& b) {
  // A non-zero case-blind comparison of the shape codes decides on its own; the diameter only
  // breaks a tie between equal codes.
  if (const int c = wcscasecmp(a.VORMCODE, b.VORMCODE)) return c;
  return wap_staaf_compare_diameter(a, b);
}

void wap_staaf_sort_records(BarRecord* list, int32_t count, bool byShapeOnly) {
  // Both flags start true and fall to false at the first record without a mark or shape code. An
  // empty list leaves them true, and the sort then has nothing to do.
  bool marks = true, shapes = true;
  for (int32_t i = 0; i < count; ++i) {
    marks = marks && list[i].MERK[0] != L'\0';
    shapes = shapes && list[i].VORMCODE[0] != L'\0';
  }
  auto less = [&](const BarRecord& a, const BarRecord& b) {
    // The mark test takes priority over byShapeOnly, so byShapeOnly only matters when some record
    // lacks a mark. Natural order puts mark "2" before "10".
    if (marks) return zv_natural_compare(a.MERK, b.MERK) < 0;
    if (shapes || byShapeOnly) return wap_staaf_compare_shape(a, b) < 0;
    return wap_staaf_compare_diameter(a, b) < 0;
  };
  std::stable_sort(list, list + count, less);
}

void wap_schedule_bar_shape(const Point3& centre, const OutputPoint& size, const BarRecord& record,
                            const wchar_t* layer) {
  if (!record.vertices || record.vertexCount == 0) return;
  // The vertices are copied, so the caller's record is never moved by the scaling below.
  std::vector<Point3> v(record.vertices, record.vertices + record.vertexCount);
  double minx = v[0].x, maxx = v[0].x, miny = v[0].y, maxy = v[0].y;
  for (const Point3& p : v) {
    minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
    miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
  }
  const double w = maxx - minx, h = maxy - miny;
  const double fx = w == 0.0 ? 1.0 : size.x / w;
  const double fy = h == 0.0 ? 1.0 : size.y / h;
  // The smaller factor keeps the aspect ratio. A 3000 x 500 bar in a 30 x 10 box gives fx 0.01 and
  // fy 0.02, so f is 0.01 and the shape is 30 x 5. A flat axis gets factor 1, so a straight bar of
  // w 3000 in that box still takes fx 0.01.
  const double f = fx < fy ? fx : fy;
  for (Point3& p : v) {
    // Shifts the scaled bounding box so that its middle lands on centre: minx maps to centre.x
    // minus half the scaled width.
    p.x = (p.x - minx) * f + centre.x - w * f / 2;
    p.y = (p.y - miny) * f + centre.y - h * f / 2;
  }
  // nullptr here means the current layer is used.
  const wchar_t* on = layer && layer[0] && wcscasecmp(layer, L"CURRENT") != 0 ? layer : nullptr;
  if (record.stirrupShape == 1)
    zv_entmake_circle(centre, h * f / 2, on);
  else
    zv_entmake_pline(v.data(), static_cast<int32_t>(v.size()), on, nullptr, 0, 0);
}

namespace {

// One total per diameter of a sheet.
struct DiameterTotal {
  // length sums totalLength times totalCount in drawing units; close_sheet divides it by 1000 for
  // TOT_LEN.
  double diameter, length, weight;
};

// The layout, scaled, and the state of the sheet being drawn.
struct Schedule {
  Schedule(const OutputDefinition& d, bool totals, double s) : def(d), sheetTotals(totals), scale(s) {}
  const OutputDefinition& def;
  bool sheetTotals;  // TotPerDiamBlok and TotalenBlok both given
  double scale;      // DIMSCALE
  // All offsets come from wap_schedule_offset with the DIMSCALE factor, so they are already scaled
  // when added to points.
  Point3 first{}, next{}, total1{}, total2{}, totals{}, nextSheet{};  // scaled offsets
  OutputPoint preview{};  // scaled box of a bar shape
  // origin is the current sheet's insertion point and row the point of the last row drawn;
  // closing_list places its heading relative to row.
  Point3 origin{}, row{};
  int32_t rows = 0;
  std::vector<DiameterTotal> diameters;
  // sheetMass is cleared by close_sheet after each sheet, while runningMass keeps growing across
  // sheets for TOT_MASSA_BUIGST.
  double sheetMass = 0.0, runningMass = 0.0;
};

// Inserts the block at p (scales DIMSCALE) and loads its attributes. False
// when the insert failed.
bool insert(Schedule& s, const wchar_t* block, const Point3& p, EntityRecord& rec) {
  // On a failed insert no attributes are loaded, so callers skip write for that record.
  if (rec.InsertBlock(block, p, s.scale, s.scale, 0.0) != 0) return false;
  rec.LoadAttributes();
  return true;
}

void write(EntityRecord& rec) {
  // Every successful insert must end here so its loaded attributes are written and released.
  rec.WriteAttributes();
  rec.FreeAttributes();
}

void start_sheet(Schedule& s) {
  EntityRecord sheet;
  if (insert(s, s.def.BuigstaatBlok, s.origin, sheet)) {
    wchar_t fields[WAP_TITLE_FIELDS][WAP_TITLE_FIELD_LEN];
    // The title fields are filled only when the title block file reads with 0; otherwise the sheet
    // block keeps its default attribute values.
    if (wap_read_title_block_file(fields) == 0)
      for (int i = 0; i < WAP_TITLE_FIELDS; ++i) sheet.SetAttribute(g_wap_title_field_names[i], fields[i]);
    write(sheet);
  }
  // With rows at 0, the next draw_row places its row at origin plus the first-row offset.
  s.rows = 0;
  s.diameters.clear();
}

// The totals per diameter and the mass totals of the sheet. TOT_LEN is
// written in metres with three decimals on every sheet alike.
void close_sheet(Schedule& s) {
  Point3 at = wap_schedule_move(s.origin, s.total1);
  for (size_t i = 0; i < s.diameters.size(); ++i) {
    // The first total sits at origin plus total1, and each later one is offset by total2 from the
    // previous one.
    if (i > 0) at = wap_schedule_move(at, s.total2);
    const DiameterTotal& d = s.diameters[i];
    EntityRecord rec;
    if (insert(s, s.def.TotPerDiamBlok, at, rec)) {
      rec.SetAttributeReal(L"DIAMETER", d.diameter, L"%.0lf");
      rec.SetAttributeReal(L"TOT_LEN", d.length / 1000.0, L"%.3lf");
      rec.SetAttributeReal(L"TOT_MASSA", d.weight, L"%.2lf");
      write(rec);
    }
    // The masses count even when the total block failed to insert, so the mass totals stay
    // complete.
    s.sheetMass += d.weight;
    s.runningMass += d.weight;
  }
  s.diameters.clear();
  EntityRecord rec;
  if (insert(s, s.def.TotalenBlok, wap_schedule_move(s.origin, s.totals), rec)) {
    rec.SetAttributeReal(L"MASSA_BUIGST", s.sheetMass, L"%.2lf");
    rec.SetAttributeReal(L"TOT_MASSA_BUIGST", s.runningMass, L"%.2lf");
    write(rec);
  }
  s.sheetMass = 0.0;
}

// A linear search over the current sheet's diameters only. nullptr means the diameter has not yet
// appeared on this sheet.
DiameterTotal* total_of(Schedule& s, double diameter) {
  for (DiameterTotal& d : s.diameters)
    if (std::fabs(d.diameter - diameter) <= 1e-6) return &d;
  return nullptr;
}

void draw_row(Schedule& s, const BarRecord& r) {
  // The first row of a sheet is placed from the origin and each later row from the previous row.
  s.row = s.rows == 0 ? wap_schedule_move(s.origin, s.first) : wap_schedule_move(s.row, s.next);
  ++s.rows;
  EntityRecord rec;
  if (!insert(s, s.def.RegelBlok, s.row, rec)) return;
  rec.SetAttribute(L"MERK", r.MERK);
  rec.SetAttributeReal(L"DIAMETER", r.DIAMETER, L"%.0lf");
  rec.SetAttributeReal(L"LENGTE", r.totalLength, L"%.0lf");
  rec.SetAttributeReal(L"TOT_LENGTE", r.totalLength * r.totalCount, L"%.0lf");
  // With sheet totals, AANTAL shows the total count and no TOT_AANTAL is set. Without them, AANTAL
  // is the record's own count and TOT_AANTAL the total.
  rec.SetAttributeInt(L"AANTAL", s.sheetTotals ? r.totalCount : r.AANTAL, L"%d");
  if (!s.sheetTotals) rec.SetAttributeInt(L"TOT_AANTAL", r.totalCount, L"%d");
  rec.SetAttribute(L"VORMCODE", r.VORMCODE);
  rec.SetAttributeReal(L"GEWICHT", r.weightOne, L"%.2lf");
  rec.SetAttributeReal(L"TOT_GEWICHT", r.weightAll, L"%.2lf");
  int number = 1;
  // At most 9 of the vertexCount minus 1 segments are read. Segments of 1.5 or less are skipped
  // without using up a number, so lengths 2000, 0 and 500 give LEN_1 = 2000 and LEN_2 = 500.
  for (uint32_t j = 0; j + 1 < r.vertexCount && j < 9; ++j) {
    if (r.segmentLengths[j] <= 1.5) continue;
    wchar_t tag[16];
    swprintf(tag, 16, L"LEN_%d", number++);
    rec.SetAttributeReal(tag, r.segmentLengths[j], L"%.0lf");
  }
  Point3 centre{};
  // The shape position is read before write, which frees the attributes.
  const bool shape = rec.GetAttributePoint(L"STAAFVORM", &centre) == 0;
  write(rec);
  if (shape) {
    zv_trans_point(centre, 1, 0);
    const OutputPoint box = {s.preview.x, s.preview.y};
    wap_schedule_bar_shape(centre, box, r, s.def.StaafvormLaag);
  }
}

// The closing list of totals per diameter below the last row.
void closing_list(Schedule& s, BarRecord* list, int32_t count) {
  // Re-sorts the caller's list by diameter after all rows are drawn; records of equal diameter
  // keep their schedule order. Diameters 12, 8, 12, 8 become two groups of two.
  std::stable_sort(list, list + count,
                   [](const BarRecord& a, const BarRecord& b) { return wap_staaf_compare_diameter(a, b) < 0; });
  const Point3 heading = wap_schedule_move(s.row, s.total1);
  EntityRecord head;
  if (insert(s, s.def.TotPerDiamHeader, heading, head)) write(head);
  Point3 at = heading;
  double grand = 0.0;
  bool first = true;
  for (int32_t i = 0; i < count;) {
    const double diameter = list[i].DIAMETER;
    double length = 0.0, weight = 0.0;
    for (; i < count && std::fabs(list[i].DIAMETER - diameter) <= 1e-6; ++i) {
      length += list[i].totalLength * list[i].totalCount;
      weight += list[i].weightAll;
    }
    // The first list row sits at heading plus total2, and each later row is offset by the row
    // offset.
    at = wap_schedule_move(at, first ? s.total2 : s.next);
    first = false;
    EntityRecord rec;
    if (insert(s, s.def.TotPerDiamRegel, at, rec)) {
      rec.SetAttributeReal(L"DIAMETER", diameter, L"%.0lf");
      rec.SetAttributeReal(L"LENGTE", length, L"%.0lf");
      rec.SetAttributeReal(L"GEWICHT", weight, L"%.2lf");
      write(rec);
    }
    grand += weight;
  }
  at = wap_schedule_move(at, s.next);
  // The end block is optional, and it is placed one row offset below the last list row.
  if (s.def.TotPerDiamEinde[0] == L'\0') return;
  EntityRecord end;
  if (insert(s, s.def.TotPerDiamEinde, at, end)) {
    end.SetAttributeReal(L"GEWICHT", grand, L"%.2lf");
    write(end);
  }
}

// A box of 6/23, the text and 6/25; the text formatted with the name.
void report(int message, const wchar_t* name) {
  zv_ads_message(ZV_MB_OK, 6, WAP_BSCHED_MSG_TITLE, ZV_T_NONE, nullptr, message, name ? ZV_T_STRING : ZV_T_NONE,
                 name, WAP_BSCHED_MSG_CHECK_DEF, ZV_T_NONE, nullptr, 0);
}

// Checks the block items in the schedule's order. False after a report.
bool blocks_ready(const OutputDefinition& def, bool sheetTotals) {
  struct Item {
    const wchar_t* block;
    int missing;  // 0: optional
    int load;
  };
  std::vector<Item> items = {
      {def.BuigstaatBlok, WAP_BSCHED_MSG_NO_SHEET, WAP_BSCHED_MSG_SHEET_LOAD},
      {def.RegelBlok, WAP_BSCHED_MSG_NO_ROW, WAP_BSCHED_MSG_ROW_LOAD},
      {def.TotPerDiamBlok, 0, WAP_BSCHED_MSG_TOTAL_LOAD},
      {def.TotalenBlok, 0, WAP_BSCHED_MSG_TOTALS_LOAD},
  };
  // These items exist only under the same condition that makes wap_bending_schedule draw the
  // closing list.
  if (!sheetTotals && def.TotPerDiamHeader[0] != L'\0') {
    items.push_back({def.TotPerDiamHeader, 0, WAP_BSCHED_MSG_TOTAL_LOAD});
    // A heading without rows would end the schedule with nothing drawn.
    items.push_back({def.TotPerDiamRegel, WAP_BSCHED_MSG_NO_LIST_ROW, WAP_BSCHED_MSG_TOTAL_LOAD});
    items.push_back({def.TotPerDiamEinde, 0, WAP_BSCHED_MSG_TOTAL_LOAD});
  }
  // Items are checked in order. An empty optional block is skipped, an empty required block
  // reports its missing message, and any named block must load. The first failure stops the check.
  for (const Item& item : items) {
    if (item.block[0] == L'\0') {
      if (item.missing == 0) continue;
      report(item.missing, nullptr);
      return false;
    }
    if (zv_block_ensure(item.block) != 0) {
      report(item.load, item.block);
      return false;
    }
  }
  return true;
}

}  // namespace

int32_t wap_bending_schedule(const OutputDefinition& def, const EntityName& ss, int32_t count, Point3* point) {
  int32_t n = count;
  // The silent pass drops faulty marks and lowers n. The second pass, over the reduced set, builds
  // the records and reports with a message box.
  wap_check_bar_marks(ss, &n, nullptr, nullptr, WAP_REPORT_SILENT);
  BarRecord* list = nullptr;
  int32_t records = 0;
  wap_check_bar_marks(ss, &n, &list, &records, WAP_REPORT_BOX);
  if (records == 0) {
    // The list is freed even when it holds no records.
    wap_bar_records_free(list, records);
    return 1;
  }
  const bool sheetTotals = def.TotPerDiamBlok[0] != L'\0' && def.TotalenBlok[0] != L'\0';
  if (!blocks_ready(def, sheetTotals)) {
    wap_bar_records_free(list, records);
    return 1;
  }
  Schedule s(def, sheetTotals, wap_schedule_dimscale());
  s.first = wap_schedule_offset(def.EersteRegelOffset, s.scale);
  s.next = wap_schedule_offset(def.RegelOffset, s.scale);
  s.total1 = wap_schedule_offset(def.TotPerDiamOffset1, s.scale);
  s.total2 = wap_schedule_offset(def.TotPerDiamOffset2, s.scale);
  s.totals = wap_schedule_offset(def.TotalenBlokOffset, s.scale);
  s.nextSheet = wap_schedule_offset(def.VolgendBladOffset, s.scale);
  s.preview = {def.StaafVormPreviewSize.x * s.scale, def.StaafVormPreviewSize.y * s.scale};
  EntityName before;
  // The last entity before drawing marks where the QVWBUIGSTAAT group starts; everything made
  // after it is grouped at the end.
  zv_entlast(&before);
  wap_staaf_sort_records(list, records, false);
  s.origin = *point;
  zv_layer_set_current(def.BuigstaatLaagnaam, 0, nullptr, 0);
  start_sheet(s);
  const bool limited = sheetTotals && def.MaxAantalRegels > 0;
  for (int32_t i = 0; i < records; ++i) {
    const BarRecord& r = list[i];
    if (limited) {
      // A new sheet starts when the row limit is reached, or when a diameter not yet on the sheet
      // would exceed TotPerDiamAantal slots. With MaxAantalRegels 20, the 21st record opens sheet
      // two.
      const bool full = s.rows >= def.MaxAantalRegels ||
                        (!total_of(s, r.DIAMETER) && static_cast<int32_t>(s.diameters.size()) >= def.TotPerDiamAantal);
      if (full) {
        close_sheet(s);
        s.origin = wap_schedule_move(s.origin, s.nextSheet);
        start_sheet(s);
      }
    }
    // The total is added before the row is drawn, so the full check above counts this record's
    // diameter only on the sheet it lands on.
    if (sheetTotals) {
      if (DiameterTotal* d = total_of(s, r.DIAMETER)) {
        d->length += r.totalLength * r.totalCount;
        d->weight += r.weightAll;
      } else {
        s.diameters.push_back({r.DIAMETER, r.totalLength * r.totalCount, r.weightAll});
      }
    }
    draw_row(s, r);
  }
  if (sheetTotals) close_sheet(s);
  else if (def.TotPerDiamHeader[0] != L'\0') closing_list(s, list, records);
  *point = s.origin;
  wap_schedule_group(before, L"QVWBUIGSTAAT");
  wap_bar_records_free(list, records);
  return 0;
}
