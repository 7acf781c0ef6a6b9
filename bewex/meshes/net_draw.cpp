// The drawing of one placed net (wap_net_draw), the preparation of a
// placement run and the run's outline list; see net_draw.h.
#include "meshes/net_draw.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "meshes/net_marks.h"
#include "meshes/net_readback.h"
#include "meshes/net_symbol.h"
#include "zv_block.h"
#include "zv_catalog.h"
#include "zv_entmake.h"
#include "zv_entrec.h"
#include "zv_msgbox.h"
#include "zv_geom.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

NetOutlineList g_wap_net_outlines = {nullptr, 0, 0};

namespace {

const double kPi = ZV_PI;
// Text of section WAP_NET_DRAW_MSG: the mark block cannot be had.
enum { kMsgNoMarkBlock = 120 };

// True when the drawing's block table holds the mark block.
bool mark_block_present() {
  resbuf* rec = acdbTblSearch(L"BLOCK", WAP_NET_MARK_BLOCK, 0);
  if (!rec) return false;
  acutRelRb(rec);
  return true;
}

}  // namespace

void wap_net_outlines_clear() {
  for (int32_t i = 0; i < g_wap_net_outlines.count; ++i) free(g_wap_net_outlines.entries[i].points);
  free(g_wap_net_outlines.entries);
  g_wap_net_outlines = {nullptr, 0, 0};
}

void wap_net_outlines_append(Point3* points, int32_t count, const EntityName& outline) {
  NetOutlineList& l = g_wap_net_outlines;
  if (l.count == l.capacity) {
    const int32_t cap = l.capacity ? 2 * l.capacity : 16;
    void* grown = realloc(l.entries, sizeof(NetOutline) * static_cast<size_t>(cap));
    if (!grown) {
      free(points);
      return;
    }
    l.entries = static_cast<NetOutline*>(grown);
    l.capacity = cap;
  }
  l.entries[l.count++] = {points, count, outline};
}

int32_t wap_net_placement_prepare(double* markRadius) {
  *markRadius = 0.0;
  if (zv_block_ensure(WAP_NET_MARK_BLOCK) != 0 || !mark_block_present()) {
    const wchar_t* name = WAP_NET_MARK_BLOCK;
    zv_ads_message(ZV_MB_OK, WAP_NET_DRAW_MSG, kMsgNoMarkBlock, ZV_T_STRING, name, 0, ZV_T_NONE,
                   nullptr, 0, ZV_T_NONE, nullptr, 0);
    return 1;
  }
  wap_net_scan_block(WAP_NET_MARK_BLOCK, markRadius);
  return 0;
}

int32_t wap_net_draw(const wchar_t* projHandle, NetDefinition* net, const Point3& insertion,
                     double direction, const double* markRadius, double* sizes,
                     const double* /*laps*/, int32_t annotate, EntityName& fieldSet) {
  // Every net must carry its mark block: without it no schedule or field
  // command would ever find the net again.
  if (!mark_block_present()) return 1;
  const EntityName marker = [] {
    EntityName e;
    zv_entlast(&e);
    return e;
  }();
  // 1, 2. Snaps off; settings.
  zv_osmode_save_off();
  NetDrawSettings s;
  wap_net_draw_settings(net, &s);
  const double X = sizes[0], Y = sizes[1];
  const double r = markRadius ? *markRadius : 0.0;
  // 3. The readable direction; a half turn draws from the far end.
  bool half = false;
  const double a = wap_net_readable_direction(direction, s.t, &half);
  Point3 origin = insertion;
  if (half) zv_polar(&origin, direction, X);
  // 4. Outline points in the local frame.
  Point3 p[8] = {};
  if (!net->turned) {
    p[1] = {X / 2, 0, 0}, p[2] = {X, 0, 0}, p[3] = {X, Y, 0}, p[4] = {X / 2, Y, 0}, p[5] = {0, Y, 0};
  } else {
    p[1] = {X, 0, 0}, p[2] = {X, Y / 2, 0}, p[3] = {X, Y, 0}, p[4] = {0, Y, 0}, p[5] = {0, Y / 2, 0};
  }
  const double d = zv_distance(p[0], p[3]) / 3.0;
  const double u = std::atan2(p[0].y - p[3].y, p[0].x - p[3].x);
  Point3 q;
  zv_polar(p[3], u, d, q);
  zv_polar(p[3], u, d + r, p[6]);
  zv_polar(p[3], u, d - r, p[7]);
  // 5. Small nets get no annotation.
  if (annotate && (s.netMinSize > X || s.netMinSize > Y)) annotate = 0;
  // 6. Position shift, then placed and turned.
  const double shift = net->position == 0 ? Y : (net->position == 1 ? Y / 2 : 0.0);
  Point3 world[8];
  for (int i = 0; i < 8; ++i) zv_polar_offset(origin, a, p[i].x, p[i].y - shift, world[i]);
  zv_polar_offset(origin, a, q.x, q.y - shift, q);
  // 7 to 11. Outline, diagonal, the mark block with its record and mark.
  const bool sideways = net->rotationCode == 1 || net->rotationCode == 3;
  const double keySizes[2] = {sideways ? Y : X, sideways ? X : Y};
  const Point3 from[2] = {world[0], world[7]}, to[2] = {world[6], world[3]};
  EntityRecord insert(WAP_NET_RECORD_APP);
  EntityName outline;
  const bool inserted = wap_net_draw_symbol(projHandle, net, s, world, 6, from, to, q, a,
                                            direction, keySizes, nullptr, 0, fieldSet, insert,
                                            &outline);
  int32_t yFlag = 0;
  // 12, 13. Attributes and dimensions of the annotation, in radians.
  zv_aunits_save_radians();
  const NetAnnotationFrame frame = {a, X, Y, q, r, world[0]};
  if (inserted && annotate) {
    yFlag = wap_net_annotate_marks(net, s, frame, insert, L"_DIM");
    if (net->annotationFlags[WAP_NET_ANN_OVERHANGS])
      wap_net_annotate_overhangs(net, s, X, Y, world[0], a, 0);
  }
  // 14. The attributes reach the drawing.
  if (inserted) {
    insert.WriteAttributes();
    insert.FreeAttributes();
  }
  // 15. Leader lines and labels.
  if (annotate) wap_net_annotate_labels(net, s, frame, yFlag);
  // 16. Units back; the net's group.
  zv_aunits_restore();
  wap_net_group_since(marker);
  // 17. The outline for the lap dimensions of the run.
  if (net->annotationFlags[WAP_NET_ANN_LAPS]) {
    Point3* kept = static_cast<Point3*>(malloc(8 * sizeof(Point3)));
    if (kept) {
      std::memcpy(kept, world, sizeof world);
      kept[6] = world[0];
      wap_net_outlines_append(kept, 7, outline);
    }
  }
  zv_osmode_restore();
  return 0;
}
