// The second half of the attribute extraction: the definition file is read,
// the table's header row drawn, the SDF records that the host's ATTEXT wrote
// are read against the template, equal items (same block name and, when the
// template has a length, the same length) are added up, the rows are drawn
// and the report file of the drawing is written. See tek_quantities.h.
//
// Widths, decimals, headings and record lengths come from outside files; they
// are bounded here (widths to 80 characters, decimals to 20, headings to 34)
// and every format built from them is applied through the platform's
// checked formatter, so no file can overrun a field or a line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "annotation/quantities/tek_quantities.h"
#include "annotation/quantities/tek_quantities_lines.h"
#include "arx/acedads.h"
#include "arx/aced_command.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "platform/wfmt.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_entmake.h"
#include "zv_file.h"
#include "zv_msgbox.h"
#include "zv_path.h"
#include "zv_savevars.h"
#include "zv_text.h"
#include "zv_values.h"
#include "win32/crt.h"

namespace {

const size_t kLine = 100;      // a line of the files: 99 characters
const size_t kHeading = 35;    // a column heading: 34 characters
const size_t kName = 14;       // a field name: 13 characters
const size_t kText = 81;       // a field text or a table text: 80 characters
const int kMaxWidth = 80;      // widest field or number column
const int kMaxDecimals = 20;   // most decimals of a number column
const size_t kCatalog = 256;   // a catalogue text
const int kMinLines = 14;      // the shortest usable definition

// One column of the table.
struct Column {
  wchar_t heading[kHeading];  // the heading, drawn fitted into its box
  double box[4];              // x1 y1 x2 y2 of the heading from the cell's lower left
  wchar_t field[kName];       // the template field shown
  double width;               // the column's width at scale 1
  bool text;                  // shows the field's text (format "?A...")
  int digits;                 // number columns: the width of the number
  int decimals;               // number columns: its decimals
};

// What the definition file says.
struct Definition {
  wchar_t typeWord[kLine];   // records whose TYPE begins with it (empty: all)
  wchar_t extension[kLine];  // of the report file
  bool upwards;              // rows build upwards from the point
  double headerHeight;
  double rowHeight;
  double headingTextHeight;
  double dataTextHeight;
  wchar_t lineLayer[kLine];
  wchar_t textLayer[kLine];
  std::vector<Column> columns;
};

// One template field, and its text and value in one row.
struct Field {
  wchar_t name[kName];
  wchar_t text[kText];
  wchar_t type;    // 'C' or 'N'
  double value;    // numeric fields: the value read
  int start;       // position in the SDF record
  int width;
};
typedef std::vector<Field> Row;

// The first word of text (up to its first blank), cut to size.
void first_word(const wchar_t* text, wchar_t* out, size_t size) {
  size_t n = 0;
  while (text[n] && text[n] != L' ' && n + 1 < size) {
    out[n] = text[n];
    ++n;
  }
  out[n] = L'\0';
}

bool same_name(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b) == 0; }

// Up to count reals from position 41 of line; missing ones are 0.
void reals_from_41(const wchar_t* line, double* out, int count) {
  for (int i = 0; i < count; ++i) out[i] = 0.0;
  if (wcslen(line) <= 41) return;
  const wchar_t* p = line + 41;
  for (int i = 0; i < count; ++i) {
    wchar_t* end = nullptr;
    double v = wcstod(p, &end);
    if (end == p) break;
    out[i] = v;
    p = end;
  }
}

// The number layout of a column format: the characters from the third on
// are a width, optionally followed by a point and decimals.
void number_layout(const wchar_t* format, Column& c) {
  c.digits = 0;
  c.decimals = 0;
  if (wcslen(format) <= 2) return;
  wchar_t* end = nullptr;
  long w = wcstol(format + 2, &end, 10);
  long d = 0;
  if (end && *end == L'.') d = wcstol(end + 1, nullptr, 10);
  c.digits = int(std::clamp(w, 0L, long(kMaxWidth)));
  c.decimals = int(std::clamp(d, 0L, long(kMaxDecimals)));
}

// Reads the definition's lines (each cut to 99 characters) and their count
// as the file has them: a line end at the very end starts one more, empty
// line. False when the file cannot be opened.
bool read_lines(const wchar_t* path, std::vector<std::wstring>& lines, int& count) {
  FILE* f = _wfopen(path, L"r");
  if (!f) return false;
  wchar_t line[kLine];
  bool ended = false;
  while (tek_read_line(f, line, &ended)) lines.emplace_back(line);
  fclose(f);
  count = int(lines.size()) + (lines.empty() || ended ? 1 : 0);
  return true;
}

void parse_definition(const std::vector<std::wstring>& lines, Definition& def) {
  auto line = [&](size_t n) -> const wchar_t* { return n <= lines.size() ? lines[n - 1].c_str() : L""; };
  first_word(line(1), def.typeWord, kLine);
  first_word(line(2), def.extension, kLine);
  def.upwards = line(3)[0] >= L'1' && line(3)[0] <= L'9';
  def.headerHeight = _wtof(line(4));
  def.rowHeight = _wtof(line(5));
  def.headingTextHeight = _wtof(line(6));
  def.dataTextHeight = _wtof(line(7));
  first_word(line(10), def.lineLayer, kLine);
  first_word(line(11), def.textLayer, kLine);
  wchar_t word[kLine];
  first_word(line(12), word, kLine);
  long n = wcstol(word, nullptr, 10);
  // Never more columns than the file has lines for.
  long most = (long(lines.size()) - 12) / 3;
  n = std::clamp(n, 0L, std::max(most, 0L));
  for (long i = 0; i < n; ++i) {
    Column c{};
    size_t a = size_t(13 + 3 * i);
    first_word(line(a), c.heading, kHeading);
    reals_from_41(line(a), c.box, 4);
    first_word(line(a + 1), c.field, kName);
    reals_from_41(line(a + 1), &c.width, 1);
    wchar_t format[kLine];
    first_word(line(a + 2), format, kLine);
    c.text = wcslen(format) >= 2 && format[1] == L'A';
    if (!c.text) number_layout(format, c);
    def.columns.push_back(c);
  }
}

// The template's fields; a final line without a line end is not read.
Row read_template(const wchar_t* path) {
  Row fields;
  FILE* f = _wfopen(path, L"r");
  if (!f) return fields;
  wchar_t line[kLine];
  bool ended = false;
  int start = 0;
  while (tek_read_line(f, line, &ended) && ended) {
    Field fd{};
    wchar_t head[kName];
    tek_copy_cut(head, kName, line);
    first_word(head, fd.name, kName);
    size_t len = wcslen(line);
    fd.type = len > 13 ? line[13] : L'C';
    wchar_t width[4] = L"";
    if (len > 14) tek_copy_cut(width, 4, line + 14);
    fd.width = std::clamp(_wtoi(width), 0, kMaxWidth);
    fd.start = start;
    tek_copy_cut(fd.text, kText, fd.name);
    start += fd.width;
    fields.push_back(fd);
  }
  fclose(f);
  return fields;
}

// The index of the first field of that name, -1 when none.
int field_index(const Row& row, const wchar_t* name) {
  for (size_t i = 0; i < row.size(); ++i)
    if (same_name(row[i].name, name)) return int(i);
  return -1;
}

// A cell's text by the column's format, cut to 80 characters.
void cell_text(const Column& c, const Field* f, wchar_t* out) {
  out[0] = L'\0';
  if (!f) return;  // a column without its field stays empty
  std::wstring s;
  if (c.text) {
    if (f->type == L'N') {
      ArvFmtArg v = ArvFmtArg::ofDouble(f->value);
      s = arv_format_checked(L"%.0lf", &v, 1);
    } else {
      s = f->text;
    }
    size_t lead = s.find_first_not_of(L' ');
    s = lead == std::wstring::npos ? std::wstring() : s.substr(lead);
  } else {
    wchar_t format[32];
    swprintf_s(format, L"%%%d.%dlf", c.digits, c.decimals);
    ArvFmtArg v = ArvFmtArg::ofDouble(f->type == L'N' ? f->value : 0.0);
    s = arv_format_checked(format, &v, 1);
  }
  tek_copy_cut(out, kText, s.c_str());
}

void line_on(const Point3& a, const Point3& b, const wchar_t* layer) {
  zv_entmake_line_2p(a, b, layer, nullptr, ZV_SPACE_CURRENT_UCS);
}

void text_at(const Point3& p, const wchar_t* text) {
  if (!*text) return;
  acedCommandS(RTSTR, L"_.TEXT", RT3DPOINT, p.ads(), RTREAL, 0.0, RTSTR, text, 0);
}

// The key under which equal items are added up: the block name (any case)
// and, when the template has a length, the length's exact value.
std::wstring item_key(const wchar_t* name, bool withLength, double length) {
  std::wstring k = name;
  for (wchar_t& c : k) c = wchar_t(towupper(c));
  if (withLength) {
    k += L'\x1';
    wchar_t bits[40];
    swprintf_s(bits, L"%a", length);
    k += bits;
  }
  return k;
}

// Reads the SDF records of the extract file into rows.
void read_records(const wchar_t* path, const Definition& def, const Row& fields, int typeStart,
                  bool withLength, double multiplier, bool perDrawing, std::vector<Row>& rows) {
  FILE* f = _wfopen(path, L"r");
  if (!f) return;
  int nameAt = field_index(fields, L"BL:NAME");
  int lengthAt = field_index(fields, L"LENGTE");
  int countAt = field_index(fields, L"AANTAL");
  size_t typeLen = wcslen(def.typeWord);
  std::unordered_map<std::wstring, size_t> byKey;  // first row of each item
  wchar_t record[kLine];
  while (tek_read_line(f, record)) {
    size_t len = wcslen(record);
    const wchar_t* type = size_t(typeStart) <= len ? record + typeStart : L"";
    if (_wcsnicmp(type, def.typeWord, typeLen) != 0) continue;
    Row row = fields;
    for (Field& fd : row) {
      size_t from = std::min(size_t(fd.start), len);
      size_t n = std::min(size_t(fd.width), len - from);
      wmemcpy(fd.text, record + from, n);
      fd.text[n] = L'\0';
      if (fd.type == L'N') fd.value = _wtof(fd.text);
    }
    const wchar_t* name = nameAt >= 0 ? row[size_t(nameAt)].text : L"";
    double length = lengthAt >= 0 ? row[size_t(lengthAt)].value : 0.0;
    double count = countAt >= 0 ? row[size_t(countAt)].value : 0.0;
    if (!perDrawing) {
      count *= multiplier;
      for (Field& fd : row)
        if (same_name(fd.name, L"AANTAL")) fd.value = count;
    }
    std::wstring key = item_key(name, withLength, length);
    auto found = byKey.find(key);
    if (found == byKey.end()) {
      byKey.emplace(key, rows.size());
      rows.push_back(std::move(row));
    } else {
      for (Field& fd : rows[found->second])
        if (same_name(fd.name, L"AANTAL")) fd.value += count;
    }
  }
  fclose(f);
}

// Draws the header row: the line through the point and the fitted headings.
void draw_header(const Definition& def, const Point3& p, double s, double total) {
  Point3 end = p;
  end.x += s * total;
  line_on(p, end, def.lineLayer);
  Point3 r = p;
  if (!def.upwards) r.y -= s * def.headerHeight;
  zv_textstyle_activate_zvfont(s * def.headingTextHeight);
  zv_layer_set_current(def.textLayer, 0, nullptr, 0);
  for (const Column& c : def.columns) {
    Point3 p1{r.x + s * c.box[0], r.y + s * c.box[1], r.z};
    Point3 p2{r.x + s * c.box[2], r.y + s * c.box[3], r.z};
    if (c.heading[0])
      acedCommandS(RTSTR, L"_.TEXT", RTSTR, L"_J", RTSTR, L"_F", RT3DPOINT, p1.ads(), RT3DPOINT,
                   p2.ads(), RTSTR, c.heading, 0);
    r.x += s * c.width;
  }
}

// Draws the rows (already sorted), the column lines and the closing line.
void draw_rows(const Definition& def, const std::vector<const Row*>& rows, const Point3& p, double s) {
  zv_textstyle_activate_zvfont(s * def.dataTextHeight);
  size_t n = def.columns.size();
  std::vector<Point3> b(n + 1, p);
  for (size_t i = 1; i <= n; ++i) {
    b[i] = b[i - 1];
    b[i].x += s * def.columns[i - 1].width;
  }
  std::vector<Point3> v = b;
  Point3 c = p;
  Point3 t = p;
  const double sign = def.upwards ? 1.0 : -1.0;
  bool first = true;
  for (const Row* row : rows) {
    double h = s * (first ? def.headerHeight : def.rowHeight);
    first = false;
    for (size_t col = 0; col < n; ++col) {
      const Column& column = def.columns[col];
      int at = field_index(*row, column.field);
      wchar_t text[kText];
      cell_text(column, at >= 0 ? &(*row)[size_t(at)] : nullptr, text);
      if (col == 0) {
        c.y += sign * h;
        t = c;
        t.y += sign * (def.upwards ? s * 1.25 : s * (def.rowHeight - 1.25));
        t.x += s * 1.25;
      } else {
        t.x += s * def.columns[col - 1].width;
      }
      v[col].y += sign * h;
      text_at(t, text);
    }
    v[n].y += sign * h;
    line_on(v[0], v[n], def.lineLayer);
  }
  for (Point3& q : v) q.y += sign * s * def.rowHeight;
  for (size_t i = 0; i <= n; ++i) line_on(b[i], v[i], def.lineLayer);
  line_on(v[0], v[n], def.lineLayer);
}

std::wstring catalog(int number) {
  wchar_t text[kCatalog] = L"";
  zv_read_textline(text, 32, number);
  return text;
}

// Writes the report file of the drawing; false when it cannot be opened.
// The report's extension as the definition gives it: 1 to 3 characters,
// none of them a separator, a drive colon, a dot or a control character,
// so the report is one file beside the drawing whatever the definition
// (which may have come with a drawing from elsewhere) says.
bool report_extension_ok(const wchar_t* ext) {
  const size_t n = wcslen(ext);
  if (n < 1 || n > 3 || wcspbrk(ext, L"\\/:.")) return false;
  for (const wchar_t* c = ext; *c; ++c)
    if (*c < 32 || *c == 127) return false;
  return true;
}

// True when the report, named after the drawing beside it, would replace a
// file the report must never stand for: the drawing itself, its template,
// standards file, backups and lock, or a settings, data, program or
// support file of the system (compared case-blind).
bool report_extension_taken(const wchar_t* ext) {
  static const wchar_t* const kTaken[] = {
      // drawings, their backups and locks
      L"DWG", L"DXF", L"DXB", L"DWT", L"DWS", L"BAK", L"SV$", L"AC$", L"DWL",
      // the system's settings, data, program and support files
      L"INI", L"CFG", L"LAY", L"DCL", L"MSG", L"ARX", L"DLL", L"EXE", L"LSP", L"MNU", L"MNS", L"CUI",
      L"CNV", L"PAT", L"LIN", L"SHX", L"SHP", L"XTR", L"ZVX", L"TEC", L"GEG", L"PRF", L"DAT", L"SCR",
      L"SLD", L"SLB", L"HLP", L"PLN"};
  for (const wchar_t* t : kTaken)
    if (_wcsicmp(ext, t) == 0) return true;
  return false;
}

bool write_report(const Definition& def, const std::vector<Row>& rows, double multiplier,
                  bool perDrawing, std::wstring& fileName) {
  wchar_t dwg[ZV_PATH_LEN] = L"";
  zv_get_var(L"DWGNAME", ZV_T_STRING, dwg);
  wchar_t* part = zv_file_part(dwg);
  wchar_t drawing[ZV_PATH_LEN] = L"";
  tek_copy_cut(drawing, ZV_PATH_LEN, part ? part : L"");
  free(part);
  zv_strip_extension(drawing, 1);
  // Beside the drawing; a drawing never saved has no folder of its own, so
  // its report goes into the current folder.
  int32_t titled = 0;
  wchar_t folder[ZV_PATH_LEN] = L"";
  zv_get_var(L"DWGTITLED", ZV_T_SHORT, &titled);
  if (titled) zv_get_var(L"DWGPREFIX", ZV_T_STRING, folder);
  fileName = std::wstring(drawing) + L"." + def.extension;
  wchar_t path[ZV_PATH_LEN];
  if (zv_path_in_folder(path, folder, fileName.c_str()) != 0) return false;
  fileName = path;
  ZvFileWrite write;
  FILE* f = zv_file_write_begin(&write, fileName.c_str(), L"w");
  if (!f) return false;

  std::vector<const Row*> order;
  for (const Row& r : rows) order.push_back(&r);
  std::stable_sort(order.begin(), order.end(), [](const Row* a, const Row* b) {
    return !a->empty() && !b->empty() && wcscmp((*a)[0].text, (*b)[0].text) < 0;
  });
  ArvFmtArg head[] = {ArvFmtArg::ofWStr(drawing), ArvFmtArg::ofDouble(multiplier)};
  std::wstring header = catalog(26);
  fputws(arv_format_checked(header.c_str(), head, 2).c_str(), f);
  fputws(L"\n", f);
  fputws(catalog(27).c_str(), f);
  fputws(L"\n", f);
  const std::wstring item = catalog(28);
  for (const Row* r : order) {
    int nameAt = field_index(*r, L"BL:NAME");
    int lengthAt = field_index(*r, L"LENGTE");
    int countAt = field_index(*r, L"AANTAL");
    double count = countAt >= 0 ? (*r)[size_t(countAt)].value : 1.0;
    if (countAt >= 0 && !perDrawing) count /= multiplier;
    std::wstring rest;
    for (const Field& fd : *r)
      if (!same_name(fd.name, L"BL:NAME") && !same_name(fd.name, L"LENGTE") &&
          !same_name(fd.name, L"AANTAL") && !same_name(fd.name, L"TYPE"))
        rest += fd.text;
    if (rest.size() > kText - 1) rest.resize(kText - 1);
    ArvFmtArg args[] = {ArvFmtArg::ofWStr(nameAt >= 0 ? (*r)[size_t(nameAt)].text : L""),
                        ArvFmtArg::ofDouble(lengthAt >= 0 ? (*r)[size_t(lengthAt)].value : 0.0),
                        ArvFmtArg::ofDouble(count), ArvFmtArg::ofWStr(drawing),
                        ArvFmtArg::ofWStr(rest.c_str())};
    fputws(L" ", f);
    fputws(arv_format_checked(item.c_str(), args, 5).c_str(), f);
    fputws(L"\n", f);
  }
  return zv_file_write_end(&write) == 0;
}

}  // namespace

int tek_attext_postprocess(const wchar_t* extractFile, const wchar_t* templatePath,
                           const wchar_t* definitionPath, const Point3& point, double multiplier) {
  std::vector<std::wstring> lines;
  int count = 0;
  if (!read_lines(definitionPath, lines, count)) {
    zv_debug_print(L"FOUT BIJ OPENEN VAN HET DEFINITIE-BESTAND\n");
    zv_ads_message(ZV_MB_OK, 32, 1, ZV_T_NONE, nullptr, 121, ZV_T_STRING, definitionPath, 0,
                   ZV_T_NONE, nullptr, 0);
    return 1;
  }
  if (count < kMinLines) {
    zv_ads_message(ZV_MB_OK, 32, 1, ZV_T_NONE, nullptr, 23, ZV_T_STRING, definitionPath, 24,
                   ZV_T_NONE, nullptr, 0);
    return 1;
  }
  Definition def{};
  parse_definition(lines, def);
  if (!report_extension_ok(def.extension)) {
    zv_ads_message(ZV_MB_OK, 32, 1, ZV_T_NONE, nullptr, 123, ZV_T_STRING, definitionPath, 24,
                   ZV_T_NONE, nullptr, 0);
    return 1;
  }
  if (report_extension_taken(def.extension)) {
    // ".DXF" from a definition beside the drawing would replace the drawing.
    zv_ads_message(ZV_MB_OK, 32, 1, ZV_T_NONE, nullptr, 124, ZV_T_STRING, definitionPath, 125,
                   ZV_T_STRING, def.extension, 0);
    return 1;
  }
  double total = 0.0;
  for (const Column& c : def.columns) total += c.width;
  double s = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &s);
  draw_header(def, point, s, total);

  Row fields = read_template(templatePath);
  bool withLength = false;
  int typeStart = -1;
  for (const Field& f : fields) {
    if (same_name(f.name, L"LENGTE")) withLength = true;
    if (typeStart < 0 && same_name(f.name, L"TYPE")) typeStart = f.start;
  }
  for (const Column& c : def.columns)
    for (Field& f : fields)
      if (same_name(f.name, c.field)) tek_copy_cut(f.text, kText, c.heading);

  const bool perDrawing =
      tek_cfg_get_flag(tek_cfg_user_ini(), L"Blokken", L"BlokTelAantalPerTekening", 1) != 0;
  std::vector<Row> rows;
  if (typeStart >= 0)
    read_records(extractFile, def, fields, typeStart, withLength, multiplier, perDrawing, rows);
  if (rows.empty()) rows.push_back(fields);

  std::vector<const Row*> order;
  for (const Row& r : rows) order.push_back(&r);
  std::stable_sort(order.begin(), order.end(), [](const Row* a, const Row* b) {
    return !a->empty() && !b->empty() && _wcsicmp((*a)[0].text, (*b)[0].text) < 0;
  });
  draw_rows(def, order, point, s);

  std::wstring report;
  if (!write_report(def, rows, multiplier, perDrawing, report))
    zv_ads_message(ZV_MB_OK, 32, 1, ZV_T_NONE, nullptr, 120, ZV_T_STRING, report.c_str(), 0,
                   ZV_T_NONE, nullptr, 0);
  return 0;
}
