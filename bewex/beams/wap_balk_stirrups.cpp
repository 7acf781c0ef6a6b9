// The beam's stirrups in elevation: the outline (rectangular, or two
// overlapping rectangles beside a single rebate), folded or unfolded, put
// at every spacing of the zone centred between the ends, with the spacing
// line above the beam, its text, a tick and a QVWSTFMK2 mark per run of
// equal spacing and the closing stirrup, all in one "QVW" group.
#include <cmath>
#include <cstdlib>

#include "beams/wap_balk_draw.h"
#include "beams/wap_balkparams.h"
#include "beams/wap_element.h"
#include "beams/wap_elevation.h"
#include "zv_catalog.h"
#include "zv_savevars.h"
#include "zv_text.h"

namespace {

// Messages of the beam command.
enum { kMessages = 12, MSG_NO_STIRRUPS = 52 };

// The beam's rebates: any of the four position bits.
bool has_rebate(int32_t pos) {
  return (pos & (WAP_REBATE_TOP | WAP_REBATE_BOTTOM | WAP_REBATE_LEFT | WAP_REBATE_RIGHT)) != 0;
}

// Draws one stirrup run after the other along the beam.
class BeamStirrups : public WapStirrupSink {
 public:
  BeamStirrups(const BeamParameters& r, const Point3* outline, int n, double tickX, double ds,
               const WapElevationLayers& layers)
      : r_(r), n_(n), tickX_(tickX), ds_(ds), layers_(layers) {
    for (int i = 0; i < n; ++i) pts_[i] = outline[i];
    length_ = wap_points_length(outline, n);
    double cT, cB, cS;
    wap_balk_covers(r, &cT, &cB, &cS);
    rec_ = wap_element_stirrup(cB, cS, WAP_STIRRUP_SHAPE_BEAM);
    top_ = r.PuntRechtsBoven.y;
  }
  void Stirrup(bool runStart) override {
    wap_element_pline(pts_, n_, layers_.stirrup, runStart ? &rec_ : nullptr, 8, nullptr);
  }
  void Run(double spacing, int32_t count, bool lastRun) override {
    Tick();
    WapMark mark{};
    mark.count = count;
    mark.stirrup = 1;
    mark.spacing = spacing;
    mark.diameter = r_.BeugelDiameter;
    mark.length = length_;
    mark.diameterFormat = L"%.0lf";
    mark.lengthFormat = L"%.0lf";
    const Point3 where{tickX_ + count * spacing / 2, top_ + 25.5 * ds_, 0.0};
    // The text counts the spacings of the run; the last run's mark also
    // counts the closing stirrup.
    wap_mark_text(L"BeugelTekstFormat", count, 0.0, 0.0, spacing, mark.text);
    if (lastRun) mark.count = count + 1;
    wap_mark_insert(where, 0.0, mark, nullptr);
  }
  void Advance(double spacing) override {
    for (int i = 0; i < n_; ++i) pts_[i].x += spacing;
    tickX_ += spacing;
  }
  void Close() override {
    wap_element_pline(pts_, n_, layers_.stirrup, nullptr, 8, nullptr);
    Tick();
  }

 private:
  void Tick() {
    zv_entmake_line_2p(Point3{tickX_, top_ + 20 * ds_, 0.0}, Point3{tickX_, top_ + 26 * ds_, 0.0},
                       layers_.leader, nullptr, ZV_SPACE_CURRENT_UCS);
  }
  const BeamParameters& r_;
  Point3 pts_[8];
  int n_;
  double tickX_, ds_, length_, top_;
  const WapElevationLayers& layers_;
  ElementXData rec_;
};

}  // namespace

int wap_balk_stirrup_outline(const BeamParameters& r, Point3* pts) {
  double cT, cB, cS;
  wap_balk_covers(r, &cT, &cB, &cS);
  const double W = r.BalkBreedte - (2 * cS + r.BeugelDiameter);
  const double H = r.BalkHoogte - (cT + cB + r.BeugelDiameter);
  const int32_t pos = r.PositieSponningen;
  const bool rebate = has_rebate(pos);
  // Two rebates leave no room for a shaped stirrup; the position bits say
  // so as well as the count the cross-section page keeps.
  const bool two = r.AantalSponningen == 2 || ((pos & WAP_REBATE_LEFT) && (pos & WAP_REBATE_RIGHT));
  const bool rectangular = !rebate || (pos & WAP_REBATE_RECT_STIRRUPS) || two;
  const bool folded = !r.BeugelsUitgeklapt;
  if (rectangular) {
    const double h = r.BeugelLasLengte / 2;
    const double Hr = rebate ? H - r.SponningDiepte : H;
    const double lift = (pos & WAP_REBATE_BOTTOM) ? r.SponningDiepte : 0.0;
    const double xs[7] = {0, 0, W, W, 0, 0, h};
    const double ys[7] = {Hr - h, Hr, Hr, 0, 0, Hr, Hr};
    for (int i = 0; i < 7; ++i) {
      // Folded, the stirrup is seen edge-on: its width runs along -z.
      pts[i] = folded ? Point3{0.0, ys[i] + lift, -xs[i]} : Point3{xs[i], ys[i] + lift, 0.0};
      if (folded && pts[i].z == 0.0) pts[i].z = 0.0;  // no negative zero
    }
    return 7;
  }
  const double L = r.BeugelLasLengte;
  const double Wn = W - ((pos & WAP_REBATE_LEFT) ? r.SponningBreedteLinks : r.SponningBreedteRechts);
  const double Hn = H - r.SponningDiepte;
  const double xs[8] = {0, 0, W, W, 0, 0, Wn, Wn};
  const double ys[8] = {Hn - L, Hn, Hn, 0, 0, H, H, Hn - L};
  double minX = 0, minY = 0;
  for (int i = 0; i < 8; ++i) {
    pts[i] = Point3{(pos & WAP_REBATE_LEFT) ? -xs[i] : xs[i], (pos & WAP_REBATE_BOTTOM) ? -ys[i] : ys[i], 0.0};
    if (i == 0 || pts[i].x < minX) minX = pts[i].x;
    if (i == 0 || pts[i].y < minY) minY = pts[i].y;
  }
  for (int i = 0; i < 8; ++i) {
    pts[i].x -= minX;
    pts[i].y -= minY;
    if (folded) pts[i].z = pts[i].x, pts[i].x = 0.0;
  }
  return 8;
}

int wap_balk_draw_stirrups(const BeamParameters& r, double ds) {
  double cT, cB, cS;
  wap_balk_covers(r, &cT, &cB, &cS);
  double* s = nullptr;
  int32_t n = 0;
  double T = 0.0;
  const double room = wap_balk_stirrup_length(r);
  if (wap_stirrup_spacings(r.BeugelHoh, room, r.HoofdBeugelHoh, &s, &n, &T) == WAP_SPACINGS_NONE) {
    zv_print_message(kMessages, MSG_NO_STIRRUPS, ZV_T_REAL, &r.HoofdBeugelHoh);
    return 1;
  }
  WapElevationLayers layers;
  wap_elevation_layers(&layers);
  EntityName marker = wap_last_entity();

  const double SL = r.MinBeugelAfstLinks + (r.PosNeusLinks != WAP_NOSE_NONE ? r.NeusBreedteLinks : 0.0);
  const double x0 = r.PuntLinksOnder.x + SL + (room - T) / 2;
  const double y0 = r.PuntLinksOnder.y + cB + r.BeugelDiameter / 2;
  Point3 pts[8];
  const int np = wap_balk_stirrup_outline(r, pts);
  for (int i = 0; i < np; ++i) pts[i].x += x0, pts[i].y += y0;

  const double top = r.PuntRechtsBoven.y;
  const double xs = std::fmin(pts[3].x, pts[4].x);
  zv_entmake_line_2p(Point3{xs - 25 * ds, top + 25 * ds, 0.0}, Point3{xs + T + 2 * ds, top + 25 * ds, 0.0},
                     layers.leader, nullptr, ZV_SPACE_CURRENT_UCS);
  wchar_t text[WAP_MARK_TEXT_LEN];
  wap_diameter_text(L"BeugellijnTekstFormat", r.BeugelDiameter, text, WAP_MARK_TEXT_LEN);
  zv_layer_set_current(layers.leader, 0, nullptr, 0);
  zv_textstyle_activate(nullptr, 2.5 * ds);
  if (text[0]) zv_text(text, Point3{xs - 24 * ds, top + 25.5 * ds, 0.0}, ZvTextAngle::Radians(0.0), 0);

  BeamStirrups sink(r, pts, np, xs, ds, layers);
  wap_stirrup_walk(s, n, r.AlleBeugelsTekenen != 0, sink);
  std::free(s);
  wap_group_since(marker);
  return 0;
}
