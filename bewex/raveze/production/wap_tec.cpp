// The mat production file (wap_tec.h): its name, the writer and the reader.
#include "raveze/production/wap_tec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "arx/acedads.h"
#include "platform/wfmt.h"
#include "raveze/engine/wap_laying_strips.h"
#include "raveze/engine/wap_mat_check.h"
#include "raveze/engine/wap_mat_geom.h"
#include "raveze/wap_projdata.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_record_values.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "win32/files.h"
#include "win32/systime.h"
#include "win32/winuser.h"
#include "zv_extents.h"
#include "zv_catalog.h"
#include "zv_entrec.h"
#include "zv_file.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

// floor(v + 0.5), as the machine's software rounds.
double round0(double v) { return std::floor(v + 0.5); }

// The text cut to n characters, in Windows-1252 bytes ("?" for what the
// code page cannot hold).
std::string ansi(const wchar_t* text, size_t n) {
  std::wstring w(text ? text : L"");
  if (w.size() > n) w.resize(n);
  if (w.empty()) return std::string();
  std::string out(w.size() * 2 + 1, '\0');
  int len = WideCharToMultiByte(1252, 0, w.c_str(), static_cast<int>(w.size()), out.data(),
                                static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(len > 0 ? size_t(len) : 0);
  return out;
}

std::wstring wide(const char* bytes, size_t n) {
  if (n == 0) return std::wstring();
  std::wstring out(n, L'\0');
  int len = MultiByteToWideChar(1252, 0, bytes, static_cast<int>(n), out.data(), static_cast<int>(n));
  out.resize(len > 0 ? size_t(len) : 0);
  return out;
}

// Says on the command line that the mat's file was not written, and why.
void report(int number, const wchar_t* matName, const std::wstring& path, const wchar_t* other = L"") {
  wchar_t format[256] = L"";
  zv_read_textline(format, 11, number);
  ArvFmtArg args[3] = {ArvFmtArg::ofWStr(matName), ArvFmtArg::ofWStr(path.c_str()), ArvFmtArg::ofWStr(other)};
  acutPrintf(L"\n%s", arv_format_checked(format, args, 3).c_str());
}

// The key of a file in a command's list of written files: Windows names
// are case-blind.
std::wstring written_key(const std::wstring& path) {
  std::wstring key = path;
  for (wchar_t& c : key) c = static_cast<wchar_t>(std::towupper(c));
  return key;
}

// Widest number a 10-character field holds, either sign.
constexpr double kFieldLow = -999999999.0, kFieldHigh = 9999999999.0;

// The entity's handle ("" when it cannot be read).
std::wstring handle_of(const EntityName& ent) {
  EntityRecord rec(ent, nullptr);
  wchar_t handle[32] = L"";
  rec.GetString(5, handle);
  return handle;
}

// True when v, rounded, fills a field from lo up as the reader takes it.
bool fits(double v, double lo) { return std::isfinite(v) && std::round(v) >= lo && std::round(v) <= kFieldHigh; }

// The number of the field whose leading blank is at column (1-based): a
// plain decimal (sign, digits, point) that ends within the blank and the 10
// characters after it, followed by a blank or the line end, within [low,
// high]. A line that ends before the field, or a field of blanks, reads as
// 0 (the writer leaves nothing out; older files may). False for anything
// else: "inf", "nan", exponents, hexadecimal, 20 digits running into the
// next field, letters.
bool field_number(const std::wstring& line, size_t column, double low, double high, double* v) {
  *v = 0.0;
  const size_t end = std::min(line.size(), column + 10);
  size_t i = column - 1;
  while (i < end && line[i] == L' ') ++i;
  if (i >= end || line[i] == L'\r' || line[i] == L'\n') return true;
  const size_t first = i;
  if (line[i] == L'+' || line[i] == L'-') ++i;
  size_t digits = 0;
  for (; i < line.size() && std::iswdigit(line[i]); ++i) ++digits;
  if (i < line.size() && line[i] == L'.')
    for (++i; i < line.size() && std::iswdigit(line[i]); ++i) ++digits;
  if (digits == 0 || i > end) return false;
  if (i < line.size() && !std::wcschr(L" \t\r\n", line[i])) return false;
  *v = std::wcstod(line.substr(first, i - first).c_str(), nullptr);
  return wap_value_usable(*v, low, high);
}

// A number read from a file as a 32-bit integer: out-of-range and
// non-numbers give 0.
int32_t to_int(double v) {
  return std::isfinite(v) && v > -2147483648.0 && v < 2147483648.0 ? static_cast<int32_t>(v) : 0;
}

// The text of columns first to first + n - 1, trimmed.
std::wstring text_at(const std::wstring& line, size_t first, size_t n) {
  if (line.size() < first) return std::wstring();
  std::wstring t = line.substr(first - 1, n);
  while (!t.empty() && (t.back() == L' ' || t.back() == L'\t' || t.back() == L'\n' || t.back() == L'\r'))
    t.pop_back();
  size_t lead = t.find_first_not_of(L' ');
  return lead == std::wstring::npos ? std::wstring() : t.substr(lead);
}

void copy(wchar_t* out, size_t size, const std::wstring& text) {
  std::wcsncpy(out, text.c_str(), size - 1);
  out[size - 1] = L'\0';
}

}  // namespace

void wap_tec_bands(double sizeX, double offset, int32_t fromLeft, double bandSpacing, double bandOffset,
                   int32_t* count, double* offsetOut) {
  if (!(bandSpacing > 0.0)) {
    *count = 1;
    *offsetOut = offset;
    return;
  }
  // Sizes no mat has (NaN from a damaged record, 1e308) give no count; the
  // writer refuses such a mat before its file is made.
  const double n = std::trunc((sizeX - offset) / bandSpacing) + 1;
  *count = std::isfinite(n) && std::fabs(n) <= 1e9 ? static_cast<int32_t>(n) : 0;
  if (fromLeft == 0) {
    // The folded offset is the remainder of the distance from the left end.
    double d = sizeX - offset;
    if (d > 0) d -= std::ceil(d / bandSpacing) * bandSpacing;
    offset = d + bandSpacing;
  }
  if (offset > bandOffset) offset -= bandSpacing;
  *offsetOut = offset;
}

std::string wap_tec_header_line(double projectNumber, const wchar_t* description, const wchar_t* name,
                                double sizeY, double sizeX, double weight, const wchar_t* grade,
                                const wchar_t* date, double offset, int32_t bands) {
  char line[512];
  std::snprintf(line, sizeof line, " %10.0lf %-20s %-16s %10.0lf %10.0lf %10.0lf %-10s %-10s %10.lf %10d",
                projectNumber, ansi(description, 20).c_str(), ansi(name, 16).c_str(), sizeY, sizeX, weight,
                ansi(grade, 10).c_str(), ansi(date, 10).c_str(), offset, bands);
  return line;
}

std::string wap_tec_bar_line(double x, double y, double sizeY, double length, double diameter,
                             int32_t position) {
  char line[256];
  std::snprintf(line, sizeof line, " %10.0lf %10.0lf %10.0lf %10.0lf %10d", round0(x) + 0.0,
                std::fabs(round0(y - sizeY)), round0(length) + 0.0, diameter, position);
  return line;
}

std::wstring wap_tec_folder() {
  wchar_t prefix[ZV_INI_PATH_LEN] = L"";
  zv_get_var(L"DWGPREFIX", ZV_T_STRING, prefix);
  return std::wstring(prefix) + L"RAVEZE\\";
}

std::wstring wap_tec_file_name(const CProjData& project, const wchar_t* matName) {
  wchar_t name[ZV_INI_VALUE_LEN] = L"<PROJNUM>-<MATNAAM>";
  zv_get_ini(wap_settings_ini(), L"RAVEZE Detailtekening", L"MatBestandFormaat", ZV_T_STRING, name);
  zv_template_put_real(name, ZV_INI_VALUE_LEN, L"<PROJNUM>", project.m_projectNumber, 0, L"%.0lf");
  zv_template_put_real(name, ZV_INI_VALUE_LEN, L"<PRODNUM>", project.m_productionNumber, 0, L"%.0lf");
  zv_template_put(name, ZV_INI_VALUE_LEN, L"<DRAWNUM>", project.m_drawingNumber, 0, nullptr);
  zv_template_put(name, ZV_INI_VALUE_LEN, L"<MATNAAM>", matName, 0, nullptr);
  std::wstring out(name);
  for (wchar_t& c : out)
    if (c < 32 || std::wcschr(L"\\/:*?\"<>|", c)) c = L'_';
  // The viewer lists and opens plain names only: a name with ".." in it
  // (a mat name ending in a dot gives one before ".TEC") has its dots
  // replaced too.
  if ((out + L".TEC").find(L"..") != std::wstring::npos)
    for (wchar_t& c : out)
      if (c == L'.') c = L'_';
  if (!out.empty() && (out.find_first_not_of(L'.') == std::wstring::npos || zv_is_device_name(out.c_str())))
    out.insert(0, L"_");
  return out;
}

int32_t wap_tec_write(RollMat* mat, MatBar* bars, MatBar*, WapTecWritten* written) {
  CProjData project;
  wap_projdata_load(&project);
  const double unit = wap_raveze_unit();
  std::wstring base = wap_tec_file_name(project, mat->name);
  std::wstring folder = wap_tec_folder();
  std::wstring path = folder + base + L".TEC";
  if (mat->name[0] == L'\0' && base.empty()) return WAP_TEC_NO_NAME;

  int32_t errors = 0;
  for (const MatBar* b = bars; b; b = b->next) errors += wap_bar_in_mat(b) && b->state == MAT_STATE_ERROR;
  if (errors > 0) {
    if (g_wap_raveze.expert == 0) {
      zv_ads_message(ZV_MB_OK, 11, 53, ZV_T_STRING, mat->name, 54, ZV_T_STRING, base.c_str(), 55,
                     ZV_T_NONE, nullptr, MB_ICONEXCLAMATION);
      return WAP_TEC_REFUSED;
    }
    if (zv_ads_message(ZV_MB_YESNO, 11, 53, ZV_T_STRING, mat->name, 56, ZV_T_STRING, base.c_str(), 0,
                       ZV_T_NONE, nullptr, MB_ICONQUESTION) != RTNORM)
      return WAP_TEC_REFUSED;
  }
  if (g_wap_raveze.fileVersion != 1) {
    report(91, mat->name, path);
    return WAP_TEC_VERSION;
  }
  if (written) {
    // Two mats of one name (a copied mat), or names that become one file
    // name: the first mat's file is kept, and both mats are named.
    const auto earlier = written->find(written_key(path));
    if (earlier != written->end()) {
      report(96, mat->name, path, earlier->second.c_str());
      return WAP_TEC_TAKEN;
    }
  }
  CreateDirectoryW(folder.c_str(), nullptr);
  DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    // A RAVEZE folder that came with the drawing's folder as a link would
    // take the files elsewhere.
    report(97, mat->name, folder);
    return WAP_TEC_NO_FOLDER;
  }
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    report(92, mat->name, folder);
    return WAP_TEC_NO_FOLDER;
  }

  Extents box;
  bool any = false;
  for (const MatBar* b = bars; b; b = b->next) {
    if (!wap_bar_in_mat(b)) continue;
    box.Add(b->start);
    box.Add(b->end);
    any = true;
  }
  if (any) {
    mat->size[0] = box.maxx - box.minx;
    mat->size[1] = box.maxy - box.miny;
  }
  mat->name[16] = L'\0';
  SYSTEMTIME now{};
  GetLocalTime(&now);
  wchar_t date[16];
  _snwprintf_s(date, _TRUNCATE, L"%02d.%02d.%04d", now.wDay, now.wMonth, now.wYear);
  mat->size[0] /= unit;
  mat->size[1] /= unit;
  mat->firstBandOffset /= unit;
  int32_t bands = 0;
  double offset = 0.0;
  wap_tec_bands(mat->size[0], mat->firstBandOffset, mat->offsetFromLeft, g_wap_raveze.bandSpacing,
                g_wap_raveze.bandOffset, &bands, &offset);
  if (!fits(mat->size[0], 0) || !fits(mat->size[1], 0) || !fits(mat->weight, 0) || !fits(offset, kFieldLow)) {
    report(95, mat->name, handle_of(mat->block));
    return WAP_TEC_UNUSABLE;
  }
  std::string text = wap_tec_header_line(project.m_projectNumber, project.m_description, mat->name,
                                         mat->size[1], mat->size[0], mat->weight, mat->steelGrade, date,
                                         offset, bands) +
                     "\r\n";
  for (MatBar* b = bars; b; b = b->next) {
    if (!wap_bar_in_mat(b)) continue;
    double length = std::hypot(b->end.x - b->start.x, b->end.y - b->start.y) / unit;
    b->start.x /= unit;
    b->start.y /= unit;
    // A value the file's fields cannot hold (a diameter of NaN or 1e308 a
    // bar's record brought along) would give a file that reads back as
    // unreadable: no file is written, and the bar is named.
    if (!fits(b->start.x, kFieldLow) || !fits(std::fabs(b->start.y - mat->size[1]), 0) || !fits(length, 0) ||
        !fits(b->diameter, 0) || !fits(b->number, kFieldLow)) {
      report(95, mat->name, handle_of(b->line));
      return WAP_TEC_UNUSABLE;
    }
    text += wap_tec_bar_line(b->start.x, b->start.y, mat->size[1], length, b->diameter, b->number) + "\r\n";
  }
  text += "\r\n";
  if (zv_file_replace(path.c_str(), text.data(), text.size()) != 0) {
    report(93, mat->name, path);
    return WAP_TEC_NO_FILE;
  }
  if (written) (*written)[written_key(path)] = mat->name;
  return WAP_TEC_WRITTEN;
}

int32_t wap_tec_read(const wchar_t* folder, RollMat* mat, MatBar** bars, MatBar** bands, CProjData* project,
                     int32_t* badLine) {
  if (g_wap_raveze.fileVersion != 1) return 1;
  // Only a plain name is a production file: "LPT1", "NUL" or "prn" found in
  // the folder would be opened as a device.
  const std::wstring name = std::wstring(mat->name) + L".TEC";
  if (!zv_plain_file_name(name.c_str())) return 1;
  std::wstring path = (folder ? std::wstring(folder) : wap_tec_folder()) + name;
  FILE* f = _wfopen(path.c_str(), L"rt");
  if (!f) return 1;
  // Lines as the machine's own reader takes them: at most 149 characters
  // each, a longer line going on as the next; each keeps the number of the
  // file's line it came from, for a refusal to name.
  std::vector<std::wstring> lines;
  std::vector<int32_t> lineNumbers;
  char buffer[150];
  int32_t fileLine = 1;
  while (std::fgets(buffer, sizeof buffer, f)) {
    const size_t n = std::strlen(buffer);
    lines.push_back(wide(buffer, n));
    lineNumbers.push_back(fileLine);
    if (n > 0 && buffer[n - 1] == '\n') ++fileLine;
  }
  std::fclose(f);
  if (lines.empty()) return 1;

  // Every number is checked before anything is taken: a file with one
  // number that is no finite decimal in its field's range is refused
  // whole, so nothing out of range reaches the drawing or the sheet.
  auto refuse = [&](size_t at) {
    if (badLine) *badLine = lineNumbers[at];
    return int32_t(2);
  };
  const std::wstring& header = lines[0];
  double bandField = 0, offset = 0, sizeY = 0, sizeX = 0, weight = 0, projectNumber = 0;
  if (!field_number(header, 116, 0, kFieldHigh, &bandField) ||
      !field_number(header, 105, kFieldLow, kFieldHigh, &offset) ||
      !field_number(header, 50, 0, kFieldHigh, &sizeY) || !field_number(header, 61, 0, kFieldHigh, &sizeX) ||
      !field_number(header, 72, 0, kFieldHigh, &weight) ||
      !field_number(header, 2, kFieldLow, kFieldHigh, &projectNumber))
    return refuse(0);
  struct BarLine {
    double x, depth, length, diameter, position;
  };
  std::vector<BarLine> barLines;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::wstring line = lines[i].substr(0, lines[i].find(L'\n'));
    if (line.empty()) continue;
    BarLine b{};
    if (!field_number(line, 2, kFieldLow, kFieldHigh, &b.x) ||
        !field_number(line, 12, kFieldLow, kFieldHigh, &b.depth) ||
        !field_number(line, 23, 0, kFieldHigh, &b.length) || !field_number(line, 34, 0, kFieldHigh, &b.diameter) ||
        !field_number(line, 45, kFieldLow, kFieldHigh, &b.position))
      return refuse(i);
    barLines.push_back(b);
  }

  int32_t bandCount = std::clamp(to_int(bandField), 0, int32_t(WAP_TEC_MAX_BANDS));
  mat->firstBandOffset = offset;
  mat->size[1] = sizeY;
  mat->size[0] = sizeX;
  mat->weight = weight;
  if (project) {
    wap_projdata_set_project_description(project, text_at(header, 13, 20).c_str());
    wap_projdata_set_project_number(project, projectNumber);
    std::wstring upper = mat->name;
    for (auto& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    copy(project->m_matName, PROJDATA_SHORT_LEN, upper);
    copy(project->m_fileDate, PROJDATA_SHORT_LEN, text_at(header, 95, 10));
  }
  copy(mat->name, MAT_NAME_LEN, text_at(header, 34, 16));
  copy(mat->steelGrade, MAT_NAME_LEN, text_at(header, 84, 10));

  bool hasOne = false;
  int32_t highest = 0;
  double x0 = 0.0;
  bool anyBar = false;
  for (const BarLine& l : barLines) {
    Point3 start{l.x, -l.depth, 0.0};
    MatBar* bar = wap_matbar_new(start, {start.x + l.length, start.y, 0.0}, l.diameter);
    if (!bar) break;
    bar->number = to_int(l.position);
    hasOne = hasOne || bar->number == 1;
    highest = std::max(highest, bar->number);
    x0 = anyBar ? std::min({x0, bar->start.x, bar->end.x}) : std::min(bar->start.x, bar->end.x);
    anyBar = true;
    wap_matbar_append(bars, bar);
  }
  if (hasOne && highest < INT32_MAX - 2)
    for (MatBar* b = *bars; b; b = b->next) {
      if (b->number == 1) b->number = highest + 1;
      else if (b->number == 2) b->number = highest + 2;
    }

  double spacing = g_wap_raveze.bandSpacing;
  double p = offset < 0 ? x0 + offset + spacing : x0 + offset;
  for (int32_t i = 0; i < bandCount && spacing > 0.0; ++i) {
    if (p - x0 > mat->size[0]) break;
    Point3 s{p, 0.0, 0.0}, e{p, -mat->size[1], 0.0};
    // Clipped to the crossing bars nearest each end; without any crossing
    // the band keeps its full height.
    double top = 0.0, bottom = -mat->size[1];
    bool crossed = false;
    for (const MatBar* b = *bars; b; b = b->next) {
      double lo = std::min(b->start.x, b->end.x), hi = std::max(b->start.x, b->end.x);
      if (p < lo || p > hi || b->start.y > 0.0 || b->start.y < -mat->size[1]) continue;
      if (!crossed) top = bottom = b->start.y;
      top = std::max(top, b->start.y);
      bottom = std::min(bottom, b->start.y);
      crossed = true;
    }
    if (crossed) {
      s.y = top;
      e.y = bottom;
    }
    MatBar* band = wap_matbar_new(s, e, 0.0);
    if (!band) break;
    band->number = offset < 0 ? i + 2 : i + 1;
    wap_matbar_append(bands, band);
    p += spacing;
  }
  return 0;
}
