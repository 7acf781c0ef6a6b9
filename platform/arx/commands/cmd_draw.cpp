// The host's drawing commands: LINE, CIRCLE, ARC, PLINE, DONUT and TRACE.
//
// Points come in the user coordinate system and are stored in world
// coordinates; angles in entity lists are radians, as the ADS interface
// gives them. Polylines are lightweight unless PLINETYPE is 0.
#include "cmd_internal.h"

#include "arx/dbads.h"

#include <cmath>

namespace arv::cmd {
namespace {

// The angle a - b folded into (-pi, pi].
double fold(double a) {
  while (a > M_PI) a -= 2 * M_PI;
  while (a <= -M_PI) a += 2 * M_PI;
  return a;
}

// Makes one LINE on the current layer (world points).
void make_line(const P3& a, const P3& b) {
  List l;
  ent_head(l, L"LINE");
  l.add(10, a).add(11, b);
  ent_make(l.head);
}

// LINE: segments from point to point; Undo takes the last one back,
// Close returns to the first point, Enter ends.
void cmd_line() {
  P3 first, cur;
  ask_point(L"\nSpecify first point: ", first);
  cur = first;
  std::vector<P3> pts{first};
  std::vector<Ent> made;
  while (true) {
    std::wstring kw;
    P3 next;
    bool can_close = pts.size() >= 3;
    Got g = ask_point(can_close ? L"\nSpecify next point or [Close/Undo]: " : L"\nSpecify next point or [Undo]: ",
                      next, &kw, can_close ? L"Close Undo" : L"Undo", true, &cur);
    if (g == Got::Enter) break;
    if (g == Got::Keyword && kw == L"Undo") {
      if (made.empty()) {
        say(L"\nAll segments already undone.");
        continue;
      }
      acdbEntDel(made.back().n);
      made.pop_back();
      pts.pop_back();
      cur = pts.back();
      continue;
    }
    if (g == Got::Keyword) {  // Close
      make_line(cur, first);
      break;
    }
    make_line(cur, next);
    Ent e;
    if (last_entity(e)) made.push_back(e);
    pts.push_back(next);
    cur = next;
  }
}

// Makes one CIRCLE; a radius that is not positive fails the command.
void make_circle(const P3& c, double r) {
  if (!(r > 0)) fail(L"Value must be positive and nonzero.");
  List l;
  ent_head(l, L"CIRCLE");
  l.add(10, c).add(40, r);
  ent_make(l.head);
}

// The radius the next CIRCLE offers as its default.
double& last_radius() {
  static double r = 1.0;
  return r;
}

// The centre of the circle through three points; false when they are in line.
bool circumcentre(const P3& a, const P3& b, const P3& c, P3& o) {
  double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (std::fabs(d) < 1e-12) return false;
  double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  o = P3{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
         (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d, a.z};
  return true;
}

// The turn of a -> b -> c: positive when counter-clockwise, negative when
// clockwise, 0 when the points are in line.
double turn(const P3& a, const P3& b, const P3& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// CIRCLE: centre and radius (or Diameter), 2P and 3P.
void cmd_circle() {
  P3 c;
  std::wstring kw;
  Got g = ask_point(L"\nSpecify center point for circle or [3P/2P/Ttr (tan tan radius)]: ", c, &kw, L"3P 2P Ttr");
  if (g == Got::Keyword) {
    if (kw == L"Ttr") fail(L"Tangent circles are not supported here.");
    P3 a, b, d;
    ask_point(L"\nSpecify first " + std::wstring(kw == L"2P" ? L"end point of circle's diameter: " : L"point on circle: "), a);
    ask_point(L"\nSpecify second " + std::wstring(kw == L"2P" ? L"end point of circle's diameter: " : L"point on circle: "), b);
    if (kw == L"2P") {
      make_circle(mul(add(a, b), 0.5), dist(a, b) / 2);
      last_radius() = dist(a, b) / 2;
      return;
    }
    ask_point(L"\nSpecify third point on circle: ", d);
    P3 o;
    if (!circumcentre(a, b, d, o)) fail(L"Circle does not exist.");
    make_circle(o, dist(o, a));
    last_radius() = dist(o, a);
    return;
  }
  double r = last_radius();
  g = ask_real(L"\nSpecify radius of circle or [Diameter] <" + fmt_real(r) + L">: ", r, &kw, L"Diameter", true, &c);
  if (g == Got::Keyword) {
    double d = 2 * last_radius();
    if (ask_real(L"\nSpecify diameter of circle <" + fmt_real(d) + L">: ", d, nullptr, nullptr, true, &c) ==
        Got::Value)
      r = d / 2;
    else
      r = last_radius();
  } else if (g == Got::Enter) {
    r = last_radius();
  }
  make_circle(c, r);
  last_radius() = r;
}

// Makes one ARC running counter-clockwise from a1 to a2 (radians).
void make_arc(const P3& c, double r, double a1, double a2) {
  if (!(r > 0)) fail(L"Invalid arc.");
  List l;
  ent_head(l, L"ARC");
  l.add(10, c).add(40, r).add(50, std::fmod(a1 + 4 * M_PI, 2 * M_PI)).add(51, std::fmod(a2 + 4 * M_PI, 2 * M_PI));
  ent_make(l.head);
}

// ARC: three points, or start-centre-end / start-centre-angle, or
// centre-start-end / centre-start-angle.
void cmd_arc() {
  P3 s, c, e, m;
  std::wstring kw;
  Got g = ask_point(L"\nSpecify start point of arc or [Center]: ", s, &kw, L"Center");
  bool have_centre = false;
  if (g == Got::Keyword) {
    ask_point(L"\nSpecify center point of arc: ", c);
    ask_point(L"\nSpecify start point of arc: ", s);
    have_centre = true;
  } else {
    g = ask_point(L"\nSpecify second point of arc or [Center/End]: ", m, &kw, L"Center End");
    if (g == Got::Value) {
      ask_point(L"\nSpecify end point of arc: ", e);
      P3 o;
      if (!circumcentre(s, m, e, o)) fail(L"Invalid arc.");
      double a1 = angle_of(o, s), a2 = angle_of(o, e);
      // Start, second and end point turn counter-clockwise when the second
      // point lies right of the chord: the arc then runs from start to end;
      // otherwise it runs clockwise, which the drawing keeps as end to start.
      if (turn(s, m, e) > 0) make_arc(o, dist(o, s), a1, a2);
      else make_arc(o, dist(o, s), a2, a1);
      return;
    }
    if (kw == L"End") fail(L"Start, end arcs are not supported here.");
    ask_point(L"\nSpecify center point of arc: ", c);
    have_centre = true;
  }
  if (have_centre) {
    double r = dist(c, s), a1 = angle_of(c, s);
    g = ask_point(L"\nSpecify end point of arc or [Angle/chord Length]: ", e, &kw, L"Angle Length");
    if (g == Got::Keyword) {
      if (kw != L"Angle") fail(L"Chord length arcs are not supported here.");
      double inc;
      ask_angle(L"\nSpecify included angle: ", inc, nullptr, nullptr, false, &c);
      inc -= var_real(L"ANGBASE", 0);
      if (inc >= 0) make_arc(c, r, a1, a1 + inc);
      else make_arc(c, r, a1 + inc, a1);
      return;
    }
    make_arc(c, r, a1, angle_of(c, e));
  }
}

// --- PLINE ---

struct Vertex {
  P3 p;
  double w0 = 0, w1 = 0, bulge = 0;
};

// Makes the polyline of the vertices: lightweight unless PLINETYPE is 0,
// then POLYLINE, VERTEX ... SEQEND. Equal widths become a constant width.
void make_pline(std::vector<Vertex> v, bool closed) {
  if (v.size() < 2) return;
  bool constant = true;
  for (const Vertex& x : v) constant = constant && x.w0 == v[0].w0 && x.w1 == v[0].w0;
  if (var_int(L"PLINETYPE", 2) != 0) {
    List l;
    ent_head(l, L"LWPOLYLINE");
    l.add(90, static_cast<int>(v.size())).add(70, closed ? 1 : 0);
    if (constant) l.add(43, v[0].w0);
    if (std::fabs(v[0].p.z) > 0) l.add(38, v[0].p.z);
    for (const Vertex& x : v) {
      l.add(10, P3{x.p.x, x.p.y, 0});
      if (!constant) l.add(40, x.w0).add(41, x.w1);
      l.add(42, x.bulge);
    }
    ent_make(l.head);
    return;
  }
  List h;
  ent_head(h, L"POLYLINE");
  h.add(66, 1).add(10, P3{0, 0, v[0].p.z}).add(70, closed ? 1 : 0);
  if (constant) h.add(40, v[0].w0).add(41, v[0].w0);
  ent_make(h.head);
  for (const Vertex& x : v) {
    List l;
    ent_head(l, L"VERTEX");
    l.add(10, x.p).add(40, x.w0).add(41, x.w1).add(42, x.bulge).add(70, 0);
    ent_make(l.head);
  }
  List e;
  ent_head(e, L"SEQEND");
  ent_make(e.head);
}

// The direction in which a segment leaves its end point.
double end_direction(const Vertex& from, const P3& to) {
  double chord = angle_of(from.p, to);
  return chord + 2 * std::atan(from.bulge);
}

// PLINE: line and arc segments with widths per segment, Close, Undo.
void cmd_pline() {
  P3 start;
  ask_point(L"\nSpecify start point: ", start);
  double w = var_real(L"PLINEWID", 0);
  say(L"\nCurrent line-width is " + fmt_real(w));
  std::vector<Vertex> v{Vertex{start, w, w, 0}};
  double w_end = w;
  double dir = 0;  // direction of the last segment, for tangent arcs
  bool closed = false;
  auto widths = [&](bool half) {
    double s = half ? w / 2 : w, e;
    ask_real(std::wstring(L"\nSpecify starting ") + (half ? L"half-width" : L"width") + L" <" + fmt_real(s) + L">: ",
             s, nullptr, nullptr, true, &v.back().p);
    e = s;
    ask_real(std::wstring(L"\nSpecify ending ") + (half ? L"half-width" : L"width") + L" <" + fmt_real(e) + L">: ",
             e, nullptr, nullptr, true, &v.back().p);
    if (half) s *= 2, e *= 2;
    v.back().w0 = s;
    v.back().w1 = e;
    w = e;
    w_end = e;
  };
  auto push = [&](const P3& p, double bulge) {
    Vertex& last = v.back();
    last.bulge = bulge;
    last.w1 = w_end;
    dir = end_direction(last, p);
    v.push_back(Vertex{p, w, w, 0});
  };
  // Esc ends the command but keeps the polyline drawn so far, as the host
  // does; an answer that does not fit still makes nothing.
  bool arc = false;
  try {
    while (true) {
      std::wstring kw;
      P3 p;
      bool many = v.size() >= 2;
      if (!arc) {
        Got g = ask_point(many ? L"\nSpecify next point or [Arc/Close/Halfwidth/Length/Undo/Width]: "
                               : L"\nSpecify next point or [Arc/Halfwidth/Length/Undo/Width]: ",
                          p, &kw, many ? L"Arc Close Halfwidth Length Undo Width" : L"Arc Halfwidth Length Undo Width",
                          true, &v.back().p);
        if (g == Got::Enter) break;
        if (g == Got::Value) {
          push(p, 0);
        } else if (kw == L"Arc") {
          arc = true;
        } else if (kw == L"Close") {
          v.back().w1 = w_end;
          closed = true;
          break;
        } else if (kw == L"Halfwidth" || kw == L"Width") {
          widths(kw == L"Halfwidth");
        } else if (kw == L"Length") {
          double len;
          ask_real(L"\nSpecify length of line: ", len, nullptr, nullptr, false, &v.back().p);
          push(polar(v.back().p, dir, len), 0);
        } else if (kw == L"Undo") {
          if (v.size() > 1) v.pop_back(), v.back().bulge = 0;
        }
        continue;
      }
      const wchar_t* kws = L"Angle CEnter CLose Direction Halfwidth Line Radius Second Undo Width";
      Got g = ask_point(L"\nSpecify endpoint of arc or\n[Angle/CEnter/CLose/Direction/Halfwidth/Line/Radius/Second pt/Undo/Width]: ",
                        p, &kw, kws, true, &v.back().p);
      if (g == Got::Enter) break;
      const P3 from = v.back().p;
      if (g == Got::Value) {
        double theta = 2 * fold(angle_of(from, p) - dir);
        push(p, std::tan(theta / 4));
      } else if (kw == L"Line") {
        arc = false;
      } else if (kw == L"CLose") {
        double theta = 2 * fold(angle_of(from, v.front().p) - dir);
        v.back().bulge = std::tan(theta / 4);
        v.back().w1 = w_end;
        closed = true;
        break;
      } else if (kw == L"Halfwidth" || kw == L"Width") {
        widths(kw == L"Halfwidth");
      } else if (kw == L"Undo") {
        if (v.size() > 1) v.pop_back(), v.back().bulge = 0;
      } else if (kw == L"Angle") {
        double inc;
        ask_angle(L"\nSpecify included angle: ", inc, nullptr, nullptr, false, &from);
        inc -= var_real(L"ANGBASE", 0);
        ask_point(L"\nSpecify endpoint of arc or [CEnter/Radius]: ", p, nullptr, nullptr, false, &from);
        push(p, std::tan(inc / 4));
      } else if (kw == L"CEnter") {
        P3 c;
        ask_point(L"\nSpecify center point of arc: ", c, nullptr, nullptr, false, &from);
        ask_point(L"\nSpecify endpoint of arc or [Angle/Length]: ", p, nullptr, nullptr, false, &c);
        double a1 = angle_of(c, from), a2 = angle_of(c, p), inc = a2 - a1;
        if (inc <= 0) inc += 2 * M_PI;
        P3 end = polar(c, a2, dist(c, from));
        push(end, std::tan(inc / 4));
      } else if (kw == L"Second") {
        P3 m;
        ask_point(L"\nSpecify second point on arc: ", m, nullptr, nullptr, false, &from);
        ask_point(L"\nSpecify end point of arc: ", p, nullptr, nullptr, false, &m);
        P3 o;
        if (!circumcentre(from, m, p, o)) fail(L"Invalid arc.");
        // The included angle turns the way the three points do (negative,
        // a clockwise bulge, when the second point lies left of the chord).
        double inc = fold(angle_of(o, p) - angle_of(o, from));
        bool ccw = turn(from, m, p) > 0;
        if (ccw && inc < 0) inc += 2 * M_PI;
        if (!ccw && inc > 0) inc -= 2 * M_PI;
        push(p, std::tan(inc / 4));
      } else if (kw == L"Radius") {
        double r;
        ask_real(L"\nSpecify radius of arc: ", r, nullptr, nullptr, false, &from);
        ask_point(L"\nSpecify endpoint of arc: ", p, nullptr, nullptr, false, &from);
        double half = dist(from, p) / 2;
        if (std::fabs(r) < half) fail(L"Invalid arc.");
        double inc = 2 * std::asin(half / std::fabs(r));
        push(p, std::tan(inc / 4) * (r < 0 ? -1 : 1));
      } else if (kw == L"Direction") {
        double d;
        ask_angle(L"\nSpecify the tangent direction for the start point of arc: ", d, nullptr, nullptr, false, &from);
        dir = d;
      }
    }
  } catch (const Abort& a) {
    if (a.rc == RTCAN) {
      v.back().w1 = v.back().w0;
      make_pline(v, false);
    }
    throw;
  }
  if (!closed) v.back().w1 = v.back().w0;
  make_pline(v, closed);
}

// DONUT: diameters, then any number of centres until Enter.
void cmd_donut() {
  static double inner = 0.5, outer = 1.0;
  double i = inner, o = outer;
  ask_real(L"\nSpecify inside diameter of donut <" + fmt_real(i) + L">: ", i, nullptr, nullptr, true);
  ask_real(L"\nSpecify outside diameter of donut <" + fmt_real(o) + L">: ", o, nullptr, nullptr, true);
  if (i < 0 || o <= 0 || i >= o) fail(L"Outside diameter must be larger than inside diameter.");
  inner = i, outer = o;
  double w = (o - i) / 2, r = (o + i) / 4;
  while (true) {
    P3 c;
    if (ask_point(L"\nSpecify center of donut or <exit>: ", c, nullptr, nullptr, true) == Got::Enter) break;
    // The two half circles lie along the UCS's X axis, as on the host.
    const double t = ucs_rotation();
    std::vector<Vertex> v{Vertex{polar(c, M_PI + t, r), w, w, 1.0}, Vertex{polar(c, t, r), w, w, 1.0}};
    make_pline(v, true);
  }
}

// TRACE: a width, then segments of that width until Enter.
void cmd_trace() {
  double w = var_real(L"TRACEWID", 1.0);
  ask_real(L"\nSpecify trace width <" + fmt_real(w) + L">: ", w, nullptr, nullptr, true);
  set_var_real(L"TRACEWID", w);
  P3 a, b;
  ask_point(L"\nSpecify start point: ", a);
  while (ask_point(L"\nSpecify next point: ", b, nullptr, nullptr, true, &a) == Got::Value) {
    double n = angle_of(a, b) + M_PI / 2;
    List l;
    ent_head(l, L"TRACE");
    l.add(10, polar(a, n, w / 2)).add(11, polar(a, n, -w / 2)).add(12, polar(b, n, w / 2)).add(13, polar(b, n, -w / 2));
    ent_make(l.head);
    a = b;
  }
}

const bool registered = [] {
  add_command(L"LINE", cmd_line);
  add_command(L"CIRCLE", cmd_circle);
  add_command(L"ARC", cmd_arc);
  add_command(L"PLINE", cmd_pline);
  add_command(L"DONUT", cmd_donut);
  add_command(L"TRACE", cmd_trace);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
