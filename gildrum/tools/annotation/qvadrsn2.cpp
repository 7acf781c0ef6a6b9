// qvadrsn2: a section marker with arrows. The cut line between two points,
// an arrow at its first point (and with Drsn2DubbelePijl at its second)
// pointing from the far side towards the side point, filled on request, and
// the section name beyond each arrow's tail. The text height and the fill
// answer are kept for the module's run.
#include <cmath>
#include <cwctype>
#include <string>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_layers.h"
#include "foundations/symbols/tek_symbols.h"
#include "tools/annotation/tek_annotation.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_polygon.h"
#include "zv_savevars.h"
#include "zv_text.h"

namespace {

double g_height = -1.0;  // the height of the last run; -1 not yet read
int g_fill = 1;          // the last fill answer

// The arrow sizes on paper, multiplied by the symbol scale.
struct ArrowSizes {
  double offset, length, width, tail;
};

// One arrow whose tip B lies `offset` from p along dir on the cut line, its
// head and tail running along t; the text point beyond the tail in *text.
void draw_arrow(const Point3& p, double dir, double t, const ArrowSizes& s, const wchar_t* layer, bool fill,
                double hs, Point3* text) {
  Point3 b, c, d, e, f;
  zv_polar(p, dir, s.offset, b);
  zv_polar(b, t, s.length, c);
  zv_polar(c, dir, -s.width / 2, d);
  zv_polar(c, dir, s.width / 2, e);
  zv_polar(c, t, s.tail, f);
  const Point3 outline[6] = {{c.x, c.y, 0}, {d.x, d.y, 0}, {b.x, b.y, 0}, {e.x, e.y, 0}, {c.x, c.y, 0}, {f.x, f.y, 0}};
  zv_entmake_pline(outline, 6, layer, nullptr, 0, ZV_SPACE_CURRENT_UCS);
  if (fill) {
    const Point3 head[3] = {d, b, e};
    zv_entmake_solid(head, 3, layer, nullptr, ZV_SPACE_CURRENT_UCS);
  }
  zv_polar(f, t, 1.1 * hs, *text);
}

// The first letter of a text, upper-cased (0 for an empty text).
wchar_t first_letter(const std::wstring& s) { return s.empty() ? 0 : std::towupper(s[0]); }

void run() {
  const std::wstring p1 = tek_symbol_text(TEK_LINES_MSG, 50), p2 = tek_symbol_text(TEK_LINES_MSG, 51),
                     p3 = tek_symbol_text(TEK_LINES_MSG, 55), pn = tek_symbol_text(TEK_LINES_MSG, 54);
  Point3 a, b, side;
  if (zv_getpoint(nullptr, p1.c_str(), &a, 0, nullptr, nullptr) != RTNORM) return;
  if (zv_getpoint(&a, p2.c_str(), &b, 0, nullptr, nullptr) != RTNORM) return;
  if (zv_getpoint(&a, p3.c_str(), &side, 0, nullptr, nullptr) != RTNORM) return;
  wchar_t name[82] = L"";
  acutPrintf(L"\n");
  if (acedGetString(1, pn.c_str(), name) != RTNORM || !name[0]) return;

  if (g_height < 0) {
    g_height = tek_cfg_text_height();
    zv_get_ini(tek_cfg_general_ini(), L"Lijnen", L"Drsn2Teksthoogte", ZV_T_REAL, &g_height);
  }
  double h = g_height;
  if (!tek_ask_text_height(42, &h, false)) return;
  g_height = h;

  // Enter takes the keyword list itself, whose first word fills.
  const std::wstring keywords = tek_symbol_text(TEK_LINES_MSG, 56);
  const std::wstring shown = tek_symbol_text(TEK_LINES_MSG, g_fill ? 93 : 92);
  wchar_t prompt[ZV_MB_MSG_LEN], answer[82] = L"";
  zv_get_message(prompt, TEK_LINES_MSG, 57, ZV_T_STRING, shown.c_str());
  acutPrintf(L"\n");
  acedInitGet(0, keywords.c_str());
  const int rc = acedGetKword(prompt, answer);
  if (rc != RTNORM && rc != RTNONE) return;
  const std::wstring chosen = rc == RTNONE || !answer[0] ? keywords : std::wstring(answer);
  g_fill = first_letter(chosen) == first_letter(keywords);

  const double sc = tek_symbol_scale(), hs = h / 10 * sc;
  zv_osmode_save_off();
  wchar_t lineLayer[TEK_LAYER_LEN], arrowLayer[TEK_LAYER_LEN];
  tek_layer_for_command(lineLayer, L"Drsn2Lijn");
  tek_layer_for_command(arrowLayer, L"Drsn2Pijl");
  zv_entmake_line_2p(a, b, lineLayer, nullptr, ZV_SPACE_CURRENT_UCS);
  const double dir = zv_angle(a, b);
  const Point3 line[2] = {a, b};
  const double t = zv_point_side(line, side) == ZV_SIDE_LEFT ? dir - M_PI / 2 : dir + M_PI / 2;
  const ArrowSizes sizes = {tek_lines_real(true, L"Drsn2PijlAfstand", 10.0) * sc,
                            tek_lines_real(true, L"Drsn2PijlLengte", 5.0) * sc,
                            tek_lines_real(true, L"Drsn2PijlBreedte", 5.0) * sc,
                            tek_lines_real(true, L"Drsn2PijlStaart", 5.0) * sc};
  Point3 t1{}, t2{};
  draw_arrow(a, dir, t, sizes, arrowLayer, g_fill, hs, &t1);
  const bool twice = tek_lines_flag(true, L"Drsn2DubbelePijl", 0);
  if (twice) draw_arrow(b, dir + M_PI, t, sizes, arrowLayer, g_fill, hs, &t2);

  tek_text_setup(tek_lines_flag(true, L"Drsn2TekstOpTekstlaag", 1), h, L"Drsn2Tekst", hs);
  double angle = tek_text_readable_angle(dir);
  if (tek_lines_flag(true, L"Drsn2Teksthoek0", 0)) {
    const double extra = tek_lines_real(true, L"Drsn2TekstAfstand", 0.0) * sc;
    zv_polar(&t1, t, extra);
    zv_polar(&t2, t, extra);
    angle = 0;
  }
  zv_text(name, t1, ZvTextAngle::Radians(angle), 4);
  if (twice) zv_text(name, t2, ZvTextAngle::Radians(angle), 4);
  zv_osmode_restore();
}

}  // namespace

int tek_cmd_qvadrsn2() {
  TekCommandScope frame;
  run();
  acedRetVoid();
  return 0;
}
