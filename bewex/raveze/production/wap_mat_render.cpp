// The production drawing of one mat (wap_mat_render.h).
#include "raveze/production/wap_mat_render.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "platform/wfmt.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/engine/wap_mat_check.h"
#include "raveze/production/wap_page_mapper.h"
#include "raveze/production/wap_render_labels.h"
#include "raveze/production/wap_render_stamp.h"
#include "raveze/production/wap_tec.h"
#include "raveze/wap_projdata.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_settings.h"
#include "win32/winuser.h"
#include "zv_catalog.h"
#include "zv_getvalue.h"
#include "zv_ini.h"
#include "zv_msgbox.h"

namespace {

// Tolerance in mat millimetres under which two values count as equal, both when merging sorted
// values and when grouping equal spacings.
constexpr double kEqual = 0.000001;

// Message number of section 10 formatted with one text into out.
template <size_t N>
void info_text(wchar_t (&out)[N], int number, const std::wstring& value) {
  zv_get_message(out, 10, number, 5005, value.c_str());
}

// The sorted values without neighbours equal within kEqual.
std::vector<double> sorted_unique(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // std::unique compares each value with the last one it kept, not with its direct neighbour, so
  // 0, 0.0000008 and 0.0000016 keep 0 and 0.0000016: the second lies within kEqual of 0, the third
  // does not.
  v.erase(std::unique(v.begin(), v.end(), [](double a, double b) { return std::fabs(a - b) <= kEqual; }), v.end());
  return v;
}

// Runs the mat check on the file's millimetres: Eenheid is 1 meanwhile.
void check_in_millimetres(RollMat* mat, MatBar* bars, MatBar* bands) {
  const wchar_t* ini = wap_settings_ini();
  double unit = 1.0;
  // The earlier value is written back only if it was read; a key that was absent before is deleted
  // afterwards, so the settings file ends as it was found.
  bool had = zv_get_ini(ini, L"Algemeen", L"Eenheid", ZV_T_REAL, &unit) == 0;
  double one = 1.0;
  zv_set_ini(ini, L"Algemeen", L"Eenheid", ZV_T_REAL, &one);
  // No laying strips are passed, so the check here has only the bars and bands read from the file.
  wap_mat_check(mat, 1, nullptr, bars, bands);
  if (had) zv_set_ini(ini, L"Algemeen", L"Eenheid", ZV_T_REAL, &unit);
  else zv_del_ini(ini, L"Algemeen", L"Eenheid");
}

// Called before the read result is examined, so a file that failed to read still fills the texts
// from whatever the mat record holds.
void fill_info(MatViewInfo* info, const RollMat& mat, const CProjData& project) {
  info_text(info->fileText, 104, mat.name);
  // At most 50 characters are copied, and the last slot is terminated explicitly because wcsncpy
  // leaves a long name unterminated.
  std::wcsncpy(info->fileName, mat.name, MATVIEW_TEXT_LEN - 1);
  info->fileName[MATVIEW_TEXT_LEN - 1] = L'\0';
  info->weight = mat.weight;
  info_text(info->weightText, 105, arv_format(L"%.0lf", mat.weight));
  info_text(info->sizeText, 106, arv_format(L"%.0lf x %.0lf", mat.size[0], mat.size[1]));
  info_text(info->projectText, 107, arv_format(L"%.0lf", wap_projdata_project_number(&project)));
  info_text(info->dateText, 108, project.m_fileDate);
  info_text(info->offsetText, 109, arv_format(L"%.0lf", mat.firstBandOffset));
  info_text(info->steelText, 147, mat.steelGrade);
  zv_get_message(info->centreText, 10, 148, 5001, &mat.centreOfGravity[0]);
  // The size is in mm, so mm squared times 0.000001 gives m2: 6000 x 2400 gives 14.4.
  info->area = mat.size[0] * mat.size[1] * 0.000001;
}

int32_t short_setting(const wchar_t* section, const wchar_t* key, int32_t value) {
  // The value passed in is the default, and it is returned unchanged unless the settings read
  // overwrites it.
  zv_get_ini(wap_settings_ini(), section, key, ZV_T_SHORT, &value);
  return value;
}

// Starts a printed page with its inner frame (pen width 10) and the outer
// frame 5 mm outside it (pen width 5).
void start_page(PageMapper& m) {
  StartPage(m.device);
  double w = wap_inner_frame_width(m), h = wap_inner_frame_height(m);
  m.SetPen(PS_SOLID, 10, -1);
  // MAPPER_PAGE places the frame relative to the page offset, not to the mat origin; the widths
  // pass through SetPen, which scales them by the A3 reduction and the printer's pen factor.
  m.RectPaper(0, 0, w, h, MAPPER_PAGE, 0);
  m.SetPenWidth(5);
  m.RectPaper(-5, -5, w + 10, h + 10, MAPPER_PAGE, 0);
}

// The chain of bar spacings on the left of the mat (paper mm from the
// origin; distances in mat mm).
void spacing_chain(PageMapper& m, const std::vector<double>& distances) {
  std::vector<double> d = sorted_unique(distances);
  // Converts mat mm to paper mm: scaleY gives device units per mat mm and mmPerDeviceY gives paper
  // mm per device unit.
  const double toPaper = m.scaleY * m.mmPerDeviceY;
  m.LinePaper(-16, 0, -14, 0, MAPPER_ORIGIN);
  struct Group { double spacing; int count; double total; };
  std::vector<Group> groups;
  // Runs of equal consecutive spacings merge into one group: distances 0, 150, 300, 450, 500 give
  // the groups 150 (3 times, total 450) and 50 (once).
  for (size_t k = 1; k < d.size(); ++k) {
    double diff = d[k] - d[k - 1];
    if (!groups.empty() && std::fabs(diff - groups.back().spacing) <= kEqual) {
      ++groups.back().count;
      groups.back().total += diff;
    } else {
      groups.push_back({diff, 1, diff});
    }
  }
  double y = 0;
  bool previousMoved = false;
  // The huge start value means the first group is never moved.
  double previousTotal = 1e30;
  for (const Group& g : groups) {
    double total = g.total * toPaper;
    double middle = y + total / 2;
    y += total;
    m.LinePaper(-16, y, -14, y, MAPPER_ORIGIN);
    // A group shorter than 3 mm on paper that follows another short group is moved left to -17 and
    // loses its count, unless the previous group was moved. This alternates crowded texts so
    // neighbouring short groups do not overlap.
    bool moved = total < 3.0 && previousTotal < 3.0 && !previousMoved;
    std::wstring text = g.count > 1 && !moved ? arv_format(L"%.0lfx%.0lf", static_cast<double>(g.count), g.spacing)
                                              : arv_format(L"%.0lf", g.spacing);
    m.TextPaper(moved ? -17 : -15.5, middle, text.c_str(), MAPPER_ORIGIN, MAPPER_BOTTOM_CENTRE);
    previousMoved = moved;
    previousTotal = total;
  }
}

// The values of the bar ends along the bottom of the mat, unless more
// than `most` neighbouring pairs stand closer than 2 mm on paper.
void bar_end_values(PageMapper& m, const std::vector<double>& ends, double height, int32_t most) {
  std::vector<double> x = sorted_unique(ends);
  const double toPaper = m.scaleX * m.mmPerDeviceX;
  std::vector<bool> closeRight(x.size(), false);
  int32_t close = 0;
  // A pair closer than 2 mm on paper marks its left value. Once more than `most` pairs are close,
  // the function returns before anything is drawn, so the row appears either whole or not at all.
  for (size_t k = 0; k + 1 < x.size(); ++k)
    if ((x[k + 1] - x[k]) * toPaper < 2.0) {
      closeRight[k] = true;
      if (++close > most) return;
    }
  for (size_t k = 0; k < x.size(); ++k) {
    double p = x[k] * toPaper;
    // A value crowded only on its left is written to the right of its tick, and one crowded only
    // on its right is written to the left. Any other value takes the default offset of 1 mm.
    bool left = k > 0 && closeRight[k - 1], right = closeRight[k];
    m.LinePaper(p, height + 1.5, p, height + 2.5, MAPPER_ORIGIN);
    std::wstring text = arv_format(L"%.0lf", x[k]);
    if (left && !right) m.TextPaper(p + 0.5, height + 3, text.c_str(), MAPPER_ORIGIN, MAPPER_RIGHT);
    else if (right && !left) m.TextPaper(p - 0.5, height + 3, text.c_str(), MAPPER_ORIGIN, MAPPER_BOTTOM_RIGHT);
    else m.TextPaper(p + 1, height + 3, text.c_str(), MAPPER_ORIGIN, MAPPER_BOTTOM_RIGHT);
  }
}

// The dimension chains, bar-end values, symbol and labels of a printed mat.
void mat_annotations(PageMapper& m, const RollMat& mat, std::vector<double>& bandX, double xmax,
                     const std::vector<double>& distances, const std::vector<double>& ends,
                     std::vector<BarLabel>& labels) {
  const int32_t o = MAPPER_ORIGIN;
  m.SetFont(5.5, 90, 100);
  m.SetPenWidth(5);
  // The right end of the bars closes the band chain, so its last step runs from the last band to
  // xmax. bandX is changed for the caller and is also passed on to the bar labels.
  bandX.push_back(xmax);
  std::sort(bandX.begin(), bandX.end());
  const double h = mat.size[1] * m.scaleY * m.mmPerDeviceY;
  const double toPaperX = m.scaleX * m.mmPerDeviceX;
  // The vertical chains use the font angle of 90 set above: the overall height sits at -22.5 and
  // the bar spacing chain at -15.
  m.LinePaper(-15, -1, -15, h + 1, o);
  m.LinePaper(-22.5, -1, -22.5, h + 1, o);
  m.LinePaper(-23.5, h, -21.5, h, o);
  m.LinePaper(-23.5, 0, -21.5, 0, o);
  m.TextPaper(-23, h / 2, arv_format(L"%.0lf", mat.size[1]).c_str(), o, MAPPER_BOTTOM_CENTRE);
  spacing_chain(m, distances);

  m.SetFont(5.5, 0, 100);
  const double xm = xmax * toPaperX;
  // The overall width line spans from x 0 to xmax on paper but is labelled with the mat's stored
  // width, not with xmax.
  m.LinePaper(-1, h + 20, xm + 1, h + 20, o);
  m.LinePaper(xm, h + 19, xm, h + 21, o);
  m.LinePaper(0, h + 19, 0, h + 21, o);
  m.TextPaper(xm / 2, h + 19.5, arv_format(L"%.0lf", mat.size[0]).c_str(), o, MAPPER_BOTTOM_CENTRE);

  m.LinePaper(-1, h + 15, xm + 1, h + 15, o);
  m.LinePaper(0, h + 14, 0, h + 16, o);
  double at = 0, previous = 0;
  // Each step is the distance from the previous band, starting at 0: bands at 1000 and 3000 with
  // xmax 4000 give 1000, 2000 and 1000.
  for (double x : bandX) {
    double step = x - previous;
    previous = x;
    double p = at + step * toPaperX;
    m.LinePaper(p, h + 14, p, h + 16, o);
    m.TextPaper(at + step * toPaperX / 2, h + 14.5, arv_format(L"%.0lf", step).c_str(), o, MAPPER_BOTTOM_CENTRE);
    at = p;
  }

  m.SetFont(5.5, 90, 100);
  // Reads at most 5 crowded pairs unless the settings say otherwise.
  bar_end_values(m, ends, h, short_setting(L"RAVEZE Productietekening", L"MaxOverlappendeXMaten", 5));

  wchar_t text[256] = L"";
  zv_get_message(text, 10, 153, 5000, nullptr);
  m.SetFont(7, 0, 100);
  m.TextPaper(0, h + 7, text, o, MAPPER_LEFT_TOP);

  wap_render_direction_symbol(m);
  wap_render_bar_labels(m, labels, bandX.data(), static_cast<int32_t>(bandX.size()));
  wap_render_version_text(m);
  // The print date and stamp drawn after this function on the A4 mat page take this origin.
  m.SetOrigin(30, 5);
}

}  // namespace

int32_t wap_mat_render(HDC device, const wchar_t* baseName, const RECT& output, MatViewInfo* info, int32_t mode) {
  CProjData project;
  // The parameters loaded here are freed by release() on every return path below.
  wap_projdata_load(&project);
  wap_raveze_params_load();
  RollMat mat{};
  std::wcsncpy(mat.name, baseName ? baseName : L"", MAT_NAME_LEN - 1);
  MatBar* bars = nullptr;
  MatBar* bands = nullptr;
  int32_t badLine = 0;
  // Result 2 marks a file with a value out of its field; badLine then holds its line.
  const int32_t read = wap_tec_read(info->folder, &mat, &bars, &bands, &project, &badLine);
  check_in_millimetres(&mat, bars, bands);
  // The lambda captures by reference, so it frees the lists as they stand when it is called, after
  // the drawing has shifted their x values.
  auto release = [&]() {
    wap_raveze_params_free();
    wap_matbar_list_free(bars);
    wap_matbar_list_free(bands);
  };
  const bool preview = mode == MAPPER_PREVIEW;
  // A preview always takes both content bits, but it returns at the centre line before the table
  // part is reached.
  if (preview) info->content = MATVIEW_MAT | MATVIEW_TABLE;
  fill_info(info, mat, project);

  // A file with a number out of its field: the viewer names it unreadable
  // with its line, a print says so and draws nothing.
  if (read == 2) {
    const std::wstring file = std::wstring(baseName ? baseName : L"") + L".TEC";
    wchar_t format[256] = L"";
    // Message 10/181 is filled with the file name and the bad line number, so the viewer shows
    // where the file failed to read.
    zv_read_textline(format, 10, 181);
    ArvFmtArg args[2] = {ArvFmtArg::ofWStr(file.c_str()), ArvFmtArg::ofInt(badLine)};
    std::wcsncpy(info->fileText, arv_format_checked(format, args, 2).c_str(), MATVIEW_TEXT_LEN - 1);
    info->fileText[MATVIEW_TEXT_LEN - 1] = L'\0';
    if (!preview)
      zv_ads_message(ZV_MB_OK, 10, 182, 5005, file.c_str(), 183, 5003, &badLine, 0, 5000, nullptr,
                     MB_ICONEXCLAMATION);
    release();
    // A preview reports DRAWN so the viewer keeps showing the error text in fileText; only a print
    // reports REFUSED.
    return preview ? MAT_RENDER_DRAWN : MAT_RENDER_REFUSED;
  }

  // A file without bars has no size to scale: it previews empty and is
  // not printed.
  if (!bars || mat.size[0] <= 0 || mat.size[1] <= 0) {
    if (!preview)
      zv_ads_message(ZV_MB_OK, 10, 51, 5000, nullptr, 144, 5005, baseName ? baseName : L"", 0, 5000, nullptr,
                     MB_ICONEXCLAMATION);
    release();
    return preview ? MAT_RENDER_DRAWN : MAT_RENDER_REFUSED;
  }

  // The mapper is destroyed when the function returns, after release(), and puts the device's
  // original pen and font back.
  PageMapper m(device, output, mode, info->a3, info->fit, info->paperWidth, info->paperHeight);
  const int32_t content = info->content;
  bool pageOpen = false;
  if (content & MATVIEW_MAT) {
    // Transparent text keeps labels from painting a background box over the lines beneath them.
    if (!preview) SetBkMode(device, TRANSPARENT);
    m.SetScale(mat.size[0], mat.size[1]);
    // At 1:100, scaleY times mmPerDeviceY is 0.01, so a 21000 mm high mat measures 210 mm on paper
    // and is refused. The test comes before start_page, so no empty page is emitted.
    if (!preview && info->fit == 0 && mat.size[1] * m.scaleY * m.mmPerDeviceY > 200.0) {
      zv_ads_message(ZV_MB_OK, 10, 51, 5000, nullptr, 142, 5005, mat.name, 143, 5000, nullptr, MB_ICONEXCLAMATION);
      release();
      return MAT_RENDER_REFUSED;
    }
    if (!preview) {
      start_page(m);
      pageOpen = true;
    }
    double xmin = 1e30;
    for (const MatBar* b = bars; b; b = b->next)
      if (wap_bar_in_mat(b)) xmin = std::min({xmin, b->start.x, b->end.x});
    std::vector<BarLabel> labels;
    std::vector<double> distances, ends, bandX;
    if (!preview) m.SetPen(PS_SOLID, 3, -1);
    double xmax = -1e30;
    for (MatBar* b = bars; b; b = b->next) {
      if (!wap_bar_in_mat(b)) continue;
      b->start.x -= xmin;
      b->end.x -= xmin;
      // The read step turned each bar to run along the frame's x axis, so the start's y alone
      // places the whole bar. Its sign is reversed to give the drawing y.
      double distance = -b->start.y;
      labels.push_back(wap_bar_label(b->number, b->diameter, distance, b->start.x, b->end.x,
                                     std::fabs(b->end.x - b->start.x)));
      distances.push_back(distance);
      ends.push_back(b->start.x);
      ends.push_back(b->end.x);
      if (preview) m.SetPenColour(wap_bar_rgb(b->diameter));
      m.LineMat(b->start.x, distance, b->end.x, distance, MAPPER_ORIGIN);
      xmax = std::max({xmax, b->start.x, b->end.x});
    }
    if (preview)
      m.SetPen(PS_SOLID, 2, zv_aci_to_rgb(short_setting(L"Kleuren", L"StandaardBandKleur", 0)));
    else
      m.SetPen(PS_SOLID, 7, -1);
    // Bands are not filtered by wap_bar_in_mat, but they take the same xmin shift so they stay
    // aligned with the bars.
    for (MatBar* b = bands; b; b = b->next) {
      b->start.x -= xmin;
      b->end.x -= xmin;
      m.LineMat(b->start.x, -b->start.y, b->end.x, -b->end.y, MAPPER_ORIGIN);
      bandX.push_back(b->start.x);
    }
    if (preview) {
      m.SetPen(PS_DASH, 0, zv_aci_to_rgb(short_setting(L"Kleuren", L"ZwaartepuntsKleur", 0)));
      double centre = mat.centreOfGravity[0] - xmin;
      // This overwrites the centre text from fill_info with the centre measured from the shifted
      // origin.
      zv_get_message(info->centreText, 10, 148, 5001, &centre);
      int32_t x = m.originX + wap_device_units(centre * m.scaleX);
      // The dashed line spans the whole control height, in absolute device coordinates.
      m.LineDevice(x, output.top, x, output.bottom, MAPPER_ABSOLUTE);
      release();
      return MAT_RENDER_DRAWN;
    }
    mat_annotations(m, mat, bandX, xmax, distances, ends, labels);
  }

  const bool table = (content & MATVIEW_TABLE) != 0;
  if (info->a3 == 1) {
    // On A3, the table shares the mat's sheet. The page is started here only when no mat page was
    // opened.
    if (!pageOpen) start_page(m);
    m.SetOrigin(220, 10);
    wap_render_print_date(m, 1, 1);
    if (table) {
      wap_render_stamp(m, project, *info);
      wap_render_weight_table(m, bars, bands, mat.steelGrade);
    }
    EndPage(device);
  } else {
    // On A4 with both bits set, the mat page is page 1 of 2 and the table page is page 2 of 2. A
    // table alone is page 1 of 1.
    const int32_t pages = (content & MATVIEW_MAT) && table ? 2 : 1;
    if (pageOpen) {
      wap_render_print_date(m, 1, pages);
      wap_render_stamp(m, project, *info);
      EndPage(device);
    }
    if (table) {
      start_page(m);
      m.SetOrigin(7.5, 10);
      wap_render_version_text(m);
      wap_render_print_date(m, pages, pages);
      wap_render_stamp(m, project, *info);
      wap_render_weight_table(m, bars, bands, mat.steelGrade);
      EndPage(device);
    }
  }
  release();
  return MAT_RENDER_DRAWN;
}
