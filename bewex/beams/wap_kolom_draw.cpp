// The column in its elevation: the vertical main bars (spread round the
// section, or in bar lines across a rectangular one), each with its mark
// in a "QVW" group, one caption with its leader for all main bars, and the
// stirrups up the column - 3D polylines whose depth runs along z - with the
// dimension line, its caption, a tick and a mark per run of equal spacing
// and the closing stirrup, in one more group.
#include <cmath>
#include <cstdlib>

#include "beams/wap_element.h"
#include "beams/wap_elevation.h"
#include "beams/wap_kolom.h"
#include "zv_catalog.h"
#include "zv_text.h"

namespace {

const double kPi = 3.14159265358979323846;

// A main bar at x from the bottom to the top of the inner outline, its
// mark and the group of the two.
void draw_bar_line(double x, double yLow, double yHigh, const Point3& markAt, int32_t count,
                   const ColumnParameters& c, double lb, const WapElevationLayers& layers) {
  EntityName marker = wap_last_entity();
  const ElementXData rec = wap_element_bar(WAP_ELEMENT_COLUMN, WAP_ROLE_MAIN);
  const Point3 pts[2] = {Point3{x, yLow, 0.0}, Point3{x, yHigh, 0.0}};
  wap_element_pline(pts, 2, layers.bar, &rec, 0, nullptr);
  WapMark mark{};  // no text: TEKST stays as the block defines it
  mark.count = count;
  mark.diameter = c.WapDiameter;
  mark.length = lb;
  wap_mark_insert(markAt, kPi / 2, mark, nullptr);
  wap_group_since(marker);
}

// Stirrups up the column, one run after the other.
class ColumnStirrups : public WapStirrupSink {
 public:
  ColumnStirrups(const ColumnParameters& c, const Point3* outline, double xl, double y, double D,
                 const WapElevationLayers& layers)
      : c_(c), xl_(xl), y_(y), D_(D), layers_(layers) {
    for (int i = 0; i < 7; ++i) pts_[i] = outline[i];
    length_ = wap_points_length(outline, 7);
    rec_ = wap_element_stirrup(c.Dekking, c.Dekking, c.DoorsnedeVorm);
  }
  void Stirrup(bool runStart) override {
    for (Point3& p : pts_) p.y = y_;
    wap_element_pline(pts_, 7, layers_.stirrup, runStart ? &rec_ : nullptr, 8, nullptr);
  }
  void Run(double spacing, int32_t count, bool lastRun) override {
    Tick();
    WapMark mark{};
    // As the reinforcement check counts them: the text counts the run's
    // spacings, the last run's mark also the closing stirrup.
    wap_mark_text(L"BeugelTekstFormat", count, 0.0, 0.0, spacing, mark.text);
    mark.count = lastRun ? count + 1 : count;
    mark.stirrup = 1;
    mark.spacing = spacing;
    mark.diameter = c_.BeugelDiameter;
    mark.length = length_;
    wap_mark_insert(Point3{xl_ - D_ / 2, y_ + count * spacing / 2, 0.0}, kPi / 2, mark, nullptr);
  }
  void Advance(double spacing) override { y_ += spacing; }
  void Close() override {
    Stirrup(false);
    Tick();
  }

 private:
  void Tick() {
    zv_entmake_line_2p(Point3{xl_ - D_, y_, 0.0}, Point3{xl_ + 5 * D_, y_, 0.0}, layers_.leader, nullptr,
                       ZV_SPACE_CURRENT_UCS);
  }
  const ColumnParameters& c_;
  Point3 pts_[7];
  double xl_, y_, D_, length_;
  const WapElevationLayers& layers_;
  ElementXData rec_;
};

// The stirrups of the column; no stirrups (and the user told why) when the
// zone cannot be spaced.
void draw_stirrups(const ColumnParameters& c, double D, double q0y, double rb, const WapElevationLayers& layers) {
  const double x0 = c.p0.x, y0 = c.p0.y, y1 = c.p1.y;
  const double Hs = std::fabs(y1 - y0) - 2 * c.Dekking;
  double* s = nullptr;
  int32_t n = 0;
  double S = 0.0;
  if (wap_stirrup_spacings(c.HohAfstanden, Hs, c.HoofdHohAfstand, &s, &n, &S) == WAP_SPACINGS_NONE) {
    zv_print_message(13, 38, ZV_T_REAL, &c.HoofdHohAfstand);
    return;
  }
  EntityName marker = wap_last_entity();
  const double ds = c.BeugelDiameter;
  const double W = c.DrsnLengte - (2 * c.Dekking + ds);
  // The depth of a round column's stirrup makes its four legs as long as
  // the circle the stirrup follows.
  const double Dd = c.DoorsnedeVorm == WAP_KOLOM_ROND ? (2 * kPi * rb - 2 * W) / 2
                                                      : c.DrsnBreedte - (2 * c.Dekking + ds);
  const double h = c.BeugelLasLengte / 2;
  const double X0 = x0 + c.Dekking + ds / 2;
  const double Y0 = q0y + (Hs - S) / 2;
  const Point3 outline[7] = {{X0, Y0, Dd - h}, {X0, Y0, Dd}, {X0 + W, Y0, Dd}, {X0 + W, Y0, 0.0},
                             {X0, Y0, 0.0},    {X0, Y0, Dd}, {X0 + h, Y0, Dd}};
  const double xl = x0 + c.Dekking - 25 * D;
  zv_entmake_line_2p(Point3{xl, Y0 - 25 * D, 0.0}, Point3{xl, Y0 + S + 2 * D, 0.0}, layers.leader, nullptr,
                     ZV_SPACE_CURRENT_UCS);
  wchar_t text[WAP_MARK_TEXT_LEN];
  wap_diameter_text(L"BeugellijnTekstFormat", ds, text, WAP_MARK_TEXT_LEN);
  zv_textstyle_activate(nullptr, 2.5 * D);
  if (text[0]) zv_text(text, Point3{xl - D / 2, Y0 - 24 * D, 0.0}, ZvTextAngle::Radians(kPi / 2), 0);
  ColumnStirrups sink(c, outline, xl, Y0, D, layers);
  wap_stirrup_walk(s, n, c.AlleBeugelsTekenen != 0, sink);
  std::free(s);
  wap_group_since(marker);
}

}  // namespace

int wap_kolom_draw() {
  ColumnParameters& c = g_wap_kolom;
  WapDrawScope scope;
  const double D = scope.ds;
  const WapElevationLayers& layers = scope.layers;

  const double L = c.DrsnLengte, cv = c.Dekking, ds = c.BeugelDiameter;
  const double x0 = c.p0.x, y0 = c.p0.y, y1 = c.p1.y;
  c.p1.x = x0 + L;
  const double x1 = c.p1.x;
  const Point3 Q0{x0 + cv + ds, y0 + cv, 0.0}, Q1{x1 - cv - ds, y0 + cv, 0.0}, Q3{x0 + cv + ds, y1 - cv, 0.0};
  const double ym = (y0 + y1) / 2;
  const double lb = (y1 - cv) - (y0 + cv);
  Point3 K0{Q0.x, ym, 0.0};
  const Point3 K1{Q0.x - 10 * D, ym, 0.0}, K2{Q0.x - 10 * D, ym + 20 * D, 0.0};
  const double rb = L / 2 - cv - ds / 2;

  const int32_t n = c.WapAantal;
  if (c.DoorsnedeVorm == WAP_KOLOM_ROND) {
    const double cx = x0 + L / 2;
    const double step = n > 0 ? 2 * kPi / n : 0.0;
    // An odd count starts on the centre line, so the picture is symmetric.
    const double t0 = (n % 2) ? kPi / 2 : 0.0;
    for (int32_t k = 0; k < n; ++k) {
      const double xk = cx + rb * std::cos(t0 + k * step);
      if (xk > K0.x) K0.x = xk;
      draw_bar_line(xk, Q0.y, Q3.y, Point3{xk - D / 2, ym, 0.0}, 1, c, lb, layers);
    }
  } else {
    const int32_t m = c.WapSymmetrieType == 8 ? (n - 4) / 4 + 2 : n / 2;
    const double s = m > 1 ? (Q1.x - Q0.x) / (m - 1) : 0.0;
    for (int32_t i = 0; i < m; ++i) {
      const double x = Q0.x + i * s;
      // With bars on all four faces the outer lines carry the bars of the
      // faces across the elevation.
      const int32_t count = c.WapSymmetrieType == 8 && (i == 0 || i == m - 1) ? m : 2;
      if (x > K0.x) K0.x = x;
      draw_bar_line(x, Q0.y, Q3.y, Point3{x, ym, 0.0}, count, c, lb, layers);
    }
  }

  // One caption for all main bars, with its leader.
  EntityName marker = wap_last_entity();
  WapMark caption{};
  wap_mark_text(L"WapTekstFormat", n, c.WapDiameter, lb, -1.0, caption.text);
  zv_textstyle_activate(nullptr, 2.5 * D);
  if (caption.text[0]) zv_text(caption.text, Point3{K1.x - D / 2, K1.y + 10 * D, 0.0}, ZvTextAngle::Radians(kPi / 2), 1);
  const Point3 leader[3] = {K0, K1, K2};
  zv_entmake_pline(leader, 3, layers.leader, nullptr, 0, ZV_SPACE_CURRENT_UCS);
  wap_group_since(marker);

  draw_stirrups(c, D, Q0.y, rb, layers);
  return 1;
}
