// qvablktek: the outline of a beam in plan, edited from a keyword menu
// until the user leaves it: choose or draw the outline, connect another
// member at an edge (the outline opened there and the joint drawn
// overhanging both sides), open it at an edge, notch or extend it by a
// rectangle (tek_beam_outline_rect.cpp), insert, remove or move a vertex,
// and dimension its four sides.
//
// Every change rebuilds the outline as a new closed polyline, cleaned up
// (counter-clockwise, no coincident or collinear vertices), so the beam's
// entity name changes with each change. Outline coordinates are those of
// the polyline; picks and answers are taken from the UCS into them.
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/dbads.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "foundations/beams/tek_beam_cmds.h"
#include "foundations/beams/tek_beam_outline.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_geom.h"
#include "zv_input.h"
#include "zv_msgbox.h"
#include "zv_pline.h"
#include "zv_select.h"
#include "zv_values.h"

void tek_beam_box(int n2, int t2, const void* v2, int n3) {
  zv_ads_message(ZV_MB_OK, TEK_BEAM_OUTLINE_MSG, 1, ZV_T_NONE, nullptr, n2, t2, v2, n3, ZV_T_NONE,
                 nullptr, 0);
}

std::wstring tek_beam_text(int n) {
  wchar_t t[ZV_MB_MSG_LEN] = L"";
  zv_get_message(t, TEK_BEAM_OUTLINE_MSG, n, ZV_T_NONE, nullptr);
  return t;
}

std::vector<Point3> tek_beam_vertices(const EntityName& beam) {
  Point3* pts = nullptr;
  // n goes in as ZV_VERTEX_Z and comes back as the count of points in pts; the vector copies them,
  // so the buffer is freed whether or not the read succeeded.
  int32_t n = ZV_VERTEX_Z;
  std::vector<Point3> out;
  if (zv_pline_vertices(beam, &pts, &n) == 0 && pts) out.assign(pts, pts + n);
  free(pts);
  return out;
}

int tek_beam_outline_remake(EntityName& beam, const std::vector<Point3>& vertices, const wchar_t* layer) {
  std::vector<Point3> pts = vertices;
  for (Point3& p : pts) p.z = 0;  // straight segments
  wchar_t own[TEK_LAYER_LEN];
  if (!layer) {
    tek_layer_for_command(own, L"BalktekPolylijn");
    layer = own;
  }
  // The new outline is made before the old one is deleted, so a refused make returns 1 while the
  // beam still exists under its old name.
  if (zv_entmake_pline(pts.data(), static_cast<int32_t>(pts.size()), layer, nullptr, 1, ZV_SPACE_CURRENT) != 0)
    return 1;
  acdbEntDel(beam.w);
  // The last entity is the polyline just made, so the caller's reference now names the new outline
  // and any earlier copy of the name is stale.
  zv_entlast(&beam);
  // Because of this clean-up, the stored vertex list can be shorter or reordered compared with the
  // vertices passed in.
  zv_pline_clean(beam, ZV_CCW, ZvCleanBulges::Ignore, ZvCleanWidths::Ignore);
  return 0;
}

int tek_beam_pick(const EntityName& beam, const wchar_t* prompt, Point3* at) {
  EntityName e;
  Point3 pt;
  int32_t r = zv_entsel(prompt, &e, &pt, nullptr);
  if (r != 0) return r;
  // A pick on any other entity counts as a failed pick (1), like Enter.
  if (!zv_ename_equal(e, beam)) {
    tek_beam_box(28, ZV_T_NONE, nullptr, 29);
    return 1;
  }
  Point3 snapped;
  // If the nearest snap finds nothing in the pickbox, the raw pick is kept; it may then lie off
  // every edge, and picked_edge falls back to the closing edge.
  if (zv_osnap_pickbox(pt, L"_nea", &snapped) != RTNORM) snapped = pt;
  *at = snapped;
  return 0;
}

namespace {

constexpr int kMsg = TEK_BEAM_OUTLINE_MSG;

std::wstring text(int n) { return tek_beam_text(n); }

// The picked edge of the outline: k (1..n-1) for the edge from vertex
// k - 1 to k, n for the closing edge. 0 with *edge, or the pick's result.
int picked_edge(const EntityName& beam, const wchar_t* prompt, const std::vector<Point3>& v, int* edge) {
  Point3 at;
  int r = tek_beam_pick(beam, prompt, &at);
  if (r != 0) return r;
  // The vertices are in the outline's own coordinates, so the UCS pick is taken into them before
  // the comparison.
  zv_trans_point(at, 0, 1);
  const int n = static_cast<int>(v.size());
  *edge = n;
  for (int k = 1; k < n; ++k) {
    // The pick lies on edge k-1 to k when its direction from vertex k-1 equals the edge's
    // direction and it is nearer than the edge's end. For edge (0,0)-(100,0), the pick (40,0)
    // matches, and (140,0) has the same angle but fails the distance test.
    const double a = zv_angle(v[size_t(k - 1)], v[size_t(k)]), b = zv_angle(v[size_t(k - 1)], at);
    // A zero-length edge, or a pick exactly on vertex k-1, has no angle and is passed over.
    if (a == ZV_NO_ANGLE || b == ZV_NO_ANGLE) continue;
    if (std::fabs(a - b) <= 1e-6 &&
        zv_distance(v[size_t(k - 1)], v[size_t(k)]) > zv_distance(v[size_t(k - 1)], at)) {
      *edge = k;
      break;
    }
  }
  return 0;
}

// Opens the outline at the picked edge; with a connection the joint line
// is drawn overhanging by o at both ends. -1 opened, else the pick's
// result.
int open_at_edge(EntityName& beam, int promptNumber, bool connect) {
  std::vector<Point3> v = tek_beam_vertices(beam);
  // With fewer than three vertices the call ends with 1, before any prompt.
  if (v.size() < 3) return 1;
  int k = 0;
  const std::wstring prompt = text(promptNumber);
  int r = picked_edge(beam, prompt.c_str(), v, &k);
  if (r != 0) return r;
  const int n = static_cast<int>(v.size());
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, L"BalktekPolylijn");
  Point3 A, B;
  // For an open edge, the vertex list is split so that the removed edge is the only one left out.
  // With n=4 and k=2, first is {v0,v1} and second is {v2,v3,v0}, so the edge v1-v2 disappears.
  if (k < n) {
    std::vector<Point3> first(v.begin(), v.begin() + k), second(v.begin() + k, v.end());
    second.push_back(v[0]);
    for (Point3& p : first) p.z = 0;
    for (Point3& p : second) p.z = 0;
    // The old outline is deleted and replaced by open pieces, so the beam's name no longer refers
    // to an outline; the command loop's state then goes negative.
    acdbEntDel(beam.w);
    // With k=1, first holds only v0, and no polyline is made from a single point.
    if (first.size() >= 2)
      zv_entmake_pline(first.data(), static_cast<int32_t>(first.size()), layer, nullptr, 0, ZV_SPACE_CURRENT);
    zv_entmake_pline(second.data(), static_cast<int32_t>(second.size()), layer, nullptr, 0, ZV_SPACE_CURRENT);
    // A and B are the two ends of the removed edge, A at the later vertex; the joint line runs
    // along them.
    A = v[size_t(k)];
    B = v[size_t(k - 1)];
  } else {
    // For the closing edge, the entity is kept and only bit 1 of group 70 (the closed flag) is
    // cleared, so the polyline stays whole but open.
    resbuf* list = acdbEntGet(beam.w);
    int32_t flags = 0;
    zv_rb_get(list, 70, ZV_T_SHORT, &flags, 1);
    flags &= ~1;
    zv_rb_set(list, 70, ZV_T_SHORT, &flags, 1);
    acdbEntMod(list);
    acutRelRb(list);
    A = v[0];
    // A last vertex that repeats the first within 0.05 is not the real other end of the closing
    // edge, so the vertex before it is used.
    B = zv_points_equal(v[size_t(n - 1)], v[0], 0.05) ? v[size_t(n - 2)] : v[size_t(n - 1)];
  }
  if (connect) {
    double over = 5.0;
    zv_get_ini(tek_cfg_user_ini(), L"Lijnen", L"BalktekAansluitOverstek", ZV_T_REAL, &over);
    const QVADefStruct* rec = tek_drawing_data();
    // The overhang comes from [Lijnen] (default 5) and is scaled by the drawing's dimScale when
    // that is positive. Example: A(100,0), B(0,0), over 5 and dimScale 10 give o=50, and the line
    // runs from (150,0) to (-50,0).
    const double o = over * (rec && rec->dimScale > 0 ? rec->dimScale : 1.0);
    zv_polar(&A, zv_angle(B, A), o);
    zv_polar(&B, zv_angle(A, B), o);
    tek_layer_for_command(layer, L"BalktekAansluitlijn");
    zv_entmake_line_2p(A, B, layer, nullptr, ZV_SPACE_CURRENT);
  }
  // Both branches return -1, which the command loop keeps as its state.
  return -1;
}

}  // namespace

int tek_beam_outline_select(EntityName* beam) {
  const std::wstring kw = text(13), p6 = text(6), p7 = text(7), p8 = text(8);
  wchar_t kwCopy[ZV_KEYWORD_LEN], chosen[ZV_KEYWORD_LEN] = L"";
  tek_copy_cut(kwCopy, ZV_KEYWORD_LEN, kw.c_str());
  Point3 first;
  // A point answer starts a rectangle. A keyword whose first letter matches text 13 starts a
  // polygon entry. Any other keyword asks for an existing polyline.
  int r = zv_getpoint(nullptr, p6.c_str(), &first, 0, kwCopy, chosen);
  wchar_t layer[TEK_LAYER_LEN];
  tek_layer_for_command(layer, L"BalktekPolylijn");
  if (r == RTNORM) {
    Point3 c;
    if (acedGetCorner(first.ads(), p7.c_str(), c.ads()) != RTNORM) return 0;
    // The rectangle is made in the UCS and is not cleaned up here, so its turning direction
    // follows the way the corner was dragged.
    const Point3 pts[4] = {{first.x, first.y, 0}, {c.x, first.y, 0}, {c.x, c.y, 0}, {first.x, c.y, 0}};
    if (zv_entmake_pline(pts, 4, layer, nullptr, 1, ZV_SPACE_CURRENT_UCS) != 0) return 0;
    zv_entlast(beam);
    return 1;
  }
  if (r != RTKWORD) return 0;
  if (std::towupper(chosen[0]) == std::towupper(kw[0])) {
    Point3* pts = nullptr;
    int32_t n = 0;
    ZvPointsEnd end = zv_getpoints(&pts, &n, 0, nullptr, nullptr);
    // Fewer than three points, or an entry that did not end normally, makes nothing. The message
    // is shown only for Done and TooFew.
    if (end != ZvPointsEnd::Done || n < 3) {
      free(pts);
      if (end == ZvPointsEnd::Done || end == ZvPointsEnd::TooFew) tek_beam_box(33, ZV_T_NONE, nullptr, 34);
      return 0;
    }
    for (int32_t i = 0; i < n; ++i) pts[i].z = 0;
    const int32_t made = zv_entmake_pline(pts, n, layer, nullptr, 1, ZV_SPACE_CURRENT_UCS);
    free(pts);
    if (made != 0) return 0;
    zv_entlast(beam);
    zv_pline_clean(*beam, ZV_CCW, ZvCleanBulges::Ignore, ZvCleanWidths::Ignore);
    return 1;
  }
  EntityName e;
  if (zv_entsel(p8.c_str(), &e, nullptr, nullptr) != 0) return 0;
  wchar_t type[32] = L"";
  zv_entity_type(e, type);
  // Only POLYLINE or LWPOLYLINE entities are accepted. An open one (bit 1 of its flags clear) is
  // refused, and so is one whose clean-up fails.
  if (wcscmp(type, L"POLYLINE") != 0 && wcscmp(type, L"LWPOLYLINE") != 0) {
    tek_beam_box(9, ZV_T_STRING, type, 10);
    return 0;
  }
  if ((zv_pline_flags(e) & 1) == 0) {
    tek_beam_box(25, ZV_T_NONE, nullptr, 26);
    return 0;
  }
  if (zv_pline_clean(e, ZV_CCW, ZvCleanBulges::Ignore, ZvCleanWidths::Ignore) != 0) {
    tek_beam_box(14, ZV_T_NONE, nullptr, 15);
    return 0;
  }
  *beam = e;
  return 1;
}

int tek_beam_outline_connect(EntityName& beam) { return open_at_edge(beam, 44, true); }
int tek_beam_outline_open(EntityName& beam) { return open_at_edge(beam, 27, false); }

int tek_beam_outline_pick_vertex(const EntityName& beam, int* index, const std::vector<Point3>& v,
                                 const wchar_t* prompt) {
  Point3 at;
  int r = tek_beam_pick(beam, prompt, &at);
  if (r != 0) return r;
  zv_trans_point(at, 0, 1);
  size_t best = 0;
  // Starting from 1e300 makes the first vertex the best so far. A vertex within 0.05 of the pick
  // wins at once; otherwise the nearest vertex wins.
  double bestDist = 1e300;
  for (size_t i = 0; i < v.size(); ++i) {
    if (zv_points_equal(v[i], at, 0.05)) {
      best = i;
      break;
    }
    const double d = zv_distance(v[i], at);
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  *index = static_cast<int>(best);
  return 0;
}

// Removes (move false) or moves a picked vertex. 0 done, else non-zero.
int tek_beam_outline_vertex(EntityName& beam, bool move) {
  std::vector<Point3> v = tek_beam_vertices(beam);
  // Removal needs at least four vertices, so a triangle is the smallest outline left.
  if (!move && v.size() <= 3) {
    tek_beam_box(33, ZV_T_NONE, nullptr, 34);
    return 1;
  }
  int k = 0;
  const std::wstring prompt = text(move ? 35 : 32);
  int r = tek_beam_outline_pick_vertex(beam, &k, v, prompt.c_str());
  if (r != 0) return r;
  if (move) {
    Point3 from = v[size_t(k)], to;
    // The vertex is taken into the UCS to serve as the rubber-band base; the answer is taken back
    // into the outline's coordinates.
    zv_trans_point(from, 1, 0);
    const std::wstring p36 = text(36);
    // Enter or cancel here leaves the outline unchanged and returns 1.
    if (zv_getpoint(&from, p36.c_str(), &to, 0, nullptr, nullptr) != RTNORM) return 1;
    zv_trans_point(to, 0, 1);
    v[size_t(k)] = to;
  } else {
    v.erase(v.begin() + k);
  }
  return tek_beam_outline_remake(beam, v, nullptr);
}

int tek_beam_outline_insert_vertex(EntityName& beam) {
  Point3 at;
  const std::wstring p16 = text(16);
  int r = tek_beam_pick(beam, p16.c_str(), &at);
  if (r != 0) return r;
  EntityName sub;
  Point3 pickAt = at;
  double xform[4][4];
  // The sub-entity under the snapped pick tells which edge was hit. For an old-style polyline this
  // is a VERTEX entity.
  if (zv_nentselp(L"", &sub, &pickAt, 1, xform, nullptr) != 0) {
    zv_print_message(kMsg, 38, ZV_T_NONE, nullptr);
    return 1;
  }
  Point3 nv;
  const std::wstring p37 = text(37);
  if (zv_getpoint(&at, p37.c_str(), &nv, 0, nullptr, nullptr) != RTNORM) return 1;
  zv_trans_point(nv, 0, 1);
  Point3 onOutline = at;
  zv_trans_point(onOutline, 0, 1);
  std::vector<Point3> v = tek_beam_vertices(beam);
  int32_t startVertex = -1;
  wchar_t type[32] = L"";
  zv_entity_type(sub, type);
  if (wcscmp(type, L"VERTEX") == 0) {
    // The old-style polyline's VERTEX under the pick starts the edge.
    ads_name e, s;
    ads_name_set(beam.w, e);
    zv_ename_to_ads(sub, s);
    // The walk starts at the polyline header, so the first entity after it is vertex 0 (i = 0);
    // the matching VERTEX's index starts the hit edge.
    for (int32_t i = 0; acdbEntNext(e, e) == RTNORM; ++i) {
      if (ads_name_equal(e, s)) {
        startVertex = i;
        break;
      }
    }
  } else {
    // For other polylines, the edge is found geometrically on a copy of the vertices with their
    // elevations set to zero.
    std::vector<Point3> flat = v;
    for (Point3& p : flat) p.z = 0;
    zv_points_segment_at(flat.data(), static_cast<int32_t>(flat.size()), onOutline, &startVertex, 1);
  }
  wchar_t layer[TEK_LAYER_LEN] = L"";
  // The rebuilt outline takes the picked sub-entity's layer; with no layer read, remake's default
  // layer is used.
  tek_entity_layer(sub, layer, TEK_LAYER_LEN);
  // The new vertex goes right after the edge's start vertex: with startVertex 2 it lands at index
  // 3, between v2 and v3. With no edge found it is appended, which places it on the closing edge.
  if (startVertex < 0 || startVertex >= static_cast<int32_t>(v.size())) v.push_back(nv);
  else v.insert(v.begin() + startVertex + 1, nv);
  return tek_beam_outline_remake(beam, v, layer[0] ? layer : nullptr);
}

int tek_cmd_qvablktek() {
  TekCommandScope frame;
  const std::wstring keywords = text(3);
  std::wstring letters = text(4);
  EntityName beam{};
  // state is 0 with no outline yet, positive with an outline, and negative after the outline was
  // opened at an edge.
  int state = 0;
  for (;;) {
    // The prompt and default texts depend on the state: 2 and 5 with no outline, 11 and 12 with
    // one, 39 and 42 after opening.
    const int pn = state == 0 ? 2 : state > 0 ? 11 : 39;
    const int dn = state == 0 ? 5 : state > 0 ? 12 : 42;
    if (state < 0) letters = text(41);
    const std::wstring prompt = text(pn), def = text(dn);
    acutPrintf(L"\n");
    acedInitGet(0, keywords.c_str());
    wchar_t answer[81] = L"";
    const int rc = acedGetKword(prompt.c_str(), answer);
    // Enter answers with the state's default text; any result other than a keyword or Enter ends
    // the command.
    if (rc == RTNONE) tek_copy_cut(answer, 81, def.c_str());
    else if (rc != RTNORM) break;
    // Only the letters before the first blank count. The position of the answer's first letter
    // among them (case ignored) selects the option, and no match leaves pos at that count.
    const size_t blank = letters.find(L' ') == std::wstring::npos ? letters.size() : letters.find(L' ');
    size_t pos = blank;
    for (size_t i = 0; i < blank; ++i)
      if (std::towupper(letters[i]) == std::towupper(answer[0])) {
        pos = i;
        break;
      }
    // An unmatched letter, or a position above 8, ends the command after a debug print.
    if (pos > 8) {
      zv_debug_print(L"Optie [%s] onbekend!\n", answer);
      break;
    }
    if (pos == 1) break;
    // Option 2 chooses an outline anew; its result (1 or 0) becomes the state.
    if (pos == 2) {
      state = tek_beam_outline_select(&beam);
      continue;
    }
    // An opened beam is no outline any more: the operations ask for one.
    if (state <= 0) {
      zv_print_message(kMsg, 24, ZV_T_NONE, nullptr);
      // When no outline is chosen, the loop asks again without running the operation.
      if (!tek_beam_outline_select(&beam)) continue;
      state = 1;
    }
    switch (pos) {
      // Connecting and opening return -1 once done, which forces a new choice before the next
      // operation; a failed pick's result (1 or 2) keeps the state positive.
      case 0: state = tek_beam_outline_connect(beam); break;
      case 3: tek_beam_outline_rectangle(beam); break;
      case 4:
        zv_debug_print(L"Een vertex uit de balkvorm knippen\n");
        state = tek_beam_outline_open(beam);
        break;
      case 5: tek_beam_outline_insert_vertex(beam); break;
      case 6: tek_beam_outline_vertex(beam, false); break;
      case 7: tek_beam_outline_vertex(beam, true); break;
      case 8: tek_beam_outline_dimension(beam); break;
      default: break;
    }
  }
  acedRetVoid();
  return 0;
}
