// The host's legacy dimensioning mode DIM (SAVE, RESTORE, UPDATE, EXIT,
// ROTATED, CONTINUE, ORDINATE and the dimension variables such as DIMBLK
// typed at its "Dim:" prompt) and the command-line DIMSTYLE.
//
// A dimension is a DIMENSION entity with its own anonymous block holding
// what it shows: extension lines, the dimension line, arrowheads (solid
// triangles, ticks when DIMTSZ is set, a built-in arrowhead such as "_DOT"
// or the DIMBLK block) and the text; a dimension whose text cannot be made
// is not made; the measured value in its text is written as dim_text.h
// says. Sizes are the DIM variables times DIMSCALE. A dimension
// style is a DIMSTYLE record holding every DIM variable under its DXF group
// code; SAVE writes the current variables into it, RESTORE sets every one
// of them from it (a group it lacks gives the default). The
// "redefine it?" question of SAVE is left out when EXPERT is 5. A word the
// "Dim:" prompt does not know is reported and the prompt asked again.
#include "cmd_internal.h"
#include "dim_text.h"

#include "../db/dbents.h"
#include "../db/dbmodel.h"
#include "../host_internal.h"
#include "arx/dbads.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace arv::cmd {
namespace {

// A DIM size variable times DIMSCALE (a DIMSCALE of 0 counts as 1).
double scaled(const wchar_t* var) {
  double s = var_real(L"DIMSCALE", 1);
  return var_real(var, 0) * (s > 0 ? s : 1);
}

// --- styles ---

// Makes the block of a built-in arrowhead when the drawing lacks it: a
// unit-size figure pointing along -X, as the host keeps them.
void ensure_arrow_block(const std::wstring& arrow) {
  if (table_has(L"BLOCK", arrow)) return;
  List b;
  b.add(0, L"BLOCK").add(2, arrow).add(70, 0).add(10, P3{});
  if (acdbEntMake(b.head) != RTNORM) fail(L"The arrowhead block could not be made.");
  std::wstring u = up(arrow);
  List g;
  if (u == L"_NONE") {
  } else if (u == L"_OBLIQUE" || u == L"_ARCHTICK") {
    g.add(0, L"LINE").add(8, L"0").add(62, 0).add(10, P3{-0.5, -0.5}).add(11, P3{0.5, 0.5});
  } else if (u == L"_DOT" || u == L"_DOTSMALL" || u == L"_DOTBLANK" || u == L"_ORIGIN" || u == L"_SMALL") {
    double r = u == L"_DOTSMALL" || u == L"_SMALL" ? 0.125 : 0.25;
    g.add(0, L"CIRCLE").add(8, L"0").add(62, 0).add(10, P3{}).add(40, r);
  } else {
    g.add(0, L"SOLID").add(8, L"0").add(62, 0).add(10, P3{}).add(11, P3{-1, 1.0 / 6}).add(12, P3{-1, -1.0 / 6});
    g.add(13, P3{-1, -1.0 / 6});
  }
  if (g.head && acdbEntMake(g.head) != RTNORM) fail(L"The arrowhead block could not be made.");
  List e;
  e.add(0, L"ENDBLK");
  if (acdbEntMake(e.head) != RTKWORD) fail(L"The arrowhead block could not be made.");
}

// Writes the current DIM variables into the style `name` (made when
// missing; an existing one is redefined after the question) and makes it current.
void save_style(const std::wstring& name) {
  if (name.empty() || name.find_first_of(L"<>/\\\":;?*|,=`") != std::wstring::npos) fail(L"Invalid style name.");
  Held old(table_get(L"DIMSTYLE", name));
  if (old.l && var_int(L"EXPERT", 0) < 5 &&
      !ask_yes_no(L"\nThat name is already in use, redefine it? <N>: ", false))
    return;
  db::Database& d = model();
  // Built-in arrowheads are referred to through their blocks.
  for (const DimStyleVar& v : dimstyle_references())
    if (std::wstring a = dim_arrow_name(var_str(v.name)); !a.empty() && v.code != 340) ensure_arrow_block(a);
  List l;
  if (old.l) {
    const resbuf* id = rb_find(old.l, -1);
    resbuf* n = acutNewRb(-1);
    n->resval.rlname[0] = id->resval.rlname[0];
    n->resval.rlname[1] = id->resval.rlname[1];
    l.link(n);
  }
  l.add(0, L"DIMSTYLE");
  // A changed record is given whole, markers included, so that it reads
  // back the same way a new one does.
  if (l.head->restype == -1) l.add(100, L"AcDbSymbolTableRecord").add(100, L"AcDbDimStyleTableRecord");
  l.add(2, name).add(70, 0);
  for (const DimStyleVar& v : dimstyle_values()) {
    int t = sysvar_type(v.name);
    if (t == RTSTR) l.add(v.code, var_str(v.name));
    else if (t == RTREAL) l.add(v.code, var_real(v.name));
    else if (t == RTSHORT || t == RTLONG) l.add(v.code, var_int(v.name));
  }
  for (const DimStyleVar& v : dimstyle_references()) {
    std::wstring n = var_str(v.name);
    if (v.code != 340 && !dim_arrow_name(n).empty()) n = dim_arrow_name(n);
    db::Record* r = nullptr;
    if (v.code == 340) r = n.empty() ? nullptr : db::table_lookup(d, L"STYLE", n);
    else if (db::Block* b = n.empty() ? nullptr : db::block_of(d, n)) r = b->record;
    if (!r) continue;
    resbuf* ref = acutNewRb(v.code);
    db::name_of(d, r, ref->resval.rlname);
    l.link(ref);
  }
  if (l.head->restype == -1) {
    if (!table_mod(l.head)) fail(L"The dimension style could not be saved.");
  } else {
    ent_make(l.head);
  }
  set_var_str(L"DIMSTYLE", name);
}

// Makes the style current: its values go into the DIM variables, every one
// of them (a group the record lacks gives the variable's default, a
// missing text style "Standard").
void restore_style(const std::wstring& name) {
  Held l(table_get(L"DIMSTYLE", name));
  if (!l.l) fail(L"Dimension style \"" + name + L"\" does not exist.");
  for (const DimStyleVar& v : dimstyle_values()) {
    const resbuf* r = rb_find(l.l, v.code);
    SysVarValue val;
    if (!sysvar_default(v.name, val)) continue;
    if (r && val.type == RTSTR) val.s = r->resval.rstring ? r->resval.rstring : L"";
    else if (r && val.type == RTREAL) val.r = r->resval.rreal;
    else if (r) val.i = acdbValueKind(v.code) == kArvLong ? r->resval.rlong : r->resval.rint;
    sysvar_set_internal(v.name, val);
  }
  for (const DimStyleVar& v : dimstyle_references()) {
    const resbuf* r = rb_find(l.l, v.code);
    db::Record* rec = r ? db::record_of_name(r->resval.rlname) : nullptr;
    std::wstring value = rec ? rec->text(2) : L"";
    if (v.code == 340 && value.empty()) {
      db::Record* standard = db::table_lookup(model(), L"STYLE", L"Standard");
      value = standard ? standard->text(2) : L"Standard";
    }
    set_var_str(v.name, value);
  }
  const resbuf* n = rb_find(l.l, 2);
  set_var_str(L"DIMSTYLE", n && n->resval.rstring ? n->resval.rstring : name);
}

// --- dimension geometry ---

// What a dimension is made of, before it becomes a block.
struct Dim {
  bool ordinate = false, xtype = false;
  P3 p1, p2;       // extension line origins (rotated); feature and leader end (ordinate)
  P3 line;         // definition point on the dimension line (at p2's side)
  double angle = 0;
  double value = 0;
  std::wstring text;  // "" or a text with "<>" for the measurement
};

// What the dimension measures, for its text.
DimMeasure measure_of(const Dim& d) { return d.ordinate ? DimMeasure::Ordinate : DimMeasure::Distance; }

// The text a dimension shows: its override with the measurement put in.
std::wstring shown_text(const Dim& d) { return dim_shown_text(d.text, d.value, measure_of(d)); }

// The question for a dimension's text, the measurement offered.
std::wstring ask_text(const Dim& d) {
  return ask(L"\nDimension text <" + dim_primary_text(d.value, measure_of(d)) + L">: ", true);
}

// One arrowhead at tip pointing against dir: ticks (DIMTSZ), a built-in
// arrowhead or the block DIMBLK names, or a solid triangle of DIMASZ.
void arrow(const P3& tip, double dir) {
  double asz = scaled(L"DIMASZ"), tsz = scaled(L"DIMTSZ");
  std::wstring blk = var_str(L"DIMBLK");
  std::wstring builtin = up(dim_arrow_name(blk));
  auto tick = [&](double size) {
    List l;
    l.add(0, L"LINE").add(8, L"0").add(62, 0).add(10, polar(tip, dir + M_PI / 4, -size)).add(11, polar(tip, dir + M_PI / 4, size));
    acdbEntMake(l.head);
  };
  if (tsz > 0) {
    tick(tsz);
  } else if (builtin == L"_NONE") {
  } else if (builtin == L"_OBLIQUE" || builtin == L"_ARCHTICK") {
    tick(asz / 2);
  } else if (builtin == L"_DOT" || builtin == L"_DOTSMALL" || builtin == L"_DOTBLANK" || builtin == L"_ORIGIN" ||
             builtin == L"_SMALL") {
    List l;
    double r = asz * (builtin == L"_DOTSMALL" || builtin == L"_SMALL" ? 0.125 : 0.25);
    l.add(0, L"CIRCLE").add(8, L"0").add(62, 0).add(10, tip).add(40, r > 0 ? r : 0.25);
    acdbEntMake(l.head);
  } else if (builtin.empty() && !blk.empty() && blk != L"." && table_has(L"BLOCK", blk)) {
    List l;
    l.add(0, L"INSERT").add(8, L"0").add(2, blk).add(10, tip).add(41, asz).add(42, asz).add(43, asz).add(50, dir + M_PI);
    acdbEntMake(l.head);
  } else if (asz > 0) {
    List l;
    P3 back = polar(tip, dir, asz);
    l.add(0, L"SOLID").add(8, L"0").add(62, 0).add(10, tip).add(11, polar(back, dir + M_PI / 2, asz / 6));
    l.add(12, polar(back, dir - M_PI / 2, asz / 6)).add(13, polar(back, dir - M_PI / 2, asz / 6));
    acdbEntMake(l.head);
  }
}

// A LINE of the block being defined (colour BYBLOCK).
void line(const P3& a, const P3& b) {
  List l;
  l.add(0, L"LINE").add(8, L"0").add(62, 0).add(10, a).add(11, b);
  acdbEntMake(l.head);
}

// Builds the dimension's block; its name, or "" when the drawing refused it.
std::wstring dim_block(const Dim& d, P3& text_at) {
  List b;
  b.add(0, L"BLOCK").add(2, L"*D").add(70, 1).add(10, P3{});
  if (acdbEntMake(b.head) != RTNORM) return L"";
  double exo = scaled(L"DIMEXO"), exe = scaled(L"DIMEXE"), txt = scaled(L"DIMTXT"), gap = scaled(L"DIMGAP");
  std::wstring shown = shown_text(d);
  if (d.ordinate) {
    double dir = angle_of(d.p1, d.p2);
    line(polar(d.p1, dir, exo), d.p2);
    text_at = polar(d.p2, dir, gap + shown.size() * txt * 0.4);
  } else {
    double a = d.angle;
    P3 u{std::cos(a), std::sin(a), 0};
    auto onto = [&](const P3& p) {
      double t = (p.x - d.line.x) * u.x + (p.y - d.line.y) * u.y;
      return P3{d.line.x + t * u.x, d.line.y + t * u.y, d.line.z};
    };
    P3 d1 = onto(d.p1), d2 = onto(d.p2);
    if (!var_int(L"DIMSE1", 0) && dist(d.p1, d1) > 1e-9) {
      double e = angle_of(d.p1, d1);
      line(polar(d.p1, e, exo), polar(d1, e, exe));
    }
    if (!var_int(L"DIMSE2", 0) && dist(d.p2, d2) > 1e-9) {
      double e = angle_of(d.p2, d2);
      line(polar(d.p2, e, exo), polar(d2, e, exe));
    }
    line(d1, d2);
    double along = angle_of(d1, d2);
    arrow(d1, along);
    arrow(d2, along + M_PI);
    text_at = polar(mul(add(d1, d2), 0.5), a + M_PI / 2, txt / 2 + gap);
  }
  List t;
  // The text is read in the UCS the dimension is drawn in: an ordinate's
  // text lies along its X axis, any other is turned over when it would
  // read upside down there (readable from below or the right).
  const double view = ucs_rotation();
  double rot = d.ordinate ? 0 : std::fmod(d.angle - view + 4 * M_PI, 2 * M_PI);
  if (rot > M_PI / 2 + 1e-9 && rot <= 3 * M_PI / 2 + 1e-9) rot -= M_PI;
  rot += view;
  t.add(0, L"TEXT").add(8, L"0").add(62, 0).add(10, text_at).add(40, txt > 0 ? txt : 2.5).add(1, shown);
  t.add(50, std::fmod(rot + 2 * M_PI, 2 * M_PI)).add(41, 1.0).add(51, 0.0).add(7, var_str(L"DIMTXSTY", L"Standard"));
  t.add(72, 4).add(11, text_at).add(73, 0);
  if (acdbEntMake(t.head) != RTNORM) {
    // A dimension without its text is no dimension: nothing is kept.
    db::abandon_pending(model());
    return L"";
  }
  List e;
  e.add(0, L"ENDBLK");
  if (acdbEntMake(e.head) != RTKWORD) return L"";
  return arv::db_entmake_block_name();
}

// Makes the DIMENSION entity with its block; fails when refused.
Ent make_dimension(const Dim& d) {
  P3 text_at;
  std::wstring block = dim_block(d, text_at);
  if (block.empty()) fail(L"The dimension could not be made.");
  List l;
  ent_head(l, L"DIMENSION");
  l.add(2, block).add(3, var_str(L"DIMSTYLE", L"Standard"));
  if (d.ordinate) {
    l.add(10, ucs_to_wcs(P3{})).add(11, text_at).add(70, 6 | 32 | (d.xtype ? 64 : 0)).add(1, d.text).add(42, d.value);
    l.add(13, d.p1).add(14, d.p2);
  } else {
    l.add(10, d.line).add(11, text_at).add(70, 32).add(1, d.text).add(42, d.value);
    l.add(13, d.p1).add(14, d.p2).add(50, d.angle);
  }
  ent_make(l.head);
  Ent e;
  last_entity(e);
  return e;
}

// The last linear dimension of the DIM session, for CONTINUE.
struct Chain {
  bool valid = false;
  Dim last;
};

// ROTATED: angle, two extension line origins, the line location, text.
void rotated(Chain& ch) {
  double a = 0;
  if (ask_angle(L"\nDimension line angle <0>: ", a, nullptr, nullptr, true) == Got::Value) a = a + ucs_rotation();
  else a = ucs_rotation();
  Dim d;
  d.angle = a;
  ask_point(L"\nFirst extension line origin or RETURN to select: ", d.p1);
  ask_point(L"\nSecond extension line origin: ", d.p2, nullptr, nullptr, false, &d.p1);
  P3 loc;
  ask_point(L"\nDimension line location (Text/Angle): ", loc, nullptr, nullptr, false, &d.p2);
  P3 u{std::cos(a), std::sin(a), 0};
  double t = (d.p2.x - loc.x) * u.x + (d.p2.y - loc.y) * u.y;
  d.line = P3{loc.x + t * u.x, loc.y + t * u.y, loc.z};
  d.value = std::fabs((d.p2.x - d.p1.x) * u.x + (d.p2.y - d.p1.y) * u.y);
  d.text = ask_text(d);
  make_dimension(d);
  ch.valid = true;
  ch.last = d;
}

// CONTINUE: the next dimension of a chain from the last one's second point.
void cont(Chain& ch) {
  if (!ch.valid) fail(L"No continuable dimension.");
  Dim d = ch.last;
  d.p1 = ch.last.p2;
  ask_point(L"\nSecond extension line origin or RETURN to select: ", d.p2, nullptr, nullptr, false, &d.p1);
  P3 u{std::cos(d.angle), std::sin(d.angle), 0};
  double t = (d.p2.x - ch.last.line.x) * u.x + (d.p2.y - ch.last.line.y) * u.y;
  d.line = P3{ch.last.line.x + t * u.x, ch.last.line.y + t * u.y, ch.last.line.z};
  d.value = std::fabs((d.p2.x - d.p1.x) * u.x + (d.p2.y - d.p1.y) * u.y);
  d.text = ask_text(d);
  make_dimension(d);
  ch.last = d;
}

// ORDINATE: feature point, leader end (or Xdatum/Ydatum), text.
void ordinate() {
  Dim d;
  d.ordinate = true;
  ask_point(L"\nSelect Feature: ", d.p1);
  std::wstring kw;
  Got g = ask_point(L"\nLeader endpoint (Xdatum/Ydatum): ", d.p2, &kw, L"Xdatum Ydatum", false, &d.p1);
  if (g == Got::Keyword) {
    d.xtype = kw == L"Xdatum";
    ask_point(L"\nLeader endpoint: ", d.p2, nullptr, nullptr, false, &d.p1);
  } else {
    P3 a = wcs_to_ucs(d.p1), b = wcs_to_ucs(d.p2);
    d.xtype = std::fabs(b.y - a.y) > std::fabs(b.x - a.x);  // a vertical leader measures X
  }
  P3 f = wcs_to_ucs(d.p1);
  d.value = d.xtype ? f.x : f.y;
  d.text = ask_text(d);
  make_dimension(d);
}

// Rebuilds the selected dimensions with the current variables and style.
void update() {
  for (const Ent& e : select_objects()) {
    Held held(ent_get(e));
    resbuf* l = held.l;
    if (!l) continue;
    const resbuf* t = rb_find(l, 0);
    if (!t || std::wstring(t->resval.rstring) != L"DIMENSION") continue;
    Dim d;
    int flags = rb_find(l, 70) ? rb_find(l, 70)->resval.rint : 0;
    d.ordinate = (flags & 7) == 6;
    d.xtype = flags & 64;
    auto pt = [&](int c) {
      const resbuf* r = rb_find(l, c);
      return r ? P3{r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]} : P3{};
    };
    d.p1 = pt(13), d.p2 = pt(14), d.line = pt(10);
    d.angle = rb_find(l, 50) ? rb_find(l, 50)->resval.rreal : 0;
    d.value = rb_find(l, 42) ? rb_find(l, 42)->resval.rreal : 0;
    if (const resbuf* r = rb_find(l, 1); r && r->resval.rstring) d.text = r->resval.rstring;
    P3 at;
    std::wstring block = dim_block(d, at);
    if (block.empty()) fail(L"The dimension could not be made.");
    for (resbuf* r = l; r; r = r->rbnext) {
      if (r->restype == 2) {
        std::free(r->resval.rstring);
        r->resval.rstring = static_cast<ACHAR*>(std::malloc((block.size() + 1) * sizeof(ACHAR)));
        std::wcscpy(r->resval.rstring, block.c_str());
      }
      if (r->restype == 3) {
        std::wstring s = var_str(L"DIMSTYLE", L"Standard");
        std::free(r->resval.rstring);
        r->resval.rstring = static_cast<ACHAR*>(std::malloc((s.size() + 1) * sizeof(ACHAR)));
        std::wcscpy(r->resval.rstring, s.c_str());
      }
      if (r->restype == 11) r->resval.rpoint[0] = at.x, r->resval.rpoint[1] = at.y, r->resval.rpoint[2] = at.z;
    }
    acdbEntMod(l);
  }
}

// A dimension variable typed at the "Dim:" prompt.
void dimvar(const std::wstring& name) {
  int t = sysvar_type(name);
  SysVarValue cur;
  sysvar_get(name, cur);
  std::wstring a = ask(L"\nEnter new value for dimension variable <" + sysvar_display(cur) + L">: ", t == RTSTR);
  if (a.empty()) return;
  SysVarValue v;
  if (!sysvar_parse(t, a, v)) fail(L"Invalid value.");
  std::wstring msg;
  if (sysvar_set(name, v, &msg) != RTNORM) fail(msg);
}

// DIM: the "Dim:" prompt until EXIT.
void cmd_dim() {
  Chain ch;
  while (true) {
    std::wstring a = ask(L"\nDim: ");
    if (a.empty()) continue;
    std::wstring bare = a[0] == L'_' ? a.substr(1) : a;
    std::wstring k = match_keyword(a, L"SAve REStore UPDate Exit ROTated CONtinue ORdinate STatus");
    if (k.empty() && sysvar_type(up(bare)) != RTNONE && up(bare).rfind(L"DIM", 0) == 0) {
      dimvar(up(bare));
      continue;
    }
    if (k.empty()) {
      // The host's DIM mode rejects an unknown word and asks again; the
      // toolkit relies on that when it answers an overwrite question that
      // EXPERT has left out.
      say(L"\nUnknown dimensioning command: " + a);
      arv::host::note_refused(L"Unknown dimensioning command: " + a);
      continue;
    }
    if (k == L"Exit") return;
    if (k == L"SAve") save_style(ask(L"\nEnter name for new dimension style or [?]: "));
    else if (k == L"REStore") {
      std::wstring n = ask(L"\nEnter a dimension style name, [?] or <select dimension>: ");
      if (!n.empty() && n[0] == L'~') n.erase(0, 1);
      if (!n.empty()) restore_style(n);
    } else if (k == L"UPDate") update();
    else if (k == L"ROTated") rotated(ch);
    else if (k == L"CONtinue") cont(ch);
    else if (k == L"ORdinate") ordinate();
    else if (k == L"STatus") say(L"\nDIMSTYLE " + var_str(L"DIMSTYLE"));
  }
}

// DIMSTYLE: Save, Restore and STatus.
void cmd_dimstyle() {
  say(L"\nCurrent dimension style: " + var_str(L"DIMSTYLE", L"Standard"));
  std::wstring k = ask_keyword(L"\nEnter a dimension style option\n[ANnotative/Save/Restore/STatus/Variables/Apply/?] <Restore>: ",
                               L"ANnotative Save Restore STatus Variables Apply ?", L"Restore");
  if (k == L"Save") {
    save_style(ask(L"\nEnter name for new dimension style or [?]: "));
  } else if (k == L"Restore") {
    std::wstring n = ask(L"\nEnter a dimension style name, [?] or <select dimension>: ");
    if (!n.empty()) restore_style(n);
  } else if (k == L"STatus") {
    for (const DimStyleVar& v : dimstyle_values()) {
      SysVarValue cur;
      if (sysvar_get(v.name, cur)) say(L"\n" + std::wstring(v.name) + L"  " + sysvar_display(cur));
    }
  } else {
    fail(L"Not supported here.");
  }
}

const bool registered = [] {
  add_command(L"DIM", cmd_dim);
  add_command(L"DIMSTYLE", cmd_dimstyle);
  add_command(L"-DIMSTYLE", cmd_dimstyle);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
