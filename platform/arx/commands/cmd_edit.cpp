// The host's editing commands: ERASE, MOVE, COPY (single or multiple as
// COPYMODE says), ROTATE, SCALE, MIRROR, EXPLODE, CHPROP, CHANGE
// (its Properties branch) and SELECT. TRIM has its own file.
//
// As on the host, COPY of whole selectable groups (group selection on)
// puts each group's copies in an unnamed group "*A<n>" of their own, and a
// ROTATE that a program's call leaves at its angle prompt takes the angle
// from the user within that call (a cancel fails the call with RTCAN).
//
// Entities are changed through acdbEntGet/acdbEntMod (sub-entities of
// polylines and inserts one by one), so every change is journalled. Each
// group is transformed by its meaning (xform.cpp). A command never stops
// half way: an object it cannot change (a body, a type it does not know,
// one on a locked layer) stays as it was, the rest is done, and one line
// names what stayed and why.
#include "cmd_internal.h"

#include "../curve/curve.h"
#include "../db/dbmodel.h"
#include "../host_internal.h"
#include "arx/dbads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace arv::cmd {

// Another command runs below this one: a program started it.
bool from_program() { return arv::host::running_commands().size() >= 2; }

namespace {

// Group 0 of a list, "" when absent.
std::wstring type_of(const resbuf* l) {
  const resbuf* t = rb_find(l, 0);
  return t && t->resval.rstring ? t->resval.rstring : L"";
}

}  // namespace

namespace {

// The name of a dimension's picture block (group 2), "" when it has none.
std::wstring picture_of(const resbuf* l) {
  const resbuf* r = rb_find(l, 0);
  if (!r || !r->resval.rstring || std::wstring(r->resval.rstring) != L"DIMENSION") return L"";
  r = rb_find(l, 2);
  return r && r->resval.rstring ? r->resval.rstring : L"";
}

// The first entity of a block definition; false when it has none.
bool block_first(const std::wstring& name, ads_name first) {
  resbuf* b = acdbTblSearch(L"BLOCK", name.c_str(), 0);
  const resbuf* r = rb_find(b, -2);
  bool found = r != nullptr;
  if (found) first[0] = r->resval.rlname[0], first[1] = r->resval.rlname[1];
  acutRelRb(b);
  return found;
}

// A dimension's picture is an anonymous block of world geometry: it moves
// and turns with its dimension, as the host regenerates it, so that other
// programs show the dimension where it now stands.
void transform_picture(const std::wstring& name, const Xf& x) {
  ads_name s;
  for (bool more = !name.empty() && block_first(name, s); more; more = acdbEntNext(s, s) == RTNORM) {
    Held sl(acdbEntGet(s));
    if (!sl.l) break;
    if (transform_list(sl.l, type_of(sl.l), x)) acdbEntMod(sl.l);
  }
}

}  // namespace

// Transforms an entity and its sub-entities in the drawing.
void transform_entity(const Ent& e, const Xf& x, Unchanged& left) {
  Held l(ent_get(e));
  if (!l.l) return;
  const std::wstring type = type_of(l.l);
  const PolylineFrame frame = polyline_frame(l.l);
  if (!transform_list(l.l, type, x)) {
    left.add(type);
    return;
  }
  if (acdbEntMod(l.l) != RTNORM) {
    left.add(type, refusal_reason());
    return;
  }
  transform_picture(picture_of(l.l), x);
  if (type != L"POLYLINE" && type != L"INSERT") return;
  ads_name s = {e.n[0], e.n[1]};
  while (acdbEntNext(s, s) == RTNORM) {
    Held sl(acdbEntGet(s));
    std::wstring st = type_of(sl.l);
    if (st != L"VERTEX" && st != L"ATTRIB") break;
    if (transform_list(sl.l, st, x, &frame)) acdbEntMod(sl.l);
  }
}

namespace {

// A copy of an entity list fit for acdbEntMake: without name, handle,
// owner, reactors and subclass markers.
List* make_list(resbuf* l) {
  List* out = new List;
  bool in_reactors = false;
  for (resbuf* r = l; r; r = r->rbnext) {
    int c = r->restype;
    if (c == 102) {
      in_reactors = r->resval.rstring && r->resval.rstring[0] == L'{';
      continue;
    }
    if (in_reactors || c == -1 || c == 5 || c == 330 || c == 360 || c == 100) continue;
    resbuf* n = acutNewRb(c);
    n->resval = r->resval;
    AcdbValueKind k = acdbValueKind(c);
    if ((k == kArvString || k == kArvHandle) && r->resval.rstring) {
      n->resval.rstring = static_cast<ACHAR*>(std::malloc((std::wcslen(r->resval.rstring) + 1) * sizeof(ACHAR)));
      std::wcscpy(n->resval.rstring, r->resval.rstring);
    } else if (k == kArvBinary && r->resval.rbinary.buf) {
      n->resval.rbinary.buf = static_cast<char*>(std::malloc(r->resval.rbinary.clen));
      std::memcpy(n->resval.rbinary.buf, r->resval.rbinary.buf, r->resval.rbinary.clen);
    } else if (k == kArvString || k == kArvHandle) {
      n->resval.rstring = nullptr;
    }
    out->link(n);
  }
  return out;
}

}  // namespace

namespace {

// A new anonymous block holding a dimension picture's entities,
// transformed: a copied dimension gets a picture of its own, which then
// moves with it alone. Its name, "" when the drawing refused it.
std::wstring copy_picture(const std::wstring& name, const Xf& x) {
  ads_name s;
  if (name.empty() || !block_first(name, s)) return L"";
  List b;
  b.add(0, L"BLOCK").add(2, L"*D").add(70, 1).add(10, P3{});
  if (acdbEntMake(b.head) != RTNORM) return L"";
  for (bool more = true; more; more = acdbEntNext(s, s) == RTNORM) {
    Held sl(ent_get(Ent{{s[0], s[1]}}, true));
    if (!sl.l) break;
    transform_list(sl.l, type_of(sl.l), x);
    List* m = make_list(sl.l);
    acdbEntMake(m->head);
    delete m;
  }
  List end;
  end.add(0, L"ENDBLK");
  if (acdbEntMake(end.head) != RTKWORD) return L"";
  return arv::db_entmake_block_name();
}

}  // namespace

// Copies an entity (with its sub-entities and XData), transformed.
bool copy_entity(const Ent& e, const Xf& x, Unchanged& left) {
  resbuf* l = ent_get(e, true);
  if (!l) return false;
  std::wstring type = type_of(l);
  const PolylineFrame frame = polyline_frame(l);
  if (!transform_list(l, type, x) && !x.identity()) {
    acutRelRb(l);
    left.add(type);
    return false;
  }
  if (const std::wstring picture = copy_picture(picture_of(l), x); !picture.empty())
    for (resbuf* r = l; r; r = r->rbnext)
      if (r->restype == 2) {
        std::free(r->resval.rstring);
        r->resval.rstring = static_cast<ACHAR*>(std::malloc((picture.size() + 1) * sizeof(ACHAR)));
        std::wcscpy(r->resval.rstring, picture.c_str());
      }
  List* m = make_list(l);
  acutRelRb(l);
  int rc = acdbEntMake(m->head);
  delete m;
  if (rc != RTNORM) {
    left.add(type, refusal_reason());
    return false;
  }
  if (type != L"POLYLINE" && type != L"INSERT") return true;
  ads_name s = {e.n[0], e.n[1]};
  while (acdbEntNext(s, s) == RTNORM) {
    resbuf* sl = ent_get(Ent{{s[0], s[1]}}, true);
    std::wstring st = type_of(sl);
    if (st == L"VERTEX" || st == L"ATTRIB") transform_list(sl, st, x, &frame);
    if (st == L"VERTEX" || st == L"ATTRIB" || st == L"SEQEND") {
      List* sm = make_list(sl);
      acdbEntMake(sm->head);
      delete sm;
    }
    acutRelRb(sl);
    if (st != L"VERTEX" && st != L"ATTRIB") break;
  }
  return true;
}

namespace {

// ERASE: the selected objects are erased.
void cmd_erase() {
  for (const Ent& e : select_objects()) acdbEntDel(e.n);
}

// The base point and the displacement of MOVE and COPY; false when the
// user ended with Enter at the second point.
void base_and_second(P3& base, P3& second, bool& displacement_only) {
  std::wstring kw;
  Got g = ask_point(L"\nSpecify base point or [Displacement] <Displacement>: ", base, &kw, L"Displacement mOde", true);
  displacement_only = false;
  if (g != Got::Value) {
    ask_point(L"\nSpecify displacement <0.0000, 0.0000, 0.0000>: ", second, nullptr, nullptr, false);
    second = sub(second, ucs_to_wcs(P3{}));
    base = P3{};
    displacement_only = true;
    return;
  }
  Got s = ask_point(L"\nSpecify second point or <use first point as displacement>: ", second, nullptr, nullptr, true,
                    &base);
  if (s == Got::Enter) second = add(base, sub(base, ucs_to_wcs(P3{})));  // the base point read as a displacement
}

// MOVE: selection, base point, second point (or a displacement).
void cmd_move() {
  auto set = select_objects();
  if (set.empty()) return;
  P3 base, second;
  bool disp_only;
  base_and_second(base, second, disp_only);
  Unchanged left;
  for (const Ent& e : set) transform_entity(e, Xf::move(sub(second, base)), left);
  left.report(L"moved");
}

// One copy of every entity of the set; the copies of whole groups are
// grouped again (unnamed).
void copy_set(const std::vector<Ent>& set, const Xf& x, const wchar_t* verb = L"copied") {
  std::vector<Ent> copies;
  copies.reserve(set.size());
  Unchanged left;
  for (const Ent& e : set) {
    Ent before, made;
    if (!last_entity(before)) before = Ent{};
    copy_entity(e, x, left);
    if (!last_entity(made) || (made.n[0] == before.n[0] && made.n[1] == before.n[1])) made = Ent{};
    copies.push_back(made);
  }
  group_copies(set, copies);
  left.report(verb);
}

// COPY: as MOVE, copying. With COPYMODE 0 (multiple) it asks for more
// second points until Enter; a program's call that has no more values ends
// it there, as the host ends a call's command. "mOde" at the base point
// switches COPYMODE.
void cmd_copy() {
  auto set = select_objects();
  if (set.empty()) return;
  P3 base, second;
  bool disp_only = false;
  while (true) {
    bool multiple = var_int(L"COPYMODE", 0) == 0;
    say(std::wstring(L"\nCurrent settings:  Copy mode = ") + (multiple ? L"Multiple" : L"Single"));
    std::wstring kw;
    if (ask_point(L"\nSpecify base point or [Displacement/mOde] <Displacement>: ", base, &kw, L"Displacement mOde",
                  true) == Got::Value) {
      Got s = ask_point(L"\nSpecify second point or <use first point as displacement>: ", second, nullptr, nullptr,
                        true, &base);
      if (s == Got::Enter) second = add(base, sub(base, ucs_to_wcs(P3{})));  // the base point as a displacement
      break;
    }
    if (kw != L"mOde") {
      ask_point(L"\nSpecify displacement <0.0000, 0.0000, 0.0000>: ", second, nullptr, nullptr, false);
      second = sub(second, ucs_to_wcs(P3{}));
      base = P3{};
      disp_only = true;
      break;
    }
    std::wstring m = ask_keyword(std::wstring(L"\nEnter a copy mode option [Single/Multiple] <") +
                                     (multiple ? L"Multiple" : L"Single") + L">: ",
                                 L"Single Multiple", multiple ? L"Multiple" : L"Single");
    set_var_int(L"COPYMODE", m == L"Single" ? 1 : 0);
  }
  copy_set(set, Xf::move(sub(second, base)));
  if (var_int(L"COPYMODE", 0) != 0 || disp_only) return;
  std::wstring exit;
  while (!arv::host::program_values_used_up() &&
         ask_point(L"\nSpecify second point or [Exit] <Exit>: ", second, &exit, L"Exit", true, &base) == Got::Value)
    copy_set(set, Xf::move(sub(second, base)));
}

// ROTATE: selection, base point, angle.
void cmd_rotate() {
  auto set = select_objects();
  if (set.empty()) return;
  P3 base;
  ask_point(L"\nSpecify base point: ", base);
  double a;
  std::wstring kw;
  arv::host::answer_from_user();
  if (ask_angle(L"\nSpecify rotation angle or [Copy/Reference] <0>: ", a, &kw, L"Copy Reference", true, &base) !=
      Got::Value)
    a = var_real(L"ANGBASE", 0);
  Unchanged left;
  for (const Ent& e : set) transform_entity(e, Xf::rotate(base, a - var_real(L"ANGBASE", 0)), left);
  left.report(L"rotated");
}

// SCALE: selection, base point, positive factor.
void cmd_scale() {
  auto set = select_objects();
  if (set.empty()) return;
  P3 base;
  ask_point(L"\nSpecify base point: ", base);
  double f;
  ask_real(L"\nSpecify scale factor or [Copy/Reference]: ", f);
  if (!(f > 0)) fail(L"Value must be positive and nonzero.");
  Unchanged left;
  for (const Ent& e : set) transform_entity(e, Xf::scale(base, f), left);
  left.report(L"scaled");
}

// MIRROR: selection, two points of the mirror line, whether to erase the
// source objects. Text reads forwards in the mirror unless MIRRTEXT is 1.
void cmd_mirror() {
  auto set = select_objects();
  if (set.empty()) return;
  P3 a, b;
  ask_point(L"\nSpecify first point of mirror line: ", a);
  while (true) {
    ask_point(L"\nSpecify second point of mirror line: ", b, nullptr, nullptr, false, &a);
    if (std::hypot(b.x - a.x, b.y - a.y) > 1e-12) break;
    say(L"\nInvalid point, the mirror line has no length.");
  }
  std::wstring erase = ask_keyword(L"\nErase source objects? [Yes/No] <No>: ", L"Yes No", L"No");
  Xf x = Xf::mirror(a, b);
  x.readable_text = var_int(L"MIRRTEXT", 0) == 0;
  Unchanged left;
  if (erase == L"Yes") {
    for (const Ent& e : set) transform_entity(e, x, left);
    left.report(L"mirrored");
  } else {
    copy_set(set, x, L"mirrored");
  }
}

}  // namespace

// Explodes one entity: an insert into its block's entities (attribute
// definitions come back as they are defined), a polyline into lines and
// arcs. Returns false for types that do not explode.
bool explode_one(const Ent& e) {
  db::Record* r = rec(e);
  if (!r) return false;
  db::Database& d = model();
  if (r->type == L"INSERT") {
    db::Block* b = db::block_of(d, r->text(2));
    if (!b) return false;
    const db::Item* ins = r->find(10);
    double sx = r->find(41) ? r->find(41)->v[0] : 1, sy = r->find(42) ? r->find(42)->v[0] : 1;
    double rot = r->find(50) ? r->find(50)->v[0] : 0;
    P3 bp = b->begin && b->begin->find(10) ? P3{b->begin->find(10)->v[0], b->begin->find(10)->v[1], 0} : P3{};
    P3 at = ins ? P3{ins->v[0], ins->v[1], ins->v[2]} : P3{};
    std::vector<db::Record*> parts;
    for (db::Record* p = b->own.first; p; p = p->next)
      if (!p->erased && p->live()) parts.push_back(p);
    for (db::Record* p : parts) {
      Ent pe = ent_of(p);
      resbuf* l = ent_get(pe, true);
      if (!l) continue;
      std::wstring t = type_of(l);
      // Non-uniform scales act on positions; sizes take the X scale.
      for (resbuf* g = l; g; g = g->rbnext)
        if (g->restype >= 10 && g->restype <= 18 && !(t == L"POLYLINE" && g->restype == 10)) {
          g->resval.rpoint[0] = bp.x + (g->resval.rpoint[0] - bp.x) * sx;
          g->resval.rpoint[1] = bp.y + (g->resval.rpoint[1] - bp.y) * sy;
        }
      const Xf x = Xf::similarity(bp, 1, rot, sub(at, bp));
      for (resbuf* g = l; g; g = g->rbnext)
        if (g->restype == 40 || g->restype == 41 || g->restype == 43) g->resval.rreal *= std::fabs(sx);
      const PolylineFrame frame = polyline_frame(l);
      transform_list(l, t, x);
      // Layer 0 parts take the insert's layer, as the host draws them.
      if (resbuf* lay = rb_find(l, 8); lay && lay->resval.rstring && std::wstring(lay->resval.rstring) == L"0") {
        std::wstring il = r->text(8, L"0");
        std::free(lay->resval.rstring);
        lay->resval.rstring = static_cast<ACHAR*>(std::malloc((il.size() + 1) * sizeof(ACHAR)));
        std::wcscpy(lay->resval.rstring, il.c_str());
      }
      List* m = make_list(l);
      acutRelRb(l);
      acdbEntMake(m->head);
      delete m;
      for (db::Record* s : p->subs) {
        Ent se = ent_of(s);
        resbuf* sl = ent_get(se, true);
        std::wstring st = type_of(sl);
        if (st == L"VERTEX") transform_list(sl, st, x, &frame);
        List* sm = make_list(sl);
        acdbEntMake(sm->head);
        delete sm;
        acutRelRb(sl);
      }
    }
    acdbEntDel(e.n);
    return true;
  }
  if (r->type == L"LWPOLYLINE" || r->type == L"POLYLINE") {
    // The polyline's pieces from the curve model: lines and arcs.
    curve::Curve c;
    curve::curve_of(r, curve::Xform{}, c);
    std::wstring layer = r->text(8, L"0");
    for (const curve::Piece& pc : c.pieces) {
      List l;
      if (!pc.arc) {
        l.add(0, L"LINE").add(8, layer).add(10, P3{pc.a.x, pc.a.y, pc.a.z}).add(11, P3{pc.b.x, pc.b.y, pc.b.z});
      } else {  // an ARC runs counter-clockwise: a clockwise piece from its end
        auto turn = [](double a) { return std::fmod(std::fmod(a, 2 * M_PI) + 2 * M_PI, 2 * M_PI); };
        double s = pc.sweep > 0 ? pc.a0 : pc.a0 + pc.sweep;
        l.add(0, L"ARC").add(8, layer).add(10, P3{pc.c.x, pc.c.y, pc.c.z}).add(40, pc.r).add(50, turn(s));
        l.add(51, turn(s + std::fabs(pc.sweep)));
      }
      acdbEntMake(l.head);
    }
    acdbEntDel(e.n);
    return true;
  }
  return false;
}

namespace {

// Typed, EXPLODE takes a selection; run by a program it takes one object,
// as the host's EXPLODE does in scripts and programs.
void cmd_explode() {
  std::vector<Ent> set;
  if (from_program()) {
    Ent e;
    ask_entity(L"\nSelect object: ", e);
    set.push_back(e);
  } else {
    set = select_objects();
  }
  for (const Ent& e : set)
    if (!explode_one(e)) say(L"\n1 was not able to be exploded.");
}

// The Properties branch that CHPROP and CHANGE share.
void properties(const std::vector<Ent>& set) {
  while (true) {
    std::wstring k;
    std::wstring a = ask(L"\nEnter property to change [Color/LAyer/LType/ltScale/LWeight/Thickness]: ");
    if (a.empty()) return;
    k = match_keyword(a, L"Color LAyer LType ltScale LWeight Thickness");
    if (k.empty()) fail(L"Invalid option keyword.");
    std::wstring v = ask(L"\nEnter new " + k + L" value: ", k == L"LAyer" || k == L"LType");
    int code = 0;
    std::wstring sv;
    int iv = 0;
    double rv = 0;
    if (k == L"Color") {
      code = 62;
      std::wstring u = up(v);
      if (u == L"BYLAYER") iv = 256;
      else if (u == L"BYBLOCK") iv = 0;
      else if (!parse_int(v, iv) || iv < 0 || iv > 256) fail(L"Invalid color.");
    } else if (k == L"LAyer") {
      code = 8;
      sv = v;
      if (!table_has(L"LAYER", v)) {
        List nl;
        nl.add(0, L"LAYER").add(2, v).add(70, 0).add(62, 7).add(6, L"Continuous");
        ent_make(nl.head);
      }
    } else if (k == L"LType") {
      code = 6;
      sv = v;
      if (up(v) != L"BYLAYER" && up(v) != L"BYBLOCK" && !table_has(L"LTYPE", v))
        fail(L"Linetype \"" + v + L"\" not found.  Use LINETYPE command to load it.");
    } else if (k == L"ltScale" || k == L"Thickness") {
      code = k == L"ltScale" ? 48 : 39;
      if (!parse_real(v, rv)) fail(L"Requires numeric value.");
    } else {
      continue;  // lineweights are accepted and not kept
    }
    for (const Ent& e : set) {
      resbuf* l = ent_get(e);
      if (!l) continue;
      resbuf* g = rb_find(l, code);
      if (!g) {
        g = acutNewRb(code);
        resbuf* t = l;
        while (t->rbnext) t = t->rbnext;
        t->rbnext = g;
      }
      if (code == 62) g->resval.rint = static_cast<short>(iv);
      else if (code == 48 || code == 39) g->resval.rreal = rv;
      else {
        std::free(g->resval.rstring);
        g->resval.rstring = static_cast<ACHAR*>(std::malloc((sv.size() + 1) * sizeof(ACHAR)));
        std::wcscpy(g->resval.rstring, sv.c_str());
      }
      acdbEntMod(l);
      acutRelRb(l);
    }
  }
}

// CHPROP: selection, then properties until Enter.
void cmd_chprop() { properties(select_objects()); }

// CHANGE: selection, then the Properties branch.
void cmd_change() {
  auto set = select_objects();
  P3 p;
  std::wstring kw;
  Got g = ask_point(L"\nSpecify change point or [Properties]: ", p, &kw, L"Properties", true);
  if (g == Got::Keyword) properties(set);
  else if (g == Got::Value) fail(L"Changing by a point is not supported here.");
}

// SELECT: the selection becomes the previous one.
void cmd_select() { select_objects(); }

const bool registered = [] {
  add_command(L"ERASE", cmd_erase);
  add_command(L"MOVE", cmd_move);
  add_command(L"COPY", cmd_copy);
  add_command(L"ROTATE", cmd_rotate);
  add_command(L"SCALE", cmd_scale);
  add_command(L"MIRROR", cmd_mirror);
  add_command(L"EXPLODE", cmd_explode);
  add_command(L"CHPROP", cmd_chprop);
  add_command(L"CHANGE", cmd_change);
  add_command(L"SELECT", cmd_select);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
