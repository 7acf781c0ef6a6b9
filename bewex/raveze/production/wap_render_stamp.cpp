// Title stamp, position and weight table, version and print date
// (wap_render_stamp.h).
#include "raveze/production/wap_render_stamp.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "arx/acedads.h"
#include "platform/wfmt.h"
#include "raveze/engine/wap_mat_check.h"
#include "raveze/production/wap_mat_render.h"
#include "raveze/production/wap_page_mapper.h"
#include "raveze/wap_projdata.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_settings.h"
#include "win32/resources.h"
#include "win32/systime.h"
#include "win32/winuser.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_path.h"

namespace {

// The settings section that holds the stamp's type, file and size and the values of its eleven
// fields.
const wchar_t kSection[] = L"RAVEZE Productietekening";

// Reads text line number of catalogue 10 into a 256-character buffer and returns it as a string.
std::wstring message(int number) {
  wchar_t text[256] = L"";
  zv_read_textline(text, 10, number);
  return text;
}

// A catalogue text used as a format with the given values.
std::wstring formatted(int number, const ArvFmtArg* args, size_t count) {
  return arv_format_checked(message(number).c_str(), args, count);
}

std::wstring real_text(int number, double v) {
  ArvFmtArg a = ArvFmtArg::ofDouble(v);
  return formatted(number, &a, 1);
}

std::wstring text_text(int number, const wchar_t* v) {
  ArvFmtArg a = ArvFmtArg::ofWStr(v);
  return formatted(number, &a, 1);
}

// Length of the bar in the plane from start to end; z is not used.
double length_of(const MatBar* b) { return std::hypot(b->end.x - b->start.x, b->end.y - b->start.y); }

// Column lines of a table block (mm from its left edge) and its width.
constexpr double kColumns[] = {10, 20, 30, 45, 55, 67};
// Width of a whole block; the header ends with the line at 9 mm and rows start at 11 mm, one every
// kRowHeight.
constexpr double kTableWidth = 79.0;
constexpr double kRowHeight = 3.5;

// Frames frameRows rows but fills only count rows from rows[first], so a shorter second block
// keeps the first block's height: with 13 rows, the second block holds 6 rows in a frame of 7, 11
// + 3.5 × 7 = 35.5 mm high.
void draw_block(PageMapper& m, const std::vector<WeightRow>& rows, size_t first, size_t count, size_t frameRows) {
  const int32_t o = MAPPER_ORIGIN;
  double height = 11 + kRowHeight * frameRows;
  m.RectPaper(0, 0, kTableWidth, height, o, 0);
  for (double x : kColumns) m.LinePaper(x, 0, x, height, o);
  m.LinePaper(0, 9, kTableWidth, 9, o);
  m.SetFont(8, 0, 100);
  // Catalogue headings centred in their columns; a y of 3.5 or 6 puts a heading's second or third
  // line below the first.
  const struct { int number; double x, y; } header[] = {
      {123, 5, 1},   {124, 15, 1},   {125, 25, 1},   {126, 37.5, 1}, {127, 37.5, 3.5}, {128, 50, 1},
      {129, 50, 6},  {132, 61, 1},   {133, 61, 3.5}, {134, 61, 6},   {135, 73, 1},     {136, 73, 6}};
  for (const auto& h : header) m.TextPaper(h.x, h.y, message(h.number).c_str(), o, MAPPER_CENTRE);
  for (size_t k = 0; k < count; ++k) {
    const WeightRow& r = rows[first + k];
    // Row k of the block sits at 11 + 3.5k mm, so the third row is at 18 mm.
    double y = 11 + kRowHeight * k;
    m.TextPaper(7, y, arv_format(L"%d", r.position).c_str(), o, MAPPER_RIGHT);
    m.TextPaper(17, y, arv_format(L"%d", r.count).c_str(), o, MAPPER_RIGHT);
    m.TextPaper(27, y, arv_format(L"%.0lf", r.diameter).c_str(), o, MAPPER_RIGHT);
    m.TextPaper(31, y, r.name.c_str(), o, MAPPER_LEFT_TOP);
    // Only the table's very first row shows "-X-" for its single length; lengths are held in mm
    // and printed in metres.
    std::wstring single = first + k == 0 ? L"-X-  " : arv_format(L"%.2lf", r.single / 1000.0);
    m.TextPaper(53, y, single.c_str(), o, MAPPER_RIGHT);
    m.TextPaper(65, y, arv_format(L"%.2lf", r.total / 1000.0).c_str(), o, MAPPER_RIGHT);
    m.TextPaper(77, y, arv_format(L"%.2lf", r.weight).c_str(), o, MAPPER_RIGHT);
  }
}

}  // namespace

// Defaults are set first, so every early return leaves x 0, y 0, 10 pt, top-left and weight 100 in
// *f.
StampFieldResult wap_stamp_field_parse(const wchar_t* value, StampField* f) {
  *f = StampField{0, 0, 10, MAPPER_LEFT_TOP, 100};
  std::wstring v = value ? value : L"";
  // Upper-cased so that the alignment letters c, r and b match too.
  for (auto& c : v) c = static_cast<wchar_t>(std::towupper(c));
  std::vector<std::wstring> parts;
  size_t start = 0;
  // Splits at every comma, giving one more part than there are commas: "12,5" gives two parts and
  // is reported as malformed, "12,5,8" gives three and is drawn at 10 pt.
  for (size_t comma = v.find(L','); comma != std::wstring::npos; comma = v.find(L',', start)) {
    parts.push_back(v.substr(start, comma - start));
    start = comma + 1;
  }
  parts.push_back(v.substr(start));
  // parts.size() - 1 is the number of commas.
  if (parts.size() < 2) return STAMP_FIELD_NONE;
  f->x = std::wcstod(parts[0].c_str(), nullptr);
  // The sign of x is tested before the part count, so "-1,5" is skipped rather than reported.
  if (f->x < 0) return STAMP_FIELD_SKIP;
  if (parts.size() < 3) return STAMP_FIELD_MALFORMED;
  f->y = std::wcstod(parts[1].c_str(), nullptr);
  if (parts.size() < 4) return STAMP_FIELD_DRAW;
  f->size = std::wcstod(parts[2].c_str(), nullptr);
  if (parts.size() < 5) return STAMP_FIELD_DRAW;
  const std::wstring& a = parts[3];
  uint32_t align = MAPPER_LEFT_TOP;
  // Only the first two letters count: "RB" gives right and bottom, "LB" left and bottom, and "B"
  // alone left and top.
  if (!a.empty() && a[0] == L'C') align = MAPPER_CENTRE;
  else if (!a.empty() && a[0] == L'R') align = MAPPER_RIGHT;
  if (a.size() > 1 && a[1] == L'B') align |= MAPPER_BOTTOM;
  f->align = align;
  // "1" gives 700; text that does not start with a number, such as "YES", reads as 0 and gives
  // 100.
  f->weight = std::wcstol(parts[4].c_str(), nullptr, 10) != 0 ? 700 : 100;
  return STAMP_FIELD_DRAW;
}

double wap_inner_frame_width(const PageMapper& m) { return m.paperWidth - 2 * m.pageOffsetXmm; }
double wap_inner_frame_height(const PageMapper& m) { return m.paperHeight - 2 * m.pageOffsetYmm; }

void wap_render_stamp(PageMapper& m, const CProjData& project, const MatViewInfo& info) {
  const wchar_t* ini = wap_settings_ini();
  int32_t type = 0;
  wchar_t file[ZV_PATH_LEN] = L"";
  double width = 0, height = 0;
  zv_get_ini(ini, kSection, L"StempelType", ZV_T_SHORT, &type);
  zv_get_ini(ini, kSection, L"StempelBestand", ZV_T_STRING, file);
  zv_get_ini(ini, kSection, L"StempelAfmX", ZV_T_REAL, &width);
  zv_get_ini(ini, kSection, L"StempelAfmY", ZV_T_REAL, &height);
  // A size left unset in the settings stays 0 and is reported here.
  if (width < 0.000001 || height < 0.000001) {
    zv_ads_message(ZV_MB_OK, 10, 51, 5000, nullptr, 168, 5000, nullptr, 169, 5000, nullptr, 0);
    return;
  }
  wchar_t path[ZV_PATH_LEN] = L"";
  // Type 0 looks for a BMP, any other type for a DXF; a file that is not found ends the stamp
  // before any field is drawn.
  if (!file[0] || zv_find_block_file(file, type == 0 ? L"BMP" : L"DXF", path, 1) != 0) return;
  if (type != 0) {
    MessageBoxW(nullptr, L"DXF-Files not supported yet!", L"ERROR", MB_ICONINFORMATION);
    return;
  }
  // The bitmap is stretched to w × h device units, with its bottom-right corner at the inner
  // frame's corner (output area less the page offsets).
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (bitmap) {
    BITMAP bm{};
    // The bitmap's own pixel size is the source rectangle for StretchBlt.
    GetObjectW(bitmap, sizeof bm, &bm);
    int32_t w = m.PaperX(width), h = m.PaperY(height);
    HDC memory = CreateCompatibleDC(m.device);
    HGDIOBJ old = SelectObject(memory, bitmap);
    StretchBlt(m.device, m.output.right - m.pageOffsetX - w, m.output.bottom - m.pageOffsetY - h, w, h, memory, 0,
               0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    // The old object is put back into the memory context before the context and the bitmap are
    // deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  }

  // The texts of the eleven fields, in the order they are drawn.
  std::wstring steel;
  // Takes the text after the colon and the character that follows it, so "Staal: B500B" gives
  // "B500B"; without a colon the grade stays empty.
  if (const wchar_t* colon = std::wcschr(info.steelText, L':'))
    steel = colon[1] ? colon + 2 : colon + 1;
  const struct { const wchar_t* key; std::wstring text; } fields[] = {
      {L"ProjectOmschr", wap_projdata_project_description(&project)},
      {L"ProjectDeel", wap_projdata_project_part(&project)},
      {L"ProjectNr", arv_format(L"%.0lf", wap_projdata_project_number(&project))},
      {L"RolloutPlanNr", wap_projdata_drawing_number(&project)},
      {L"Datum", project.m_fileDate},
      {L"MatNaam", info.fileName},
      {L"BestandsNaam", arv_format(L"%s.TEC", project.m_matName)},
      {L"Schaal", m.fit == 1 ? L"--" : L"1:100"},
      {L"Gewicht", arv_format(L"%.2lf", info.weight)},
      {L"Oppervlak", arv_format(L"%.2lf", info.area)},
      {L"StaalKwaliteit", steel},
  };
  for (const auto& field : fields) {
    wchar_t value[256] = L"";
    zv_get_ini(ini, kSection, field.key, ZV_T_STRING, value);
    StampField f;
    StampFieldResult r = wap_stamp_field_parse(value, &f);
    if (r == STAMP_FIELD_MALFORMED)
      zv_ads_message(ZV_MB_OK, 10, 51, 5000, nullptr, 166, 5005, field.key, 167, 5000, nullptr, 0);
    if (r != STAMP_FIELD_DRAW) continue;
    // The field's x and y are measured left of and above the frame corner; a point left of the
    // device's first column is not drawn.
    int32_t x = m.output.right - m.pageOffsetX - m.PaperX(f.x);
    int32_t y = m.output.bottom - m.pageOffsetY - m.PaperY(f.y);
    if (x < 1) continue;
    m.SetFont(f.size, 0, f.weight);
    m.TextDevice(x, y, field.text.c_str(), MAPPER_ABSOLUTE, f.align);
  }
}

std::vector<WeightRow> wap_weight_rows(const MatBar* bars, const MatBar* bands, const wchar_t* steelGrade) {
  const RavezeParameters& p = g_wap_raveze;
  double density = 0;
  // The density stays 0 when it is not set, and every weight computed from it is then 0.
  zv_get_ini(wap_settings_ini(), L"Algemeen", L"SoortelijkGewichtWapStaal", ZV_T_REAL, &density);
  // density × 1e-9 × length × πd²/4 converts mm³ to m³: with 7850, 1000 mm of 10 mm bar gives
  // 7850e-9 × 1000 × 78.54 ≈ 0.617.
  auto steel_weight = [density](double total, double diameter) {
    return density * 1e-9 * total * M_PI / 4 * diameter * diameter;
  };
  WeightRow band{1, 0, p.bandSize[0], message(145), 0, 0, 0};
  // The ring's single length is the circumference 2π × ringSize[1].
  WeightRow ring{2, 0, p.ringSize[0], message(150), 2 * M_PI * p.ringSize[1], 0, 0};
  for (const MatBar* b = bands; b; b = b->next) {
    ++band.count;
    band.total += length_of(b);
  }
  // One ring per band, plus every bar numbered 2 found below.
  ring.count = band.count;
  std::vector<WeightRow> rows;
  for (const MatBar* b = bars; b; b = b->next) {
    if (!wap_bar_in_mat(b)) continue;
    // A bar numbered as a band or a ring counts as one.
    if (b->number == 1) {
      ++band.count;
      band.total += length_of(b);
      continue;
    }
    if (b->number == 2) {
      ++ring.count;
      continue;
    }
    // One row per position; the first bar found gives the row its diameter and single length.
    auto it = std::find_if(rows.begin(), rows.end(), [b](const WeightRow& r) { return r.position == b->number; });
    if (it == rows.end()) {
      rows.push_back({b->number, 0, b->diameter, steelGrade ? steelGrade : L"", length_of(b), 0, 0});
      it = rows.end() - 1;
    }
    ++it->count;
  }
  for (WeightRow& r : rows) {
    // The total is count × the first bar's length, so bars of one position but of other lengths
    // count at that length.
    r.total = r.count * r.single;
    r.weight = steel_weight(r.total, r.diameter);
  }
  ring.total = ring.single * ring.count;
  // A third size of at least 0.01 is a weight per length of band (or per ring); below that, the
  // band's weight comes from its two cross-section sizes and the ring's from its round section.
  band.weight = p.bandSize[2] >= 0.01 ? band.total * p.bandSize[2]
                                      : density * 1e-9 * band.total * p.bandSize[0] * p.bandSize[1];
  ring.weight = p.ringSize[2] >= 0.01 ? ring.count * p.ringSize[2] : steel_weight(ring.total, ring.diameter);
  rows.push_back(band);
  rows.push_back(ring);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const WeightRow& a, const WeightRow& b) { return a.position < b.position; });
  return rows;
}

void wap_render_weight_table(PageMapper& m, const MatBar* bars, const MatBar* bands, const wchar_t* steelGrade) {
  std::vector<WeightRow> rows = wap_weight_rows(bars, bands, steelGrade);
  size_t n = rows.size();
  // More than ten rows are split, the first block taking the larger half: 13 rows give 7 and 6;
  // ten or fewer stay in one block.
  size_t first = n > 10 ? (n + 1) / 2 : n;
  draw_block(m, rows, 0, first, first);
  size_t lastRows = first;
  if (first < n) {
    // The second block 5 mm right of the first, 10 mm below the page origin.
    double x = (m.originX - m.pageOffsetX) * m.mmPerDeviceX + kTableWidth + 5.0;
    m.SetOrigin(x, 10);
    draw_block(m, rows, first, n - first, first);
    lastRows = n - first;
  }
  // An odd row count adds a row, which aligns the totals with the taller first block: 13 rows give
  // 11 + 21 + 1.5 + 3.5 = 37 mm, the first block's 35.5 mm plus 1.5.
  double y = 11 + kRowHeight * lastRows + 1.5 + (n % 2 == 1 ? kRowHeight : 0.0);
  // The first row's weight is counted as the bands, and every later row's weight as the rest.
  double bandWeight = rows[0].weight, others = 0;
  for (size_t k = 1; k < n; ++k) others += rows[k].weight;
  // The first bar row's name is the steel grade used in the combined total's text.
  const WeightRow* firstBar = nullptr;
  for (const WeightRow& r : rows)
    if (r.position > 2) {
      firstBar = &r;
      break;
    }
  ArvFmtArg names[2] = {ArvFmtArg::ofWStr(rows[0].name.c_str()),
                        ArvFmtArg::ofWStr(firstBar ? firstBar->name.c_str() : L"")};
  // Three lines of label and weight: the bands, the last row's name with the other weights, and
  // both names with their sum.
  const std::wstring totals[3][2] = {
      {text_text(137, message(145).c_str()), real_text(138, bandWeight)},
      {text_text(137, rows[n - 1].name.c_str()), real_text(138, others)},
      {formatted(139, names, 2), real_text(138, bandWeight + others)},
  };
  for (const auto& t : totals) {
    // Labels start at 22.5 mm, the "=" ends at 62.5 mm and the weights end at 77.5 mm.
    m.TextPaper(22.5, y, t[0].c_str(), MAPPER_ORIGIN, MAPPER_LEFT_TOP);
    m.TextPaper(62.5, y, L"=", MAPPER_ORIGIN, MAPPER_RIGHT);
    m.TextPaper(77.5, y, t[1].c_str(), MAPPER_ORIGIN, MAPPER_RIGHT);
    y += kRowHeight;
  }
}

void wap_render_version_text(PageMapper& m) {
  m.SetFont(7, 0, 100);
  ArvFmtArg args[2] = {ArvFmtArg::ofWStr(L"34.92"), ArvFmtArg::ofWStr(L"")};
  // 2 mm below the inner frame, starting 4 mm to the left of the page origin.
  m.TextPaper(-4, wap_inner_frame_height(m) + 2, formatted(120, args, 2).c_str(), MAPPER_PAGE, MAPPER_LEFT_TOP);
}

void wap_render_print_date(PageMapper& m, int32_t page, int32_t pages) {
  wchar_t date[64] = L"";
  // With no date given, GetDateFormatW formats the current local date in the user's short format.
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, 64);
  ArvFmtArg args[3] = {ArvFmtArg::ofWStr(date), ArvFmtArg::ofInt(page), ArvFmtArg::ofInt(pages)};
  m.SetFont(7, 0, 100);
  // Right-aligned 2 mm inside the inner frame's right end, level with the version text.
  m.TextPaper(wap_inner_frame_width(m) - 2, wap_inner_frame_height(m) + 2, formatted(149, args, 3).c_str(),
              MAPPER_PAGE, MAPPER_RIGHT);
}
