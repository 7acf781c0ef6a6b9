// The first-bar line, laying symbol, refresh and steel weight of roll-mat
// areas (wap_mat_symbol.h).
#include "raveze/areas/wap_mat_symbol.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "raveze/areas/wap_leggebied.h"
#include "raveze/areas/wap_wapgebied.h"
#include "raveze/wap_gebied_link.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_entity.h"
#include "zv_entrec.h"
#include "zv_group.h"
#include "zv_ini.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_polygon.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const double kPi = 3.14159265358979323846;
// Block name of the laying-symbol inserts drawn for each mat and recognised again in its group.
const wchar_t kBlock[] = L"ZVMATGEB";

// DIMSCALE (below 1e-6 in magnitude: 10) times Eenheid.
double symbol_scale() {
  double dimscale = 0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &dimscale);
  // A zero DIMSCALE would give zero-size symbols. For example, DIMSCALE 0 with Eenheid 1 gives a
  // scale of 10.
  if (std::fabs(dimscale) < 1e-6) dimscale = 10.0;
  return dimscale * wap_raveze_unit();
}

// A real of [RAVEZE]: the file's value, else the schema's default, else 0.
double raveze_real(const wchar_t* item) {
  // The setting is read from the file first; when that fails, the schema default is used; when
  // both fail, 0 remains.
  double v = 0.0;
  const wchar_t* ini = wap_settings_ini();
  if (zv_get_ini(ini, L"RAVEZE", item, ZV_T_REAL, &v) != 0)
    zv_get_ini_default(ini, L"RAVEZE", item, ZV_T_REAL, &v);
  return v;
}

// A fraction of `whole` up to 1.000001, else a length times the scale.
double position(double setting, double whole, double scale) {
  // A setting up to 1.000001 counts as a fraction: 0.5 of a 2000-wide box gives 1000. A larger
  // setting is a length: 25 at scale 10 gives 250.
  return setting <= 1.000001 ? setting * whole : setting * scale;
}

Point3 rotate(const Point3& p, const Point3& about, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  double dx = p.x - about.x, dy = p.y - about.y;
  return {about.x + dx * c - dy * s, about.y + dx * s + dy * c, p.z};
}

Point3 along(const Point3& from, double direction, double distance) {
  return {from.x + distance * std::cos(direction), from.y + distance * std::sin(direction), from.z};
}

// Adds the drawing's newest entity to the set. 0 added.
int add_last(EntityName& ss) {
  EntityRecord rec;
  // LoadLast answers non-zero when no newest entity can be loaded; the set is then left as it was.
  if (rec.LoadLast() != 0) return 1;
  return rec.AddToSS(ss) == 0 ? 0 : 1;
}

// A new, empty selection set.
EntityName new_set() {
  EntityName ss{};
  // Adding a null entity to a null set asks acedSSAdd for a new, empty set in ss.w; the caller
  // frees it.
  acedSSAdd(nullptr, nullptr, ss.w);
  return ss;
}

// Whether every segment of the polyline lies along its first one, either
// way (segments between coincident points are skipped): a laying line with
// two arrowheads runs back over itself where the heads meet.
bool straight(const Point3* pts, int32_t n) {
  double first = 0;
  bool have = false;
  for (int32_t i = 0; i + 1 < n; ++i) {
    double dx = pts[i + 1].x - pts[i].x, dy = pts[i + 1].y - pts[i].y;
    // Segments between coincident points have no direction. Skipping them keeps a duplicated
    // vertex from breaking the test.
    if (std::hypot(dx, dy) < 1e-12) continue;
    double a = std::atan2(dy, dx);
    if (!have) {
      first = a;
      have = true;
    } else {
      // remainder by pi treats opposite directions as equal. First segment 0 and a later one at pi
      // give remainder 0, so the line still counts as straight.
      double d = std::fabs(std::remainder(a - first, kPi));
      if (d > 1e-6) return false;
    }
  }
  return true;
}

// Sets an entity's layer and writes it.
void move_to(EntityRecord& rec, const wchar_t* layer) {
  // Modify runs only when the layer group code (8) was set.
  if (rec.SetString(8, layer) == 0) rec.Modify();
}

}  // namespace

int wap_mat_draw_first_bar(const Point3& a, const Point3& b) {
  // The first-bar width is the DikteEersteStaaf setting at symbol scale. PLINEWID is saved and
  // restored around the command, so the user's width is kept.
  double width = raveze_real(L"DikteEersteStaaf") * symbol_scale();
  zv_save_sysvar_real(L"PLINEWID", width);
  int rc = acedCommandS(RTSTR, L"_PLINE", RT3DPOINT, &a.x, RT3DPOINT, &b.x, RTSTR, L"", RTNONE);
  zv_restore_sysvar(L"PLINEWID");
  return rc == RTNORM ? 1 : 0;
}

namespace {

// The body of wap_mat_draw_laying_symbol between the object-snap save and
// restore.
int draw_symbol(CMatGebied* area, const Point3* points, int32_t count, int32_t segment,
                EntityName& ss, const wchar_t* outlineHandle, resbuf* xdata) {
  CLegGebied laying;
  // The laying area is found at the outline's first point. Without one, the symbol has no
  // direction or layer counts, and message 10/51 + 10/59 is shown.
  if (!wap_mat_laying_area_layer(area, &laying, points[0], 0)) {
    zv_ads_message(ZV_MB_OK, 10, 51, ZV_T_NONE, nullptr, 59, ZV_T_NONE, nullptr, 0, ZV_T_NONE,
                   nullptr, 0);
    return 0;
  }
  double direction = laying.m_mainDirection * kPi / 180.0;
  double scale = symbol_scale();
  double begin = raveze_real(L"PositieLeglijnBegin");
  double end = raveze_real(L"PositieLeglijnEinde");
  double arrowAt = raveze_real(L"PositiePijl");
  double blockAt = raveze_real(L"PositieGegevensBlok");
  double arrowWidth = raveze_real(L"PijlBreedte") * scale;
  double arrowLength = raveze_real(L"PijlLengte") * scale;
  double lineWidth = raveze_real(L"DikteLeglijn") * scale;

  // Lay the first-bar edge along +X, the mat above it, and take the box.
  const Point3& origin = points[segment];
  // The segment wraps: in a 4-point outline, segment 3 runs from point 3 back to point 0.
  const Point3& next = points[(segment + 1) % count];
  // Rotating by -alpha about the segment's start lays that edge along +X, so the box below is the
  // mat's extent across and along its first-bar edge.
  double alpha = std::atan2(next.y - origin.y, next.x - origin.x);
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (int32_t i = 0; i < count; ++i) {
    Point3 p = rotate(points[i], origin, -alpha);
    minX = std::fmin(minX, p.x), maxX = std::fmax(maxX, p.x);
    minY = std::fmin(minY, p.y), maxY = std::fmax(maxY, p.y);
  }
  double width = maxX - minX;
  // The laying line runs diagonally across the box, from its bottom edge, indented by
  // PositieLeglijnBegin, to its top edge, held back by PositieLeglijnEinde.
  Point3 s{minX + position(begin, width, scale), minY, origin.z};
  Point3 e{maxX - position(end, width, scale), maxY, origin.z};
  double length = std::hypot(e.x - s.x, e.y - s.y);
  double beta = std::atan2(e.y - s.y, e.x - s.x);
  double tip = position(arrowAt, length, scale);
  std::vector<Point3> line;  // after s: the arrow points and e
  // A normal mat gets one arrowhead ending at the tip. A roll-independent mat gets a second head
  // at length - tip that points back toward the start.
  if (!area->m_rollIndependent) {
    line = {along(s, beta, tip - arrowLength), along(s, beta, tip), e};
  } else {
    line = {along(s, beta, length - tip), along(s, beta, length - tip + arrowLength),
            along(s, beta, tip - arrowLength), along(s, beta, tip), e};
  }
  Point3 at = along(s, beta, position(blockAt, length, scale));
  // The computed points go back into the drawing's orientation through the inverse rotation about
  // the same origin.
  s = rotate(s, origin, alpha);
  for (Point3& p : line) p = rotate(p, origin, alpha);
  at = rotate(at, origin, alpha);

  zv_save_sysvar_real(L"PLINEWID", 0.0);
  int rc;
  const double d = lineWidth, w = arrowWidth;
  // Each "_W start end" applies to the segment after it. The head segments run from arrowWidth
  // down to lineWidth at their tip, and the rest use lineWidth.
  if (line.size() == 3) {
    rc = acedCommandS(RTSTR, L"_PLINE", RT3DPOINT, &s.x, RTSTR, L"_W", RTREAL, d, RTREAL, d,
                      RT3DPOINT, &line[0].x, RTSTR, L"_W", RTREAL, w, RTREAL, d, RT3DPOINT,
                      &line[1].x, RT3DPOINT, &line[2].x, RTSTR, L"", RTNONE);
  } else {
    rc = acedCommandS(RTSTR, L"_PLINE", RT3DPOINT, &s.x, RTSTR, L"_W", RTREAL, d, RTREAL, d,
                      RT3DPOINT, &line[0].x, RTSTR, L"_W", RTREAL, d, RTREAL, w, RT3DPOINT,
                      &line[1].x, RTSTR, L"_W", RTREAL, d, RTREAL, d, RT3DPOINT, &line[2].x,
                      RTSTR, L"_W", RTREAL, w, RTREAL, d, RT3DPOINT, &line[3].x, RT3DPOINT,
                      &line[4].x, RTSTR, L"", RTNONE);
  }
  zv_restore_sysvar(L"PLINEWID");
  if (rc != RTNORM) return 0;
  // The drawn line joins the set first, so a caller can erase it when a later step fails.
  add_last(ss);

  double rotation = direction;
  // Distribution mats turn the symbol 90 degrees, then fold it back by 180 when it passes 90. For
  // example, a direction of 30 gives 120, which becomes -60.
  if (area->m_flags & WAP_FLAG_DISTRIBUTION) {
    rotation += kPi / 2;
    if (rotation > kPi / 2) rotation -= kPi;
  }
  // The laying direction is measured in the UCS, where the symbol's lines
  // were drawn.
  zv_trans_point(at, 0, 1);
  EntityRecord insert;
  // The insertion point has just been moved out of the UCS, and the UCS angle is added to the
  // rotation.
  if (insert.InsertBlock(kBlock, at, scale, scale, rotation + zv_ucs_angle(), xdata) != 0) {
    zv_ads_message(ZV_MB_OK, 10, 51, ZV_T_NONE, nullptr, 61, ZV_T_STRING, kBlock, 0, ZV_T_NONE,
                   nullptr, 0);
    return 0;
  }
  insert.AddToSS(ss);
  EntityRecord placed;
  // The attributes are written through a fresh load of the newest entity, not through the record
  // that inserted the block.
  if (placed.LoadLast() != 0) {
    zv_debug_print(L"Error: Entlast failed!\n");
    return 0;
  }
  area->SaveToBlock(placed);
  int32_t layers = area->m_flags & WAP_FLAG_MAIN ? laying.m_mainLayer : laying.m_distributionLayer;
  // One V per reinforcement layer of the mat's direction, clamped to 0..80 characters: 3 layers
  // give "VVV".
  std::wstring mark(size_t(layers > 0 ? (layers < 80 ? layers : 80) : 0), L'V');
  bool bottom = (area->m_flags & WAP_FLAG_BOTTOM) != 0;
  placed.LoadAttributes();
  // A bottom mat fills WAPVLAGO and empties WAPVLAGB; a top mat does the reverse.
  placed.SetAttribute(L"WAPVLAGO", bottom ? mark.c_str() : L"");
  placed.SetAttribute(L"WAPVLAGB", bottom ? L"" : mark.c_str());
  placed.WriteAttributes();
  placed.FreeAttributes();
  wchar_t handle[WAP_HANDLE_LEN] = L"";
  placed.GetString(5, handle);
  // The new insert is linked to the outline in the mat list, so later lookups from the insert find
  // the outline.
  wap_gebied_link_store(handle, outlineHandle, WAP_LINK_MAT);
  return 1;
}

}  // namespace

int wap_mat_draw_laying_symbol(CMatGebied* area, const Point3* points, int32_t count,
                               int32_t segment, EntityName& ss, const wchar_t* outlineHandle,
                               resbuf* xdata) {
  // The outline needs at least three points, and the segment must index one of them.
  if (!points || count < 3 || segment < 0 || segment >= count) return 0;
  // Object snaps are off while the PLINE commands receive the computed points, and are restored
  // whatever draw_symbol answers.
  zv_osmode_save_off();
  int rc = draw_symbol(area, points, count, segment, ss, outlineHandle, xdata);
  zv_osmode_restore();
  return rc;
}

namespace {

// What a mat's group holds besides the outline.
struct MatMembers {
  bool haveBar = false;
  Point3 barMiddle{};
  std::vector<EntityName> oldLines;  // straight laying lines
  std::vector<EntityName> oldInserts;
  resbuf* xdata = nullptr;  // RAVEZE XData of the old insert, from -3
};

// Sorts the group's members; the first-bar line moves to newLayer when
// given.
void read_members(const EntityName& set, int32_t n, const wchar_t* outlineHandle,
                  const wchar_t* newLayer, MatMembers& m) {
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    // Members are loaded with their RAVEZE XData, so an old insert can hand its XData on.
    if (rec.LoadFromSS(set, i, L"RAVEZE") != 0) continue;
    const wchar_t* type = rec.GetType();
    EntityName ent{};
    rec.GetName(ent);
    if (_wcsicmp(type, L"LWPOLYLINE") == 0 || _wcsicmp(type, L"POLYLINE") == 0) {
      wchar_t handle[WAP_HANDLE_LEN] = L"";
      rec.GetString(5, handle);
      // The outline is matched by handle and left out, so it is never counted as a laying line.
      if (_wcsicmp(handle, outlineHandle) == 0) continue;
      Point3* pts = nullptr;
      int32_t np = 0;
      if (rec.GetVertices(&pts, &np, ZvCoords::Ucs) != 0 || !pts) {
        std::free(pts);
        continue;
      }
      // A two-vertex polyline is taken as the first-bar line. Its midpoint later finds the outline
      // segment to redraw from.
      if (np == 2) {
        if (newLayer) move_to(rec, newLayer);
        m.haveBar = true;
        m.barMiddle = {(pts[0].x + pts[1].x) / 2, (pts[0].y + pts[1].y) / 2, pts[0].z};
      } else if (straight(pts, np)) {
        m.oldLines.push_back(ent);
      }
      std::free(pts);
    } else if (_wcsicmp(type, L"INSERT") == 0 && _wcsicmp(rec.GetBlockName(), kBlock) == 0) {
      // Only the first insert's XData is kept; it goes onto the new insert.
      if (!m.xdata) m.xdata = rec.GetXData(L"RAVEZE", 1);
      m.oldInserts.push_back(ent);
    }
  }
}

// Redraws one mat whose outline is loaded in `outline`. 1 redrawn.
int redraw_mat(CMatGebied* mat, EntityRecord& insert, EntityRecord& outline,
               const wchar_t* newLayer) {
  wchar_t outlineHandle[WAP_HANDLE_LEN] = L"";
  outline.GetString(5, outlineHandle);
  Point3* pts = nullptr;
  int32_t np = 0;
  // Vertices are read in the UCS with the third value flattened, as the symbol drawing expects.
  if (outline.GetVertices(&pts, &np, ZvCoords::Ucs, ZvVertexThird::Flat) != 0 || !pts) {
    std::free(pts);
    return 0;
  }
  EntityName ent{};
  insert.GetName(ent);
  EntityName members{};
  int32_t n = 0;
  wchar_t group[ZV_NAME_LEN] = L"";
  // The insert's name is the input of zv_group_find, which replaces it with the set of the group's
  // members and fills in the group's name.
  members = ent;
  if (zv_group_find(&members, &n, ZV_GROUP_MEMBERS, group, nullptr) != 0 || n < 1) {
    std::free(pts);
    return 0;
  }
  MatMembers m;
  read_members(members, n, outlineHandle, newLayer, m);
  acedSSFree(members.w);

  int done = 0;
  int32_t segment = -1;
  if (m.haveBar) {
    // The outline is made counter-clockwise before the segment is looked up, so the index matches
    // the point order the symbol is drawn on.
    zv_points_set_orientation(pts, np, ZV_CCW);
    if (zv_points_segment_at(pts, np, m.barMiddle, &segment, 1) != 0) segment = -1;
  }
  if (segment >= 0) {
    EntityName fresh = new_set();
    done = wap_mat_draw_laying_symbol(mat, pts, np, segment, fresh, outlineHandle, m.xdata);
    if (done) {
      // The old lines and inserts are erased only after the new symbol is complete. The new
      // entities then join the mat's group.
      for (const EntityName& e : m.oldLines) acdbEntDel(e.w);
      for (const EntityName& e : m.oldInserts) acdbEntDel(e.w);
      zv_group_edit(group, &fresh, 1);
    } else {
      // Whatever the failed attempt drew goes again; the old symbol stays.
      int32_t k = 0;
      acedSSLength(fresh.w, &k);
      for (int32_t i = 0; i < k; ++i) {
        EntityName e{};
        if (acedSSName(fresh.w, i, e.w) == RTNORM) acdbEntDel(e.w);
      }
    }
    acedSSFree(fresh.w);
  }
  // This covers a failed drawing and a mat without a first-bar line. The old symbol is kept, moved
  // to the new layer when one is given, and its data rewritten, before message 10/51 + 10/146
  // names the mat.
  if (!done) {
    // The mat keeps its old symbol, on the mat's layer and with its data.
    for (const EntityName& e : m.oldInserts) {
      EntityRecord rec;
      if (rec.Load(e) != 0) continue;
      if (newLayer) move_to(rec, newLayer);
      mat->SaveToBlock(rec);
    }
    for (const EntityName& e : m.oldLines) {
      EntityRecord rec;
      if (newLayer && rec.Load(e) == 0) move_to(rec, newLayer);
    }
    zv_ads_message(ZV_MB_OK, 10, 51, ZV_T_NONE, nullptr, 146, ZV_T_STRING, mat->m_name, 0,
                   ZV_T_NONE, nullptr, 0);
  }
  // The XData list taken from the old insert is released here, whichever branch ran.
  if (m.xdata) acutRelRb(m.xdata);
  std::free(pts);
  return done;
}

}  // namespace

int wap_mat_area_refresh(CMatGebied* area, const EntityName& ss, int32_t count, uint32_t oldFlags) {
  int result = 1;
  wchar_t newLayer[ZV_NAME_LEN] = L"";
  // Non-zero old flags mean the mats move to the layer of the area's flags. The layer is created
  // when missing and made current once for all inserts.
  if (oldFlags != 0) {
    wap_mat_layer_for(area->m_flags, newLayer);
    zv_layer_make(newLayer);
    zv_layer_set_current(newLayer, 0, nullptr, 0);
  }
  for (int32_t i = 0; i < count; ++i) {
    EntityRecord insert;
    if (insert.LoadFromSS(ss, i) != 0) continue;
    CMatGebied mat;
    // Each mat starts from the dialog's area. With old flags 0, each insert's own data is then
    // read over it, and its own layer made current.
    mat = *area;
    if (oldFlags == 0) {
      zv_layer_set_current(insert.GetLayer(), 0, nullptr, 0);
      mat.LoadFromBlock(insert);
    } else if (count > 1) {
      // Mats edited together share the dialog's settings, never their
      // numbers and names: equal numbers collide in the mat register.
      CMatGebied own;
      own.LoadFromBlock(insert);
      mat.m_uniqueNumber = own.m_uniqueNumber;
      mat.m_number = own.m_number;
      wap_area_text_copy(mat.m_name, own.m_name);
    }
    EntityRecord outline;
    EntityName ent{};
    insert.GetName(ent);
    // The insert is loaded here; wap_mat_layer_name replaces it with the paired outline.
    outline.Load(ent);
    if (!wap_mat_layer_name(&mat, outline, oldFlags)) {
      result = 0;
      continue;
    }
    // The answer follows the last insert handled: a later successful outline lookup resets an
    // earlier 0. The result of redraw_mat does not change it.
    result = 1;
    if (oldFlags != 0) move_to(outline, newLayer);
    redraw_mat(&mat, insert, outline, oldFlags != 0 ? newLayer : nullptr);
  }
  return result;
}

double wap_mat_area_steel_weight(CMatGebied* area, EntityRecord& rec) {
  // 7800 is the starting density before the SoortelijkGewichtWapStaal setting is read.
  double density = 7800.0;
  zv_get_ini(wap_settings_ini(), L"Algemeen", L"SoortelijkGewichtWapStaal", ZV_T_REAL, &density);
  wchar_t layer[ZV_NAME_LEN] = L"";
  wap_gebied_layer_item(L"Wapeningsgebied", layer);
  // The reinforcement-area layer on the mat's side: top when the top flag is set, otherwise
  // bottom.
  wap_gebied_layer_for(layer, area->m_flags & WAP_FLAG_TOP ? WAP_FLAG_TOP : WAP_FLAG_BOTTOM, layer);

  // The mat's outline: its area, and its centre to find the reinforcement
  // area that holds the mat.
  wchar_t handle[WAP_HANDLE_LEN] = L"";
  rec.GetString(5, handle);
  EntityRecord outline;
  // The insert is loaded by its own handle; wap_mat_layer_name swaps in the outline on the layer
  // of the mat's flags.
  if (outline.LoadHandle(handle) != 0 || !wap_mat_layer_name(area, outline, area->m_flags))
    return 0.0;
  Point3* pts = nullptr;
  int32_t np = 0;
  if (outline.GetVertices(&pts, &np, ZvCoords::Ucs, ZvVertexThird::Flat) != 0 || !pts || np < 3) {
    std::free(pts);
    return 0.0;
  }
  double matArea = zv_polygon_area(pts, np, 2, 0.0);
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (int32_t i = 0; i < np; ++i) {
    minX = std::fmin(minX, pts[i].x), maxX = std::fmax(maxX, pts[i].x);
    minY = std::fmin(minY, pts[i].y), maxY = std::fmax(maxY, pts[i].y);
  }
  std::free(pts);
  // The centre of the outline's bounding box picks the reinforcement area.
  Point3 centre{(minX + maxX) / 2, (minY + maxY) / 2, 0};

  // This filter limits the link lookup to polylines on the reinforcement layer.
  resbuf* outlines = acutBuildList(RTDXF0, L"LWPOLYLINE,POLYLINE", 8, layer, 0);
  EntityName ss{};
  int32_t n = 0;
  std::wstring chosen;
  double largest = -1.0;
  if (zv_ssget_inserts(L"X", L"ZVWAPGEB", layer, nullptr, &ss, &n) == 0) {
    for (int32_t i = 0; i < n; ++i) {
      EntityRecord cand;
      if (cand.LoadFromSS(ss, i) != 0) continue;
      wchar_t partner[WAP_HANDLE_LEN] = L"";
      cand.GetString(5, partner);
      // The insert's handle is kept in own, because the lookup overwrites partner with the
      // outline's handle.
      std::wstring own = partner;
      if (wap_gebied_outline_lookup(partner, WAP_LINK_REINFORCEMENT, WAP_LINK_BLOCK_TO_OUTLINE,
                                    outlines, nullptr) != 0)
        continue;
      EntityRecord around;
      if (around.LoadHandle(partner) != 0) continue;
      EntityName ent{};
      around.GetName(ent);
      // Points inside the outline or on its edge, within 0.05, count. When several reinforcement
      // outlines hold the centre, the one with the largest area wins.
      int32_t where = zv_point_in_pline(ent, centre, 0, 0.05);
      if (where != ZV_INSIDE && where != ZV_ON_BOUNDARY) continue;
      double a = around.Area(2, 0.0);
      if (a > largest) {
        largest = a;
        chosen = own;
      }
    }
    acedSSFree(ss.w);
  }
  acutRelRb(outlines);
  if (chosen.empty()) return 0.0;

  CWapGebied source;
  EntityRecord block;
  if (block.LoadHandle(chosen.c_str()) != 0) return 0.0;
  source.LoadFromBlock(block);
  bool main = (area->m_flags & WAP_FLAG_MAIN) != 0;
  // wap_section_choose may change spacing and diameters as it settles the section.
  double spacing = main ? source.m_mainSpacing : source.m_distributionSpacing;
  double d1 = main ? source.m_mainDiameter1 : source.m_distributionDiameter1;
  double d2 = main ? source.m_mainDiameter2 : source.m_distributionDiameter2;
  double section = 0.0;  // stays 0 when the section text gives no area
  wap_section_choose(main ? source.m_mainSection : source.m_distributionSection,
                     main ? source.m_mainOptimise : source.m_distributionOptimise, &spacing,
                     &section, &d1, &d2);
  // Section times mat area times density, scaled by 1e-12. For example, 500 x 1,000,000 x 7800 x
  // 1e-12 gives 3.9.
  return section * matArea * density * 1e-12;
}
