// The host's viewport commands of a paper-space layout: MVIEW makes a
// VIEWPORT entity from two corners, its view fitted to the model extents;
// MSPACE enters a viewport of the current layout (CVPORT becomes its
// number) and PSPACE leaves it (CVPORT 1).
//
// Viewports are the VIEWPORT entities of the current layout's paper space
// (group 67 1 in the drawing's layout chain); group 69 numbers them from 2
// upwards, group 68 is 0 while a viewport is off.
#include "cmd_internal.h"

#include "../db/dbmodel.h"
#include "arx/aced_select.h"

#include <algorithm>
#include <cmath>

namespace arv::cmd {
namespace {

// Fails the command unless a paper-space layout is current.
void need_layout() {
  if (var_int(L"TILEMODE", 1) != 0) fail(L"\n** Command not allowed in Model Tab **");
}

// The live viewports of the current layout, in drawing order.
std::vector<db::Record*> layout_viewports() {
  std::vector<db::Record*> out;
  for (db::Record* r = model().layout_chain.first; r; r = r->next)
    if (r->type == L"VIEWPORT" && !r->erased && r->live() && r->number(67, 0) == 1) out.push_back(r);
  return out;
}

// The box of the model space entities; false when none has extents.
bool model_extents(P3& lo, P3& hi) {
  bool any = false;
  lo = P3{1e300, 1e300, 0}, hi = P3{-1e300, -1e300, 0};
  for (db::Record* r = model().layout_chain.first; r; r = r->next) {
    if (r->erased || !r->live() || r->number(67, 0) != 0) continue;
    double a[3], b[3];
    if (!arv::entity_extents(ent_of(r).n, a, b)) continue;
    lo.x = std::min(lo.x, a[0]), lo.y = std::min(lo.y, a[1]);
    hi.x = std::max(hi.x, b[0]), hi.y = std::max(hi.y, b[1]);
    any = true;
  }
  return any;
}

void cmd_mview() {
  need_layout();
  P3 a, b;
  ask_point(L"\nSpecify corner of viewport: ", a);
  ask_point(L"\nSpecify opposite corner: ", b, nullptr, nullptr, false, &a);
  double w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
  if (!(w > 0) || !(h > 0)) fail(L"\nThe viewport needs a width and a height.");
  int id = 2;
  for (db::Record* r : layout_viewports()) id = std::max<int>(id, static_cast<int>(r->number(69)) + 1);
  // The view shows the model extents (the model limits in an empty model)
  // in the viewport's shape.
  P3 lo, hi;
  if (!model_extents(lo, hi)) lo = var_point(L"LIMMIN"), hi = var_point(L"LIMMAX");
  double ew = std::max(hi.x - lo.x, 1e-9), eh = std::max(hi.y - lo.y, 1e-9);
  double view_h = std::max(eh, ew * h / w);
  List l;
  ent_head(l, L"VIEWPORT");
  if (!rb_find(l.head, 67)) l.add(67, 1);
  l.add(10, P3{(a.x + b.x) / 2, (a.y + b.y) / 2, 0}).add(40, w).add(41, h).add(68, 1).add(69, id);
  l.add(12, P3{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0}).add(45, view_h).add(90, 32864);
  ent_make(l.head);
}

void cmd_mspace() {
  need_layout();
  if (var_int(L"CVPORT", 1) != 1) return say(L"\nAlready in model space.");
  for (db::Record* r : layout_viewports())
    if (r->number(68, 1) != 0) return set_var_int(L"CVPORT", static_cast<int>(r->number(69)));
  fail(L"\nThere are no active model space viewports.");
}

void cmd_pspace() {
  need_layout();
  if (var_int(L"CVPORT", 1) == 1) return say(L"\nAlready in paper space.");
  set_var_int(L"CVPORT", 1);
}

const bool registered = [] {
  add_command(L"MVIEW", cmd_mview);
  add_command(L"MSPACE", cmd_mspace, false);
  add_command(L"PSPACE", cmd_pspace, false);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
