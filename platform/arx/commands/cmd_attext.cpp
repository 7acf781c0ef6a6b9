// ATTEXT in the forms programs use it: "_E" (or "_O") with a selection and
// Enter, then the format ("_C" comma-delimited, the default, or "_S" fixed
// width), the template file and the extract file; or the format at once
// for every insert of the drawing.
//
// One record per INSERT whose block defines attributes, in drawing order
// (selection order after "_E"). The template has one field a line: a name
// and "Cwwwddd" (characters) or "Nwwwddd" (a number with ddd decimals) of
// width www. BL:NAME, BL:LAYER, BL:HANDLE, BL:X, BL:Y, BL:Z and BL:ORIENT
// (degrees) describe the insert; any other name is an attribute tag
// (constant attributes take the definition's value). Fixed width: texts
// left-justified, numbers right-justified, both cut to the width;
// comma-delimited: texts in single quotes, numbers with their decimals.
// The file is Windows-1252 with CR LF line ends; ".txt" is added to a name
// without extension. An unreadable template, a malformed field or an
// extract file that cannot be written fails the command and writes nothing.
#include "cmd_internal.h"

#include "../db/dbmodel.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "platform/codec.h"
#include "platform/paths.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace arv::cmd {
namespace {

struct Field {
  std::wstring name;  // upper case
  bool number = false;
  int width = 0, decimals = 0;
};

// Reads the template; false (fields as far as read) on a malformed line.
bool read_template(const std::string& path, std::vector<Field>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::wstringstream ss(cp1252_decode(line));
    std::wstring name, spec;
    if (!(ss >> name)) continue;  // blank line
    if (!(ss >> spec) || spec.size() != 7) return false;
    Field f{up(name)};
    wchar_t k = static_cast<wchar_t>(std::towupper(spec[0]));
    if (k != L'C' && k != L'N') return false;
    f.number = k == L'N';
    int w, d;
    if (!parse_int(spec.substr(1, 3), w) || !parse_int(spec.substr(4, 3), d) || w < 1) return false;
    f.width = w;
    f.decimals = d;
    out.push_back(f);
  }
  return !out.empty();
}

// The values of one insert by field name: BL: fields and attribute tags.
std::unordered_map<std::wstring, std::wstring> values_of(const db::Record* ins, double& x, double& y, double& z,
                                                         double& orient) {
  std::unordered_map<std::wstring, std::wstring> v;
  v[L"BL:NAME"] = ins->text(2);
  v[L"BL:LAYER"] = ins->text(8, L"0");
  v[L"BL:HANDLE"] = db::handle_text(ins->handle);
  const db::Item* p = ins->find(10);
  x = p ? p->v[0] : 0, y = p ? p->v[1] : 0, z = p ? p->v[2] : 0;
  const db::Item* r = ins->find(50);
  orient = r ? r->v[0] * 180 / M_PI : 0;
  for (const db::Record* a : ins->subs)
    if (a->type == L"ATTRIB" && a->live() && !a->erased) v[up(a->text(2))] = a->text(1);
  return v;
}

// The definition's constant attributes of a block, by tag.
void constants_of(db::Database& d, const std::wstring& block, std::unordered_map<std::wstring, std::wstring>& v) {
  db::Block* b = db::block_of(d, block);
  if (!b) return;
  for (const db::Record* e = b->own.first; e; e = e->next)
    if (e->type == L"ATTDEF" && e->live() && !e->erased && (e->number(70) & 2)) v[up(e->text(2))] = e->text(1);
}

bool has_attdefs(db::Database& d, const std::wstring& block) {
  db::Block* b = db::block_of(d, block);
  if (!b) return false;
  for (const db::Record* e = b->own.first; e; e = e->next)
    if (e->type == L"ATTDEF" && e->live() && !e->erased) return true;
  return false;
}

std::wstring fixed(double v, int decimals) {
  wchar_t buf[64];
  std::swprintf(buf, 64, L"%.*f", decimals, v);
  return buf;
}

// One record line.
std::wstring record(const std::vector<Field>& fields, const db::Record* ins, db::Database& d, bool sdf) {
  double x, y, z, orient;
  auto v = values_of(ins, x, y, z, orient);
  constants_of(d, ins->text(2), v);
  std::wstring out;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    std::wstring s;
    if (f.number) {
      double n = 0;
      if (f.name == L"BL:X") n = x;
      else if (f.name == L"BL:Y") n = y;
      else if (f.name == L"BL:Z") n = z;
      else if (f.name == L"BL:ORIENT") n = orient;
      else if (v.count(f.name)) parse_real(v[f.name], n);
      s = fixed(n, f.decimals);
      if (sdf) {
        if (static_cast<int>(s.size()) > f.width) s = s.substr(0, f.width);
        s = std::wstring(f.width - s.size(), L' ') + s;
      }
    } else {
      s = v.count(f.name) ? v[f.name] : L"";
      if (static_cast<int>(s.size()) > f.width) s = s.substr(0, f.width);
      if (sdf) s += std::wstring(f.width - s.size(), L' ');
      else s = L"'" + s + L"'";
    }
    if (!sdf && i) out += L",";
    out += s;
  }
  return out;
}

void cmd_attext() {
  const wchar_t* prompt = L"\nEnter extraction type or enable object selection [Cdf/Sdf/Dxf/Objects] <C>: ";
  std::wstring k = ask_keyword(prompt, L"Cdf Sdf Dxf Objects Entities", L"Cdf");
  std::vector<Ent> chosen;
  bool selected = false;
  if (k == L"Objects" || k == L"Entities") {
    chosen = select_objects();
    selected = true;
    k = ask_keyword(prompt, L"Cdf Sdf Dxf", L"Cdf");
  }
  if (k == L"Dxf") fail(L"Invalid option keyword.");
  bool sdf = k == L"Sdf";
  std::wstring tpl = ask(L"\nEnter template file name: ", true);
  ACHAR found[1024];
  std::vector<Field> fields;
  if (tpl.empty() || acedFindFile(tpl.c_str(), found) != RTNORM ||
      !read_template(arv::windows_to_native(found, false), fields))
    fail(L"Invalid or missing template file \"" + tpl + L"\".");
  std::wstring target = ask(L"\nEnter extract file name: ", true);
  if (target.empty()) fail(L"Invalid file name.");
  size_t dot = target.rfind(L'.'), sep = target.find_last_of(L"\\/:");
  if (dot == std::wstring::npos || (sep != std::wstring::npos && dot < sep)) target += L".txt";

  db::Database& d = model();
  std::vector<const db::Record*> inserts;
  if (selected) {
    for (const Ent& e : chosen) {
      const db::Record* r = rec(e);
      if (r && r->type == L"INSERT" && !r->erased && has_attdefs(d, r->text(2))) inserts.push_back(r);
    }
  } else {
    for (const db::Record* r : space_entities())
      if (r->type == L"INSERT" && has_attdefs(d, r->text(2))) inserts.push_back(r);
  }
  std::string bytes;
  for (const db::Record* r : inserts) bytes += cp1252_encode(record(fields, r, d, sdf)) + "\r\n";
  std::string path = arv::windows_to_native(target, true);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    fail(L"Cannot write file \"" + target + L"\".");
  say(L"\n" + std::to_wstring(inserts.size()) + L" records in extract file.");
}

const bool registered = [] {
  add_command(L"ATTEXT", cmd_attext, false);
  add_command(L"-ATTEXT", cmd_attext, false);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
