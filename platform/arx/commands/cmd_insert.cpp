// The host's block commands: INSERT / -INSERT (a block name, "name=file",
// a drawing path, "*" to insert exploded, scales, rotation, attribute
// values), BLOCK and the command-line ATTDEF.
//
// INSERT asks attribute values only when the block has variable attribute
// definitions and ATTREQ is 1, in the order of the definitions; preset ones
// take their default. With ATTDIA 1 the values are asked in the "Edit
// Attributes" dialog instead. The "Redefine it?" questions are left out when EXPERT
// is 2 or more, as on the host. A block drawing is found on the support
// path and read with AcDbDatabase::readDwgFile (DXF in the stand-in).
#include "cmd_internal.h"

#include "../db/dbmodel.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/dbmain.h"

#include <cmath>

namespace arv::cmd {

namespace {

// The block INSERT offers as its default.
std::wstring& last_block() {
  static std::wstring n;
  return n;
}

// The file-name part of a path without folder and extension.
std::wstring stem(const std::wstring& path) {
  size_t s = path.find_last_of(L"\\/:");
  std::wstring f = s == std::wstring::npos ? path : path.substr(s + 1);
  size_t dot = f.rfind(L'.');
  if (dot != std::wstring::npos) f.erase(dot);
  return f;
}

// Finds a block drawing: the name as given, then with ".dwg" and ".dxf".
bool find_drawing(const std::wstring& file, std::wstring& found) {
  std::vector<std::wstring> tries{file};
  std::wstring u = up(file);
  bool has_ext = u.size() > 4 && (u.compare(u.size() - 4, 4, L".DWG") == 0 || u.compare(u.size() - 4, 4, L".DXF") == 0);
  if (has_ext) tries.push_back(file.substr(0, file.size() - 4) + L".dxf");
  else tries = {file + L".dwg", file + L".dxf"};
  for (const auto& t : tries) {
    ACHAR buf[1024];
    if (acedFindFile(t.c_str(), buf) == RTNORM) {
      found = buf;
      return true;
    }
  }
  return false;
}

// Reads a block drawing and defines (or redefines) the block from it.
void load_block(const std::wstring& block, const std::wstring& file) {
  std::wstring path;
  if (!find_drawing(file, path)) fail(L"\"" + file + L"\": Can't find file in search path.");
  AcDbDatabase src(false, true);
  if (src.readDwgFile(path.c_str()) != Acad::eOk)
    fail(L"Error reading a blockfile: " + path + (src.arvReadError().empty() ? L"" : L"\n" + src.arvReadError()));
  AcDbObjectId id;
  if (working_db()->insert(id, block.c_str(), &src, true) != Acad::eOk) fail(L"Error inserting the block.");
}

// One attribute definition of a block, as INSERT needs it.
struct AttDef {
  std::wstring tag, prompt, value, style, layer;
  int flags = 0, h72 = 0, v74 = 0;
  P3 p10, p11;
  bool has11 = false;
  double height = 1, rot = 0, width = 1, oblique = 0;
};

// The attribute definitions of a block in their order, and its base point.
std::vector<AttDef> attdefs(const std::wstring& block, P3& base) {
  std::vector<AttDef> out;
  db::Block* b = db::block_of(model(), block);
  if (!b) return out;
  if (b->begin)
    if (const db::Item* p = b->begin->find(10)) base = P3{p->v[0], p->v[1], p->v[2]};
  for (db::Record* r = b->own.first; r; r = r->next) {
    if (r->erased || !r->live() || r->type != L"ATTDEF") continue;
    AttDef a;
    a.tag = r->text(2);
    a.prompt = r->text(3);
    a.value = r->text(1);
    a.style = r->text(7, L"Standard");
    a.layer = r->text(8, L"0");
    a.flags = static_cast<int>(r->number(70));
    a.h72 = static_cast<int>(r->number(72));
    a.v74 = static_cast<int>(r->number(74));
    if (const db::Item* p = r->find(10)) a.p10 = P3{p->v[0], p->v[1], p->v[2]};
    if (const db::Item* p = r->find(11)) a.p11 = P3{p->v[0], p->v[1], p->v[2]}, a.has11 = true;
    if (const db::Item* v = r->find(40)) a.height = v->v[0];
    if (const db::Item* v = r->find(50)) a.rot = v->v[0];
    if (const db::Item* v = r->find(41)) a.width = v->v[0];
    if (const db::Item* v = r->find(51)) a.oblique = v->v[0];
    out.push_back(a);
  }
  return out;
}

// INSERT / -INSERT: block name or file, insertion point (with preset
// Scale and Rotate), scales, rotation, attribute values.
void cmd_insert() {
  std::wstring last = last_block();
  std::wstring name = ask(L"\nEnter block name or [?]" + (last.empty() ? std::wstring() : L" <" + last + L">") + L": ");
  if (name.empty()) name = last;
  if (name.empty()) cancel();
  if (name == L"?") {
    for (db::Block* b : [] {
           std::vector<db::Block*> v;
           for (auto& b : model().blocks) v.push_back(b.get());
           return v;
         }())
      if (!b->layout && !b->name.empty() && b->name[0] != L'*') say(L"\n\"" + b->name + L"\"");
    return;
  }
  bool exploded = name[0] == L'*';
  if (exploded) name.erase(0, 1);
  if (name.size() >= 2 && name.front() == L'"' && name.back() == L'"') name = name.substr(1, name.size() - 2);
  std::wstring block = name, file;
  if (size_t eq = name.find(L'='); eq != std::wstring::npos) {
    block = name.substr(0, eq);
    file = name.substr(eq + 1);
    if (file.empty()) file = block;
  } else if (name.find_first_of(L"\\/:") != std::wstring::npos || up(name).find(L".DWG") != std::wstring::npos ||
             up(name).find(L".DXF") != std::wstring::npos) {
    file = name;
    block = stem(name);
  }
  if (block.empty() || block.find_first_of(L"<>/\\\":;?*|,=`") != std::wstring::npos) fail(L"Invalid block name.");
  bool exists = table_has(L"BLOCK", block);
  if (!file.empty() && exists) {
    if (var_int(L"EXPERT", 0) >= 2 ||
        ask_yes_no(L"\nBlock \"" + block + L"\" already exists. Redefine it? [Yes/No] <No>: ", false))
      load_block(block, file);
  } else if (!exists) {
    load_block(block, file.empty() ? block : file);
  }
  if (!table_has(L"BLOCK", block)) fail(L"Block \"" + block + L"\" not found.");
  if (resbuf* l = acdbTblSearch(L"BLOCK", block.c_str(), 0)) {  // the stored spelling
    if (const resbuf* n = rb_find(l, 2); n && n->resval.rstring) block = n->resval.rstring;
    acutRelRb(l);
  }
  last_block() = block;

  P3 p;
  std::wstring kw;
  double sx = 1, sy = 1, rot = 0;
  bool scale_given = false, rot_given = false;
  while (ask_point(L"\nSpecify insertion point or [Basepoint/Scale/X/Y/Z/Rotate]: ", p, &kw,
                   L"Basepoint Scale X Y Z Rotate") == Got::Keyword) {
    if (kw == L"Scale" || kw == L"X" || kw == L"Y" || kw == L"Z") {
      double f = 1;
      ask_real(L"\nSpecify scale factor for " + std::wstring(kw == L"Scale" ? L"XYZ axes" : kw + L" axis") + L" <1>: ", f,
               nullptr, nullptr, true);
      if (kw != L"Y") sx = f;
      if (kw != L"X") sy = f;
      scale_given = true;
    } else if (kw == L"Rotate") {
      double a = 0;
      if (ask_angle(L"\nSpecify rotation angle <0>: ", a, nullptr, nullptr, true) == Got::Value) rot = a;
      rot_given = true;
    } else {
      fail(L"Changing the base point is not supported here.");
    }
  }
  if (!scale_given) {
    if (exploded) {
      ask_real(L"\nSpecify scale factor for XYZ axes <1>: ", sx, nullptr, nullptr, true, &p);
      sy = sx;
    } else {
      std::wstring k2;
      Got g = ask_real(L"\nEnter X scale factor, specify opposite corner, or [Corner/XYZ] <1>: ", sx, &k2, L"Corner XYZ",
                       true);
      if (g == Got::Keyword) fail(L"Corner and XYZ scales are not supported here.");
      sy = sx;
      ask_real(L"\nEnter Y scale factor <use X scale factor>: ", sy, nullptr, nullptr, true);
    }
  }
  if (sx == 0 || sy == 0) fail(L"Value must be nonzero.");
  if (!rot_given) {
    double a = 0;
    if (ask_angle(L"\nSpecify rotation angle <0>: ", a, nullptr, nullptr, true, &p) == Got::Value) rot = a;
  }
  rot += ucs_rotation();

  P3 base;
  std::vector<AttDef> defs = attdefs(block, base);
  std::vector<const AttDef*> vars;
  for (const AttDef& d : defs)
    if (!(d.flags & 2)) vars.push_back(&d);
  std::vector<std::wstring> values;
  bool ask_values = !exploded && !vars.empty() && var_int(L"ATTREQ", 1) == 1;
  if (ask_values && var_int(L"ATTDIA", 0) == 1) {
    // The dialog asks what the prompts would: the values that are not
    // preset. Cancel keeps the defaults.
    std::vector<std::wstring> prompts, asked;
    for (const AttDef* d : vars) {
      values.push_back(d->value);
      if (d->flags & 8) continue;
      prompts.push_back(d->prompt.empty() ? d->tag : d->prompt);
      asked.push_back(d->value);
    }
    if (!prompts.empty() && edit_attributes_dialog(block, prompts, asked)) {
      size_t k = 0;
      for (size_t i = 0; i < vars.size(); ++i)
        if (!(vars[i]->flags & 8)) values[i] = asked[k++];
    }
    ask_values = false;
  }
  if (ask_values) say(L"\nEnter attribute values");
  for (size_t i = values.size(); i < vars.size(); ++i) {
    const AttDef* d = vars[i];
    std::wstring v = d->value;
    if (ask_values && !(d->flags & 8)) {
      std::wstring pr = d->prompt.empty() ? d->tag : d->prompt;
      std::wstring a = ask(L"\n" + pr + (d->value.empty() ? L"" : L" <" + d->value + L">") + L": ", true);
      if (!a.empty()) v = a;
    }
    values.push_back(v);
  }

  List l;
  ent_head(l, L"INSERT");
  if (!vars.empty() && !exploded) l.add(66, 1);
  l.add(2, block).add(10, p).add(41, sx).add(42, sy).add(43, sx).add(50, std::fmod(rot + 4 * M_PI, 2 * M_PI));
  ent_make(l.head);
  Ent ins;
  if (exploded) {
    if (last_entity(ins)) explode_one(ins);
    return;
  }
  if (vars.empty()) return;
  std::wstring layer = var_str(L"CLAYER", L"0");
  auto place = [&](const P3& q) {
    P3 s{base.x + (q.x - base.x) * sx, base.y + (q.y - base.y) * sy, q.z};
    P3 r = rotate_about(s, base, rot);
    return add(r, sub(p, base));
  };
  for (size_t k = 0; k < vars.size(); ++k) {
    const AttDef& d = *vars[k];
    List a;
    a.add(0, L"ATTRIB").add(8, d.layer == L"0" ? layer : d.layer).add(10, place(d.p10)).add(40, d.height * std::fabs(sy));
    a.add(1, values[k]).add(2, d.tag).add(70, d.flags & ~2).add(50, std::fmod(d.rot + rot + 4 * M_PI, 2 * M_PI));
    a.add(41, d.width * std::fabs(sx / sy)).add(51, d.oblique).add(7, d.style);
    if (d.h72 || d.v74) a.add(72, d.h72).add(74, d.v74);
    if (d.has11) a.add(11, place(d.p11));
    ent_make(a.head);
  }
  List e;
  e.add(0, L"SEQEND").add(8, layer);
  ent_make(e.head);
}

// BLOCK: name, base point, objects; the objects leave the drawing.
// True when the insert r shows the block `name`, itself or through the
// blocks it nests (depth bounds a drawing that already holds a cycle).
bool inserts_block(db::Database& d, const db::Record* r, const std::wstring& name, int depth = 0) {
  if (r->type != L"INSERT" || depth > 32) return false;
  std::wstring inner = r->text(2);
  if (up(inner) == up(name)) return true;
  db::Block* b = db::block_of(d, inner);
  if (!b || b->layout) return false;
  for (const db::Record* e = b->own.first; e; e = e->next)
    if (e->live() && !e->erased && inserts_block(d, e, name, depth + 1)) return true;
  return false;
}

void cmd_block() {
  std::wstring name = ask(L"\nEnter block name or [?]: ");
  if (name.empty()) cancel();
  if (name.find_first_of(L"<>/\\\":;?*|,=`") != std::wstring::npos) fail(L"Invalid block name.");
  if (table_has(L"BLOCK", name) && var_int(L"EXPERT", 0) < 2 &&
      !ask_yes_no(L"\nBlock \"" + name + L"\" already exists. Redefine it? [Yes/No] <N>: ", false))
    return;
  P3 base;
  ask_point(L"\nSpecify insertion base point: ", base);
  std::vector<Ent> set = select_objects();
  if (set.empty()) fail(L"No objects selected; the block was not made.");
  // A block may not hold an insert of itself: the definition would never end.
  for (const Ent& e : set)
    if (db::Record* r = rec(e); r && inserts_block(model(), r, name)) fail(L"Block " + name + L" references itself.");
  bool has_attdefs = false;
  for (const Ent& e : set)
    if (db::Record* r = rec(e)) has_attdefs = has_attdefs || r->type == L"ATTDEF";
  // The host defines a block in the current UCS: the base point and the
  // parts are taken in UCS terms, so a block made in a turned UCS stands
  // square to that UCS (the UCS is turned in its own plane).
  const Ucs u = current_ucs();
  const Xf toUcs = Xf::similarity(u.org, 1, -ucs_rotation(), P3{-u.org.x, -u.org.y, -u.org.z});
  List b;
  b.add(0, L"BLOCK").add(2, name).add(70, has_attdefs ? 2 : 0).add(10, toUcs.point(base));
  ent_make(b.head);
  // What cannot go into the block stays in the drawing, named.
  Unchanged left;
  std::vector<Ent> taken;
  for (const Ent& e : set)
    if (copy_entity(e, toUcs, left)) taken.push_back(e);
  left.report(L"copied into the block");
  List end;
  end.add(0, L"ENDBLK");
  if (acdbEntMake(end.head) != RTKWORD) fail(L"The block could not be defined.");
  for (const Ent& e : taken) acdbEntDel(e.n);
}

// The command-line ATTDEF: modes (from AFLAGS), tag, prompt, default
// value, the text's place, height and rotation.
void cmd_attdef() {
  int flags = var_int(L"AFLAGS", 0);
  while (true) {
    say(std::wstring(L"\nCurrent attribute modes: Invisible=") + (flags & 1 ? L"Y" : L"N") + L"  Constant=" +
        (flags & 2 ? L"Y" : L"N") + L"  Verify=" + (flags & 4 ? L"Y" : L"N") + L"  Preset=" + (flags & 8 ? L"Y" : L"N"));
    std::wstring a = ask(L"\nEnter an option to change [Invisible/Constant/Verify/Preset] <done>: ");
    if (a.empty()) break;
    std::wstring k = match_keyword(a, L"Invisible Constant Verify Preset");
    if (k.empty()) fail(L"Invalid option keyword.");
    flags ^= k == L"Invisible" ? 1 : k == L"Constant" ? 2 : k == L"Verify" ? 4 : 8;
  }
  std::wstring tag = ask(L"\nEnter attribute tag name: ");
  if (tag.empty() || tag.find(L' ') != std::wstring::npos) fail(L"Invalid tag name.");
  std::wstring prompt, value;
  if (flags & 2) {
    value = ask(L"\nEnter attribute value: ", true);
  } else {
    prompt = ask(L"\nEnter attribute prompt: ", true);
    value = ask(L"\nEnter default attribute value: ", true);
  }
  P3 p;
  ask_point(L"\nSpecify start point of text: ", p);
  std::wstring style = var_str(L"TEXTSTYLE", L"Standard");
  double h = 0;
  if (resbuf* s = table_get(L"STYLE", style)) {
    if (const resbuf* r = rb_find(s, 40)) h = r->resval.rreal;
    acutRelRb(s);
  }
  if (h <= 0) {
    h = var_real(L"TEXTSIZE", 2.5);
    ask_real(L"\nSpecify text height <" + fmt_real(h) + L">: ", h, nullptr, nullptr, true, &p);
    if (!(h > 0)) fail(L"Value must be positive and nonzero.");
  }
  double rot = 0;
  ask_angle(L"\nSpecify rotation angle of text <0>: ", rot, nullptr, nullptr, true, &p);
  List l;
  ent_head(l, L"ATTDEF");
  l.add(10, p).add(40, h).add(1, value).add(50, rot + ucs_rotation()).add(7, style).add(3, prompt).add(2, tag);
  l.add(70, flags & 15);  // lock position (16) and multiple lines (32) have no place in this format
  ent_make(l.head);
}

const bool registered = [] {
  add_command(L"INSERT", cmd_insert);
  add_command(L"-INSERT", cmd_insert);
  add_command(L"BLOCK", cmd_block);
  add_command(L"-BLOCK", cmd_block);
  add_command(L"ATTDEF", cmd_attdef);
  add_command(L"-ATTDEF", cmd_attdef);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
