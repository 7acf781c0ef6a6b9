// The element record (XData of BEWEX on bar and stirrup polylines) and the
// QVWSTFMK2 bar mark: writing, reading back, and filling mark texts from
// the templates of the module settings file.
#include "beams/wap_element.h"

#include <cwchar>

#include "arx/dbads.h"
#include "shell/wap_settings.h"
#include "zv_entity.h"
#include "zv_entrec.h"
#include "zv_ini.h"
#include "zv_string.h"
#include "zv_types.h"
#include "zv_ucs.h"
#include "zv_values.h"

namespace {

const wchar_t* const kTypeNames[] = {L"", L"BALK_WAPENING", L"KOLOM_WAPENING", L"BEUGEL_WAPENING"};

bool valid_type(int32_t type) { return type >= WAP_ELEMENT_BEAM && type <= WAP_ELEMENT_STIRRUP; }

// The n-th item (from 1) of the group code in the chain, or null.
const resbuf* nth_item(const resbuf* chain, int code, int n) {
  for (const resbuf* r = chain; r; r = r->rbnext)
    if (r->restype == code && --n == 0) return r;
  return nullptr;
}

}  // namespace

ElementXData wap_element_bar(int32_t type, int32_t role) {
  ElementXData rec{};
  rec.type = type;
  rec.role = role;
  return rec;
}

ElementXData wap_element_stirrup(double cover1, double cover2, int32_t shape) {
  ElementXData rec{};
  rec.type = WAP_ELEMENT_STIRRUP;
  rec.role = WAP_ROLE_STIRRUP;
  rec.cover1 = cover1;
  rec.cover2 = cover2;
  rec.shape = shape;
  return rec;
}

const wchar_t* wap_element_type_name(int32_t type) { return valid_type(type) ? kTypeNames[type] : L""; }

int32_t wap_element_type_of(const wchar_t* name) {
  if (!name) return WAP_ELEMENT_NONE;
  for (int32_t t = WAP_ELEMENT_BEAM; t <= WAP_ELEMENT_STIRRUP; ++t)
    if (wcscasecmp(name, kTypeNames[t]) == 0) return t;
  return WAP_ELEMENT_NONE;
}

resbuf* wap_element_xdata_chain(const ElementXData& rec) {
  if (!valid_type(rec.type)) return nullptr;
  // The host refuses XData of an application it does not know.
  acdbRegApp(WAP_ELEMENT_APP);
  if (rec.type == WAP_ELEMENT_STIRRUP)
    return acutBuildList(-3, 1001, WAP_ELEMENT_APP, 1002, L"{", 1000, kTypeNames[rec.type], 1070,
                         rec.role, 1040, rec.cover1, 1040, rec.cover2, 1070, rec.shape, 1002, L"}",
                         0);
  return acutBuildList(-3, 1001, WAP_ELEMENT_APP, 1002, L"{", 1000, kTypeNames[rec.type], 1070,
                       rec.role, 1002, L"}", 0);
}

int wap_element_xdata_set(const EntityName& ent, const ElementXData& rec) {
  resbuf* chain = wap_element_xdata_chain(rec);
  if (!chain) return 1;
  // zv_xdata_set takes the items behind the application item.
  int rc = zv_xdata_set(ent, WAP_ELEMENT_APP, chain->rbnext->rbnext, 0);
  acutRelRb(chain);
  return rc == 0 ? 0 : 1;
}

int wap_element_xdata_get(const EntityName& ent, ElementXData* out) {
  ElementXData rec{};
  resbuf* items = zv_xdata_get(ent, WAP_ELEMENT_APP, 0);
  const resbuf* type = nth_item(items, 1000, 1);
  if (type) rec.type = wap_element_type_of(type->resval.rstring);
  if (rec.type != WAP_ELEMENT_NONE) {
    if (const resbuf* role = nth_item(items, 1070, 1)) rec.role = role->resval.rint;
    if (rec.type == WAP_ELEMENT_STIRRUP) {
      if (const resbuf* c = nth_item(items, 1040, 1)) rec.cover1 = c->resval.rreal;
      if (const resbuf* c = nth_item(items, 1040, 2)) rec.cover2 = c->resval.rreal;
      const resbuf* shape = nth_item(items, 1070, 2);
      rec.shape = shape ? shape->resval.rint : int32_t(WAP_STIRRUP_SHAPE_BEAM);
    }
  }
  acutRelRb(items);
  if (out) *out = rec;
  return rec.type == WAP_ELEMENT_NONE ? 1 : 0;
}

int wap_mark_text(const wchar_t* key, int32_t count, double diameter, double length,
                  double spacing, wchar_t* text, size_t size) {
  if (!text || size == 0) return 1;
  text[0] = L'\0';
  // The template comes from a file anyone may edit: it is read into the
  // store's value length and the filled text is cut to the caller's buffer.
  wchar_t templ[ZV_INI_VALUE_LEN] = L"";
  if (zv_get_ini(wap_settings_ini(), L"Algemeen", key, ZV_T_STRING, templ) != 0) return 1;
  wchar_t a[32], b[32], c[32];
  swprintf(a, 32, L"%d", count);
  const wchar_t* names[3];
  const wchar_t* values[3];
  int32_t n;
  if (spacing >= 0) {
    swprintf(b, 32, L"%.0lf", spacing);
    names[0] = L"AANTAL", values[0] = a;
    names[1] = L"AFSTAND", values[1] = b;
    n = 2;
  } else {
    swprintf(b, 32, L"%.0lf", diameter);
    swprintf(c, 32, L"%.0lf", length);
    names[0] = L"DIAMETER", values[0] = b;
    names[1] = L"AANTAL", values[1] = a;
    names[2] = L"LENGTE", values[2] = c;
    n = 3;
  }
  zv_fill_fields(templ, names, values, n, nullptr);
  wcsncpy(text, templ, size - 1);
  text[size - 1] = L'\0';
  return 0;
}

int wap_mark_insert(const Point3& pt, double rotation, const WapMark& mark, EntityName* insert) {
  EntityRecord rec;
  // A scale of 0 asks the toolkit for DIMSCALE (itself 0 read as 10).
  // The point and the turn are the elevation's, laid out in the UCS.
  Point3 world = pt;
  zv_trans_point(world, 0, 1);
  if (rec.InsertBlock(WAP_MARK_BLOCK, world, 0.0, 0.0, rotation + zv_ucs_angle()) != 0) return 1;
  if (insert) rec.GetName(*insert);
  if (rec.LoadAttributes() < 0) return 2;
  const wchar_t* dfmt = mark.diameterFormat ? mark.diameterFormat : L"%lf";
  const wchar_t* lfmt = mark.lengthFormat ? mark.lengthFormat : L"%lf";
  // Tags the block lacks answer -2 and are skipped; the others are set.
  if (mark.text[0]) rec.SetAttribute(L"TEKST", mark.text);
  rec.SetAttributeInt(L"AANTAL", mark.count, L"%d");
  rec.SetAttributeReal(L"DIAMETER", mark.diameter, dfmt);
  if (mark.stirrup) rec.SetAttributeReal(L"AFSTAND", mark.spacing, L"%.0lf");
  rec.SetAttributeReal(L"LENGTE", mark.length, lfmt);
  rec.SetAttributeInt(L"UITVOER", 1, L"%d");
  int rc = rec.WriteAttributes();
  rec.FreeAttributes();
  return rc == 0 || rc == 1 ? 0 : 2;
}
