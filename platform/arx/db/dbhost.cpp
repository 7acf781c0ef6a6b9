// The database's bridge to the host session's system variables and the
// drawing's header variables.
#include "dbhost.h"

#include "arx/dbmain.h"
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

void host_header_load(AcDbDatabase* db) {
  if (!db) return;
  drawing_header_begin(db);
  for (const auto& [name, items] : db->arvModel()->header) {
    SysVarValue v;
    if (items.size() == 1 && to_value(items[0], v)) drawing_header_set(db, name, v);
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

void host_forget(AcDbDatabase* db) {
  drawing_header_forget(db);
}

}  // namespace arv::db
