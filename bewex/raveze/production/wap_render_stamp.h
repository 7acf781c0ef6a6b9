// The title stamp, the position and weight table, the version text and the
// print date of the printed production drawing.
//
// The renderer (wap_mat_render.h) calls these on the sheet that carries
// them, in paper millimetres through the page mapper: the stamp in the
// inner frame's bottom-right corner, a bitmap with eleven data fields
// placed from [RAVEZE Productietekening]; the table at the current origin;
// the version text and the print date below the inner frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "raveze/wap_rollmat.h"

class CProjData;
class PageMapper;
struct MatViewInfo;

// Where and how one stamp field is drawn, from its settings value
// "x,y,size,alignment,bold": x mm left of and y mm above the inner frame's
// bottom-right corner, size in points, alignment flags of the device,
// weight 100 or 700.
struct StampField {
  double x, y;
  double size;
  uint32_t align;
  int32_t weight;
};

// What the parser made of a field value.
enum StampFieldResult {
  STAMP_FIELD_DRAW = 0,      // drawn as *field says
  STAMP_FIELD_NONE = 1,      // no comma at all (or no value): not drawn
  STAMP_FIELD_SKIP = 2,      // a negative x: not drawn
  STAMP_FIELD_MALFORMED = 3, // no comma after y: reported, not drawn
};

// Parses a field value (upper-cased first). Missing trailing parts take
// their defaults: without a size 10 pt, top-left and weight 100; without an
// alignment top-left and weight 100; alignment letter 1 "C" centre, "R"
// right, else left, letter 2 "B" bottom, else top; a bold part that reads
// as a non-zero integer gives weight 700.
StampFieldResult wap_stamp_field_parse(const wchar_t* value, StampField* field);

// Draws the stamp bitmap ([RAVEZE Productietekening] StempelBestand,
// StempelAfmX/Y mm) and its fields. A missing size is reported (10/51,
// 10/168, 10/169) and draws nothing; a stamp file that is not found draws
// nothing; a drawing stamp (StempelType not 0) is not supported (a message
// box says so) and draws nothing; a bitmap that does not load leaves its
// place empty and the fields are still drawn.
void wap_render_stamp(PageMapper& mapper, const CProjData& project, const MatViewInfo& info);

// One row of the position and weight table.
struct WeightRow {
  int32_t position;     // 1 bands, 2 rings, else a bar position
  int32_t count;
  double diameter;      // mm
  std::wstring name;    // 10/145 bands, 10/150 rings, the steel grade for bars
  double single;        // single length, mm
  double total;         // total length, mm
  double weight;        // kg
};

// The rows of the table, sorted by position: bands, rings, then every bar
// position of the list (bars of position 1 or 2 count into the band or ring
// row). Needs the RAVEZE parameters loaded (Band_afm, Ring_afm).
std::vector<WeightRow> wap_weight_rows(const MatBar* bars, const MatBar* bands, const wchar_t* steelGrade);

// Draws the table at the mapper's current origin: up to ten rows in one
// block, more in two side by side (the second 5 mm right of the first),
// then the three totals.
void wap_render_weight_table(PageMapper& mapper, const MatBar* bars, const MatBar* bands,
                             const wchar_t* steelGrade);

// The program version (10/120 with "34.92") below the inner frame's left end.
void wap_render_version_text(PageMapper& mapper);

// The print date in the user's short date format with the page number and
// count (10/149), below the inner frame's right end.
void wap_render_print_date(PageMapper& mapper, int32_t page, int32_t pages);

// The inner frame's size in mm: the printable area less the page offsets.
double wap_inner_frame_width(const PageMapper& mapper);
double wap_inner_frame_height(const PageMapper& mapper);
