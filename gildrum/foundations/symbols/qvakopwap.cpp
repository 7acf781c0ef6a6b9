// qvakopwap: coupler bars. The bar with its texts and flag as qvabijwap
// draws it, then a dot where each coupled bar meets it (ortho along the bar
// meanwhile), a short coupler line through each further dot and the line
// joining the outermost dots. A refused point takes away everything the
// command drew.
#include <cmath>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "core/tek_app.h"
#include "foundations/symbols/tek_reinforcement.h"
#include "foundations/symbols/tek_symbols.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

// Erases everything made after the marker.
void erase_since(const EntityName& marker) {
  EntityName made;
  if (zv_ss_since(marker, &made) == 0) {
    zv_erase(made);
    acedSSFree(made.w);
  }
}

}  // namespace

int tek_cmd_qvakopwap() {
  TekCommandScope frame;
  // Static, so the record outlives the command and the dialog, which gets it by pointer, reopens
  // with what it left there last time.
  static ReinforcementRecord record = {5, 10, TEK_POS_BOTTOM, 2, TEK_ALIGN_MIDDLE, 5000.0, {}};
  static bool layers = false;
  tek_reinforcement_layers(record.layer, &layers);
  if (tek_reinforcement_dialog(&record, 60) != 0) {
    acedRetVoid();
    return 0;
  }
  // The rest of the command works on this snapshot of the record.
  const ReinforcementRecord r = record;
  EntityName marker;
  // Everything made after this last entity belongs to this command and is erased when any later
  // prompt is refused.
  zv_entlast(&marker);
  Point3 bar[2], q;
  const std::wstring p30 = tek_symbol_text(TEK_SYMBOL_MSG, 30);
  // The flag routine fills bar with the bar's two ends; a failure there or a refused first point
  // undoes whatever was already drawn.
  if (tek_reinforcement_flag(r, bar) != 0 || zv_getpoint(nullptr, p30.c_str(), &q, 0, nullptr, nullptr) != RTNORM) {
    erase_since(marker);
    acedRetVoid();
    return 0;
  }
  // Folding into [0, π) makes the snap angle the same whichever end came first; for example, 200°
  // becomes 20°.
  double theta = zv_angle(bar[0], bar[1]);
  if (theta >= M_PI) theta -= M_PI;
  int32_t ortho = 0, on = 1;
  double snapang = 0;
  // The user's ORTHOMODE and SNAPANG are saved before ortho is forced along the bar; restore must
  // run on every exit after this point.
  zv_get_var(L"ORTHOMODE", ZV_T_SHORT, &ortho);
  zv_get_var(L"SNAPANG", ZV_T_REAL, &snapang);
  zv_set_var(L"ORTHOMODE", ZV_T_SHORT, &on);
  zv_set_var(L"SNAPANG", ZV_T_REAL, &theta);
  auto restore = [&] {
    zv_set_var(L"ORTHOMODE", ZV_T_SHORT, &ortho);
    zv_set_var(L"SNAPANG", ZV_T_REAL, &snapang);
  };
  Point3 q2, f0;
  // q2 lies 500 units across the bar from q, so the intersection is the foot of the perpendicular
  // from q onto the bar line; when the lines give no intersection, q itself is used.
  zv_polar(q, theta + M_PI / 2, 500.0, q2);
  if (zv_inters_lines(bar[0], bar[1], q, q2, 0, f0) != 0) f0 = q;
  zv_layer_set_current(r.layer[2], 0, nullptr, 0);
  const double sc = tek_symbol_scale();
  // A diameter under 0.5 falls back to 1.5, and a coupler shorter than the dot becomes twice the
  // dot; for example, d 3 and c 2 give c 6. Both are then scaled.
  double d = tek_concrete_setting(L"WapDonutDiameter", 1.5);
  if (d < 0.5) d = 1.5;
  double c = tek_concrete_setting(L"KoppelWapLengte", 8.0);
  if (d >= c) c = 2 * d;
  d *= sc;
  c *= sc;
  tek_symbol_points_command(L"_.DONUT", {0.5, d}, {f0});
  Point3 e1 = f0, e2 = bar[1];
  double m = 0;
  for (int32_t k = 1; k < r.number; ++k) {
    wchar_t prompt[ZV_MB_MSG_LEN];
    zv_get_message(prompt, TEK_SYMBOL_MSG, 31, ZV_T_LONG, &k);
    Point3 fk;
    // Each further point is asked from f0, the first dot.
    if (zv_getpoint(&f0, prompt, &fk, 0, nullptr, nullptr) != RTNORM) {
      restore();
      erase_since(marker);
      acedRetVoid();
      return 0;
    }
    // The empty answers take DONUT's offered diameters, which are the ones the first donut set.
    acedCommandS(RTSTR, L"_.DONUT", RTSTR, L"", RTSTR, L"", RT3DPOINT, &fk.x, RTSTR, L"", RTNONE);
    Point3 a, b;
    // The coupler line is c long, centred on the dot and lying along the bar.
    zv_polar(fk, theta, -c / 2, a);
    zv_polar(fk, theta, c / 2, b);
    zv_entmake_line_2p(a, b, r.layer[0], nullptr, ZV_SPACE_CURRENT_UCS);
    // e1 and e2 hold the farthest pair so far. Suppose f0 is at 0 and the first point at 10, so m
    // is 10. A point at 15 gives d1 15 and d2 5, and the larger, 15, exceeds 10, so e2 moves to
    // 15.
    if (k == 1) {
      e2 = fk;
      m = zv_distance(e1, e2);
    } else {
      const double d1 = zv_distance(e1, fk), d2 = zv_distance(e2, fk);
      if (std::fmax(d1, d2) > m) {
        m = std::fmax(d1, d2);
        (d1 > d2 ? e2 : e1) = fk;
      }
    }
  }
  // The joining line spans the outermost dots.
  zv_entmake_line_2p(e1, e2, r.layer[2], nullptr, ZV_SPACE_CURRENT_UCS);
  restore();
  acedRetVoid();
  return 0;
}
