// Profile outlines (see tl_outline.h): the point list, arcs in their three
// forms, and the outline of each profile family.
#include "steel/tl_outline.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// A point with bulge 0, on the outline being built.
struct Builder {
  // The outline every call of p, a and ar appends to; the Builder holds no copy of the points.
  ProfileOutline* o;
  // Arc form passed to tl_outline_add_arc: TL_ARC_SHARP, TL_ARC_POLYGON or TL_ARC_BULGE, chosen by
  // the caller.
  int mode;
  double step;  // arc step of the shape
  // Passing bulge 0 through tl_outline_add_point also resets the bulge of a previous point lying
  // within 0.01 of this one.
  void p(double x, double y) { tl_outline_add_point(o, float(x), float(y), 0); }
  // Arc from a0 to a1 (in multiples of pi), counter-clockwise when ccw.
  void a(double cx, double cy, double r, double a0, double a1, bool ccw) {
    // The sign of step carries the turning direction, so a and ar pass -step for clockwise arcs,
    // and a polygon walks from a0 towards a1 in that direction.
    tl_outline_add_arc(o, cx, cy, r, a0 * kPi, a1 * kPi, ccw ? step : -step, mode);
  }
  // The same with angles in radians.
  void ar(double cx, double cy, double r, double a0, double a1, bool ccw) {
    tl_outline_add_arc(o, cx, cy, r, a0, a1, ccw ? step : -step, mode);
  }
};

// The values the shapes read, in millimetres.
struct Sizes {
  double h, b, tw, tf, r1, r2, r3;
  // Values are read once, as doubles, so later writes to p->v, such as those of tl_outline_tee,
  // must happen before a Sizes is built.
  explicit Sizes(const ProfileProperties* p)
      : h(p->v[TL_H]), b(p->v[TL_B]), tw(p->v[TL_TW]), tf(p->v[TL_TF]), r1(p->v[TL_R1]),
        r2(p->v[TL_R2]), r3(p->v[TL_R3]) {}
};

// Quarter turn divided by the divisions.
double quarter_step(int divisions) { return (kPi / 2) / (divisions > 0 ? divisions : 3); }

bool ends_with_half(const wchar_t* name) {
  // Trailing blanks are skipped, so "IPE 200/2  " counts as a half section while "IPE 200/20" does
  // not.
  size_t n = wcslen(name);
  while (n > 0 && name[n - 1] == L' ') --n;
  return n >= 2 && name[n - 2] == L'/' && name[n - 1] == L'2';
}

}  // namespace

void tl_outline_free(ProfileOutline* o) {
  if (!o) return;
  // The point block is released and the struct reset, so count and room both become 0 and the next
  // append allocates afresh.
  std::free(o->points);
  *o = ProfileOutline{};
}

void tl_outline_clear(ProfileOutline* o) {
  // Keeps the point block and its room for reuse; only the count is reset.
  if (o) o->count = 0;
}

int tl_outline_append(ProfileOutline* o, ProfileOutlinePoint pt) {
  // Room doubles from an initial 64 (64, 128, 256 ...). If realloc fails the old block and count
  // stay intact and -32000 is returned.
  if (o->count == o->room) {
    int32_t room = o->room ? o->room * 2 : 64;
    void* more = std::realloc(o->points, size_t(room) * sizeof(ProfileOutlinePoint));
    if (!more) return -32000;
    o->points = static_cast<ProfileOutlinePoint*>(more);
    o->room = room;
  }
  o->points[o->count++] = pt;
  return 0;
}

int tl_outline_add_point(ProfileOutline* o, float x, float y, float bulge) {
  if (o->count > 0) {
    ProfileOutlinePoint& last = o->points[o->count - 1];
    const double dx = double(last.x) - x, dy = double(last.y) - y;
    // A point within 0.01 of the last one, by squared distance below 0.0001, is not added; it only
    // replaces the last point's bulge, which is how an arc starting at the previous corner puts
    // its bulge on that corner.
    if (dx * dx + dy * dy < 0.0001) {
      last.bulge = bulge;
      return 0;
    }
  }
  return tl_outline_append(o, ProfileOutlinePoint{x, y, bulge});
}

int tl_outline_add_separator(ProfileOutline* o) {
  // All three fields are kTlSeparator; the tube and box put it between the outer contour and the
  // inner one.
  return tl_outline_append(o, ProfileOutlinePoint{kTlSeparator, kTlSeparator, kTlSeparator});
}

void tl_outline_add_arc(ProfileOutline* o, double cx, double cy, double r, double a0, double a1,
                        double step, int mode) {
  auto at = [&](double a, double dist, double bulge) {
    tl_outline_add_point(o, float(cx + dist * std::cos(a)), float(cy + dist * std::sin(a)), float(bulge));
  };
  switch (mode) {
    case TL_ARC_SHARP: {
      // One corner point where the tangents at both ends meet, at distance r / cos(half sweep);
      // for a quarter arc t = tan(pi/4) = 1 and the point lies r * sqrt(2) from the centre.
      const double am = (a0 + a1) / 2, t = std::tan(std::fabs(a0 - am));
      at(am, r * std::sqrt(1 + t * t), 0);
      break;
    }
    case TL_ARC_POLYGON: {
      // A zero step would never reach a1, so nothing is added.
      if (step == 0) break;
      double a = a0 - step;
      // Points go at a0, a0 + step, ... until one lies within 0.1 rad of a1; a quarter arc with
      // step pi/6 gives points at 0, 30, 60 and 90 degrees. The loop ends only if step points from
      // a0 towards a1.
      if (std::fabs(a1 - a) > 0.1) do {
          a += step;
          at(a, r, 0);
        } while (std::fabs(a1 - a) > 0.1);
      break;
    }
    case TL_ARC_BULGE: {
      // Bulge is tan(sweep / 4), about 0.414 for a quarter arc; it goes on the start point,
      // negative for clockwise, and the end point gets 0.
      double bulge = std::tan(std::fabs(a1 - a0) / 4);
      at(a0, r, step < 0 ? -bulge : bulge);
      at(a1, r, 0);
      break;
    }
    default: break;
  }
}

// Corners counter-clockwise from bottom left around the origin; divisions and mode are ignored.
void tl_outline_rectangle(ProfileOutline* o, ProfileProperties* p, int, int) {
  const double h = p->v[TL_H], b = p->v[TL_B];
  Builder s{o, 0, 0};
  s.p(-b / 2, -h / 2);
  s.p(b / 2, -h / 2);
  s.p(b / 2, h / 2);
  s.p(-b / 2, h / 2);
}

void tl_outline_tube(ProfileOutline* o, ProfileProperties* p, int divisions, int mode) {
  const double d = p->v[TL_D], t = p->v[TL_TW], r = d / 2, ri = r - t;
  // H and B are set to the diameter in p, and tl_profile_outline copies p out to its caller.
  p->v[TL_H] = p->v[TL_B] = float(d);
  // A circle is always a polygon or bulge arcs.
  Builder s{o, mode == TL_ARC_SHARP ? TL_ARC_POLYGON : mode, quarter_step(divisions)};
  s.a(0, 0, r, 1, 1.5, true);
  s.a(0, 0, r, 1.5, 2, true);
  s.a(0, 0, r, 0, 0.5, true);
  s.a(0, 0, r, 0.5, 1, true);
  // The inner circle runs clockwise after a separator, and only for a wall thicker than 0.0001.
  if (std::fabs(t) > 0.0001) {
    tl_outline_add_separator(o);
    s.a(0, 0, ri, 1, 0.5, false);
    s.a(0, 0, ri, 0.5, 0, false);
    s.a(0, 0, ri, 2, 1.5, false);
    s.a(0, 0, ri, 1.5, 1, false);
  }
}

void tl_outline_angle(ProfileOutline* o, ProfileProperties* p, int divisions, int mode) {
  const Sizes z(p);
  // The contour starts at the bottom left and runs counter-clockwise: TL_TF is the thickness of
  // the bottom leg, TL_TW that of the upright leg.
  Builder s{o, mode, quarter_step(divisions)};
  s.p(-z.b / 2, -z.h / 2);
  s.p(z.b / 2, -z.h / 2);
  s.a(z.b / 2 - z.r2, -z.h / 2 + z.tf - z.r2, z.r2, 0, 0.5, true);
  s.a(-z.b / 2 + z.tw + z.r1, -z.h / 2 + z.tf + z.r1, z.r1, 1.5, 1, false);
  s.a(-z.b / 2 + z.tw - z.r2, z.h / 2 - z.r2, z.r2, 0, 0.5, true);
  s.p(-z.b / 2, z.h / 2);
}

namespace {

// The bottom flange of an I section up to its lower right root arc.
Builder ibeam_bottom(ProfileOutline* o, const Sizes& z, int divisions, int mode) {
  Builder s{o, mode, quarter_step(divisions)};
  s.p(-z.b / 2, -z.h / 2);
  s.p(z.b / 2, -z.h / 2);
  s.p(z.b / 2, -z.h / 2 + z.tf);
  s.a(z.tw / 2 + z.r1, -z.h / 2 + z.tf + z.r1, z.r1, 1.5, 1, false);
  // Returned so the caller goes on with the same outline, arc form and step.
  return s;
}

}  // namespace

void tl_outline_ibeam(ProfileOutline* o, ProfileProperties* p, int divisions, int mode) {
  const Sizes z(p);
  const double h = z.h, b = z.b, tw = z.tw, tf = z.tf, r1 = z.r1;
  Builder s = ibeam_bottom(o, z, divisions, mode);
  s.a(tw / 2 + r1, h / 2 - tf - r1, r1, 1, 0.5, false);
  s.p(b / 2, h / 2 - tf);
  s.p(b / 2, h / 2);
  s.p(-b / 2, h / 2);
  s.p(-b / 2, h / 2 - tf);
  s.a(-tw / 2 - r1, h / 2 - tf - r1, r1, 0.5, 0, false);
  s.a(-tw / 2 - r1, -h / 2 + tf + r1, r1, 2, 1.5, false);
  s.p(-b / 2, -h / 2 + tf);
}

void tl_outline_half_ibeam(ProfileOutline* o, ProfileProperties* p, int divisions, int mode) {
  const Sizes z(p);
  const double h = z.h, b = z.b, tw = z.tw, tf = z.tf, r1 = z.r1;
  Builder s = ibeam_bottom(o, z, divisions, mode);
  // The half section is cut at the web, so its top edge is only the web width tw.
  s.p(tw / 2, h / 2);
  s.p(-tw / 2, h / 2);
  s.a(-tw / 2 - r1, -h / 2 + tf + r1, r1, 2, 1.5, false);
  s.p(-b / 2, -h / 2 + tf);
}

namespace {

// The flange slope of INP and UNP: value 2 / 100 is its tangent.
struct Slope {
  double s, alpha, a, b, t;
  explicit Slope(const ProfileProperties* p) {
    // s is the slope's tangent, TL_D divided by 100, alpha its angle, a the sweep of the toe arc,
    // b the start angle of the root arc, and t = tan(a / 2) places both arc centres.
    s = p->v[TL_D] / 100.0;
    alpha = std::atan(s);
    a = kPi / 2 - alpha;
    b = 3 * kPi / 2 - alpha;
    t = std::tan(a / 2);
  }
  // The sweep of these arcs is pi/2 - alpha, so it is divided by the same count as a quarter arc
  // elsewhere; TL_D = 14 gives alpha of about 0.139 rad and, with 3 divisions, a step of about
  // 0.477.
  double step(int divisions) const { return (kPi / 2 - alpha) / (divisions > 0 ? divisions : 3); }
};

// INP and UNP: the bottom edge, the sloped flanges on the right, the top
// edge and, for INP, the flanges on the left. The web face on the right lies
// at xw; the flange is tf thick at tipAt from its tip.
void sloped_section(ProfileOutline* o, const ProfileProperties* p, int divisions, int mode,
                    double xw, double tipAt, bool bothSides) {
  const Sizes z(p);
  const Slope sl(p);
  // Thickness at the flange tip: tf = 10, tipAt = 25 and s = 0.14 give tt = 10 - 3.5 = 6.5.
  const double tt = z.tf - tipAt * sl.s;
  const double xt = z.b / 2 - z.r2, yt = -z.h / 2 + tt - sl.t * z.r2;
  const double xr = xw + z.r1, yr = -z.h / 2 + tt + (z.b / 2 - xw) * sl.s + sl.t * z.r1;
  Builder s{o, mode, sl.step(divisions)};
  s.p(-z.b / 2, -z.h / 2);
  s.p(z.b / 2, -z.h / 2);
  s.ar(xt, yt, z.r2, 0, sl.a, true);
  s.ar(xr, yr, z.r1, sl.b, kPi, false);
  // The top flange arcs mirror the bottom ones by negating y.
  s.ar(xr, -yr, z.r1, kPi, 2 * kPi - sl.b, false);
  s.ar(xt, -yt, z.r2, 2 * kPi - sl.a, 2 * kPi, true);
  s.p(z.b / 2, z.h / 2);
  s.p(-z.b / 2, z.h / 2);
  // For the channel the contour closes from the top left corner straight back to the bottom left.
  if (!bothSides) return;
  s.ar(-xt, -yt, z.r2, kPi, kPi + sl.a, true);
  s.ar(-xr, -yr, z.r1, kPi + sl.b, 2 * kPi, false);
  s.ar(-xr, yr, z.r1, 2 * kPi, 3 * kPi - sl.b, false);
  s.ar(-xt, yt, z.r2, 3 * kPi - sl.a, 3 * kPi, true);
}

}  // namespace

void tl_outline_inp(ProfileOutline* o, ProfileProperties* p, int divisions, int mode) {
  sloped_section(o, p, divisions, mode, p->v[TL_TW] / 2.0, p->v[TL_B] / 4.0, true);
}

void tl_outline_channel(ProfileOutline* o, ProfileProperties* p, int divisions, int mode) {
  sloped_section(o, p, divisions, mode, p->v[TL_TW] - p->v[TL_B] / 2.0, p->v[TL_B] / 2.0, false);
}

void tl_outline_tee(ProfileOutline* o, ProfileProperties* p, int divisions, int mode) {
  // Only when both radii are 0 are they derived from r1 and written into p: r1 = 6 gives r2 = 3
  // and r3 = 1.5.
  if (p->v[TL_R2] == 0 && p->v[TL_R3] == 0) {
    p->v[TL_R3] = 0.25f * p->v[TL_R1];
    p->v[TL_R2] = 0.5f * p->v[TL_R1];
  }
  const Sizes z(p);
  const double h = z.h, b = z.b, tw = z.tw, tf = z.tf, r1 = z.r1, r2 = z.r2, r3 = z.r3;
  const double yt = -h / 2 + tf - (tw / 4 - r2) * 0.02 - r2;
  const double xr = tw / 2 + r1 + (h / 2 - tf - r1) * 0.02, yr = -h / 2 + tf + (b / 4 - r2) * 0.02 + r1;
  const double xw = tw / 2 - 0.01 * h - r3, yw = h / 2 - r3;
  Builder s{o, mode, quarter_step(divisions)};
  s.p(-b / 2, -h / 2);
  s.p(b / 2, -h / 2);
  s.a(b / 2 - r2, yt, r2, 0, 0.49, true);
  s.a(xr, yr, r1, 1.49, 1.01, false);
  s.a(xw, yw, r3, 0.01, 0.5, true);
  s.a(-xw, yw, r3, 0.5, 0.99, true);
  s.a(-xr, yr, r1, 1.99, 1.49, false);
  s.a(-(b / 2 - r2), yt, r2, 0.51, 1, true);
}

void tl_outline_box(ProfileOutline* o, ProfileProperties* p, int divisions, int mode) {
  const Sizes z(p);
  // Inner and outer corners share centres, since ro - t = 1.5 t = ri; t = 4 gives ro = 10 and ri =
  // 6.
  const double h = z.h, b = z.b, t = z.tw, ro = 2.5 * t, ri = 1.5 * t;
  Builder s{o, mode, quarter_step(divisions)};
  // Sharp corners give two plain rectangles, the outer counter-clockwise, the inner clockwise
  // after a separator.
  if (mode == TL_ARC_SHARP) {
    s.p(-b / 2, -h / 2);
    s.p(b / 2, -h / 2);
    s.p(b / 2, h / 2);
    s.p(-b / 2, h / 2);
    tl_outline_add_separator(o);
    s.p(-b / 2 + t, h / 2 - t);
    s.p(b / 2 - t, h / 2 - t);
    s.p(b / 2 - t, -h / 2 + t);
    s.p(-b / 2 + t, -h / 2 + t);
    return;
  }
  s.a(ro - b / 2, ro - h / 2, ro, 1, 1.5, true);
  s.a(b / 2 - ro, ro - h / 2, ro, 1.5, 2, true);
  s.a(b / 2 - ro, h / 2 - ro, ro, 0, 0.5, true);
  s.a(ro - b / 2, h / 2 - ro, ro, 0.5, 1, true);
  if (mode != TL_ARC_BULGE) s.p(-b / 2, ro - h / 2);
  tl_outline_add_separator(o);
  s.a(ro - b / 2, h / 2 - ro, ri, 1, 0.5, false);
  s.a(b / 2 - ro, h / 2 - ro, ri, 0.5, 0, false);
  s.a(b / 2 - ro, ro - h / 2, ri, 2, 1.5, false);
  s.a(ro - b / 2, ro - h / 2, ri, 1.5, 1, false);
  s.p(t - b / 2, h / 2 - ro);
}

void tl_profile_outline(wchar_t* name, const void* /*context*/, ProfileOutline* o, int mode,
                        ProfileProperties* properties) {
  tl_outline_clear(o);
  ProfileProperties p;
  int status = 1;
  tl_profile_properties(name, &p, nullptr, &status);
  // A name without properties leaves the outline empty and *properties unchanged.
  if (status != 0) return;
  tl_scale_properties(&p, 1);
  // A fixed 3 divisions, so polygon arcs step by 30 degrees per quarter turn.
  const int d = 3;
  // TL_ARC_BOX draws the bounding rectangle for every family.
  if (mode == TL_ARC_BOX) {
    tl_outline_rectangle(o, &p, d, mode);
  } else {
    switch (tl_profile_family(name)) {
      case TL_FAMILY_BAL: case TL_FAMILY_BXH: case TL_FAMILY_HXB: case TL_FAMILY_STRIP:
        tl_outline_rectangle(o, &p, d, mode);
        break;
      case TL_FAMILY_INP: tl_outline_inp(o, &p, d, mode); break;
      case TL_FAMILY_IPE: case TL_FAMILY_HEA: case TL_FAMILY_HEB: case TL_FAMILY_HEM:
        if (ends_with_half(name)) tl_outline_half_ibeam(o, &p, d, mode);
        else tl_outline_ibeam(o, &p, d, mode);
        break;
      case TL_FAMILY_UNP: tl_outline_channel(o, &p, d, mode); break;
      case TL_FAMILY_T: tl_outline_tee(o, &p, d, mode); break;
      case TL_FAMILY_H: tl_outline_angle(o, &p, d, mode); break;
      case TL_FAMILY_B: case TL_FAMILY_ROND: tl_outline_tube(o, &p, d, mode); break;
      case TL_FAMILY_K: tl_outline_box(o, &p, d, mode); break;
      default:
        // Names of no known family take a user outline; if that fails, the rectangle of H and B.
        if (tl_read_user_outline(name, o) != 0) tl_outline_rectangle(o, &p, d, mode);
        break;
    }
  }
  // The copy includes the values written by the family outline, such as a tube's H and B or a
  // tee's derived radii.
  if (properties) *properties = p;
}
