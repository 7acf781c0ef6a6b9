// Placed nets read back from the drawing; see net_readback.h.
#include "meshes/net_readback.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_graphics.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "meshes/net_draw.h"
#include "win32/crt.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_ucs.h"
#include "zv_group.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

const double kPi = ZV_PI;

// A selection set freed when it goes out of scope (unless released).
struct OwnedSet {
  EntityName ss;
  bool held = false;
  ~OwnedSet() { release(); }
  void release() {
    if (!held) return;
    ads_name s;
    zv_ename_to_ads(ss, s);
    acedSSFree(s);
    held = false;
  }
};

int32_t set_length(const EntityName& ss) {
  ads_name s;
  zv_ename_to_ads(ss, s);
  int32_t n = 0;
  return acedSSLength(s, &n) == RTNORM ? n : 0;
}

// The members of a named group as a set; false when there are none.
bool group_members(const wchar_t* group, OwnedSet& out, int32_t* count) {
  wchar_t name[ZV_NAME_LEN];
  wcsncpy(name, group, ZV_NAME_LEN - 1);
  name[ZV_NAME_LEN - 1] = L'\0';
  int32_t n = 0;
  if (zv_group_find(&out.ss, &n, ZV_GROUP_NAMED, name, nullptr) != 0 || n < 1) return false;
  out.held = true;
  if (count) *count = n;
  return true;
}

bool is_polyline(EntityRecord& rec) {
  return rec.IsType(L"LWPOLYLINE") || rec.IsType(L"POLYLINE");
}

bool is_mark(EntityRecord& rec) {
  return rec.IsType(L"INSERT") && rec.IsBlock(WAP_NET_MARK_BLOCK);
}

// The name of the entity's first group (owner index 1, 2 ...) whose name
// begins with prefix (case-blind when caseBlind), looking at up to `limit`
// owners; empty when none.
std::wstring group_with_prefix(EntityRecord& rec, const wchar_t* prefix, bool caseBlind,
                               int32_t limit) {
  const size_t n = wcslen(prefix);
  for (int32_t i = 1; i <= limit; ++i) {
    wchar_t name[ZV_NAME_LEN] = L"";
    if (rec.GroupName(name, i, nullptr) != 0) break;
    const int diff = caseBlind ? _wcsnicmp(name, prefix, n) : wcsncmp(name, prefix, n);
    if (diff == 0) return name;
  }
  return L"";
}

// The polyline's vertices in world coordinates (malloc'd), or null.
Point3* vertices(EntityRecord& rec, int32_t* count) {
  Point3* pts = nullptr;
  *count = 0;
  if (rec.GetVertices(&pts, count, ZvCoords::World, ZvVertexThird::Flat) != 0 || *count < 2) {
    free(pts);
    *count = 0;
    return nullptr;
  }
  return pts;
}

// The direction of an outline written by a version 1.01 record: the first
// of two consecutive parallel edges, else the edge from vertex w.
double old_direction(const Point3* v, int32_t n, int32_t w) {
  for (int32_t k = 1; k < n; ++k) {
    const Point3& next = k + 1 < n ? v[k + 1] : v[0];
    if (zv_lines_parallel(v[k - 1], v[k], v[k], next)) return zv_angle(v[k - 1], v[k]);
  }
  if (w < 0 || w + 1 >= n) w = 0;
  return zv_angle(v[w], v[w + 1]);
}

// How far the net was turned after it was drawn (by the host's ROTATE, as
// after qvwcopyveld): the mark block is inserted along the record's
// direction or half a turn from it, and turns with the net, while the
// record keeps the direction it was drawn with. The difference of the two,
// brought to the nearest half turn, is the turn; the sizes do not change
// under a half turn. 0 for a block without a usable rotation.
double turned_since_drawn(const EntityRecord& insert, double direction) {
  double rotation = 0.0;
  if (insert.GetReal(50, &rotation) != 0 || !std::isfinite(rotation)) return 0.0;
  const double d = rotation - direction;
  const double turn = d - kPi * std::round(d / kPi);
  return std::fabs(turn) < 1e-9 ? 0.0 : turn;
}

}  // namespace

int32_t wap_net_schedule_row(EntityRecord& insert, NetScheduleRow* row) {
  // 1. The direction of a record that stores one.
  double version = 0.0, a = 0.0;
  insert.GetReal(1040, &version, 1);
  int32_t code = 0;
  insert.GetShort(1070, &code, 4);
  const bool stored = version > 1.01 + 1e-9;
  if (stored) {
    insert.GetReal(1040, &a, 6);
    // A direction that is no number turns every size into one.
    if (!std::isfinite(a)) return 2;
    a += turned_since_drawn(insert, a);
    if (code == 1 || code == 3) a += kPi / 2;
  }
  // 2, 3. The net's group and its outline.
  const std::wstring group = group_with_prefix(insert, WAP_NET_GROUP_STEM, true, 1 << 20);
  if (group.empty()) return 1;
  OwnedSet members;
  int32_t n = 0;
  if (!group_members(group.c_str(), members, &n)) return 1;
  Point3* v = nullptr;
  int32_t count = 0;
  int32_t turned = 0;
  for (int32_t i = 0; i < n && !v; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(members.ss, i, WAP_NET_OUTLINE_APP) != 0 || !is_polyline(rec)) continue;
    rec.GetShort(1070, &turned, 1);
    v = vertices(rec, &count);
    if (!v) return 1;
  }
  if (!v) return 1;
  // 4. Older records: the direction from the outline.
  if (!stored) a = old_direction(v, count, turned);
  // 5. Sizes in the net's own frame.
  zv_rotate_points(v, count, v[0], -a);
  double minx = v[0].x, maxx = v[0].x, miny = v[0].y, maxy = v[0].y;
  for (int32_t i = 1; i < count; ++i) {
    minx = std::fmin(minx, v[i].x), maxx = std::fmax(maxx, v[i].x);
    miny = std::fmin(miny, v[i].y), maxy = std::fmax(maxy, v[i].y);
  }
  free(v);
  // The sizes are stated in whole units: measured from the outline (a cut
  // net under a turned UCS measures 1289.99999999997), they are rounded to
  // them, so that area, weight and pieces follow the sizes stated.
  row->sizeX = zv_round(maxx - minx, 0);
  row->sizeY = zv_round(maxy - miny, 0);
  row->area = row->sizeX * row->sizeY * 1e-6;
  // 6. Library values.
  NetDefinition net(row->netName, row->library);
  wap_net_read_definition(&net, 0, 1);
  row->weight = row->area * net.GewichtM2;
  row->weightPerM2 = net.GewichtM2;
  row->libraryLength = net.Lengte;
  row->libraryWidth = net.Breedte;
  return 0;
}

int32_t wap_net_field_nets(EntityName* set, int32_t* count, int32_t progress) {
  // The field groups by their object, from one read of the group
  // dictionary: asking each entity's group names one by one reads the
  // whole dictionary per entity, which a drawing of thousands of fields
  // cannot afford.
  std::unordered_map<int64_t, bool> isField;
  {
    ads_name nod;
    resbuf* dict = acdbNamedObjDict(nod) == RTNORM ? acdbDictSearch(nod, L"ACAD_GROUP", 0) : nullptr;
    const size_t stem = wcslen(WAP_NET_FIELD_STEM);
    const wchar_t* name = nullptr;
    for (const resbuf* rb = dict; rb; rb = rb->rbnext) {
      if (rb->restype == 3) name = rb->resval.rstring;
      if (rb->restype == 350 && name) {
        if (wcsncmp(name, WAP_NET_FIELD_STEM, stem) == 0) isField[rb->resval.rlname[0]] = true;
        name = nullptr;
      }
    }
    acutRelRb(dict);
  }
  std::vector<std::array<int64_t, 2>> fields;
  std::unordered_set<int64_t> seen;
  const int32_t n = set_length(*set);
  for (int32_t i = 0; i < n && !isField.empty(); ++i) {
    if (progress) acedSetStatusBarProgressMeterPos(i);
    ads_name en;
    if (acedSSName(set->w, i, en) != RTNORM) continue;
    resbuf* l = acdbEntGet(en);
    for (const resbuf* rb = l; rb; rb = rb->rbnext)
      if (rb->restype == 330 && isField.count(rb->resval.rlname[0]) && seen.insert(rb->resval.rlname[0]).second)
        fields.push_back({rb->resval.rlname[0], rb->resval.rlname[1]});
    acutRelRb(l);
  }
  if (fields.empty()) {
    *count = 0;
    return 1;
  }
  ads_name old;
  zv_ename_to_ads(*set, old);
  acedSSFree(old);
  ads_name fresh;
  acedSSAdd(nullptr, nullptr, fresh);
  int32_t added = 0;
  for (const auto& f : fields) {
    const ads_name group = {f[0], f[1]};
    resbuf* members = acdbEntGet(group);
    for (const resbuf* rb = members; rb; rb = rb->rbnext) {
      if (rb->restype != 340) continue;
      EntityName e;
      zv_ename_from_ads(e, rb->resval.rlname);
      EntityRecord rec;
      if (rec.Load(e) != 0 || !is_mark(rec)) continue;
      if (acedSSAdd(rb->resval.rlname, fresh, fresh) == RTNORM) ++added;
    }
    acutRelRb(members);
  }
  zv_ename_from_ads(*set, fresh);
  *count = added;
  return 0;
}

int32_t wap_net_edit_data(NetDefinition* net, double* direction, EntityName* fieldSet,
                          Point3 line[2], const wchar_t* fieldGroup, double sizes[2],
                          double laps[2]) {
  // 1. The members; a cleared definition that keeps "In alle netten" off.
  OwnedSet members;
  int32_t n = 0;
  if (!group_members(fieldGroup, members, &n)) return 0;
  const int32_t all = net->annotationFlags[WAP_NET_ANN_ALL];
  net->Clear();
  if (all == 0) net->annotationFlags[WAP_NET_ANN_ALL] = 0;
  // 2. The first outline and the first net insert.
  bool haveOutline = false, haveInsert = false;
  for (int32_t i = 0; i < n && !(haveOutline && haveInsert); ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(members.ss, i, WAP_NET_RECORD_APP) != 0) continue;
    if (is_polyline(rec) && !haveOutline) {
      EntityRecord lw;
      EntityName e;
      rec.GetName(e);
      if (lw.Load(e, WAP_NET_OUTLINE_APP) == 0) {
        int32_t turned = 0;
        lw.GetShort(1070, &turned, 1);
        net->turned = turned;
        haveOutline = true;
      }
    } else if (is_mark(rec) && !haveInsert) {
      rec.GetString(1000, net->name, 2);
      rec.GetString(1000, net->kind, 3);
      rec.GetString(1000, net->library, 4);
      wap_net_read_definition(net, 0, 1);
      int32_t v = 0;
      if (rec.GetShort(1070, &v, 1) == 0) net->reinforcementTypeIndex = v - 2;
      rec.GetString(1000, net->typeName, 5);
      rec.GetReal(1040, &net->LaslenLangsWap, 2);
      rec.GetReal(1040, &net->LaslenDwarsWap, 5);
      rec.GetShort(1070, &net->layerNumber, 2);
      rec.GetShort(1070, &net->turnedOver, 3);
      rec.GetShort(1070, &net->rotationCode, 4);
      rec.GetShort(1070, &net->position, 5);
      rec.GetShort(1070, &net->reinforcementPosition, 7);
      int32_t bits = 0;
      rec.GetShort(1070, &bits, 6);
      for (int b = 0; b < 6; ++b)
        if (!(bits & (1 << b))) net->annotationFlags[WAP_NET_ANN_BARS + b] = 0;
      wchar_t mark[ZV_ATT_VALUE_LEN] = L"";
      rec.GetAttribute(L"MERKNAAM", mark);
      wcsncpy(net->markName, mark, WAP_NET_NAME_LEN - 1);
      net->markName[WAP_NET_NAME_LEN - 1] = L'\0';
      haveInsert = true;
    }
  }
  if (!(haveOutline && haveInsert)) return 0;
  // 3, 4. Every outline in the frame of the first one's first edge.
  const bool sideways = net->rotationCode == 1 || net->rotationCode == 3;
  const int32_t index = sideways ? 4 : 1;
  bool first = true;
  double b = 0.0, reference = 0.0;
  double minx = 0, maxx = 0, miny = 0, maxy = 0;
  const Point3 origin = {0, 0, 0};
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(members.ss, i) != 0 || !is_polyline(rec)) continue;
    Point3* v = nullptr;
    int32_t count = 0;
    if (rec.GetVertices(&v, &count, ZvCoords::Ucs, ZvVertexThird::Height) != 0 || count <= index) {
      free(v);
      continue;
    }
    const double dir = zv_angle(v[0], v[index]);
    if (first) {
      b = zv_angle(v[0], v[1]);
      reference = dir;
    } else {
      const double diff = std::fabs(dir - reference);
      if (diff > 1e-6 && std::fabs(diff - kPi) > 1e-6) {
        free(v);
        return 0;
      }
    }
    zv_rotate_points(v, count, origin, -b);
    for (int32_t k = 0; k < count; ++k) {
      if (first && k == 0) minx = maxx = v[0].x, miny = maxy = v[0].y;
      minx = std::fmin(minx, v[k].x), maxx = std::fmax(maxx, v[k].x);
      miny = std::fmin(miny, v[k].y), maxy = std::fmax(maxy, v[k].y);
    }
    first = false;
    free(v);
  }
  if (first) return 0;
  // 5. The reference line at the insertion side of the field.
  const double h = net->position == 0 ? maxy : (net->position == 1 ? (miny + maxy) / 2 : miny);
  line[0] = {minx, h, 0};
  line[1] = {maxx, h, 0};
  zv_rotate_points(line, 2, origin, b);
  *direction = zv_angle(line[0], line[1]);
  // 6. Sizes and laps in the field's frame.
  sizes[0] = sideways ? net->Breedte : net->Lengte;
  sizes[1] = sideways ? net->Lengte : net->Breedte;
  laps[0] = sideways ? net->LaslenDwarsWap : net->LaslenLangsWap;
  laps[1] = sideways ? net->LaslenLangsWap : net->LaslenDwarsWap;
  *fieldSet = members.ss;
  members.held = false;
  return 1;
}

int32_t wap_net_select(const Point3& pieceStart, const Point3& pieceEnd, double subtract,
                       int32_t reinforcementPosition, double* distance) {
  // The nets looked for stand in the world; a line laid out in a piece of
  // drawing that is carried into the UCS afterwards is looked for where it
  // will stand (the distance along it is the same in both).
  const Point3 start = zv_ucs_piece_point(pieceStart), end = zv_ucs_piece_point(pieceEnd);
  // 1. Polylines and inserts on the line.
  resbuf* fence = acutBuildList(RT3DPOINT, start.ads(), RT3DPOINT, end.ads(), 0);
  resbuf* filter = acutBuildList(-4, L"<OR", RTDXF0, L"LWPOLYLINE", RTDXF0, L"POLYLINE", RTDXF0,
                                 L"INSERT", -4, L"OR>", 0);
  OwnedSet crossed;
  int32_t n = 0;
  const int32_t rc = zv_ssget(L"_F", fence, nullptr, filter, &crossed.ss, &n);
  acutRelRb(fence);
  acutRelRb(filter);
  if (rc != 0) return 1;
  crossed.held = true;
  // 2. Their numbered net groups.
  std::vector<std::wstring> groups;
  for (int32_t i = 0; i < n; ++i) {
    EntityRecord rec;
    if (rec.LoadFromSS(crossed.ss, i) != 0) continue;
    for (int32_t g = 1; g <= 9; ++g) {
      wchar_t name[ZV_NAME_LEN] = L"";
      if (rec.GroupName(name, g, nullptr) != 0) break;
      if (_wcsnicmp(name, WAP_NET_GROUP_STEM, 3) != 0 || wcstol(name + 3, nullptr, 10) < 1) continue;
      bool known = false;
      for (const std::wstring& k : groups) known = known || _wcsicmp(k.c_str(), name) == 0;
      if (known) continue;
      groups.push_back(name);
      break;
    }
  }
  if (groups.empty()) return 1;
  // 3, 4. A group with a crossed outline and a mark of the position.
  const double lineDir = zv_angle(start, end);
  for (const std::wstring& g : groups) {
    OwnedSet members;
    int32_t m = 0;
    if (!group_members(g.c_str(), members, &m)) continue;
    bool haveCrossing = false, haveMark = false;
    Point3 crossing = {};
    for (int32_t k = 0; k < m && !(haveCrossing && haveMark); ++k) {
      EntityRecord rec;
      if (rec.LoadFromSS(members.ss, k, WAP_NET_RECORD_APP) != 0) continue;
      if (is_polyline(rec) && !haveCrossing) {
        int32_t count = 0;
        Point3* v = vertices(rec, &count);
        double best = -1.0;
        for (int32_t s = 0; v && s < count; ++s) {
          Point3 x;
          if (zv_inters_lines(v[s], v[(s + 1) % count], start, end, 1, x) != 0) continue;
          const double toward = zv_angle(x, end);
          if (toward == ZV_NO_ANGLE || std::fabs(toward - lineDir) > 1e-6) continue;
          const double dist = zv_distance(x, end);
          if (best < 0 || dist < best) best = dist, crossing = x;
        }
        free(v);
        haveCrossing = best >= 0;
      } else if (is_mark(rec) && !haveMark) {
        int32_t pos = -1;
        haveMark = rec.GetShort(1070, &pos, 7) == 0 && pos == reinforcementPosition;
      }
    }
    if (haveCrossing && haveMark) {
      *distance = zv_distance(start, crossing) - subtract;
      return 0;
    }
  }
  return 1;
}

int32_t wap_net_scan_block(const wchar_t* block, double* radius) {
  *radius = 0.0;
  resbuf* rec = acdbTblSearch(L"BLOCK", block, 0);
  if (!rec && zv_block_ensure(block) == 0) rec = acdbTblSearch(L"BLOCK", block, 0);
  if (!rec) return 1;
  ads_name e = {0, 0};
  bool more = false;
  for (const resbuf* rb = rec; rb; rb = rb->rbnext)
    if (rb->restype == -2) {
      e[0] = rb->resval.rlname[0], e[1] = rb->resval.rlname[1];
      more = !ads_name_nil(e);
    }
  acutRelRb(rec);
  bool found = false;
  while (more) {
    resbuf* l = acdbEntGet(e);
    if (!l) break;
    wchar_t type[ZV_NAME_LEN] = L"";
    zv_rb_get(l, 0, ZV_T_STRING, type, 1);
    double r = 0.0;
    if (_wcsicmp(type, L"CIRCLE") == 0 && zv_rb_get(l, 40, ZV_T_REAL, &r, 1) == 0) {
      if (!found || r > *radius) *radius = r;
      found = true;
    }
    acutRelRb(l);
    ads_name next;
    more = acdbEntNext(e, next) == RTNORM;
    if (more) e[0] = next[0], e[1] = next[1];
  }
  if (!found) return 1;
  double scale = 1.0;
  zv_get_var(L"DIMSCALE", ZV_T_REAL, &scale);
  if (scale < 0.1) scale = 10.0;
  *radius *= scale;
  return 0;
}
