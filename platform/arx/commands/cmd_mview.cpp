// The host's viewport commands of a paper-space layout: MVIEW makes a
// VIEWPORT entity from two corners, its view fitted to the model extents;
// MSPACE enters a viewport of the current layout (CVPORT becomes its
// number) and PSPACE leaves it (CVPORT 1); VPLAYER freezes and thaws
// layers per viewport. A layer flagged "frozen in new viewports" (layer
// flag 2, which Newfrz sets) starts frozen in every viewport MVIEW makes.
//
// Viewports are the VIEWPORT entities of the current layout's paper space
// (group 67 1 in the drawing's layout chain); group 69 numbers them from 2
// upwards, group 68 is 0 while a viewport is off. The layers frozen in a
// viewport are the 1003 items of its "ACAD" extended data, which readers
// of the drawing take as they find them:
//   1001 "ACAD", 1000 "MVIEW", 1002 "{", 1003 <layer> ..., 1002 "}"
#include "cmd_internal.h"

#include "../db/dbmodel.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace arv::cmd {
namespace {

void write_frozen_layers(const Ent& vp, const std::vector<std::wstring>& names);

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

}  // namespace

db::Record* current_viewport() {
  if (var_int(L"TILEMODE", 1) != 0) return nullptr;
  int number = var_int(L"CVPORT", 1);
  if (number == 1) return nullptr;
  for (db::Record* r : layout_viewports())
    if (r->number(69) == number) return r;
  return nullptr;
}

namespace {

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
  // Layers marked frozen in new viewports start frozen in this one.
  std::vector<std::wstring> frozen;
  if (db::Table* t = db::table(model(), L"LAYER"))
    for (const db::Record* r : t->records)
      if (!r->erased && r->live() && (r->number(70) & 2)) frozen.push_back(r->text(2));
  Ent made;
  if (!frozen.empty() && last_entity(made)) write_frozen_layers(made, frozen);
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


// --- VPLAYER ---

// The layers frozen in a viewport (its "ACAD" 1003 items).
std::vector<std::wstring> frozen_layers(const Ent& vp) {
  std::vector<std::wstring> out;
  Held h(ent_get(vp, true));
  bool acad = false;
  for (const resbuf* r = h.l; r; r = r->rbnext) {
    if (r->restype == 1001) acad = r->resval.rstring && up(r->resval.rstring) == L"ACAD";
    else if (acad && r->restype == 1003 && r->resval.rstring) out.push_back(r->resval.rstring);
  }
  return out;
}

// Replaces the "ACAD" extended data of a viewport by the frozen layer list;
// other applications' data stay.
void write_frozen_layers(const Ent& vp, const std::vector<std::wstring>& names) {
  Held h(ent_get(vp, true));
  // Unlinks the old "ACAD" section (from its 1001 up to the next 1001).
  for (resbuf** p = &h.l; *p;) {
    if ((*p)->restype != 1001 || !(*p)->resval.rstring || up((*p)->resval.rstring) != L"ACAD") {
      p = &(*p)->rbnext;
      continue;
    }
    resbuf* last = *p;
    while (last->rbnext && last->rbnext->restype != 1001) last = last->rbnext;
    resbuf* section = *p;
    *p = last->rbnext;
    last->rbnext = nullptr;
    acutRelRb(section);
  }
  resbuf* tail = h.l;
  bool has_xdata = false;
  for (; tail->rbnext; tail = tail->rbnext) has_xdata = has_xdata || tail->restype == -3;
  has_xdata = has_xdata || tail->restype == -3;
  List x;
  if (!has_xdata) x.link(acutNewRb(-3));
  x.add(1001, L"ACAD").add(1000, L"MVIEW").add(1002, L"{");
  for (const std::wstring& n : names) x.add(1003, n);
  x.add(1002, L"}");
  tail->rbnext = x.head;
  x.head = x.tail = nullptr;
  if (acdbEntMod(h.l) != RTNORM) fail(L"\nThe viewport could not be changed.");
}

// What one VPLAYER command changes: the frozen list per viewport and the
// layers Newfrz makes; applied when the command ends, so a cancelled
// VPLAYER leaves the drawing as it was.
struct VpChanges {
  std::map<db::Record*, std::vector<std::wstring>> frozen;
  std::vector<std::wstring> new_layers;

  std::vector<std::wstring>& of(db::Record* vp) {
    auto it = frozen.find(vp);
    if (it == frozen.end()) it = frozen.emplace(vp, frozen_layers(ent_of(vp))).first;
    return it->second;
  }
  void freeze(db::Record* vp, const std::wstring& layer) {
    std::vector<std::wstring>& l = of(vp);
    for (const std::wstring& n : l)
      if (up(n) == up(layer)) return;
    l.push_back(layer);
  }
  void thaw(db::Record* vp, const std::wstring& layer) {
    std::vector<std::wstring>& l = of(vp);
    std::erase_if(l, [&](const std::wstring& n) { return up(n) == up(layer); });
  }
};

// The items of a comma-separated name list, empty ones left out.
std::vector<std::wstring> split_names(const std::wstring& list) {
  std::vector<std::wstring> out;
  size_t b = 0;
  while (b <= list.size()) {
    size_t e = list.find(L',', b);
    std::wstring n = list.substr(b, e == std::wstring::npos ? std::wstring::npos : e - b);
    b = e == std::wstring::npos ? list.size() + 1 : e + 1;
    if (!n.empty()) out.push_back(n);
  }
  return out;
}

// The viewports a change applies to: All of the layout or the Current one
// (the Enter default), which needs a viewport entered.
std::vector<db::Record*> target_viewports() {
  std::wstring k = ask_keyword(L"\nApply changes to [All/Current] <Current>: ", L"All Current", L"Current");
  std::vector<db::Record*> all = layout_viewports();
  if (k == L"All") return all;
  int current = var_int(L"CVPORT", 1);
  for (db::Record* r : all)
    if (r->number(69) == current) return {r};
  fail(L"\nNo viewport is current; enter one with MSPACE or choose All.");
}

void cmd_vplayer() {
  need_layout();
  VpChanges changes;
  for (;;) {
    std::wstring a = ask(L"\nEnter an option [Freeze/Thaw/Newfrz]: ");
    if (a.empty()) break;
    std::wstring k = match_keyword(a, L"Freeze Thaw Newfrz");
    if (k.empty()) fail(L"\nInvalid option keyword.");
    if (k == L"Newfrz") {
      // New layers, frozen in every viewport of the layout.
      std::wstring list = ask(L"\nEnter name(s) of new layers frozen in all viewports: ");
      for (const std::wstring& n : split_names(list)) {
        if (n.size() > 255 || n.find_first_of(L"<>/\\\":;?*|=`") != std::wstring::npos) fail(L"Invalid layer name.");
        changes.new_layers.push_back(n);
        for (db::Record* vp : layout_viewports()) changes.freeze(vp, n);
      }
      continue;
    }
    std::wstring list = ask(k == L"Freeze" ? L"\nEnter layer name(s) to freeze: "
                                           : L"\nEnter layer name(s) to thaw: ");
    // Layers Newfrz made in this command count as existing ones.
    std::vector<std::wstring> layers;
    std::wstring known;
    for (const std::wstring& item : split_names(list)) {
      bool pending = false;
      for (const std::wstring& n : changes.new_layers)
        if (wc_match(n, item)) layers.push_back(n), pending = pending || up(n) == up(item);
      if (!pending) known += (known.empty() ? L"" : L",") + item;
    }
    for (const std::wstring& n : layers_of(known)) layers.push_back(n);
    for (db::Record* vp : target_viewports())
      for (const std::wstring& n : layers) k == L"Freeze" ? changes.freeze(vp, n) : changes.thaw(vp, n);
  }
  for (const std::wstring& n : changes.new_layers) {
    // A layer Newfrz makes is frozen in the viewports made after it too.
    if (table_has(L"LAYER", n)) continue;
    make_layer(n);
    Held layer(table_get(L"LAYER", n));
    if (resbuf* f = rb_find(layer.l, 70)) {
      f->resval.rint |= 2;
      table_mod(layer.l);
    }
  }
  for (auto& [vp, names] : changes.frozen) write_frozen_layers(ent_of(vp), names);
}

const bool registered = [] {
  add_command(L"MVIEW", cmd_mview);
  add_command(L"MSPACE", cmd_mspace, false);
  add_command(L"PSPACE", cmd_pspace, false);
  add_command(L"VPLAYER", cmd_vplayer);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
