// DIVIDE in the forms programs use it: an object, then the number of
// segments (POINT entities mark the divisions) or "_B" with a block name,
// whether to align it (Yes/No) and the number. An open object gets n - 1
// marks at equal lengths between its ends; a closed one n, the first at its
// start (a circle's along the UCS's X axis). Blocks are inserted on the
// current layer at scale 1, turned with the object's direction when aligned.
#include "cmd_internal.h"

#include "../curve/curve.h"
#include "../db/dbmodel.h"
#include "arx/dbads.h"

#include <cmath>

namespace arv::cmd {
namespace {

int ask_segments() {
  int n = 0;
  ask_int(L"\nEnter the number of segments: ", n);
  if (n < 2 || n > 32767) fail(L"Requires an integer between 2 and 32767.");
  return n;
}

void cmd_divide() {
  Ent e;
  ask_entity(L"\nSelect object to divide: ", e);
  const db::Record* r = rec(e);
  curve::Curve c;
  if (!r || r->erased || !curve::is_curve_type(r) || !curve::curve_of(r, curve::Xform{}, c))
    fail(L"Cannot divide that object.");
  std::wstring a = ask(L"\nEnter the number of segments or [Block]: ");
  std::wstring block;
  bool align = false;
  int n = 0;
  if (!match_keyword(a, L"Block").empty()) {
    block = ask(L"\nEnter name of block to insert: ");
    if (!table_has(L"BLOCK", block)) fail(L"Block \"" + block + L"\" not found.");
    align = ask_yes_no(L"\nAlign block with object? [Yes/No] <Y>: ", true);
    n = ask_segments();
  } else {
    if (!parse_int(a, n)) fail(L"Requires an integer value or option keyword.");
    if (n < 2 || n > 32767) fail(L"Requires an integer between 2 and 32767.");
  }
  double len = c.length();
  int first = c.closed ? 0 : 1;
  // A circle is divided from the UCS's X direction, as the user sees its
  // angle 0 (its own angle 0 lies along the world's X axis).
  double start = 0;
  if (r->type == db::TypeName(L"CIRCLE") && len > 0) {
    const double turn = std::fmod(std::fmod(ucs_rotation(), 2 * M_PI) + 2 * M_PI, 2 * M_PI);
    start = len * turn / (2 * M_PI);
  }
  for (int i = first; i < n; ++i) {
    curve::Pt p, t;
    const double s = start > 0 ? std::fmod(start + len * i / n, len) : len * i / n;
    c.point_at(s, p);
    c.tangent_at(s, t);
    List l;
    if (block.empty()) {
      ent_head(l, L"POINT");
      l.add(10, P3{p.x, p.y, p.z});
    } else {
      ent_head(l, L"INSERT");
      double rot = align ? std::atan2(t.y, t.x) : 0;
      if (rot < 0) rot += 2 * M_PI;
      l.add(2, block).add(10, P3{p.x, p.y, p.z}).add(41, 1.0).add(42, 1.0).add(43, 1.0).add(50, rot);
    }
    ent_make(l.head);
  }
}

const bool registered = [] {
  add_command(L"DIVIDE", cmd_divide);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
