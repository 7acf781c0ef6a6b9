// The beam's bars in elevation: top bars with hooks or starter bars and the
// noses' shortening, rows of flank bars, bottom bars and the bars in a
// rebate, each family one polyline (one per flank row) with the element
// record and the bar record, a QVWSTFMK2 mark and a three-point leader,
// tied together in a "QVW" group. The stirrups follow (wap_balk_beugels).
#include "beams/wap_balk_draw.h"

#include <cmath>

#include "beams/wap_element.h"
#include "beams/wap_elevation.h"

namespace {

// Length of the legs of the rebate bars, below or above the rebate.
const double kRebateLeg = 300.0;
// Below this a segment length counts as none.
const double kTiny = 1e-6;

Point3 at(const Point3& p, double dx, double dy) { return Point3{p.x + dx, p.y + dy, 0.0}; }

// One end of a top or bottom bar: the end point, and the hook's two points
// when the bar has a hook (H1 along the beam's height, H2 back into the
// beam).
struct BarEnd {
  Point3 end, h1, h2;
  bool starter;
  double s1, s2;
};

// The end at corner, going outward along x by outward (-1 left, +1 right)
// for a starter bar, and along y by hookDir for the hook. The nose, when it
// applies, moves the whole end into the beam by noseWidth.
BarEnd bar_end(const Point3& corner, double outward, double hookDir, bool starter, double s1,
               double s2, bool nose, double noseWidth) {
  BarEnd e{};
  e.starter = starter != 0;
  e.s1 = s1;
  e.s2 = s2;
  e.end = Point3{corner.x, corner.y, 0.0};
  if (starter) {
    e.end = at(e.end, outward * s1, 0.0);
    return e;
  }
  e.h1 = at(e.end, 0.0, hookDir * s1);
  e.h2 = at(e.h1, -outward * s2, 0.0);
  if (nose) {
    e.end = at(e.end, -outward * noseWidth, 0.0);
    e.h1 = at(e.h1, -outward * noseWidth, 0.0);
    e.h2 = at(e.h2, -outward * noseWidth, 0.0);
  }
  return e;
}

// The bar's points from the left end to the right end: the hook's points
// only where their segments have a length.
int bar_points(const BarEnd& l, const BarEnd& r, Point3* pts) {
  int n = 0;
  if (!l.starter && std::fabs(l.s1) > kTiny && std::fabs(l.s2) > kTiny) pts[n++] = l.h2;
  if (!l.starter && std::fabs(l.s1) > kTiny) pts[n++] = l.h1;
  pts[n++] = l.end;
  pts[n++] = r.end;
  if (!r.starter && std::fabs(r.s1) > kTiny) pts[n++] = r.h1;
  if (!r.starter && std::fabs(r.s1) > kTiny && std::fabs(r.s2) > kTiny) pts[n++] = r.h2;
  return n;
}

// Draws one family: the polyline with both records, the leader (when
// given), the mark at the middle of the leader's second and third points
// raised by half the scale (or at markAt without a leader), and the group.
void draw_family(const Point3* pts, int n, const Point3* leader, const Point3& markAt,
                 int32_t count, double diameter, double ds, const WapElevationLayers& layers,
                 bool group = true) {
  EntityName marker = wap_last_entity();
  const ElementXData rec = wap_element_bar(WAP_ELEMENT_BEAM, WAP_ROLE_MAIN);
  wap_element_pline(pts, n, layers.bar, &rec, 0, nullptr);
  double length = wap_points_length(pts, n);
  WapMark mark{};
  wap_mark_text(L"WapTekstFormat", count, diameter, length, -1.0, mark.text);
  mark.count = count;
  mark.diameter = diameter;
  mark.length = length;
  Point3 where = markAt;
  if (leader) {
    zv_entmake_pline(leader, 3, layers.leader, nullptr, 0, ZV_SPACE_CURRENT_UCS);
    where = Point3{(leader[1].x + leader[2].x) / 2, (leader[1].y + leader[2].y) / 2 + ds / 2, 0.0};
  }
  wap_mark_insert(where, 0.0, mark, nullptr);
  if (group) wap_group_since(marker);
}

// The leader of a top or bottom family: from a third of the way along the
// bar, straight up (or down) past the axis box, then to the right.
void family_leader(const Point3& from, double y, double ds, Point3* leader) {
  leader[0] = from;
  leader[1] = Point3{from.x, y, 0.0};
  leader[2] = Point3{from.x + 20 * ds, y, 0.0};
}

void draw_top(const BeamParameters& r, const WapBalkAxes& ax, double ds, const WapElevationLayers& layers) {
  if (r.AantalBovenWap < 1) return;
  BarEnd left = bar_end(ax.D, -1, -1, r.StekBovenLinks, r.LengteSegm1BovenLinks, r.LengteSegm2BovenLinks,
                        r.PosNeusLinks == WAP_NOSE_BOTTOM && ax.He > r.NeusHoogteLinks, r.NeusBreedteLinks);
  BarEnd right = bar_end(ax.C, +1, -1, r.StekBovenRechts, r.LengteSegm1BovenRechts, r.LengteSegm2BovenRechts,
                         r.PosNeusRechts == WAP_NOSE_BOTTOM && ax.He > r.NeusHoogteRechts, r.NeusBreedteRechts);
  Point3 pts[6];
  int n = bar_points(left, right, pts);
  Point3 leader[3];
  family_leader(Point3{left.end.x + (right.end.x - left.end.x) / 3, right.end.y, 0.0}, ax.boxHigh + 10 * ds, ds,
                leader);
  draw_family(pts, n, leader, Point3{}, r.AantalBovenWap, r.DiameterBovenWap, ds, layers);
}

void draw_flank(const BeamParameters& r, const WapBalkAxes& ax, double ds, const WapElevationLayers& layers) {
  if (r.AantalFlankWap < 1) return;
  const int32_t rows = r.AantalFlankStavenVerticaal;
  const double p = r.PositieEersteFlankstaaf;
  const double span = ax.D.y - ax.A.y;
  double step;
  if (p > 50) step = p - (r.DekkingBoven + r.BeugelDiameter + r.DiameterBovenWap / 2);
  else if (rows < 2) step = span / 2;
  else step = span / (rows + 1);
  EntityName marker = wap_last_entity();
  double y = ax.D.y - step;
  for (int32_t i = 0; i < rows; ++i, y -= step) {
    Point3 pts[2] = {Point3{ax.A.x, y, 0.0}, Point3{ax.B.x, y, 0.0}};
    Point3 markAt{ax.A.x + (ax.B.x - ax.A.x) / 3 + 10 * ds, y + ds / 2, 0.0};
    draw_family(pts, 2, nullptr, markAt, r.AantalFlankWap, r.DiameterFlankWap, ds, layers, false);
  }
  if (rows > 0) wap_group_since(marker);
}

void draw_bottom(const BeamParameters& r, const WapBalkAxes& ax, double ds, const WapElevationLayers& layers) {
  if (r.AantalOnderWap < 1) return;
  BarEnd left = bar_end(ax.A, -1, +1, r.StekOnderLinks, r.LengteSegm1OnderLinks, r.LengteSegm2OnderLinks,
                        r.PosNeusLinks == WAP_NOSE_TOP, r.NeusBreedteLinks);
  BarEnd right = bar_end(ax.B, +1, +1, r.StekOnderRechts, r.LengteSegm1OnderRechts, r.LengteSegm2OnderRechts,
                         r.PosNeusRechts == WAP_NOSE_TOP, r.NeusBreedteRechts);
  Point3 pts[6];
  int n = bar_points(left, right, pts);
  Point3 leader[3];
  family_leader(Point3{left.end.x + (right.end.x - left.end.x) / 3, right.end.y, 0.0}, ax.boxLow - 10 * ds, ds,
                leader);
  draw_family(pts, n, leader, Point3{}, r.AantalOnderWap, r.DiameterOnderWap, ds, layers);
}

void draw_rebate(const BeamParameters& r, const WapBalkAxes& ax, double ds, const WapElevationLayers& layers) {
  if (r.AantalSponningWap < 1 || !ax.shifted) return;
  Point3 pts[4];
  Point3 leader[3];
  int n;
  if (ax.top) {
    pts[0] = at(ax.D0, 0, -kRebateLeg);
    pts[1] = at(ax.D0, 0, 0);
    pts[2] = at(ax.C0, 0, 0);
    pts[3] = at(ax.C0, 0, -kRebateLeg);
    if (r.PosNeusLinks == WAP_NOSE_BOTTOM) pts[0].x += r.NeusBreedteLinks, pts[1].x += r.NeusBreedteLinks;
    if (r.PosNeusRechts == WAP_NOSE_BOTTOM) pts[2].x -= r.NeusBreedteRechts, pts[3].x -= r.NeusBreedteRechts;
    leader[0] = Point3{pts[2].x - (pts[2].x - pts[1].x) / 3, pts[1].y, 0.0};
    leader[1] = at(leader[0], 0, 10 * ds);
    n = 4;
  } else {
    pts[0] = at(ax.A0, 0, 0);
    pts[1] = at(ax.B0, 0, 0);
    if (r.PosNeusLinks == WAP_NOSE_TOP) pts[0].x += r.NeusBreedteLinks;
    if (r.PosNeusRechts == WAP_NOSE_TOP) pts[1].x -= r.NeusBreedteRechts;
    leader[0] = Point3{pts[1].x - (pts[1].x - pts[0].x) / 3, pts[1].y, 0.0};
    leader[1] = at(leader[0], 0, -10 * ds);
    n = 2;
  }
  leader[2] = at(leader[1], 20 * ds, 0);
  draw_family(pts, n, leader, Point3{}, r.AantalSponningWap, r.DiameterSponningWap, ds, layers);
}

}  // namespace

void wap_balk_covers(const BeamParameters& rec, double* top, double* bottom, double* side) {
  *top = rec.DekkingBoven;
  *bottom = rec.DekkingGelijk ? rec.DekkingBoven : rec.DekkingOnder;
  *side = rec.DekkingGelijk ? rec.DekkingBoven : rec.DekkingZijkant;
}

WapBalkAxes wap_balk_axes(const BeamParameters& r) {
  double cT, cB, cS;
  wap_balk_covers(r, &cT, &cB, &cS);
  WapBalkAxes ax{};
  ax.A = Point3{r.PuntLinksOnder.x + cS, r.PuntLinksOnder.y + cB + r.BeugelDiameter + r.DiameterOnderWap / 2, 0.0};
  ax.B = Point3{r.PuntRechtsBoven.x - cS, ax.A.y, 0.0};
  ax.C = Point3{ax.B.x, r.PuntRechtsBoven.y - (cT + r.BeugelDiameter + r.DiameterBovenWap / 2), 0.0};
  ax.D = Point3{ax.A.x, ax.C.y, 0.0};
  ax.A0 = ax.A, ax.B0 = ax.B, ax.C0 = ax.C, ax.D0 = ax.D;
  ax.boxLow = std::fmin(ax.A.y, ax.C.y);
  ax.boxHigh = std::fmax(ax.A.y, ax.C.y);
  ax.He = r.BalkHoogte;
  const int32_t pos = r.PositieSponningen;
  if (pos != 0 && pos != WAP_REBATE_RECT_STIRRUPS) {
    ax.shifted = true;
    ax.top = (pos & WAP_REBATE_TOP) != 0;
    if (ax.top) ax.C.y -= r.SponningDiepte, ax.D.y -= r.SponningDiepte;
    else ax.A.y += r.SponningDiepte, ax.B.y += r.SponningDiepte;
    ax.He = r.BalkHoogte - r.SponningDiepte;
  }
  return ax;
}

void wap_balk_draw(const BeamParameters* given) {
  const BeamParameters& rec = given ? *given : g_wap_balk;
  WapDrawScope scope;
  const WapBalkAxes ax = wap_balk_axes(rec);
  draw_top(rec, ax, scope.ds, scope.layers);
  draw_flank(rec, ax, scope.ds, scope.layers);
  draw_bottom(rec, ax, scope.ds, scope.layers);
  draw_rebate(rec, ax, scope.ds, scope.layers);
  wap_balk_draw_stirrups(rec, scope.ds);
}
