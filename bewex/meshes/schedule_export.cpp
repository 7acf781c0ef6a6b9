// The bar and net exports (see schedule_export.h).
#include "meshes/schedule_export.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bars/wap_check.h"
#include "meshes/bending_schedule.h"
#include "meshes/net_schedule.h"
#include "meshes/net_schedule_calc.h"
#include "meshes/title_block.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_file.h"
#include "zv_input.h"
#include "zv_msgbox.h"

// A null text gives an empty field. Each double quote is written twice, so the text a,b"c becomes
// "a,b""c".
std::wstring wap_csv_field(const wchar_t* text) {
  const std::wstring t = text ? text : L"";
  if (t.find_first_of(L",\"\r\n") == std::wstring::npos) return t;
  std::wstring out = L"\"";
  for (wchar_t c : t) {
    if (c == L'"') out += L'"';
    out += c;
  }
  return out + L"\"";
}

namespace {

// A number in a C format ("%.0f", "%.2f", "%.3f", "%d").
std::wstring num(double v, const wchar_t* format) {
  // Both overloads format through one 64-character buffer; the int32_t one goes through "%.0f", so
  // 12 becomes "12".
  wchar_t b[64];
  swprintf(b, 64, format, v);
  return b;
}
std::wstring num(int32_t v) { return num(static_cast<double>(v), L"%.0f"); }

// A text file written as Windows-1252 with CR LF line ends, through a
// temporary file that replaces the target when it is complete.
class ExportFile {
 public:
  // f_ is null when zv_file_write_begin could not start the write, and open() then reports false.
  explicit ExportFile(const wchar_t* path) : f_(zv_file_write_begin(&write_, path, L"wb")) {}
  // Runs on every return path, including the early returns of the exports, so an unfinished write
  // is abandoned.
  ~ExportFile() { zv_file_write_abandon(&write_); }
  bool open() const { return f_ != nullptr; }
  // Puts the file in the target's place; false when it could not be.
  bool finish() {
    // f_ is cleared first, so open() is false once the file has been handed over.
    f_ = nullptr;
    return zv_file_write_end(&write_) == 0;
  }
  void line(const std::wstring& text) {
    if (!text.empty()) {
      // The first call only measures the 1252 bytes the text needs. The second call converts the
      // text, and characters outside 1252 get the default character.
      const int n = WideCharToMultiByte(1252, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                        nullptr, nullptr);
      std::string bytes(n > 0 ? n : 0, '\0');
      if (n > 0)
        WideCharToMultiByte(1252, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), n, nullptr,
                            nullptr);
      // A failed or empty conversion still ends the line with CR LF, so the line count stays
      // fixed.
      fwrite(bytes.data(), 1, bytes.size(), f_);
    }
    fwrite("\r\n", 1, 2, f_);
  }
  // The eight title-block lines.
  void title_block() {
    // Each field is written as one line, and an empty field gives an empty line.
    wchar_t fields[WAP_TITLE_FIELDS][WAP_TITLE_FIELD_LEN];
    wap_read_title_block_file(fields);
    for (const auto& field : fields) line(field);
  }

 private:
  ZvFileWrite write_;
  FILE* f_;
};

// There are 23 columns: mark, count, diameter, spacing and length, then nine segments and nine
// angles, in the order bar_line writes them.
const wchar_t* const kBarHeader =
    L"Merk,Aantal,Diameter,HOH-afstand,Lengte,Segm1,Segm2,Segm3,Segm4,Segm5,Segm6,Segm7,Segm8,Segm9,"
    L"Hoek1,Hoek2,Hoek3,Hoek4,Hoek5,Hoek6,Hoek7,Hoek8,Hoek9";
// There are 16 columns, in the order net_line writes them.
const wchar_t* const kNetHeader =
    L"Merk,Aantal,Netnaam,AfmX,AfmY,OrgAfmX,OrgAfmY,Gewicht,TotaalGewicht,Oppervlak,TotaalOppervlak,"
    L"VerhoudingX,VerhoudingY,OptAantal,OptTotaalGewicht,OptTotaalOppervlak";

std::wstring bar_line(const BarRecord& r) {
  std::wstring l = wap_csv_field(r.MERK);
  l += L"," + num(r.totalCount);
  for (double v : {r.DIAMETER, r.AFSTAND, r.totalLength}) l += L"," + num(v, L"%.0f");
  for (int i = 0; i < 9; ++i) l += L"," + num(r.segmentLengths[i], L"%.0f");
  for (int i = 0; i < 9; ++i) l += L"," + num(r.angles[i], L"%.0f");
  return l;
}

// One net line. A row without library sizes (or with a piece of no size)
// writes the unknown text in the ratio and optimal columns.
std::wstring net_line(const OutputDefinition& def, NetScheduleRow row, const std::wstring& unknown) {
  // row is a copy, so rounding and the totals change only this line. Sizes times 1e-6 give the
  // area: 2000 by 3000 gives 6.00.
  double afmX = row.sizeX, afmY = row.sizeY;
  if (def.AfmetingenAfronden == 1) {
    afmX = wap_schedule_round_size(def.AfrondLijst, row.sizeX, row.libraryLength);
    afmY = wap_schedule_round_size(def.AfrondLijst, row.sizeY, row.libraryWidth);
    row.area = afmX * afmY * 1e-6;
    row.weight = row.area * row.weightPerM2;
  }
  const int32_t px = wap_net_pieces_per_net(row.libraryLength, afmX, false);
  const int32_t py = wap_net_pieces_per_net(row.libraryWidth, afmY, false);
  // A row is known only when both directions fit at least one piece into the library net.
  const bool known = px > 0 && py > 0;
  // The totals are taken after rounding, so they follow the rounded area and weight.
  row.totalWeight = row.weight * row.count;
  row.totalArea = row.area * row.count;
  std::wstring l = wap_csv_field(row.mark) + L"," + num(row.count) + L"," + wap_csv_field(row.netName);
  for (double v : {afmX, afmY, row.libraryLength, row.libraryWidth}) l += L"," + num(v, L"%.0f");
  for (double v : {row.weight, row.totalWeight, row.area, row.totalArea}) l += L"," + num(v, L"%.2f");
  // The unknown text fills all five ratio and optimal columns, so the line keeps 16 columns.
  if (!known) {
    const std::wstring u = wap_csv_field(unknown.c_str());
    return l + L"," + u + L"," + u + L"," + u + L"," + u + L"," + u;
  }
  // With a 5000 by 2000 library net and 3 optimal nets, the optimal area is 30.00. A size of 2500
  // then gives the ratio 0.500.
  const int32_t optimal = wap_net_optimal_count(row.count, px, py);
  const double optimalArea = row.libraryLength * row.libraryWidth * 1e-6 * optimal;
  l += L"," + num(afmX / row.libraryLength, L"%.3f") + L"," + num(afmY / row.libraryWidth, L"%.3f");
  l += L"," + num(optimal) + L"," + num(optimalArea * row.weightPerM2, L"%.2f") + L"," + num(optimalArea, L"%.2f");
  return l;
}

}  // namespace

// The check may lower n, reports faulty marks in its own box and fills list, which is freed on
// both the failure path and the success path.
int32_t wap_export_bars_cdf(const OutputDefinition&, const EntityName& ss, int32_t count, const wchar_t* path) {
  int32_t n = count;
  BarRecord* list = nullptr;
  int32_t records = 0;
  wap_check_bar_marks(ss, &n, &list, &records, WAP_REPORT_BOX);
  wap_staaf_sort_records(list, records, true);
  // The file is opened only after checking and sorting, so the check's box appears before anything
  // is created.
  ExportFile file(path);
  if (!file.open()) {
    wap_bar_records_free(list, records);
    zv_ads_message(ZV_MB_OK, 6, WAP_BSCHED_MSG_TITLE, ZV_T_NONE, nullptr, WAP_EXPORT_MSG_BARS_NO_FILE, ZV_T_STRING,
                   path, WAP_EXPORT_MSG_BARS_CHECK, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  file.title_block();
  file.line(kBarHeader);
  for (int32_t i = 0; i < records; ++i) file.line(bar_line(list[i]));
  wap_bar_records_free(list, records);
  // A failed hand-over gets the same message as a file that could not be created.
  if (!file.finish()) {
    zv_ads_message(ZV_MB_OK, 6, WAP_BSCHED_MSG_TITLE, ZV_T_NONE, nullptr, WAP_EXPORT_MSG_BARS_NO_FILE, ZV_T_STRING,
                   path, WAP_EXPORT_MSG_BARS_CHECK, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  return 0;
}

int32_t wap_export_nets_cdf(const OutputDefinition& def, EntityName* set, int32_t count, const wchar_t* path) {
  std::vector<NetScheduleRow> rows;
  // A gathering failure returns its own code before any file is opened.
  if (const int32_t rc = wap_net_gather_rows(set, count, &rows)) return rc;
  wap_net_sort_rows(rows, def.SorteerVolgorde);
  ExportFile file(path);
  if (!file.open()) {
    zv_ads_message(ZV_MB_OK, 7, WAP_NSCHED_MSG_TITLE, ZV_T_NONE, nullptr, WAP_EXPORT_MSG_NETS_NO_FILE, ZV_T_STRING,
                   path, WAP_EXPORT_MSG_NETS_CHECK, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  // The unknown text is fetched once and reused for every row that lacks library sizes.
  wchar_t unknown[ZV_PROMPT_LEN] = L"";
  zv_get_message(unknown, 7, WAP_NSCHED_MSG_UNKNOWN, ZV_T_NONE, nullptr);
  file.title_block();
  file.line(kNetHeader);
  for (const NetScheduleRow& row : rows) file.line(net_line(def, row, unknown));
  if (!file.finish()) {
    zv_ads_message(ZV_MB_OK, 7, WAP_NSCHED_MSG_TITLE, ZV_T_NONE, nullptr, WAP_EXPORT_MSG_NETS_NO_FILE, ZV_T_STRING,
                   path, WAP_EXPORT_MSG_NETS_CHECK, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  return 0;
}
