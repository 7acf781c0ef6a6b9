// Nets cut exactly to a field contour (wap_net_draw_exact) and the lap
// dimensions at the end of a placement run (wap_net_dimension_laps); see
// net_place.h.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "meshes/net_draw.h"
#include "meshes/net_fit.h"
#include "meshes/net_marks.h"
#include "meshes/net_place.h"
#include "meshes/net_symbol.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_group.h"
#include "zv_polygon.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

const double kPi = ZV_PI;

// Sizes of the points along direction and across it.
void piece_sizes(const Point3* pts, int32_t n, double direction, double out[2]) {
  std::vector<Point3> p(pts, pts + n);
  zv_rotate_points(p.data(), n, p[0], -direction);
  double minx = p[0].x, maxx = p[0].x, miny = p[0].y, maxy = p[0].y;
  for (const Point3& q : p) {
    minx = std::fmin(minx, q.x), maxx = std::fmax(maxx, q.x);
    miny = std::fmin(miny, q.y), maxy = std::fmax(maxy, q.y);
  }
  out[0] = maxx - minx;
  out[1] = maxy - miny;
}

// Draws one piece (steps 2 to 18 of the exact drawing). True when drawn;
// false when the piece is too narrow for the laps. *handedOver is set when
// the outline list took the piece's points.
bool draw_piece(const wchar_t* projHandle, NetDefinition* net, const NetDrawSettings& s,
                NetPolygon& piece, double direction, double radius, int32_t annotate,
                EntityName& fieldSet, bool* handedOver) {
  *handedOver = false;
  EntityName marker;
  zv_entlast(&marker);
  double size[2];
  piece_sizes(piece.points, piece.count, direction, size);
  const double X = size[0], Y = size[1];
  if (annotate && (s.netMinSize > X || s.netMinSize > Y)) annotate = 0;
  const double lapAlong = net->turned ? net->LaslenDwarsWap : net->LaslenLangsWap;
  const double lapAcross = net->turned ? net->LaslenLangsWap : net->LaslenDwarsWap;
  if (X < lapAlong + 10.0 || Y < lapAcross + 10.0) return false;
  // Diagonal between the extreme corners; the readable label direction.
  Point3 c[2];
  wap_net_exact_outline(piece.points, piece.count, c, direction);
  const double d = zv_distance(c[0], c[1]) / 3.0;
  const double u = zv_angle(c[1], c[0]);
  Point3 q, g1, g2;
  zv_polar(c[1], u, d, q);
  zv_polar(c[1], u, d + radius, g1);
  zv_polar(c[1], u, d - radius, g2);
  const double b = wap_net_readable_direction(direction, s.t, nullptr);
  // Outline, diagonal, the mark block with an exact key for a piece.
  const bool sideways = net->rotationCode == 1 || net->rotationCode == 3;
  const double keySizes[2] = {sideways ? Y : X, sideways ? X : Y};
  const Point3 from[2] = {c[0], c[1]}, to[2] = {g1, g2};
  EntityRecord insert(WAP_NET_RECORD_APP);
  EntityName outline;
  const bool inserted = wap_net_draw_symbol(projHandle, net, s, piece.points, piece.count, from,
                                            to, q, b, direction, keySizes, piece.points,
                                            piece.count, fieldSet, insert, &outline);
  const NetPolygon shape = piece;  // the points stay valid while the outline list lives
  if (net->annotationFlags[WAP_NET_ANN_LAPS]) {
    wap_net_outlines_append(piece.points, piece.count, outline);
    *handedOver = true;
  }
  zv_aunits_save_radians();
  const NetAnnotationFrame frame = {b, X, Y, q, radius, c[0]};
  int32_t yFlag = 0;
  if (inserted && annotate) {
    yFlag = wap_net_annotate_marks(net, s, frame, insert, L"_.DIM");
    if (net->annotationFlags[WAP_NET_ANN_OVERHANGS] && wap_net_piece_is_whole(net, &shape, direction))
      wap_net_annotate_overhangs(net, s, X, Y, shape.points[0], direction, 1);
  }
  if (inserted) {
    insert.WriteAttributes();
    insert.FreeAttributes();
  }
  zv_aunits_restore();
  if (annotate) wap_net_annotate_labels(net, s, frame, yFlag);
  wap_net_group_since(marker);
  return true;
}

}  // namespace

int32_t wap_net_draw_exact(const wchar_t* projHandle, NetDefinition* net, const Point3& cell,
                           const Point3* contour, int32_t contourCount, double direction,
                           const double* sizes, const double* /*laps*/, double markRadius,
                           int32_t annotate, EntityName& fieldSet, int32_t* drawn) {
  if (drawn) *drawn = 0;
  // 1. Snaps off; settings.
  zv_osmode_save_off();
  NetDrawSettings s;
  wap_net_draw_settings(net, &s);
  // 2. The whole net's outline at the cell.
  const double X = sizes[0], Y = sizes[1];
  double local[7][2] = {{0, 0}, {X / 2, 0}, {X, 0}, {X, Y}, {X / 2, Y}, {0, Y}, {0, 0}};
  if (net->turned) {
    const double turned[7][2] = {{0, 0}, {X, 0}, {X, Y / 2}, {X, Y}, {0, Y}, {0, Y / 2}, {0, 0}};
    std::memcpy(local, turned, sizeof local);
  }
  NetPolygon* list = static_cast<NetPolygon*>(calloc(1, sizeof(NetPolygon)));
  Point3* outline = static_cast<Point3*>(malloc(7 * sizeof(Point3)));
  if (!list || !outline) {
    free(list);
    free(outline);
    zv_osmode_restore();
    return 0;
  }
  for (int i = 0; i < 7; ++i) zv_polar_offset(cell, direction, local[i][0], local[i][1], outline[i]);
  const double largest = zv_polygon_area(outline, 7, 2, 0.0) + 1.0;
  list[0] = {outline, 7};
  int32_t count = 1;
  // 3. The pieces inside the contour.
  wap_net_exact_segments(&list, &count, contour, contourCount);
  // 4. Each piece drawn as a net of its own.
  int32_t result = 1;
  for (int32_t i = 0; i < count; ++i) {
    NetPolygon& piece = list[i];
    if (zv_polygon_area(piece.points, piece.count, 2, 0.0) > largest) continue;
    bool handedOver = false;
    const bool pieceDrawn =
        draw_piece(projHandle, net, s, piece, direction, markRadius, annotate, fieldSet, &handedOver);
    if (handedOver) piece.points = nullptr;
    result = pieceDrawn ? 1 : 0;
    if (!pieceDrawn) continue;
    if (drawn) ++*drawn;
    if (!net->annotationFlags[WAP_NET_ANN_ALL]) annotate = 0;
  }
  // 5. Pieces not handed to the outline list are released here.
  wap_net_polygons_free(list, count);
  zv_osmode_restore();
  return result;
}

void wap_net_dimension_laps(const NetDefinition* net, double direction) {
  NetDrawSettings s;
  wap_net_draw_settings(net, &s);
  zv_osmode_save_off();
  zv_aunits_save_radians();
  // 2. Laps and sizes along and across the run's direction.
  const bool sideways = net->rotationCode == 1 || net->rotationCode == 3;
  const double lapAlong = sideways ? net->LaslenDwarsWap : net->LaslenLangsWap;
  const double lapAcross = sideways ? net->LaslenLangsWap : net->LaslenDwarsWap;
  const double sizeAlong = sideways ? net->Breedte : net->Lengte;
  const double sizeAcross = sideways ? net->Lengte : net->Breedte;
  // 3. At the first whole net whose lap start touches a neighbour.
  const NetOutlineList& l = g_wap_net_outlines;
  const bool all = net->annotationFlags[WAP_NET_ANN_ALL] != 0;
  bool pending[2] = {true, true};
  for (int32_t i = 0; i < l.count && (pending[0] || pending[1]); ++i) {
    const NetOutline& e = l.entries[i];
    const NetPolygon piece = {e.points, e.count};
    if (!wap_net_piece_is_whole(net, &piece, direction)) continue;
    const Point3 p = e.points[0];
    for (int k = 0; k < 2; ++k) {
      const double lap = k == 0 ? lapAlong : lapAcross;
      if (!pending[k] || std::fabs(lap) <= 1e-6) continue;
      Point3 a, b;
      if (k == 0) {
        zv_polar_offset(p, direction, sizeAlong - lap, 2 * sizeAcross / 3, a);
        zv_polar(a, direction, lap, b);
      } else {
        zv_polar_offset(p, direction, 2 * sizeAlong / 3, sizeAcross - lap, a);
        zv_polar(a, direction + kPi / 2, lap, b);
      }
      bool touches = false;
      for (int32_t j = 0; j < l.count && !touches; ++j)
        touches = j != i && zv_point_in_pointlist(l.entries[j].points, l.entries[j].count, a, 0,
                                                  0.05) == ZV_ON_BOUNDARY;
      if (!touches) continue;
      if (!all) pending[k] = false;
      // 4. The dimension joins the net's group.
      double angle = zv_angle(a, b);
      if (angle > s.t) angle -= kPi;
      acedCommandS(RTSTR, L"_.DIM", RTSTR, L"_Rotate", RTREAL, angle, RT3DPOINT, a.ads(),
                   RT3DPOINT, b.ads(), RT3DPOINT, a.ads(), RTSTR, L"", RTSTR, L"_EXIT", RTNONE);
      EntityName owner = e.outline;
      wchar_t group[ZV_NAME_LEN] = L"";
      int32_t n = 0;
      if (zv_group_find(&owner, &n, ZV_GROUP_NAME_PREFIX, group, const_cast<wchar_t*>(L"")) == 0 &&
          group[0]) {
        EntityName dim;
        zv_entlast(&dim);
        zv_group_edit(group, &dim, 1);
      }
    }
  }
  // 5. The run's list is spent.
  wap_net_outlines_clear();
  zv_aunits_restore();
  zv_osmode_restore();
}
