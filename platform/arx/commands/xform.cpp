// The transform of every entity type the stand-in knows, group by group:
// what MOVE, COPY, ROTATE, SCALE, MIRROR, EXPLODE and BLOCK do to an
// entity's list.
//
// A group code means different things in different types: 10 is a world
// point in a LINE, a point in the entity's own system (OCS) in a CIRCLE,
// the elevation in a POLYLINE; 11 is a point in a TEXT and a vector in an
// ELLIPSE; 13 is a point in a SOLID, a tangent in a SPLINE and a size in
// pixels in an IMAGE. So each type has one row in the table below that
// names the meaning of each of its geometric groups; the groups a row does
// not name (counts, flags, parameters, names) stay as they are. Types whose
// groups change meaning along the list (HATCH boundary paths, MLINE
// vertices) are walked by their own readers.
//
// An entity in its own system gets the system of its transformed normal:
// the normal is the cross product of the transformed X and Y axes, so a
// mirror turns a circle's normal to 0,0,-1 as other programs write it, and
// arcs keep running counter-clockwise about it. INSERT keeps its normal's
// direction and takes a mirror as a negative Y scale.
#include "cmd_internal.h"

#include "../db/dbhost.h"
#include "arx/dbads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace arv::cmd {

namespace {

double dot(const P3& a, const P3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 cross(const P3& a, const P3& b) { return P3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(const P3& a) { return std::sqrt(dot(a, a)); }
P3 unit(const P3& a) {
  double l = length(a);
  return l > 0 ? mul(a, 1 / l) : a;
}
// An angle brought into [0, 2pi).
double turn(double a) {
  a = std::fmod(a, 2 * M_PI);
  if (a < 0) a += 2 * M_PI;
  return a >= 2 * M_PI ? 0 : a;
}

}  // namespace

// --- the transform ---

Xf Xf::move(const P3& d) {
  Xf x;
  x.t = d;
  return x;
}

Xf Xf::rotate(const P3& base, double a) {
  Xf x;
  double c = std::cos(a), s = std::sin(a);
  x.m[0][0] = c, x.m[0][1] = -s, x.m[1][0] = s, x.m[1][1] = c;
  x.t = sub(base, x.vector(base));
  return x;
}

Xf Xf::scale(const P3& base, double f) {
  Xf x;
  for (int i = 0; i < 3; ++i) x.m[i][i] = f;
  x.t = sub(base, mul(base, f));
  return x;
}

Xf Xf::mirror(const P3& a, const P3& b) {
  // Reflection of the XY components about the line's direction u:
  // v' = 2 (v.u) u - v; Z stays.
  P3 u = unit(P3{b.x - a.x, b.y - a.y, 0});
  Xf x;
  x.m[0][0] = 2 * u.x * u.x - 1, x.m[0][1] = 2 * u.x * u.y;
  x.m[1][0] = 2 * u.x * u.y, x.m[1][1] = 2 * u.y * u.y - 1;
  P3 base{a.x, a.y, 0};
  x.t = sub(base, x.vector(base));
  return x;
}

Xf Xf::similarity(const P3& base, double s, double rot, const P3& disp) {
  return scale(base, s).then(rotate(base, rot)).then(move(disp));
}

Xf Xf::then(const Xf& o) const {
  Xf r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = o.m[i][0] * m[0][j] + o.m[i][1] * m[1][j] + o.m[i][2] * m[2][j];
  r.t = o.point(t);
  r.readable_text = readable_text || o.readable_text;
  return r;
}

P3 Xf::vector(const P3& v) const {
  return P3{m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

P3 Xf::point(const P3& p) const { return add(vector(p), t); }

static double det(const double m[3][3]) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

double Xf::factor() const { return std::cbrt(std::fabs(det(m))); }

bool Xf::mirrors() const { return det(m) < 0; }

bool Xf::moves_only() const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (m[i][j] != (i == j ? 1 : 0)) return false;
  return true;
}

bool Xf::identity() const { return moves_only() && t.x == 0 && t.y == 0 && t.z == 0; }

namespace {

// --- object systems ---

// An object system by the arbitrary-axis rule: its axes in world terms.
struct Ocs {
  P3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  explicit Ocs(const P3& normal = P3{0, 0, 1}) {
    P3 n = unit(normal);
    if (length(n) == 0) return;
    const double limit = 1.0 / 64.0;
    P3 ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? cross(P3{0, 1, 0}, n) : cross(P3{0, 0, 1}, n);
    x = unit(ax);
    y = unit(cross(n, x));
    z = n;
  }
  P3 to_wcs(const P3& p) const { return add(add(mul(x, p.x), mul(y, p.y)), mul(z, p.z)); }
  P3 from_wcs(const P3& p) const { return P3{dot(p, x), dot(p, y), dot(p, z)}; }
};

// How an entity's normal follows the transform.
enum class Normal : unsigned char {
  None,    // the type has no object system (or keeps its normal as it is)
  Cross,   // X x Y of the transformed system: a mirror turns it over
  Follow,  // the transformed normal itself (INSERT, LINE, SPLINE ...)
};

// The meaning of one group.
enum class G : unsigned char {
  Wcs,     // a point in world coordinates
  Ocs,     // a point in the object system
  Flat,    // a 2D point in the object system at the entity's elevation
  ElevPt,  // the elevation as a point 0,0,z in the object system
  Elev,    // the elevation as a real
  Vec,     // a world vector: turned and scaled
  Dir,     // a world direction: turned, its length kept
  Len,     // a length
  Ang,     // an angle in the object system (radians)
  Thick,   // a thickness along the normal (its sign follows the normal)
  Norm,    // the normal (210)
};

struct Code {
  short code;
  G g;
};

// One subclass of a type: its marker (null: the whole list) and codes.
struct Section {
  const wchar_t* marker;
  std::vector<Code> codes;
};

// A type's row: how its normal follows and what its groups mean (no
// sections: the type has a reader of its own, HATCH and MLINE).
struct Row {
  const wchar_t* type;
  Normal normal;
  std::vector<Section> sections;
};

const std::vector<Code> kText = {{10, G::Ocs}, {11, G::Ocs}, {40, G::Len}, {50, G::Ang}, {39, G::Thick}, {210, G::Norm}};
const std::vector<Code> kSolid = {{10, G::Ocs}, {11, G::Ocs}, {12, G::Ocs}, {13, G::Ocs}, {39, G::Thick}, {210, G::Norm}};
const std::vector<Code> kImage = {{10, G::Wcs}, {11, G::Vec}, {12, G::Vec}};

// The table. Groups not named stay: TEXT 41 (a width factor) and 51 (an
// oblique angle) keep the text's shape under a similarity; IMAGE 13 is its
// size in pixels and 14 its clip boundary in pixels; SPLINE 40/41 are
// knots and weights; ELLIPSE 41/42 are parameters along its own axes;
// VIEWPORT 12 to 17 say what it shows, not where it stands.
const std::vector<Row>& table() {
  static const std::vector<Row> rows = {
      {L"LINE", Normal::Follow, {{nullptr, {{10, G::Wcs}, {11, G::Wcs}, {39, G::Len}, {210, G::Norm}}}}},
      {L"POINT", Normal::Follow, {{nullptr, {{10, G::Wcs}, {39, G::Len}, {210, G::Norm}}}}},
      {L"CIRCLE", Normal::Cross, {{nullptr, {{10, G::Ocs}, {40, G::Len}, {39, G::Thick}, {210, G::Norm}}}}},
      {L"ARC",
       Normal::Cross,
       {{nullptr, {{10, G::Ocs}, {40, G::Len}, {50, G::Ang}, {51, G::Ang}, {39, G::Thick}, {210, G::Norm}}}}},
      {L"ELLIPSE", Normal::Cross, {{nullptr, {{10, G::Wcs}, {11, G::Vec}, {210, G::Norm}}}}},
      {L"SOLID", Normal::Cross, {{nullptr, kSolid}}},
      {L"TRACE", Normal::Cross, {{nullptr, kSolid}}},
      {L"3DFACE", Normal::None, {{nullptr, {{10, G::Wcs}, {11, G::Wcs}, {12, G::Wcs}, {13, G::Wcs}}}}},
      {L"TEXT", Normal::Cross, {{nullptr, kText}}},
      {L"ATTDEF", Normal::Cross, {{nullptr, kText}}},
      {L"ATTRIB", Normal::Cross, {{nullptr, kText}}},
      {L"MTEXT",
       Normal::Cross,
       {{nullptr,
         {{10, G::Wcs}, {11, G::Vec}, {40, G::Len}, {41, G::Len}, {42, G::Len}, {43, G::Len}, {46, G::Len},
          {50, G::Ang}, {210, G::Norm}}}}},
      {L"INSERT",
       Normal::Follow,
       {{nullptr,
         {{10, G::Ocs}, {41, G::Len}, {42, G::Len}, {43, G::Len}, {50, G::Ang}, {44, G::Len}, {45, G::Len},
          {210, G::Norm}}}}},
      {L"LWPOLYLINE",
       Normal::Cross,
       {{nullptr,
         {{10, G::Flat}, {38, G::Elev}, {39, G::Thick}, {40, G::Len}, {41, G::Len}, {43, G::Len}, {210, G::Norm}}}}},
      // A flat POLYLINE (its VERTEX rows are read with the polyline's frame).
      {L"POLYLINE",
       Normal::Cross,
       {{nullptr, {{10, G::ElevPt}, {39, G::Thick}, {40, G::Len}, {41, G::Len}, {210, G::Norm}}}}},
      {L"VERTEX", Normal::None, {{nullptr, {{10, G::Flat}, {40, G::Len}, {41, G::Len}, {50, G::Ang}}}}},
      {L"SHAPE", Normal::Cross, {{nullptr, {{10, G::Wcs}, {40, G::Len}, {50, G::Ang}, {39, G::Thick}, {210, G::Norm}}}}},
      {L"XLINE", Normal::None, {{nullptr, {{10, G::Wcs}, {11, G::Dir}}}}},
      {L"RAY", Normal::None, {{nullptr, {{10, G::Wcs}, {11, G::Dir}}}}},
      {L"SPLINE", Normal::Follow, {{nullptr, {{10, G::Wcs}, {11, G::Wcs}, {12, G::Vec}, {13, G::Vec}, {210, G::Norm}}}}},
      {L"HELIX",
       Normal::Follow,
       {{L"AcDbSpline", {{10, G::Wcs}, {11, G::Wcs}, {12, G::Vec}, {13, G::Vec}, {210, G::Norm}}},
        {L"AcDbHelix", {{10, G::Wcs}, {11, G::Wcs}, {12, G::Vec}, {40, G::Len}, {42, G::Len}}}}},
      {L"LEADER",
       Normal::Cross,
       {{nullptr,
         {{10, G::Wcs}, {40, G::Len}, {41, G::Len}, {210, G::Norm}, {211, G::Dir}, {212, G::Vec}, {213, G::Vec}}}}},
      {L"TOLERANCE", Normal::Follow, {{nullptr, {{10, G::Wcs}, {11, G::Dir}, {210, G::Norm}}}}},
      {L"DIMENSION",
       Normal::Cross,
       {{nullptr,
         {{10, G::Wcs}, {11, G::Ocs}, {12, G::Ocs}, {13, G::Wcs}, {14, G::Wcs}, {15, G::Wcs}, {16, G::Ocs},
          {40, G::Len}, {50, G::Ang}, {51, G::Ang}, {53, G::Ang}, {210, G::Norm}}}}},
      {L"VIEWPORT", Normal::None, {{nullptr, {{10, G::Wcs}, {40, G::Len}, {41, G::Len}, {45, G::Len}}}}},
      {L"IMAGE", Normal::None, {{nullptr, kImage}}},
      {L"WIPEOUT", Normal::None, {{nullptr, kImage}}},
      {L"MESH", Normal::None, {{L"AcDbSubDMesh", {{10, G::Wcs}}}}},
      {L"HATCH", Normal::Cross, {}},
      {L"MLINE", Normal::Follow, {}},
  };
  return rows;
}

const Row* row_of(const std::wstring& type) {
  for (const Row& r : table())
    if (type == r.type) return &r;
  return nullptr;
}

P3 point_of(const resbuf* r) { return P3{r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]}; }
void set(resbuf* r, const P3& p) {
  r->resval.rpoint[0] = p.x, r->resval.rpoint[1] = p.y, r->resval.rpoint[2] = p.z;
}
// The first group with `code` at or after l, null when absent.
resbuf* find(resbuf* l, int code) {
  for (; l; l = l->rbnext)
    if (l->restype == code) return l;
  return nullptr;
}
double real_or(resbuf* l, int code, double dflt) {
  resbuf* r = find(l, code);
  return r ? r->resval.rreal : dflt;
}
// An integer group's value (32-bit groups 90 to 99, 16-bit others).
long int_of(const resbuf* r) { return r->restype >= 90 && r->restype <= 99 ? r->resval.rlong : r->resval.rint; }

// One entity's transform: the world transform with the entity's object
// systems before and after.
struct Frame {
  const Xf& x;
  Ocs o0, o1;
  double elev0 = 0;  // the elevation of Flat points before the transform
  P3 point(const P3& p) const { return o1.from_wcs(x.point(o0.to_wcs(p))); }
  P3 vector(const P3& v) const { return o1.from_wcs(x.vector(o0.to_wcs(v))); }
  double angle(double a) const {
    P3 d = vector(P3{std::cos(a), std::sin(a), 0});
    return turn(std::atan2(d.y, d.x));
  }
  // A flat point keeps its stored z (2D groups hold none).
  P3 flat(const P3& p) const {
    P3 q = point(P3{p.x, p.y, elev0});
    return P3{q.x, q.y, p.z};
  }
};

// The normal after the transform.
P3 new_normal(Normal rule, const Xf& x, const P3& n0) {
  if (rule == Normal::Follow) return unit(x.vector(n0));
  Ocs o(n0);
  return unit(cross(x.vector(o.x), x.vector(o.y)));
}

// Applies one group's meaning.
void apply(resbuf* r, G g, const Frame& f) {
  switch (g) {
    case G::Wcs: set(r, f.x.point(point_of(r))); break;
    case G::Ocs: set(r, f.point(point_of(r))); break;
    case G::Flat: set(r, f.flat(point_of(r))); break;
    case G::ElevPt: set(r, P3{0, 0, f.point(P3{0, 0, r->resval.rpoint[2]}).z}); break;
    case G::Elev: r->resval.rreal = f.point(P3{0, 0, r->resval.rreal}).z; break;
    case G::Vec: set(r, f.x.vector(point_of(r))); break;
    case G::Dir: set(r, unit(f.x.vector(point_of(r)))); break;
    case G::Len: r->resval.rreal *= f.x.factor(); break;
    case G::Ang: r->resval.rreal = f.angle(r->resval.rreal); break;
    case G::Thick: r->resval.rreal = f.vector(P3{0, 0, r->resval.rreal}).z; break;
    case G::Norm: set(r, f.o1.z); break;
  }
}

// The last group before the extended data (-3) of a list.
resbuf* last_group(resbuf* l) {
  while (l->rbnext && l->rbnext->restype != -3) l = l->rbnext;
  return l;
}

// Adds group 210 with the normal n when the list has none and n is not +Z.
void ensure_normal(resbuf* l, const P3& n) {
  if (find(l, 210) || (std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12 && n.z > 0)) return;
  resbuf* at = last_group(l);
  resbuf* g = acutNewRb(210);
  set(g, n);
  g->rbnext = at->rbnext;
  at->rbnext = g;
}

// HATCH: the elevation point and normal head the list; then the boundary
// paths (polylines or edges, in the object system at the elevation), then
// the pattern lines and seed points. Arc edges drawn clockwise (73 = 0)
// hold their angles negated.
void transform_hatch(resbuf* l, Frame& f) {
  enum { Head, Paths, Tail } phase = Head;
  bool poly = false;
  int edge = 0;
  for (resbuf* r = l; r; r = r->rbnext) {
    int c = r->restype;
    if (c == -3) break;
    if (phase == Head) {
      if (c == 10) apply(r, G::ElevPt, f);
      else if (c == 210) apply(r, G::Norm, f);
      else if (c == 91) phase = Paths;
      continue;
    }
    if (phase == Paths) {
      if (c == 75 || c == 76) {
        phase = Tail;
      } else if (c == 92) {
        poly = (int_of(r) & 2) != 0;
        edge = 0;
        continue;
      } else if (c == 72 && !poly) {
        edge = int_of(r);
        continue;
      } else if (c == 10 || (c == 11 && edge != 3)) {
        apply(r, G::Flat, f);
        continue;
      } else if (c == 11 || c == 12 || c == 13) {
        if (c == 11 || edge == 4) set(r, f.vector(point_of(r)));
        continue;
      } else if (c == 40 && edge == 2) {
        apply(r, G::Len, f);
        continue;
      } else if ((c == 50 || c == 51) && edge == 2) {
        // The edge's direction flag follows its angles.
        resbuf* ccw = r;
        while (ccw && ccw->restype != 73 && ccw->restype != 72 && ccw->restype != 92) ccw = ccw->rbnext;
        bool clockwise = ccw && ccw->restype == 73 && int_of(ccw) == 0;
        double a = clockwise ? -r->resval.rreal : r->resval.rreal;
        a = f.angle(a);
        r->resval.rreal = clockwise ? turn(-a) : a;
        continue;
      } else {
        continue;
      }
    }
    // The pattern and the seeds.
    if (c == 52 || c == 53 || c == 460) {
      apply(r, G::Ang, f);
    } else if (c == 41 || c == 49) {
      apply(r, G::Len, f);
    } else if (c == 43 && r->rbnext && r->rbnext->restype == 44) {
      P3 q = f.point(P3{r->resval.rreal, r->rbnext->resval.rreal, f.elev0});
      r->resval.rreal = q.x, r->rbnext->resval.rreal = q.y;
      r = r->rbnext;
    } else if (c == 45 && r->rbnext && r->rbnext->restype == 46) {
      P3 v = f.vector(P3{r->resval.rreal, r->rbnext->resval.rreal, 0});
      r->resval.rreal = v.x, r->rbnext->resval.rreal = v.y;
      r = r->rbnext;
    } else if (c == 10) {
      apply(r, G::Flat, f);
    }
  }
}

// MLINE: its start and each vertex are world points, the vertex's
// direction and miter are unit directions, the element and fill
// parameters (41, 42) are lengths along them, the scale (40) a factor of
// the style's offsets.
void transform_mline(resbuf* l, Frame& f) {
  for (resbuf* r = l; r; r = r->rbnext) {
    int c = r->restype;
    if (c == -3) break;
    if (c == 10 || c == 11) apply(r, G::Wcs, f);
    else if (c == 12 || c == 13) apply(r, G::Dir, f);
    else if (c == 40 || c == 41 || c == 42) apply(r, G::Len, f);
    else if (c == 210) apply(r, G::Norm, f);
  }
}

// A mirrored text turned back to read forwards: the same points, the
// normal facing the side it faced, and the baseline along the mirrored one
// in the sense nearest to where it pointed before.
void make_readable(resbuf* l, const std::wstring& type, const Frame& f, const P3& dir0) {
  const bool mtext = type == L"MTEXT";
  Ocs back(mul(f.o1.z, -1));
  // The baseline after the mirror, in world terms.
  resbuf* d11 = mtext ? find(l, 11) : nullptr;
  resbuf* r50 = find(l, 50);
  P3 d;
  if (d11) {
    d = point_of(d11);
  } else {
    double a = r50 ? r50->resval.rreal : 0;
    d = f.o1.to_wcs(P3{std::cos(a), std::sin(a), 0});
  }
  if (dot(d, dir0) < 0) d = mul(d, -1);
  for (resbuf* r = l; r; r = r->rbnext) {
    int c = r->restype;
    if (c == -3) break;
    if (!mtext && (c == 10 || c == 11)) set(r, back.from_wcs(f.o1.to_wcs(point_of(r))));
    else if (c == 210) set(r, back.z);
    else if (c == 39) r->resval.rreal = -r->resval.rreal;
    else if (mtext && c == 11) set(r, d);
  }
  if (r50) {
    P3 od = back.from_wcs(d);
    r50->resval.rreal = turn(std::atan2(od.y, od.x));
  }
  ensure_normal(l, back.z);
}

// The world direction of a text's baseline before the transform.
P3 text_direction(resbuf* l, const std::wstring& type, const Ocs& o0) {
  if (type == L"MTEXT")
    if (resbuf* d = find(l, 11)) return unit(point_of(d));
  double a = real_or(l, 50, 0);
  return o0.to_wcs(P3{std::cos(a), std::sin(a), 0});
}

// Adds a group left out at its default that the transform turns: an
// MTEXT's direction (its rotation, 50, or the X axis of its system) as the
// world vector 11, a LEADER's horizontal direction (211).
void add_turned_defaults(resbuf* l, const std::wstring& type, const Frame& f) {
  auto insert = [&](int code, const P3& v) {
    resbuf* at = last_group(l);
    resbuf* g = acutNewRb(code);
    set(g, v);
    g->rbnext = at->rbnext;
    at->rbnext = g;
  };
  if (type == L"MTEXT" && !find(l, 11)) {
    double a = 0;
    for (resbuf* r = l; r->rbnext && r->rbnext->restype != -3; r = r->rbnext)
      if (resbuf* n = r->rbnext; n->restype == 50) {
        a = n->resval.rreal;
        r->rbnext = n->rbnext;
        n->rbnext = nullptr;
        acutRelRb(n);
        break;
      }
    insert(11, f.o0.to_wcs(P3{std::cos(a), std::sin(a), 0}));
  } else if (type == L"LEADER" && !find(l, 211)) {
    insert(211, P3{1, 0, 0});
  }
}

}  // namespace

PolylineFrame polyline_frame(const resbuf* polyline) {
  PolylineFrame pf;
  resbuf* l = const_cast<resbuf*>(polyline);
  resbuf* flags = find(l, 70);
  pf.flat = !flags || !(flags->resval.rint & (8 | 16 | 64));
  if (resbuf* n = find(l, 210)) pf.normal = point_of(n);
  if (resbuf* e = find(l, 10)) pf.elevation = e->resval.rpoint[2];
  return pf;
}

bool can_transform(const std::wstring& type) { return row_of(type) != nullptr; }

bool transform_list(resbuf* l, const std::wstring& type, const Xf& x, const PolylineFrame* owner) {
  const Row* row = row_of(type);
  if (!row || !l) return false;
  // Polylines that are not flat (3D polylines, meshes, polyface meshes)
  // hold world vertices; a face record holds no point at all.
  int vf = 0;  // a VERTEX's flags
  if (type == L"POLYLINE") {
    if (!polyline_frame(l).flat) return true;
  } else if (type == L"VERTEX") {
    resbuf* flags = find(l, 70);
    vf = flags ? flags->resval.rint : 0;
    if ((vf & 128) && !(vf & 64)) return true;
    if ((owner && !owner->flat) || (vf & (32 | 64))) {
      if (resbuf* p = find(l, 10)) set(p, x.point(point_of(p)));
      return true;
    }
  }
  P3 n0{0, 0, 1};
  if (type == L"VERTEX" && owner) n0 = owner->normal;
  else if (resbuf* n = find(l, 210)) n0 = point_of(n);
  Frame f{x, Ocs(n0), Ocs(n0)};
  resbuf* vertex_z = nullptr;  // a vertex whose z is its polyline's elevation
  if (row->normal != Normal::None) f.o1 = Ocs(new_normal(row->normal, x, n0));
  if (type == L"VERTEX") {
    // A flat polyline's vertex stands in the polyline's system; one that
    // holds the elevation as its z follows the polyline's new elevation.
    f.o1 = Ocs(new_normal(Normal::Cross, x, n0));
    f.elev0 = owner ? owner->elevation : 0;
    resbuf* p = find(l, 10);
    vertex_z = p && f.elev0 != 0 && p->resval.rpoint[2] == f.elev0 ? p : nullptr;
  }
  else if (type == L"LWPOLYLINE") f.elev0 = real_or(l, 38, 0);
  else if (type == L"HATCH") f.elev0 = find(l, 10) ? find(l, 10)->resval.rpoint[2] : 0;
  const bool readable = x.readable_text && x.mirrors() &&
                        (type == L"TEXT" || type == L"ATTRIB" || type == L"ATTDEF" || type == L"MTEXT");
  const P3 dir0 = readable ? text_direction(l, type, f.o0) : P3{};

  if (!x.moves_only()) add_turned_defaults(l, type, f);
  if (type == L"HATCH") {
    transform_hatch(l, f);
  } else if (type == L"MLINE") {
    transform_mline(l, f);
  } else {
    const Section* sec = row->sections[0].marker ? nullptr : &row->sections[0];
    for (resbuf* r = l; r; r = r->rbnext) {
      int c = r->restype;
      if (c == -3) break;
      if (c == 100 && r->resval.rstring) {
        for (const Section& s : row->sections)
          if (s.marker && std::wstring(s.marker) == r->resval.rstring) sec = &s;
        continue;
      }
      if (!sec) continue;
      // A vertex's tangent (50) means something only where curve fitting
      // set it (flag 2); otherwise it is the default 0 and stays.
      if (c == 50 && type == L"VERTEX" && !(vf & 2)) continue;
      for (const Code& k : sec->codes)
        if (k.code == c) {
          apply(r, k.g, f);
          break;
        }
    }
  }
  if (row->normal != Normal::None) ensure_normal(l, f.o1.z);
  if (type == L"INSERT" && x.mirrors())
    if (resbuf* ys = find(l, 42)) ys->resval.rreal = -ys->resval.rreal;
  if (type == L"DIMENSION") {
    // The measurement (42) is a length but for angular dimensions.
    resbuf* kind = find(l, 70);
    int k = kind ? (kind->resval.rint & 7) : 0;
    if (resbuf* m = find(l, 42); m && k != 2 && k != 5) m->resval.rreal *= x.factor();
  }
  if (vertex_z) vertex_z->resval.rpoint[2] = f.point(P3{0, 0, f.elev0}).z;
  if (readable) make_readable(l, type, f, dir0);
  return true;
}

// --- what a command left ---

void Unchanged::add(const std::wstring& type, const std::wstring& reason) {
  names.push_back(reason.empty() ? type : type + L" (" + reason + L")");
}

void Unchanged::report(const wchar_t* verb) const {
  if (names.empty()) return;
  std::wstring line = L"\n" + std::to_wstring(names.size()) + (names.size() == 1 ? L" object not " : L" objects not ") +
                      verb + L": ";
  for (size_t i = 0; i < names.size(); ++i) line += (i ? L", " : L"") + names[i];
  say(line);
}

std::wstring refusal_reason() {
  switch (var_int(L"ERRNO", 0)) {
    case db::kErrLockedLayer: return L"on a locked layer";
    case db::kErrBadLinetype: return L"its linetype is not in the drawing";
    case db::kErrBadStyle: return L"its text style is not in the drawing";
    case db::kErrBadBlockName: return L"its block is not in the drawing";
    case db::kErrBadLayer: return L"its layer name is not valid";
    case db::kErrBadXData: return L"its extended data would be too large";
    default: return L"the drawing refused the change";
  }
}

}  // namespace arv::cmd
