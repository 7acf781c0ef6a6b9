// The host's legacy dimensioning mode DIM (SAVE, RESTORE, UPDATE, EXIT,
// ROTATED, CONTINUE, ORDINATE and the dimension variables such as DIMBLK
// typed at its "Dim:" prompt) and the command-line DIMSTYLE.
//
// A dimension is a DIMENSION entity with its own anonymous block holding
// what it shows: extension lines, the dimension line, arrowheads (solid
// triangles, ticks when DIMTSZ is set, or the DIMBLK block) and the text.
// Sizes are the DIM variables times DIMSCALE. A dimension style is a
// DIMSTYLE record holding every DIM variable under its DXF group code;
// SAVE writes the current variables into it, RESTORE reads them back. The
// "redefine it?" question of SAVE is left out when EXPERT is 5. A word the
// "Dim:" prompt does not know is reported and the prompt asked again.
#include "cmd_internal.h"

#include "../db/dbmodel.h"
#include "arx/dbads.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace arv::cmd {
namespace {

// The DIM variables a style holds, with their DXF group codes.
struct DimVar {
  const wchar_t* name;
  int code;
};
const DimVar kDimVars[] = {
    {L"DIMPOST", 3},    {L"DIMAPOST", 4},   {L"DIMSCALE", 40},  {L"DIMASZ", 41},    {L"DIMEXO", 42},
    {L"DIMDLI", 43},    {L"DIMEXE", 44},    {L"DIMRND", 45},    {L"DIMDLE", 46},    {L"DIMTP", 47},
    {L"DIMTM", 48},     {L"DIMTXT", 140},   {L"DIMCEN", 141},   {L"DIMTSZ", 142},   {L"DIMALTF", 143},
    {L"DIMLFAC", 144},  {L"DIMTVP", 145},   {L"DIMTFAC", 146},  {L"DIMGAP", 147},   {L"DIMALTRND", 148},
    {L"DIMTOL", 71},    {L"DIMLIM", 72},    {L"DIMTIH", 73},    {L"DIMTOH", 74},    {L"DIMSE1", 75},
    {L"DIMSE2", 76},    {L"DIMTAD", 77},    {L"DIMZIN", 78},    {L"DIMAZIN", 79},   {L"DIMALT", 170},
    {L"DIMALTD", 171},  {L"DIMTOFL", 172},  {L"DIMSAH", 173},   {L"DIMTIX", 174},   {L"DIMSOXD", 175},
    {L"DIMCLRD", 176},  {L"DIMCLRE", 177},  {L"DIMCLRT", 178},  {L"DIMADEC", 179},  {L"DIMDEC", 271},
    {L"DIMTDEC", 272},  {L"DIMALTU", 273},  {L"DIMALTTD", 274}, {L"DIMAUNIT", 275}, {L"DIMFRAC", 276},
    {L"DIMLUNIT", 277}, {L"DIMDSEP", 278},  {L"DIMTMOVE", 279}, {L"DIMJUST", 280},  {L"DIMSD1", 281},
    {L"DIMSD2", 282},   {L"DIMTOLJ", 283},  {L"DIMTZIN", 284},  {L"DIMALTZ", 285},  {L"DIMALTTZ", 286},
    {L"DIMUPT", 288},   {L"DIMATFIT", 289}, {L"DIMLWD", 371},   {L"DIMLWE", 372},
};
// Variables that name a block or a text style: kept as references.
const DimVar kDimRefs[] = {{L"DIMTXSTY", 340}, {L"DIMLDRBLK", 341}, {L"DIMBLK", 342}, {L"DIMBLK1", 343}, {L"DIMBLK2", 344}};

// A DIM size variable times DIMSCALE (a DIMSCALE of 0 counts as 1).
double scaled(const wchar_t* var) {
  double s = var_real(L"DIMSCALE", 1);
  return var_real(var, 0) * (s > 0 ? s : 1);
}

// --- styles ---

// Writes the current DIM variables into the style `name` (made when
// missing; an existing one is redefined after the question) and makes it current.
void save_style(const std::wstring& name) {
  if (name.empty() || name.find_first_of(L"<>/\\\":;?*|,=`") != std::wstring::npos) fail(L"Invalid style name.");
  resbuf* old = table_get(L"DIMSTYLE", name);
  if (old && var_int(L"EXPERT", 0) < 5 &&
      !ask_yes_no(L"\nThat name is already in use, redefine it? <N>: ", false)) {
    acutRelRb(old);
    return;
  }
  db::Database& d = model();
  List l;
  if (old) {
    const resbuf* id = rb_find(old, -1);
    resbuf* n = acutNewRb(-1);
    n->resval.rlname[0] = id->resval.rlname[0];
    n->resval.rlname[1] = id->resval.rlname[1];
    l.link(n);
    acutRelRb(old);
  }
  l.add(0, L"DIMSTYLE");
  // A changed record is given whole, markers included, so that it reads
  // back the same way a new one does.
  if (l.head->restype == -1) l.add(100, L"AcDbSymbolTableRecord").add(100, L"AcDbDimStyleTableRecord");
  l.add(2, name).add(70, 0);
  for (const DimVar& v : kDimVars) {
    int t = sysvar_type(v.name);
    if (t == RTSTR) l.add(v.code, var_str(v.name));
    else if (t == RTREAL) l.add(v.code, var_real(v.name));
    else if (t == RTSHORT || t == RTLONG) l.add(v.code, var_int(v.name));
  }
  for (const DimVar& v : kDimRefs) {
    std::wstring n = var_str(v.name);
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

// Makes the style current: its values go into the DIM variables.
void restore_style(const std::wstring& name) {
  resbuf* l = table_get(L"DIMSTYLE", name);
  if (!l) fail(L"Dimension style \"" + name + L"\" does not exist.");
  for (const DimVar& v : kDimVars) {
    const resbuf* r = rb_find(l, v.code);
    if (!r) continue;
    int t = sysvar_type(v.name);
    if (t == RTSTR) set_var_str(v.name, r->resval.rstring ? r->resval.rstring : L"");
    else if (t == RTREAL) set_var_real(v.name, r->resval.rreal);
    else if (t == RTSHORT || t == RTLONG) set_var_int(v.name, acdbValueKind(v.code) == kArvLong ? r->resval.rlong : r->resval.rint);
  }
  for (const DimVar& v : kDimRefs) {
    const resbuf* r = rb_find(l, v.code);
    db::Record* rec = r ? db::record_of_name(r->resval.rlname) : nullptr;
    set_var_str(v.name, rec ? rec->text(2) : L"");
  }
  const resbuf* n = rb_find(l, 2);
  set_var_str(L"DIMSTYLE", n && n->resval.rstring ? n->resval.rstring : name);
  acutRelRb(l);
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

// A measured value as the dimension shows it (DIMLFAC, DIMDEC, DIMPOST).
std::wstring measurement(double v) {
  int dec = var_int(L"DIMDEC", 4);
  if (dec < 0 || dec > 8) dec = 4;
  double f = var_real(L"DIMLFAC", 1);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", dec, std::fabs(v * f) < 1e-12 ? 0.0 : v * f);
  std::wstring m(buf, buf + std::char_traits<char>::length(buf));
  std::wstring post = var_str(L"DIMPOST");
  if (!post.empty()) {
    size_t at = post.find(L"<>");
    m = at == std::wstring::npos ? m + post : post.substr(0, at) + m + post.substr(at + 2);
  }
  return m;
}

// The text a dimension shows: the measurement put in for "<>".
std::wstring shown_text(const Dim& d) {
  std::wstring m = measurement(d.value);
  if (d.text.empty()) return m;
  std::wstring t = d.text;
  size_t at = t.find(L"<>");
  return at == std::wstring::npos ? t : t.substr(0, at) + m + t.substr(at + 2);
}

// One arrowhead at tip pointing against dir: ticks (DIMTSZ), the DIMBLK
// block, or a solid triangle of DIMASZ.
void arrow(const P3& tip, double dir) {
  double asz = scaled(L"DIMASZ"), tsz = scaled(L"DIMTSZ");
  std::wstring blk = var_str(L"DIMBLK");
  if (tsz > 0) {
    List l;
    l.add(0, L"LINE").add(8, L"0").add(62, 0).add(10, polar(tip, dir + M_PI / 4, -tsz)).add(11, polar(tip, dir + M_PI / 4, tsz));
    acdbEntMake(l.head);
  } else if (!blk.empty() && blk != L"." && table_has(L"BLOCK", blk)) {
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
  double rot = d.ordinate ? 0 : std::fmod(d.angle + 4 * M_PI, 2 * M_PI);
  if (rot > M_PI / 2 + 1e-9 && rot <= 3 * M_PI / 2 + 1e-9) rot -= M_PI;  // readable from below or the right
  t.add(0, L"TEXT").add(8, L"0").add(62, 0).add(10, text_at).add(40, txt > 0 ? txt : 2.5).add(1, shown);
  t.add(50, std::fmod(rot + 2 * M_PI, 2 * M_PI)).add(7, var_str(L"DIMTXSTY", L"Standard"));
  t.add(72, 4).add(11, text_at).add(73, 0);
  acdbEntMake(t.head);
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
  d.text = ask(L"\nDimension text <" + measurement(d.value) + L">: ", true);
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
  d.text = ask(L"\nDimension text <" + measurement(d.value) + L">: ", true);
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
  d.text = ask(L"\nDimension text <" + measurement(d.value) + L">: ", true);
  make_dimension(d);
}

// Rebuilds the selected dimensions with the current variables and style.
void update() {
  for (const Ent& e : select_objects()) {
    resbuf* l = ent_get(e);
    if (!l) continue;
    const resbuf* t = rb_find(l, 0);
    if (!t || std::wstring(t->resval.rstring) != L"DIMENSION") {
      acutRelRb(l);
      continue;
    }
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
    for (resbuf* r = l; r; r = r->rbnext) {
      if (r->restype == 2 && !block.empty()) {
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
    acutRelRb(l);
  }
}

// A dimension variable typed at the "Dim:" prompt.
void dimvar(const std::wstring& name) {
  int t = sysvar_type(name);
  SysVarValue cur;
  sysvar_get(name, cur);
  std::wstring a = ask(L"\nEnter new value for dimension variable <" + sysvar_display(cur) + L">: ", t == RTSTR);
  if (a.empty()) return;
  if (t == RTSTR) {
    if (a == L".") a.clear();  // "." stands for none
    if ((name == L"DIMBLK" || name == L"DIMBLK1" || name == L"DIMBLK2") && !a.empty() && !table_has(L"BLOCK", a))
      fail(L"Block " + a + L" not found.");
    set_var_str(name.c_str(), a);
    return;
  }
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
    for (const DimVar& v : kDimVars) {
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
