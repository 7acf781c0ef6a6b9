// The host's layer and linetype commands: LAYER / -LAYER in their
// command-line form (Make, Set, New, ON, OFF, Freeze, Thaw, LOck, Unlock,
// Color, Ltype, with comma lists and wildcards) and LINETYPE (Load from a
// linetype file, Set).
//
// Layer records are changed through acdbEntMod, so every change goes into
// the drawing's undo journal. Switching the current layer off asks the
// host's question unless EXPERT is 1 or more; freezing it is refused.
#include "cmd_internal.h"

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "platform/paths.h"

#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <sstream>

namespace arv::cmd {
namespace {

// True for a name the symbol tables accept.
bool valid_symbol(const std::wstring& n) {
  return !n.empty() && n.size() <= 255 && n.find_first_of(L"<>/\\\":;?*|,=`") == std::wstring::npos;
}

// The names of every record of a table, in table order.
std::vector<std::wstring> table_names(const wchar_t* table) {
  std::vector<std::wstring> out;
  for (resbuf* l = acdbTblNext(table, 1); l; l = acdbTblNext(table, 0)) {
    if (const resbuf* n = rb_find(l, 2); n && n->resval.rstring) out.push_back(n->resval.rstring);
    acutRelRb(l);
  }
  return out;
}

}  // namespace

// The layers a name list names: each item a name or a wildcard pattern.
// Missing plain names are reported; the current layer name stands for the
// Enter default.
std::vector<std::wstring> layers_of(const std::wstring& list) {
  std::vector<std::wstring> out, all = table_names(L"LAYER");
  size_t b = 0;
  while (b <= list.size()) {
    size_t e = list.find(L',', b);
    std::wstring item = list.substr(b, e == std::wstring::npos ? std::wstring::npos : e - b);
    b = e == std::wstring::npos ? list.size() + 1 : e + 1;
    if (item.empty()) continue;
    bool wild = item.find_first_of(L"*?#@.[~`") != std::wstring::npos;
    bool any = false;
    for (const std::wstring& n : all)
      if (wild ? wc_match(n, item) : up(n) == up(item)) {
        any = true;
        bool dup = false;
        for (const auto& o : out) dup = dup || o == n;
        if (!dup) out.push_back(n);
      }
    if (!any) say(wild ? L"\nNo matching layer names found." : L"\nCannot find layer \"" + item + L"\".");
  }
  return out;
}

// Makes a layer (colour 7, Continuous) unless it exists; an invalid name fails.
void make_layer(const std::wstring& name) {
  if (table_has(L"LAYER", name)) return;
  if (!valid_symbol(name)) fail(L"Invalid layer name.");
  List l;
  l.add(0, L"LAYER").add(2, name).add(70, 0).add(62, 7).add(6, L"Continuous");
  ent_make(l.head);
}

namespace {

const wchar_t* kColorNames[] = {L"", L"red", L"yellow", L"green", L"cyan", L"blue", L"magenta", L"white"};

// The group of a record's list with the code, added at its end when missing.
resbuf* group_of(resbuf* list, int code) {
  resbuf* r = rb_find(list, code);
  if (!r) {
    r = acutNewRb(code);
    resbuf* t = list;
    while (t->rbnext) t = t->rbnext;
    t->rbnext = r;
  }
  return r;
}

// Sets (or adds) a group of a record's list.
void set_group(resbuf* list, int code, int v) {
  resbuf* r = group_of(list, code);
  r->resval.rint = static_cast<short>(v);
}

void set_group(resbuf* list, int code, const std::wstring& s) {
  resbuf* r = group_of(list, code);
  std::free(r->resval.rstring);
  r->resval.rstring = static_cast<ACHAR*>(std::malloc((s.size() + 1) * sizeof(ACHAR)));
  std::wcscpy(r->resval.rstring, s.c_str());
}


// Applies a change to one layer's record; false when the drawing refused it.
template <class F>
bool change_layer(const std::wstring& name, F f) {
  resbuf* l = table_get(L"LAYER", name);
  if (!l) return false;
  f(l);
  bool ok = table_mod(l);
  acutRelRb(l);
  return ok;
}

// A short item of a layer's record; dflt when it has none.
int layer_short(const std::wstring& name, int code, int dflt) {
  resbuf* l = table_get(L"LAYER", name);
  const resbuf* c = rb_find(l, code);
  int v = c ? c->resval.rint : dflt;
  acutRelRb(l);
  return v;
}

// A layer's colour (negative when off).
int layer_color(const std::wstring& name) { return layer_short(name, 62, 7); }

// A layer's flags (1 frozen, 4 locked).
int layer_flags(const std::wstring& name) { return layer_short(name, 70, 0); }

// A colour answer (1..255 or a standard name); 0 when it is none.
int parse_color(const std::wstring& a) {
  int n;
  if (parse_int(a, n)) return n >= 1 && n <= 255 ? n : 0;
  for (int k = 1; k <= 7; ++k)
    if (up(a) == up(kColorNames[k])) return k;
  return 0;
}

// A colour as the prompts show it: "1 (red)".
std::wstring color_text(int c) {
  return std::to_wstring(c) + (c >= 1 && c <= 7 ? L" (" + std::wstring(kColorNames[c]) + L")" : L"");
}

// -LAYER: options until Enter.
void cmd_layer() {
  std::wstring cur = var_str(L"CLAYER", L"0");
  say(L"\nCurrent layer:  \"" + cur + L"\"");
  const wchar_t* kws = L"? Make Set New ON OFF Color Ltype LWeight Plot Freeze Thaw LOck Unlock";
  while (true) {
    std::wstring a = ask(L"\nEnter an option\n[?/Make/Set/New/ON/OFF/Color/Ltype/LWeight/Plot/Freeze/Thaw/LOck/Unlock]: ");
    if (a.empty()) return;
    std::wstring k = match_keyword(a, kws);
    cur = var_str(L"CLAYER", L"0");
    if (k.empty()) fail(L"Invalid option keyword.");
    if (k == L"Make") {
      std::wstring n = ask(L"\nEnter name for new layer (becomes the current layer) <" + cur + L">: ");
      if (n.empty()) n = cur;
      make_layer(n);
      if (layer_flags(n) & 1) fail(L"Cannot set frozen layer current.");
      set_var_str(L"CLAYER", n);
    } else if (k == L"Set") {
      std::wstring n = ask(L"\nEnter layer name to make current or <select object>: ");
      if (n.empty()) continue;
      if (!table_has(L"LAYER", n)) fail(L"Cannot find layer \"" + n + L"\".");
      if (layer_flags(n) & 1) fail(L"Cannot set frozen layer current.");
      resbuf* l = table_get(L"LAYER", n);
      const resbuf* nm = rb_find(l, 2);
      set_var_str(L"CLAYER", nm && nm->resval.rstring ? nm->resval.rstring : n);
      acutRelRb(l);
    } else if (k == L"New") {
      std::wstring list = ask(L"\nEnter name list for new layer(s): ");
      size_t b = 0;
      while (b <= list.size()) {
        size_t e = list.find(L',', b);
        std::wstring n = list.substr(b, e == std::wstring::npos ? std::wstring::npos : e - b);
        b = e == std::wstring::npos ? list.size() + 1 : e + 1;
        if (!n.empty()) make_layer(n);
      }
    } else if (k == L"ON" || k == L"OFF" || k == L"Freeze" || k == L"Thaw" || k == L"LOck" || k == L"Unlock") {
      std::wstring verb = k == L"ON" ? L"turn On" : k == L"OFF" ? L"turn off" : k == L"Freeze" ? L"freeze"
                          : k == L"Thaw" ? L"thaw" : k == L"LOck" ? L"lock" : L"unlock";
      std::wstring list = ask(L"\nEnter name list of layer(s) to " + verb + L": ");
      if (list.empty()) continue;
      for (const std::wstring& n : layers_of(list)) {
        bool current = up(n) == up(cur);
        if (k == L"OFF" && current && var_int(L"EXPERT", 0) < 1 &&
            !ask_yes_no(L"\nReally want layer \"" + n + L"\" (the CURRENT layer) off? <N>: ", false))
          continue;
        if (k == L"Freeze" && current) {
          say(L"\nCannot freeze layer \"" + n + L"\".  It is the CURRENT layer.");
          continue;
        }
        change_layer(n, [&](resbuf* l) {
          int c = rb_find(l, 62) ? rb_find(l, 62)->resval.rint : 7;
          int f = rb_find(l, 70) ? rb_find(l, 70)->resval.rint : 0;
          if (k == L"ON") set_group(l, 62, c < 0 ? -c : c);
          if (k == L"OFF") set_group(l, 62, c > 0 ? -c : c);
          if (k == L"Freeze") set_group(l, 70, f | 1);
          if (k == L"Thaw") set_group(l, 70, f & ~1);
          if (k == L"LOck") set_group(l, 70, f | 4);
          if (k == L"Unlock") set_group(l, 70, f & ~4);
        });
      }
    } else if (k == L"Color") {
      std::wstring a2 = ask(L"\nNew color [Truecolor/COlorbook] : ");
      int c = parse_color(a2);
      if (!c) fail(L"Requires an integer between 1 and 255 or a color name.");
      std::wstring list = ask(L"\nEnter name list of layer(s) for color " + color_text(c) + L" <" + cur + L">: ");
      if (list.empty()) list = cur;
      for (const std::wstring& n : layers_of(list))
        change_layer(n, [&](resbuf* l) { set_group(l, 62, layer_color(n) < 0 ? -c : c); });
    } else if (k == L"Ltype") {
      std::wstring lt = ask(L"\nEnter a loaded linetype name or [?] <Continuous>: ");
      if (lt.empty()) lt = L"Continuous";
      resbuf* rec = acdbTblSearch(L"LTYPE", lt.c_str(), 0);
      if (!rec) fail(L"Linetype \"" + lt + L"\" not found.  Use LINETYPE command to load it.");
      if (const resbuf* nm = rb_find(rec, 2); nm && nm->resval.rstring) lt = nm->resval.rstring;
      acutRelRb(rec);
      std::wstring list = ask(L"\nEnter name list of layer(s) for linetype \"" + lt + L"\" <" + cur + L">: ");
      if (list.empty()) list = cur;
      for (const std::wstring& n : layers_of(list)) change_layer(n, [&](resbuf* l) { set_group(l, 6, lt); });
    } else if (k == L"LWeight" || k == L"Plot") {
      // Accepted and answered as the host asks, with nothing to store.
      ask(k == L"Plot" ? L"\nEnter a plotting preference [Plot/No plot] <Plot>: " : L"\nEnter lineweight (0.0mm - 2.11mm): ");
      ask(L"\nEnter name list of layers(s) <" + cur + L">: ");
    } else if (k == L"?") {
      ask(L"\nEnter layer name(s) to list <*>: ");
      for (const std::wstring& n : table_names(L"LAYER")) say(L"\n" + n);
    }
  }
}

// --- linetypes ---

struct LinDef {
  std::wstring name, desc;
  std::vector<double> dashes;
};

// Reads the definitions of a linetype file (simple linetypes; complex
// elements in brackets are passed over).
std::vector<LinDef> read_lin(const std::string& path) {
  std::vector<LinDef> out;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  LinDef* cur = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    std::wstring w(line.begin(), line.end());  // linetype files are plain ASCII
    if (w[0] == L'*') {
      size_t c = w.find(L',');
      out.push_back(LinDef{w.substr(1, c == std::wstring::npos ? std::wstring::npos : c - 1),
                           c == std::wstring::npos ? L"" : w.substr(c + 1), {}});
      cur = &out.back();
    } else if (cur && (w[0] == L'A' || w[0] == L'a')) {
      std::wstringstream ss(w.substr(1));
      std::wstring item;
      while (std::getline(ss, item, L',')) {
        if (item.find(L'[') != std::wstring::npos || item.find(L']') != std::wstring::npos) continue;
        double v;
        if (parse_real(item, v)) cur->dashes.push_back(v);
      }
      cur = nullptr;
    }
  }
  return out;
}

// Loads (or reloads) one linetype into the LTYPE table.
void load_linetype(const LinDef& d) {
  double total = 0;
  for (double x : d.dashes) total += std::abs(x);
  List l;
  l.add(0, L"LTYPE").add(2, d.name).add(70, 0).add(3, d.desc).add(72, 65).add(73, static_cast<int>(d.dashes.size()));
  l.add(40, total);
  for (double x : d.dashes) l.add(49, x).add(74, 0);
  if (table_has(L"LTYPE", d.name)) {
    // A reload replaces the pattern of the existing record.
    resbuf* old = table_get(L"LTYPE", d.name);
    const resbuf* n = rb_find(old, -1);
    List m;
    m.add(0, L"LTYPE");
    resbuf* id = acutNewRb(-1);
    id->resval.rlname[0] = n->resval.rlname[0];
    id->resval.rlname[1] = n->resval.rlname[1];
    id->rbnext = m.head;
    m.head = id;
    m.add(100, L"AcDbSymbolTableRecord").add(100, L"AcDbLinetypeTableRecord");
    m.add(2, d.name).add(70, 0).add(3, d.desc).add(72, 65).add(73, static_cast<int>(d.dashes.size())).add(40, total);
    for (double x : d.dashes) m.add(49, x).add(74, 0);
    acutRelRb(old);
    if (!table_mod(m.head)) fail(L"The linetype could not be reloaded.");
    return;
  }
  ent_make(l.head);
}

// -LINETYPE: Load and Set until Enter.
void cmd_linetype() {
  say(L"\nCurrent line type:  \"" + var_str(L"CELTYPE", L"ByLayer") + L"\"");
  while (true) {
    std::wstring a = ask(L"\nEnter an option [?/Create/Load/Set]: ");
    if (a.empty()) return;
    std::wstring k = match_keyword(a, L"? Create Load Set");
    if (k.empty()) fail(L"Invalid option keyword.");
    if (k == L"Load") {
      std::wstring names = ask(L"\nEnter linetype(s) to load: ");
      std::wstring file = ask(L"\nEnter name of linetype file to search <acad.lin>: ");
      if (file.empty()) file = L"acad.lin";
      if (file.rfind(L'.') == std::wstring::npos || file.rfind(L'.') < file.find_last_of(L"\\/:") + 1)
        file += L".lin";
      ACHAR found[1024];
      if (acedFindFile(file.c_str(), found) != RTNORM) fail(L"Cannot find file \"" + file + L"\".");
      std::vector<LinDef> defs = read_lin(arv::windows_to_native(found, false));
      bool any = false;
      for (const LinDef& d : defs) {
        if (!wc_match(d.name, names)) continue;
        any = true;
        if (table_has(L"LTYPE", d.name)) {
          if (var_int(L"EXPERT", 0) < 3 &&
              !ask_yes_no(L"\nLinetype " + d.name + L" is already loaded.  Reload it? <Y>: ", true))
            continue;
          load_linetype(d);
          say(L"\nLinetype " + d.name + L" reloaded.");
        } else {
          load_linetype(d);
          say(L"\nLinetype " + d.name + L" loaded.");
        }
      }
      if (!any) say(L"\nLinetype \"" + names + L"\" not found in " + file + L".");
    } else if (k == L"Set") {
      std::wstring n = ask(L"\nSpecify linetype name or [?] <" + var_str(L"CELTYPE", L"ByLayer") + L">: ");
      if (n.empty()) continue;
      if (up(n) != L"BYLAYER" && up(n) != L"BYBLOCK" && !table_has(L"LTYPE", n))
        fail(L"Linetype \"" + n + L"\" not found.");
      set_var_str(L"CELTYPE", n);
    } else {
      fail(L"Not supported here.");
    }
  }
}

const bool registered = [] {
  add_command(L"-LAYER", cmd_layer);
  add_command(L"LAYER", cmd_layer);
  add_command(L"-LINETYPE", cmd_linetype);
  add_command(L"LINETYPE", cmd_linetype);
  return true;
}();

}  // namespace
}  // namespace arv::cmd
