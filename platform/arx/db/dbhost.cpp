// The database's bridge to the host session's system variables and the
// drawing's header variables.
#include "dbhost.h"

#include <cwchar>
#include <string>

#include "arx/dbmain.h"
// (the layout manager's header stands on dbmain.h)
#include "arx/dblayout.h"
#include "arx/sysvars.h"
#include "dbmodel.h"
#include "../select/geometry.h"


namespace arv::db {

std::wstring host_text_var(const wchar_t* name, const wchar_t* dflt) {
  SysVarValue v;
  if (sysvar_get(name, v) && v.type == RTSTR) return v.s;
  return dflt;
}

bool host_point_var(const wchar_t* name, double out[3]) {
  SysVarValue v;
  if (!sysvar_get(name, v) || (v.type != RTPOINT && v.type != RT3DPOINT)) return false;
  for (int i = 0; i < 3; ++i) out[i] = v.pt[i];
  return true;
}

int host_int_var(const wchar_t* name, int dflt) {
  SysVarValue v;
  if (sysvar_get(name, v) && (v.type == RTSHORT || v.type == RTLONG)) return v.i;
  return dflt;
}

void host_set_errno(int value) {
  SysVarValue v;
  v.type = RTSHORT;
  v.i = value;
  sysvar_set_internal(L"ERRNO", v);
}

// A header item as a typed value; false for items of no variable type.
static bool to_value(const Item& it, SysVarValue& v) {
  switch (acdbValueKind(it.code)) {
    case kArvString: case kArvHandle: case kArvName: v.type = RTSTR; v.s = it.text(); return true;
    case kArvReal: v.type = RTREAL; v.r = it.v[0]; return true;
    case kArvShort: v.type = RTSHORT; v.i = static_cast<int32_t>(it.n); return true;
    case kArvLong: v.type = RTLONG; v.i = static_cast<int32_t>(it.n); return true;
    case kArvPoint:
      v.type = it.has_z ? RT3DPOINT : RTPOINT;
      for (int i = 0; i < 3; ++i) v.pt[i] = it.v[i];
      return true;
    default: return false;
  }
}

namespace {

// The drawing settings the host keeps in the current viewport (the VPORT
// record *Active) rather than in the header: snap, grid and the UCS icon.
struct ViewportVar {
  const wchar_t* name;
  short code;
  int type;      // RTPOINT, RTREAL (an angle), RTSHORT
  double dflt[2];
};
const ViewportVar kViewportVars[] = {
    {L"SNAPBASE", 13, RTPOINT, {0, 0}}, {L"SNAPUNIT", 14, RTPOINT, {10, 10}}, {L"GRIDUNIT", 15, RTPOINT, {10, 10}},
    {L"SNAPANG", 50, RTREAL, {0, 0}},   {L"UCSICON", 74, RTSHORT, {3, 0}},    {L"SNAPMODE", 75, RTSHORT, {0, 0}},
    {L"GRIDMODE", 76, RTSHORT, {0, 0}}, {L"SNAPSTYL", 77, RTSHORT, {0, 0}},   {L"SNAPISOPAIR", 78, RTSHORT, {0, 0}},
};

Record* active_viewport(Database& m) { return table_lookup(m, L"VPORT", L"*Active"); }

// Header variables whose value the table keeps in another form than the
// file: CECOLOR is a text (BYLAYER, BYBLOCK or a number) and a colour
// number in the header; SORTENTS is a short kept as group 280. Like the
// viewport's settings they are written when the header holds them or they
// are away from their default, so a drawing that never changed them saves
// as it was read.
struct HeaderExtra {
  const wchar_t* name;    // the variable, without "$"
  short code;             // its group in the header
  const wchar_t* dflt;    // its default as the table keeps it
};
const HeaderExtra kHeaderExtras[] = {{L"CECOLOR", 62, L"BYLAYER"}, {L"SORTENTS", 280, L"127"}};

std::vector<Item>* header_items(Database& m, const std::wstring& name) {
  for (auto& [n, items] : m.header)
    if (n == name) return &items;
  return nullptr;
}

// The CECOLOR text of a colour number read from the header.
std::wstring colour_text(long n) {
  if (n == 256) return L"BYLAYER";
  if (n == 0) return L"BYBLOCK";
  return std::to_wstring(n);
}

void load_header_extras(AcDbDatabase* db, Database& m) {
  for (const HeaderExtra& x : kHeaderExtras) {
    std::vector<Item>* items = header_items(m, std::wstring(L"$") + x.name);
    if (!items || items->size() != 1) continue;
    SysVarValue v;
    if (x.code == 62) {
      v.type = RTSTR;
      v.s = colour_text(static_cast<long>((*items)[0].n));
    } else {
      v.type = RTSHORT;
      v.i = static_cast<int32_t>((*items)[0].n);
    }
    drawing_header_set(db, x.name, v);  // a value the host would refuse stays at its default
  }
}

void store_header_extras(AcDbDatabase* db, Database& m) {
  for (const HeaderExtra& x : kHeaderExtras) {
    SysVarValue v;
    if (!drawing_var_get(db, x.name, v)) continue;
    const std::wstring name = std::wstring(L"$") + x.name;
    std::vector<Item>* items = header_items(m, name);
    const long n = x.code == 62 ? colour_index_of(v.s) : v.i;
    const long dflt = x.code == 62 ? colour_index_of(x.dflt) : std::wcstol(x.dflt, nullptr, 10);
    // A true colour has no number: the header keeps what it held.
    if (n < 0 || (!items && n == dflt)) continue;
    Item it = Item::num(x.code, n);
    if (items) *items = {it};
    else m.header.emplace_back(name, std::vector<Item>{it});
  }
}

bool at_default(const ViewportVar& d, const SysVarValue& v) {
  switch (d.type) {
    case RTPOINT: return v.pt[0] == d.dflt[0] && v.pt[1] == d.dflt[1];
    case RTREAL: return v.r == d.dflt[0];
    default: return v.i == static_cast<int32_t>(d.dflt[0]);
  }
}

// The layout current in a drawing just read: the paper-space one when it
// was saved with TILEMODE 0.
void load_current_layout(AcDbDatabase* db) {
  SysVarValue v;
  v.type = RTSTR;
  v.s = acdbLayoutManager()->findActiveLayout(true, db);
  if (!v.s.empty()) drawing_header_set(db, L"CTAB", v);
}

}  // namespace

long colour_index_of(const std::wstring& text) {
  const std::wstring colour = upper(text);
  if (colour == L"BYLAYER") return 256;
  if (colour == L"BYBLOCK") return 0;
  const wchar_t* names[] = {L"RED", L"YELLOW", L"GREEN", L"CYAN", L"BLUE", L"MAGENTA", L"WHITE"};
  for (long i = 0; i < 7; ++i)
    if (colour == names[i]) return i + 1;
  if (colour.empty() || colour.size() > 3 || colour.find_first_not_of(L"0123456789") != std::wstring::npos)
    return -1;
  const long n = std::wcstol(colour.c_str(), nullptr, 10);
  return n >= 1 && n <= 255 ? n : -1;
}

void host_header_load(AcDbDatabase* db) {
  if (!db) return;
  drawing_header_begin(db);
  Database& m = *db->arvModel();
  for (const auto& [name, items] : m.header) {
    SysVarValue v;
    if (items.size() == 1 && to_value(items[0], v)) drawing_header_set(db, name, v);
  }
  if (Record* vp = active_viewport(m))
    for (const ViewportVar& d : kViewportVars)
      if (const Item* it = vp->find(d.code)) {
        SysVarValue v;
        v.type = d.type;
        if (d.type == RTPOINT) v.pt[0] = it->v[0], v.pt[1] = it->v[1];
        else if (d.type == RTREAL) v.r = it->v[0];
        else v.i = static_cast<int32_t>(it->n);
        drawing_header_set(db, d.name, v);
      }
  load_header_extras(db, m);
  load_current_layout(db);
}

// Writes the viewport's settings into the *Active record: each one the
// record holds, and each one away from its default (a drawing that never
// changed them is written as it was read).
static void store_viewport_vars(AcDbDatabase* db, Database& m) {
  Record* vp = active_viewport(m);
  if (!vp) return;
  for (const ViewportVar& x : kViewportVars) {
    const ViewportVar* d = &x;
    SysVarValue v;
    if (!drawing_var_get(db, d->name, v)) continue;
    Item* it = vp->find(d->code);
    if (!it && at_default(*d, v)) continue;
    Item value;
    if (d->type == RTPOINT) value = Item::point(d->code, v.pt[0], v.pt[1], 0, false);
    else if (d->type == RTREAL) value = Item::real(d->code, v.r);
    else value = Item::num(d->code, v.i);
    if (it) {
      // An angle keeps the degrees it was read with while it is unchanged.
      if (d->type == RTREAL && it->v[0] == value.v[0]) continue;
      *it = value;
    } else {
      vp->items.push_back(value);
    }
  }
}

void host_extents_refresh(AcDbDatabase* db) {
  Database* m = db ? db->arvModel() : working();
  if (!m) return;
  SysVarValue lo, hi;
  lo.type = hi.type = RT3DPOINT;
  if (!sel::model_space_extents(*m, lo.pt, hi.pt))
    for (int i = 0; i < 3; ++i) lo.pt[i] = 1e20, hi.pt[i] = -1e20;
  drawing_header_set(db, L"EXTMIN", lo);
  drawing_header_set(db, L"EXTMAX", hi);
}

void host_header_store(AcDbDatabase* db) {
  if (!db) return;
  host_extents_refresh(db);
  Database& m = *db->arvModel();
  for (const HeaderVar& hv : drawing_header_vars(db)) {
    Item it;
    it.code = static_cast<short>(hv.group);
    switch (hv.value.type) {
      case RTSTR: it.set_text(hv.value.s); break;
      case RTSHORT: case RTLONG: it.n = hv.value.i; break;
      case RTREAL: it.v[0] = hv.value.r; break;
      case RTPOINT: case RT3DPOINT:
        for (int i = 0; i < 3; ++i) it.v[i] = hv.value.pt[i];
        it.has_z = hv.value.type == RT3DPOINT;
        break;
      default: continue;
    }
    std::wstring name = hv.name.size() && hv.name[0] == L'$' ? hv.name : L"$" + hv.name;
    bool found = false;
    for (auto& [n, items] : m.header)
      if (n == name) { items = {it}; found = true; break; }
    if (!found) m.header.emplace_back(name, std::vector<Item>{it});
  }
  store_viewport_vars(db, m);
  store_header_extras(db, m);
}

namespace {

// In a paper-space layout CVPORT is 1 (paper space) or the number of a
// viewport of the layout that is on: setting it enters that viewport.
bool valid_cvport(Database& db, int64_t number, std::wstring& message) {
  if (host_int_var(L"TILEMODE", 1) != 0 || number == 1) return true;
  for (Record* r = db.layout_chain.first; r; r = r->next)
    if (r->type == L"VIEWPORT" && !r->erased && r->live() && r->number(67, 0) == 1 && r->number(68, 1) != 0 &&
        r->number(69) == number)
      return true;
  message = L"Invalid viewport number.";
  return false;
}

// The session's check of per-drawing variables that name a table record:
// the record must exist in the drawing (and a current layer be thawed).
bool validate(AcDbDatabase* d, const std::wstring& name, const SysVarValue& value, std::wstring& message) {
  Database* db = d ? d->arvModel() : working();
  if (!db) return true;
  std::wstring u = upper(name);
  if (u == L"CVPORT") return valid_cvport(*db, value.i, message);
  if (u == L"CTAB" && !acdbLayoutManager()->layoutExists(value.s.c_str(), d)) {
    message = L"Layout \"" + value.s + L"\" not found.";
    return false;
  }
  if (value.type != RTSTR) return true;
  if (u == L"DIMBLK" || u == L"DIMBLK1" || u == L"DIMBLK2" || u == L"DIMLDRBLK") {
    // An arrowhead: the default (""), a built-in one or a block of the drawing.
    if (value.s.empty() || !dim_arrow_name(value.s).empty() || block_of(*db, value.s)) return true;
    message = L"Block " + value.s + L" not found.";
    return false;
  }
  const wchar_t* table_name = u == L"CLAYER"      ? L"LAYER"
                              : u == L"TEXTSTYLE" ? L"STYLE"
                              : u == L"DIMSTYLE"  ? L"DIMSTYLE"
                              : u == L"CELTYPE"   ? L"LTYPE"
                                                  : nullptr;
  if (!table_name) return true;
  Record* r = table_lookup(*db, table_name, value.s);
  if (!r || r->erased) {
    message = (u == L"CLAYER" ? L"Cannot find layer \"" : L"Cannot find \"") + value.s + L"\".";
    host_set_errno(u == L"CLAYER" ? kErrBadLayer : u == L"CELTYPE" ? kErrBadLinetype : kErrBadStyle);
    return false;
  }
  if (u == L"CLAYER" && (r->number(70) & 1)) {
    message = L"Cannot make a frozen layer current.";
    return false;
  }
  return true;
}

struct InstallValidator {
  InstallValidator() { sysvar_set_validator(&validate); }
} g_install_validator;

}  // namespace

void host_layout_follow(const std::wstring& name, const SysVarValue& value) {
  std::wstring u = upper(name);
  if (u == L"CTAB") {
    acdbLayoutManager()->setCurrentLayout(value.s.c_str());
  } else if (u == L"TILEMODE") {
    SysVarValue tab;
    tab.type = RTSTR;
    tab.s = acdbLayoutManager()->findActiveLayout(true);
    if (!tab.s.empty()) sysvar_set_internal(L"CTAB", tab);
  }
}

void host_forget(AcDbDatabase* db) {
  drawing_header_forget(db);
}

}  // namespace arv::db
