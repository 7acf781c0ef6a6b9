// The host's view, coordinate-system and bookkeeping commands: ZOOM (the
// drawing's view, or the view of the viewport entered in a layout) and
// REGEN (view state only), LIMITS, UCS (World, Origin, Previous with its
// stack, 3point, X/Y/Z rotations, named save and restore, the view
// following each new UCS under UCSFOLLOW), RENAME, and
// MENU and SAVE, which are recorded on the command line (PLOT: cmd_plot.cpp).
//
// The UCS lives in UCSORG, UCSXDIR and UCSYDIR of the drawing; the stack
// that "Previous" walks is kept per drawing (ten entries, as on the host).
// Named systems are records of the UCS table.
#include "cmd_internal.h"

#include "../db/dbmodel.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "platform/hostapi.h"
#include "platform/paths.h"
#include "platform/session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <deque>
#include <map>

namespace arv::cmd {
namespace {

// --- ZOOM and REGEN ---

// The views ZOOM Previous goes back to, per drawing and viewport (1: the
// drawing's own view).
std::map<std::pair<const db::Database*, int>, std::vector<std::pair<P3, double>>>& view_stack() {
  static std::map<std::pair<const db::Database*, int>, std::vector<std::pair<P3, double>>> s;
  return s;
}
std::vector<std::pair<P3, double>>& views_here() {
  db::Record* vp = current_viewport();
  return view_stack()[{&model(), vp ? static_cast<int>(vp->number(69)) : 1}];
}

// The height of the view over its width: the entered viewport's shape, or
// the screen's (SCREENSIZE, in pixels); the view keeps that shape, so a
// window is fitted by its height or its width.
double screen_aspect() {
  if (db::Record* vp = current_viewport()) {
    const db::Item* w = vp->find(40);
    const db::Item* h = vp->find(41);
    if (w && h && w->v[0] > 0 && h->v[0] > 0) return h->v[0] / w->v[0];
  }
  P3 px = var_point(L"SCREENSIZE");
  return px.x >= 1 && px.y >= 1 ? px.y / px.x : 900.0 / 1600.0;
}

// The current view's centre and height: the entered viewport's (its
// groups 12 and 45), else VIEWCTR and VIEWSIZE.
P3 view_centre() {
  if (db::Record* vp = current_viewport())
    if (const db::Item* c = vp->find(12)) return P3{c->v[0], c->v[1], 0};
  return var_point(L"VIEWCTR");
}
double view_height() {
  if (db::Record* vp = current_viewport())
    if (const db::Item* h = vp->find(45)) return h->v[0];
  return var_real(L"VIEWSIZE", 297);
}

// Shows the view of that centre and height: VIEWCTR, VIEWSIZE, and VSMIN
// and VSMAX as the corners of the view window (the stand-in has no larger
// virtual screen). Inside a viewport the view is that viewport's: its
// view centre (12) and height (45) change with it.
void show_view(const P3& centre, double height) {
  if (db::Record* vp = current_viewport()) {
    Held l(ent_get(ent_of(vp)));
    set_point(l.l, 12, P3{centre.x, centre.y, 0});
    set_real(l.l, 45, height);
    if (acdbEntMod(l.l) != RTNORM) fail(L"\nThe viewport could not be changed.");
  }
  set_var_point(L"VIEWCTR", centre);
  set_var_real(L"VIEWSIZE", height);
  P3 half{height / screen_aspect() / 2, height / 2, 0};
  set_var_point(L"VSMIN", P3{centre.x - half.x, centre.y - half.y, 0});
  set_var_point(L"VSMAX", P3{centre.x + half.x, centre.y + half.y, 0});
}

// Makes a view current, keeping the old one for ZOOM Previous.
void set_view(const P3& centre, double height) {
  if (!(height > 0)) return;
  views_here().push_back({view_centre(), view_height()});
  show_view(centre, height);
}

// Shows the window of two world corners.
void zoom_window(const P3& a, const P3& b) {
  P3 ua = wcs_to_ucs(a), ub = wcs_to_ucs(b);
  double w = std::fabs(ub.x - ua.x), h = std::fabs(ub.y - ua.y);
  set_view(mul(add(ua, ub), 0.5), std::max(h, w * screen_aspect()));
}

// Grows the UCS box lo-hi by the extents of the current space's entities
// (block contents of inserts included); false when nothing has extents.
bool drawing_extents(P3& lo, P3& hi) {
  bool any = false;
  for (db::Record* r : space_entities()) {
    double a[3], b[3];
    if (!arv::entity_extents(ent_of(r).n, a, b)) continue;
    for (const P3& w : {P3{a[0], a[1], a[2]}, P3{b[0], a[1], a[2]}, P3{a[0], b[1], b[2]}, P3{b[0], b[1], b[2]}}) {
      P3 u = wcs_to_ucs(w);
      lo.x = std::min(lo.x, u.x), lo.y = std::min(lo.y, u.y), hi.x = std::max(hi.x, u.x), hi.y = std::max(hi.y, u.y);
    }
    any = true;
  }
  return any;
}

// ZOOM: window, All, Extents, Previous, Center, scale factors.
void cmd_zoom() {
  std::wstring a = ask(L"\nSpecify corner of window, enter a scale factor (nX or nXP), or\n"
                       L"[All/Center/Dynamic/Extents/Previous/Scale/Window/Object] <real time>: ");
  if (a.empty()) return;
  std::wstring k = match_keyword(a, L"All Center Dynamic Extents Previous Scale Window Object");
  P3 p, q;
  if (k == L"All" || k == L"Extents") {
    P3 lo{1e300, 1e300, 0}, hi{-1e300, -1e300, 0};
    bool any = drawing_extents(lo, hi);
    if (k == L"All") {
      P3 l0 = var_point(L"LIMMIN"), l1 = var_point(L"LIMMAX");
      lo.x = std::min(lo.x, l0.x), lo.y = std::min(lo.y, l0.y), hi.x = std::max(hi.x, l1.x), hi.y = std::max(hi.y, l1.y);
      any = true;
    }
    if (any) zoom_window(ucs_to_wcs(lo), ucs_to_wcs(hi));
  } else if (k == L"Previous") {
    auto& st = views_here();
    if (st.empty()) {
      say(L"\nNo previous view saved.");
      return;
    }
    show_view(st.back().first, st.back().second);
    st.pop_back();
  } else if (k == L"Window" || (k.empty() && parse_point(a, p))) {
    if (k == L"Window") ask_point(L"\nSpecify first corner: ", p);
    ask_point(L"\nSpecify opposite corner: ", q);
    // A window zoom asked by a program shows no prompts; the window is
    // recorded so a reader of the transcript sees where the view went.
    arv::transcript_write(L"\n[Zoom window " + fmt_point(p) + L" " + fmt_point(q) + L"]");
    zoom_window(p, q);
  } else if (k == L"Center") {
    ask_point(L"\nSpecify center point: ", p);
    double h = view_height();
    ask_real(L"\nEnter magnification or height <" + fmt_real(h) + L">: ", h, nullptr, nullptr, true);
    set_view(wcs_to_ucs(p), h);
  } else {
    // A scale factor: "2", "2x" (relative to the view), "2xp" accepted as "2x".
    std::wstring t = up(a);
    if (k == L"Scale") t = up(ask(L"\nEnter a scale factor (nX or nXP): "));
    bool rel = false;
    if (t.size() > 2 && t.compare(t.size() - 2, 2, L"XP") == 0) t.erase(t.size() - 2), rel = true;
    else if (!t.empty() && t.back() == L'X') t.pop_back(), rel = true;
    double f;
    if (!parse_real(t, f) || !(f > 0)) fail(L"Requires a point, a scale factor or an option keyword.");
    set_view(view_centre(), rel ? view_height() / f : 297.0 / f);
  }
}

// REGEN: there is no screen to regenerate; the host's line is printed.
void cmd_regen() { say(L"\nRegenerating model."); }

// LIMITS: the two corners (LIMMIN, LIMMAX) or ON/OFF (LIMCHECK).
void cmd_limits() {
  say(L"\nReset Model space limits:");
  P3 lo = var_point(L"LIMMIN"), hi = var_point(L"LIMMAX"), p;
  std::wstring kw;
  Got g = ask_point(L"\nSpecify lower left corner or [ON/OFF] <" + fmt_real(lo.x) + L"," + fmt_real(lo.y) + L">: ", p, &kw,
                    L"ON OFF", true);
  if (g == Got::Keyword) {
    set_var_int(L"LIMCHECK", kw == L"ON" ? 1 : 0);
    return;
  }
  if (g == Got::Value) lo = wcs_to_ucs(p);
  if (ask_point(L"\nSpecify upper right corner <" + fmt_real(hi.x) + L"," + fmt_real(hi.y) + L">: ", p, nullptr, nullptr,
                true) == Got::Value)
    hi = wcs_to_ucs(p);
  set_var_point(L"LIMMIN", lo);
  set_var_point(L"LIMMAX", hi);
}

// --- UCS ---

std::map<const db::Database*, std::deque<Ucs>>& ucs_stack() {
  static std::map<const db::Database*, std::deque<Ucs>> s;
  return s;
}

// With UCSFOLLOW 1 the host shows the plan view of every new UCS, zoomed
// to the drawing's extents in it; the stand-in keeps no view direction or
// twist, so the view's centre and height are what change.
void follow_ucs() {
  if (var_int(L"UCSFOLLOW", 0) != 1) return;
  P3 lo{1e300, 1e300, 0}, hi{-1e300, -1e300, 0};
  if (drawing_extents(lo, hi)) zoom_window(ucs_to_wcs(lo), ucs_to_wcs(hi));
}

// Makes a UCS current, keeping the old one for UCS Previous.
void change_ucs(const Ucs& u, const std::wstring& name = L"") {
  auto& st = ucs_stack()[&model()];
  st.push_back(current_ucs());
  if (st.size() > 10) st.pop_front();
  set_ucs(u, name);
  follow_ucs();
}

// The vector scaled to length 1 (a zero vector stays).
P3 unit(const P3& v) {
  double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return l > 1e-12 ? mul(v, 1 / l) : v;
}

// The cross product.
P3 cross3(const P3& a, const P3& b) { return P3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The current UCS turned by `a` about one of its own axes.
Ucs turned(char axis, double a) {
  Ucs u = current_ucs();
  double c = std::cos(a), s = std::sin(a);
  auto rot = [&](const P3& v, const P3& w) { return add(mul(v, c), mul(w, s)); };
  Ucs n = u;
  if (axis == 'Z') n.x = rot(u.x, u.y), n.y = rot(u.y, mul(u.x, -1));
  if (axis == 'X') n.y = rot(u.y, u.z), n.z = rot(u.z, mul(u.y, -1));
  if (axis == 'Y') n.z = rot(u.z, u.x), n.x = rot(u.x, mul(u.z, -1));
  return n;
}

// Saves the current UCS under a name (the replace question unless EXPERT >= 4).
void save_named(const std::wstring& name) {
  if (name.empty() || name.find_first_of(L"<>/\\\":;?*|,=`") != std::wstring::npos) fail(L"Invalid UCS name.");
  Ucs u = current_ucs();
  if (Held held(table_get(L"UCS", name)); held.l) {
    if (var_int(L"EXPERT", 0) < 4 && !ask_yes_no(L"\nUCS \"" + name + L"\" already exists.  Replace it? <N>: ", false))
      return;
    for (resbuf* r = held.l; r; r = r->rbnext) {
      const P3* v = r->restype == 10 ? &u.org : r->restype == 11 ? &u.x : r->restype == 12 ? &u.y : nullptr;
      if (v) r->resval.rpoint[0] = v->x, r->resval.rpoint[1] = v->y, r->resval.rpoint[2] = v->z;
    }
    if (!table_mod(held.l)) fail(L"The UCS could not be saved.");
  } else {
    List l;
    l.add(0, L"UCS").add(2, name).add(70, 0).add(10, u.org).add(11, u.x).add(12, u.y);
    ent_make(l.head);
  }
  set_var_str(L"UCSNAME", name);
}

// Makes a named UCS current; an unknown name fails.
void restore_named(const std::wstring& name) {
  resbuf* l = table_get(L"UCS", name);
  if (!l) fail(L"Cannot find UCS " + name + L".");
  Ucs u;
  auto get = [&](int c, P3& v) {
    if (const resbuf* r = rb_find(l, c)) v = P3{r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]};
  };
  get(10, u.org), get(11, u.x), get(12, u.y);
  u.x = unit(u.x), u.y = unit(u.y), u.z = cross3(u.x, u.y);
  const resbuf* n = rb_find(l, 2);
  std::wstring stored = n && n->resval.rstring ? n->resval.rstring : name;
  acutRelRb(l);
  change_ucs(u, stored);
}

// UCS: origin, World, Previous, X/Y/Z turns, 3point, named systems.
void cmd_ucs() {
  std::wstring nm = var_str(L"UCSNAME", L"");
  say(L"\nCurrent ucs name:  " + (nm.empty() ? (var_int(L"WORLDUCS", 1) ? std::wstring(L"*WORLD*") : L"*NO NAME*") : nm));
  P3 p;
  std::wstring kw;
  const wchar_t* kws = L"Face NAmed Origin OBject Previous View World X Y Z ZAxis Move New 3point Restore Save Del ?";
  Got g = ask_point(L"\nSpecify origin of UCS or [Face/NAmed/OBject/Previous/View/World/X/Y/Z/ZAxis] <World>: ", p, &kw,
                    kws, true);
  if (g == Got::Enter || (g == Got::Keyword && kw == L"World")) {
    change_ucs(Ucs{});
    return;
  }
  if (g == Got::Value) {
    // A new origin; the X axis keeps its direction unless a point is given.
    Ucs u = current_ucs();
    u.org = p;
    P3 q;
    if (ask_point(L"\nSpecify point on X-axis or <Accept>: ", q, nullptr, nullptr, true, &p) == Got::Value) {
      P3 x = unit(sub(q, p));
      u.x = x;
      u.y = cross3(u.z, x);
    }
    change_ucs(u);
    return;
  }
  if (kw == L"Origin" || kw == L"Move") {
    ask_point(L"\nSpecify new origin point <0,0,0>: ", p, nullptr, nullptr, true);
    Ucs u = current_ucs();
    u.org = p;
    change_ucs(u);
  } else if (kw == L"Previous") {
    auto& st = ucs_stack()[&model()];
    if (st.empty()) {
      say(L"\n*No previous UCS*");
      return;
    }
    Ucs u = st.back();
    st.pop_back();
    set_ucs(u);
    follow_ucs();
  } else if (kw == L"X" || kw == L"Y" || kw == L"Z") {
    double a = M_PI / 2;
    if (ask_angle(L"\nSpecify rotation angle about " + kw + L" axis <90>: ", a, nullptr, nullptr, true) == Got::Value)
      a -= var_real(L"ANGBASE", 0);  // a turn, not a direction: the base angle does not count
    change_ucs(turned(static_cast<char>(kw[0]), a));
  } else if (kw == L"3point" || kw == L"New") {
    P3 o, px, py;
    ask_point(L"\nSpecify new origin point <0,0,0>: ", o, nullptr, nullptr, true);
    ask_point(L"\nSpecify point on positive portion of X-axis: ", px, nullptr, nullptr, false, &o);
    ask_point(L"\nSpecify point on positive-Y portion of the UCS XY plane: ", py, nullptr, nullptr, false, &o);
    Ucs u;
    u.org = o;
    u.x = unit(sub(px, o));
    u.z = unit(cross3(u.x, sub(py, o)));
    u.y = cross3(u.z, u.x);
    if (std::sqrt(u.z.x * u.z.x + u.z.y * u.z.y + u.z.z * u.z.z) < 1e-9) fail(L"Points are collinear.");
    change_ucs(u);
  } else if (kw == L"NAmed" || kw == L"Save" || kw == L"Restore" || kw == L"Del") {
    std::wstring op = kw;
    if (kw == L"NAmed") op = ask_keyword(L"\nEnter an option [Restore/Save/Delete/?]: ", L"Restore Save Delete ?");
    if (op == L"Save") save_named(ask(L"\nEnter name to save current UCS or [?]: "));
    else if (op == L"Restore") restore_named(ask(L"\nEnter name of UCS to restore or [?]: "));
    else fail(L"Not supported here.");
  } else {
    fail(L"Not supported here.");
  }
}

// --- RENAME ---

// Entities (in every space and block) and layers that name a renamed
// layer, text style, dimension style or linetype follow it; each change is
// journalled, so an undo of the rename takes them back too.
void rename_references(const std::wstring& table, const std::wstring& old, const std::wstring& nn) {
  int code = table == L"LAYER" ? 8 : table == L"STYLE" ? 7 : table == L"DIMSTYLE" ? 3 : table == L"LTYPE" ? 6 : 0;
  if (!code) return;
  db::Database& d = model();
  std::wstring u = up(old);
  for (auto& owned : d.records) {
    db::Record* r = owned.get();
    if (!r->live()) continue;
    bool names = r->kind == db::Kind::Entity ||
                 (code == 6 && r->kind == db::Kind::TableRecord && r->type == L"LAYER") ||
                 (code == 8 && (r->kind == db::Kind::BlockBegin || r->kind == db::Kind::BlockEnd));
    if (code == 7) names = names && (r->type == L"TEXT" || r->type == L"MTEXT" || r->type == L"ATTDEF" ||
                                     r->type == L"ATTRIB" || r->type == L"SHAPE");
    if (code == 3) names = names && r->type == L"DIMENSION";
    db::Item* it = names ? r->find(code) : nullptr;
    if (!it || up(it->text()) != u) continue;
    db::journal_before_change(d, r);
    r->find(code)->set_text(nn);
  }
}

// RENAME: a symbol table record gets a new name; what names it follows.
void cmd_rename() {
  std::wstring k = ask_keyword(L"\nEnter object type to rename [Block/Dimstyle/LAyer/LType/Style/Ucs/VIew/VPort]: ",
                               L"Block Dimstyle LAyer LType Style Ucs VIew VPort");
  const wchar_t* table = k == L"Block" ? L"BLOCK" : k == L"Dimstyle" ? L"DIMSTYLE" : k == L"LAyer" ? L"LAYER"
                         : k == L"LType" ? L"LTYPE" : k == L"Style" ? L"STYLE" : k == L"Ucs" ? L"UCS"
                         : k == L"VIew" ? L"VIEW" : L"VPORT";
  std::wstring what = k == L"Dimstyle" ? L"dimension style" : up(k) == L"LAYER" ? L"layer" : k == L"Style" ? L"text style"
                                                                                  : std::wstring(table);
  std::wstring old = ask(L"\nEnter old " + what + L" name: ");
  if (!table_has(table, old)) fail(L"Cannot find " + what + L" \"" + old + L"\".");
  std::wstring nn = ask(L"\nEnter new " + what + L" name: ");
  if (nn.empty() || nn.find_first_of(L"<>/\\\":;?*|,=`") != std::wstring::npos) fail(L"Invalid name.");
  if (up(nn) != up(old) && table_has(table, nn)) fail(L"\"" + nn + L"\" already exists.");
  if (up(old) == L"0" && k == L"LAyer") fail(L"Cannot rename layer 0.");
  if (k == L"Block") fail(L"Renaming blocks is not supported here.");
  resbuf* l = table_get(table, old);
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 2) {
      std::free(r->resval.rstring);
      r->resval.rstring = static_cast<ACHAR*>(std::malloc((nn.size() + 1) * sizeof(ACHAR)));
      std::wcscpy(r->resval.rstring, nn.c_str());
    }
  bool ok = table_mod(l);
  acutRelRb(l);
  if (!ok) fail(L"The name could not be changed.");
  rename_references(table, old, nn);
  // Variables that name the record follow it.
  struct V {
    const wchar_t* table;
    const wchar_t* var;
  } vars[] = {{L"LAYER", L"CLAYER"}, {L"STYLE", L"TEXTSTYLE"}, {L"DIMSTYLE", L"DIMSTYLE"}, {L"LTYPE", L"CELTYPE"}};
  for (const V& v : vars)
    if (std::wstring(v.table) == table && up(var_str(v.var)) == up(old)) set_var_str(v.var, nn);
}

// --- recorded commands ---

// MENU: recorded; the stand-in has no menus.
void cmd_menu() {
  std::wstring m = ask(L"\nEnter menu file name or . for none <" + var_str(L"MENUNAME", L"") + L">: ");
  say(L"\n[Menu: " + m + L"]");
}

// SAVE: saves the drawing under the name given (the replace question
// unless EXPERT >= 2).
void cmd_save() {
  std::wstring f = ask(L"\nSave drawing as <" + var_str(L"DWGNAME", L"Drawing1.dwg") + L">: ");
  if (f.empty()) f = var_str(L"DWGPREFIX", L"") + var_str(L"DWGNAME", L"Drawing1.dwg");
  std::wstring msg;
  std::string path = arv::windows_to_native(f, true);
  bool exists = false;
  if (FILE* fp = std::fopen(path.c_str(), "rb")) exists = true, std::fclose(fp);
  if (exists && var_int(L"EXPERT", 0) < 2 &&
      !ask_yes_no(L"\nA drawing with this name already exists.\nDo you want to replace it? <N>: ", false))
    return;
  if (!arv::host_save_drawing(path, &msg)) fail(msg);
}

const bool registered = [] {
  add_command(L"ZOOM", cmd_zoom, false, true);
  add_command(L"REGEN", cmd_regen, false);
  add_command(L"LIMITS", cmd_limits);
  add_command(L"UCS", cmd_ucs);
  add_command(L"RENAME", cmd_rename);
  add_command(L"-RENAME", cmd_rename);
  add_command(L"MENU", cmd_menu, false);
  add_command(L"SAVE", cmd_save, false);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
