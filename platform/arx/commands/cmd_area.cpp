// AREA in the form programs use it: "_O" and one object. Polylines (light
// and old-style, bulged pieces included; an open one counts as closed for
// the area, its perimeter being what is drawn) and circles set AREA and
// PERIMETER and print them; any other object is refused with the host's
// message and leaves both as they were.
#include "cmd_internal.h"

#include "../curve/curve.h"
#include "../db/dbmodel.h"

#include <cmath>

namespace arv::cmd {
namespace {

void cmd_area() {
  std::wstring k = ask_keyword(L"\nSpecify first corner point or [Object/Add area/Subtract area] <Object>: ",
                               L"Object", L"Object");
  (void)k;
  Ent e;
  ask_entity(L"\nSelect objects: ", e);
  const db::Record* r = rec(e);
  bool circle = r && r->type == L"CIRCLE";
  bool pline = r && (r->type == L"LWPOLYLINE" || r->type == L"POLYLINE");
  curve::Curve c;
  if (!(circle || pline) || !curve::is_curve_type(r) || !curve::curve_of(r, curve::Xform{}, c))
    fail(L"Selected object does not have an area.");
  double area = std::fabs(curve::signed_area(c)), len = c.length();
  set_var_real(L"AREA", area);
  set_var_real(L"PERIMETER", len);
  say(L"\nArea = " + fmt_real(area) + (circle ? L", Circumference = " : L", Perimeter = ") + fmt_real(len));
}

const bool registered = [] {
  add_command(L"AREA", cmd_area, false);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
