// HATCH in the forms programs use it: a pattern (Enter takes HPNAME), its
// scale and angle for a stored pattern, angle, spacing and double for a
// user-defined one ("U"), nothing for SOLID; then objects and selection
// sets until Enter.
//
// The boundary is made of loops (the curve model's make_loops): closed
// objects as they stand, open ones chained end to end, one open chain left
// closed by a straight segment, two joined at their nearer ends. The fill
// is even-odd over all loops. The HATCH entity keeps the pattern name ("U"
// for a user-defined one), solid flag, pattern type, angle, scale or
// spacing, double flag, the loops as polyline paths with bulges and the
// pattern's line families scaled and turned. Stored patterns come from the
// host's ACAD.PAT. An unknown pattern, or objects that make no loop, fail
// the command and make nothing. HPNAME, HPSCALE, HPANG, HPSPACE and
// HPDOUBLE keep what was used.
#include "cmd_internal.h"

#include "../curve/curve.h"
#include "../db/dbmodel.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "platform/paths.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace arv::cmd {
namespace {

// One family of parallel lines: angle (radians), origin, offset to the
// next line, dashes.
struct PatLine {
  double angle = 0;
  P3 base, offset;
  std::vector<double> dashes;
};

// The definition of a pattern in the support file ACAD.PAT; false when the
// file or the pattern is not found.
bool read_pattern(const std::wstring& name, std::vector<PatLine>& out) {
  ACHAR found[1024];
  if (acedFindFile(L"ACAD.PAT", found) != RTNORM) return false;
  std::ifstream in(arv::windows_to_native(found, false), std::ios::binary);
  std::string line;
  bool mine = false, seen = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    std::wstring w(line.begin(), line.end());  // pattern files are plain ASCII
    if (w[0] == L'*') {
      if (seen) break;
      size_t c = w.find(L',');
      mine = up(w.substr(1, c == std::wstring::npos ? std::wstring::npos : c - 1)) == up(name);
      seen = mine;
      continue;
    }
    if (!mine) continue;
    std::wstringstream ss(w);
    std::wstring item;
    std::vector<double> v;
    while (std::getline(ss, item, L',')) {
      double d;
      if (parse_real(item, d)) v.push_back(d);
    }
    if (v.size() < 5) continue;
    PatLine p;
    p.angle = v[0] * M_PI / 180;
    p.base = P3{v[1], v[2], 0};
    p.offset = P3{v[3], v[4], 0};
    p.dashes.assign(v.begin() + 5, v.end());
    out.push_back(p);
  }
  return seen;
}

// The pattern's line families turned by rot and scaled: the offset given
// along and across each line becomes a vector in the drawing.
std::vector<PatLine> placed(const std::vector<PatLine>& defs, double rot, double scale) {
  std::vector<PatLine> out;
  for (const PatLine& d : defs) {
    PatLine p;
    p.angle = d.angle + rot;
    p.base = mul(rotate_about(d.base, P3{}, rot), scale);
    double ca = std::cos(p.angle), sa = std::sin(p.angle);
    p.offset = mul(P3{d.offset.x * ca - d.offset.y * sa, d.offset.x * sa + d.offset.y * ca, 0}, scale);
    for (double x : d.dashes) p.dashes.push_back(x * scale);
    out.push_back(p);
  }
  return out;
}

// A loop as a polyline path: vertices (piece starts) and bulges; a whole
// circle goes as two half circles.
void add_path(List& l, const curve::Curve& loop) {
  std::vector<std::pair<curve::Pt, double>> v;
  for (const curve::Piece& p : loop.pieces) {
    if (p.full()) {
      curve::Piece h = curve::sub_piece(p, 0, p.length() / 2);
      v.push_back({h.a, std::tan(h.sweep / 4)});
      curve::Piece k = curve::sub_piece(p, p.length() / 2, p.length());
      v.push_back({k.a, std::tan(k.sweep / 4)});
    } else if (p.length() >= curve::kSamePoint) {
      v.push_back({p.a, p.arc ? std::tan(p.sweep / 4) : 0});
    }
  }
  bool bulged = false;
  for (const auto& x : v) bulged = bulged || x.second != 0;
  l.add(92, 2 | 1).add(72, bulged ? 1 : 0).add(73, 1).add(93, static_cast<int>(v.size()));
  for (const auto& x : v) {
    l.add(10, P3{x.first.x, x.first.y, 0});
    if (bulged) l.add(42, x.second);
  }
  l.add(97, 0);
}

void cmd_hatch() {
  std::wstring dflt = var_str(L"HPNAME", L"ANSI31");
  std::wstring a = ask(L"\nEnter a pattern name or [?/Solid/User defined] <" + dflt + L">: ");
  std::wstring name = a.empty() ? dflt : (a[0] == L'_' ? a.substr(1) : a);
  std::wstring un = up(name);
  if (un == L"_USER") un = L"U";
  bool user = un == L"U" || un == L"USER" || un == L"USER DEFINED";
  bool solid = un == L"S" || un == L"SOLID";
  std::vector<PatLine> defs;
  double scale = var_real(L"HPSCALE", 1), angle = var_real(L"HPANG", 0), space = var_real(L"HPSPACE", 1);
  bool dbl = var_int(L"HPDOUBLE", 0) != 0;
  // The angle asked is measured in the UCS, as on the host; the pattern
  // lies in the world's plane and is turned with the UCS.
  const double turn = ucs_rotation();
  if (user) {
    ask_angle(L"\nSpecify angle for crosshatch lines <" + fmt_real(angle_to_units(angle)) + L">: ", angle, nullptr,
              nullptr, true);
    ask_real(L"\nSpecify spacing between the lines <" + fmt_real(space) + L">: ", space, nullptr, nullptr, true);
    if (space <= 0) fail(L"Value must be positive and nonzero.");
    dbl = ask_yes_no(std::wstring(L"\nDouble hatch area? [Yes/No] <") + (dbl ? L"Y" : L"N") + L">: ", dbl);
    for (int k = 0; k < (dbl ? 2 : 1); ++k) defs.push_back(PatLine{k * M_PI / 2, P3{}, P3{0, space, 0}, {}});
    defs = placed(defs, angle + turn, 1);
    name = L"U";
  } else if (solid) {
    name = L"SOLID";
  } else {
    if (!read_pattern(name, defs)) fail(L"Unknown pattern name.");
    name = up(name);
    ask_real(L"\nSpecify a scale for the pattern <" + fmt_real(scale) + L">: ", scale, nullptr, nullptr, true);
    if (scale <= 0) fail(L"Value must be positive and nonzero.");
    ask_angle(L"\nSpecify an angle for the pattern <" + fmt_real(angle_to_units(angle)) + L">: ", angle, nullptr,
              nullptr, true);
    defs = placed(defs, angle + turn, scale);
  }
  std::vector<Ent> picked = select_objects(L"\nSelect objects to define hatch boundary or <direct hatch>,\nSelect objects: ");
  std::vector<curve::Curve> parts;
  for (const Ent& e : picked) {
    const db::Record* r = rec(e);
    curve::Curve c;
    if (r && !r->erased && curve::is_curve_type(r) && curve::curve_of(r, curve::Xform{}, c)) parts.push_back(c);
  }
  std::vector<curve::Curve> loops;
  if (parts.empty() || !curve::make_loops(parts, loops)) fail(L"Valid hatch boundary not found.");
  // A loop that encloses nothing (a closed polyline folded onto itself) is
  // no boundary, as on the host.
  std::erase_if(loops, [](const curve::Curve& c) { return std::fabs(curve::signed_area(c)) < 1e-12; });
  if (loops.empty()) fail(L"Valid hatch boundary not found.");

  List l;
  ent_head(l, L"HATCH");
  l.add(10, P3{0, 0, 0}).add(210, P3{0, 0, 1}).add(2, name).add(70, solid ? 1 : 0).add(71, 0);
  l.add(91, static_cast<int>(loops.size()));
  for (const curve::Curve& loop : loops) add_path(l, loop);
  l.add(75, 0).add(76, user ? 0 : 1);
  if (!solid) {
    l.add(52, angle + turn).add(41, user ? space : scale).add(77, dbl ? 1 : 0);
    l.add(78, static_cast<int>(defs.size()));
    for (const PatLine& p : defs) {
      l.add(53, p.angle).add(43, p.base.x).add(44, p.base.y).add(45, p.offset.x).add(46, p.offset.y);
      l.add(79, static_cast<int>(p.dashes.size()));
      for (double d : p.dashes) l.add(49, d);
    }
  }
  l.add(98, 0);
  ent_make(l.head);
  set_var_str(L"HPNAME", user ? L"_USER" : name);
  if (!solid) set_var_real(L"HPANG", angle);
  if (user) {
    set_var_real(L"HPSPACE", space);
    set_var_int(L"HPDOUBLE", dbl ? 1 : 0);
  } else if (!solid) {
    set_var_real(L"HPSCALE", scale);
  }
}

const bool registered = [] {
  add_command(L"HATCH", cmd_hatch);
  add_command(L"-HATCH", cmd_hatch);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
