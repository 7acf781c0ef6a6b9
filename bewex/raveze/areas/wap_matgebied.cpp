// CMatGebied, the roll-mat area, and its helpers (wap_matgebied.h).
#include "raveze/areas/wap_matgebied.h"

#include <cmath>
#include <cwchar>

#include "arx/acedads.h"
#include "arx/aced_select.h"
#include "raveze/areas/wap_leggebied.h"
#include "raveze/wap_gebied_link.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_record_values.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_entrec.h"
#include "zv_ini.h"
#include "zv_savevars.h"
#include "zv_select.h"
#include "zv_values.h"

// Starts as a top main mat, the same flags the constructor gives a new area.
uint32_t g_wap_last_mat_flags = WAP_FLAG_TOP | WAP_FLAG_MAIN;

namespace {

// A mat insert is known by this block name alone: it selects mat blocks, names the block a new mat
// inserts, and filters the scan for the next free numbers.
const wchar_t kBlock[] = L"ZVMATGEB";

// [RAVEZE Parameters] Band_offset of the module settings (0 when missing).
double band_offset() {
  double v = 0.0;
  zv_get_ini(wap_settings_ini(), L"RAVEZE Parameters", L"Band_offset", ZV_T_REAL, &v);
  return v;
}

// The six defaults read and written alike, the flags through `flags`; the
// offset is written only.
enum { kItems = 6 };
// The items point straight at the area's fields, so a read fills the area in place. The flags go
// through the caller's int32_t because m_flags is unsigned; the caller copies that value back. The
// offset is not in the list: SaveDefaults writes it on its own.
void default_items(CMatGebied& a, int32_t* flags, WapAreaItem (&items)[kItems]) {
  const WapAreaItem list[kItems] = {{L"UniekVolgNr", ZV_T_SHORT, &a.m_uniqueNumber},
                                    {L"VolgNr", ZV_T_SHORT, &a.m_number},
                                    {L"MatNaam", ZV_T_STRING, a.m_name},
                                    {L"OffsetVanafLinks", ZV_T_SHORT, &a.m_offsetFromLeft},
                                    {L"RROnafhankelijk", ZV_T_SHORT, &a.m_rollIndependent},
                                    {L"MatTypeWapening", ZV_T_SHORT, flags}};
  for (int i = 0; i < kItems; ++i) items[i] = list[i];
}

// m_offset is copied as it stands, in drawing units.
void copy_fields(CMatGebied& to, const CMatGebied& from) {
  to.m_uniqueNumber = from.m_uniqueNumber;
  to.m_number = from.m_number;
  wap_area_text_copy(to.m_name, from.m_name);
  to.m_offset = from.m_offset;
  to.m_offsetFromLeft = from.m_offsetFromLeft;
  to.m_rollIndependent = from.m_rollIndependent;
  to.m_flags = from.m_flags;
  to.m_kind = from.m_kind;
}

}  // namespace

// The comparison is exact. With Eenheid 1 an offset of 25.0 is written "25"; with any other unit
// it is written "25.0".
const wchar_t* wap_mat_offset_format() {
  return wap_raveze_unit() == 1.0 ? L"%.0lf" : L"%.1lf";
}

// The offset reads BEWEX.INI each time an area is built. With Band_offset 25 and Eenheid 0.1 it
// starts at 2.5.
CMatGebied::CMatGebied()
    : m_uniqueNumber(1),
      m_number(1),
      m_name{L"1"},
      m_offset(band_offset() * wap_raveze_unit()),
      m_offsetFromLeft(1),
      m_rollIndependent(0) {
  m_flags = WAP_FLAG_TOP | WAP_FLAG_MAIN;
  m_kind = WAP_AREA_MAT;
}

// The delegation builds a fresh base and reads the INI offset once. copy_fields then overwrites
// that offset.
CMatGebied::CMatGebied(const CMatGebied& other) : CMatGebied() { copy_fields(*this, other); }

CMatGebied::~CMatGebied() = default;

// A self-assignment copies nothing.
CMatGebied& CMatGebied::operator=(const CMatGebied& other) {
  if (this != &other) copy_fields(*this, other);
  return *this;
}

void CMatGebied::LoadDefaults() {
  // If the flags item is missing, the local copy stays unchanged, and so does m_flags.
  int32_t flags = int32_t(m_flags);
  WapAreaItem items[kItems];
  default_items(*this, &flags, items);
  wap_area_items_read(ProjectHandle(), WAP_AREA_DEFAULTS, items, kItems);
  m_flags = uint32_t(flags);
  // In drawing units, as the constructor has it: a new mat in a drawing in
  // centimetres must not start with an offset ten times too large.
  m_offset = band_offset() * wap_raveze_unit();
  // Releases the handle that ProjectHandle opened for the read above.
  ReleaseProject();
}

// The handle stays open through the writes until SaveProject. Offset is written as a real outside
// the item list, but LoadDefaults takes the offset from Band_offset, not from this item.
int CMatGebied::SaveDefaults() {
  int32_t flags = int32_t(m_flags);
  WapAreaItem items[kItems];
  default_items(*this, &flags, items);
  const wchar_t* handle = ProjectHandle();
  wap_area_items_write(handle, WAP_AREA_DEFAULTS, items, kItems);
  zv_set_ini(handle, WAP_AREA_DEFAULTS, L"Offset", ZV_T_REAL, &m_offset);
  return SaveProject();
}

// If the attributes do not load, every field keeps its value, yet the flags are still taken from
// the layer and the result is 1. The counts are checked against WAP_SEQUENCE_MAX and the offset
// against ±WAP_SIZE_MAX. OFFSET_LINKS and RR_ONAFH are read without a range check.
int CMatGebied::LoadFromBlock(EntityRecord& rec) {
  if (rec.LoadAttributes() >= 0) {
    WapAttReader read{rec};
    read.count(L"UNIEK_VOLGNR", WAP_SEQUENCE_MAX, &m_uniqueNumber);
    read.count(L"VOLGNR", WAP_SEQUENCE_MAX, &m_number);
    wchar_t value[ZV_ATT_VALUE_LEN] = L"";
    if (rec.GetAttribute(L"NAAM", value) == 0) wap_area_text_copy(m_name, value);
    read.number(L"OFFSET", -WAP_SIZE_MAX, WAP_SIZE_MAX, &m_offset);
    rec.GetAttributeInt(L"OFFSET_LINKS", &m_offsetFromLeft);
    rec.GetAttributeInt(L"RR_ONAFH", &m_rollIndependent);
    rec.FreeAttributes();
    // Reports unusable values only after the attributes are freed.
    read.report(WAP_UNUSABLE_AREA);
  }
  // The layer, not an attribute, holds the side and direction flags, so SaveToBlock writes no
  // flags.
  wap_gebied_flags_from_layer(this, rec.GetLayer());
  return 1;
}

// Returns 0 before any write. Because of the offset format, 12.34 with Eenheid 1 is stored as "12"
// and loads back as 12.
int CMatGebied::SaveToBlock(EntityRecord& rec) {
  if (rec.LoadAttributes() < 0) return 0;
  rec.SetAttributeInt(L"UNIEK_VOLGNR", m_uniqueNumber, L"%d");
  rec.SetAttributeInt(L"VOLGNR", m_number, L"%d");
  rec.SetAttribute(L"NAAM", m_name);
  rec.SetAttributeReal(L"OFFSET", m_offset, wap_mat_offset_format());
  rec.SetAttributeInt(L"OFFSET_LINKS", m_offsetFromLeft, L"%d");
  rec.SetAttributeInt(L"RR_ONAFH", m_rollIndependent, L"%d");
  rec.WriteAttributes();
  rec.FreeAttributes();
  return 1;
}

// out is both input and output: it first gets the Matgebied layer item, then the suffixes of the
// flags in place.
void wap_mat_layer_for(uint32_t flags, wchar_t* out) {
  wap_gebied_layer_item(L"Matgebied", out);
  wap_gebied_layer_for(out, flags, out);
}

int wap_mat_layer_name(CMatGebied* area, EntityRecord& rec, uint32_t flags) {
  wchar_t layer[ZV_NAME_LEN] = L"";
  // The insert's own layer is cut to ZV_NAME_LEN - 1 characters.
  if (flags == 0) wcsncpy_s(layer, ZV_NAME_LEN, rec.GetLayer(), ZV_NAME_LEN - 1);
  else wap_mat_layer_for(flags, layer);
  return wap_gebied_select_outline(area, rec, layer, WAP_LINK_MAT);
}

int wap_mat_select_block(CMatGebied* area, EntityName* ss, int32_t* count, EntityRecord& outline) {
  return wap_gebied_select_blocks(area, ss, count, kBlock, 50, outline, WAP_LINK_MAT);
}

// CECOLOR is restored whether or not the insert succeeded, because rc is returned only afterwards.
int wap_mat_area_insert(CMatGebied* area, EntityRecord& outline, const Point3* points,
                        int32_t count) {
  wchar_t colour[ZV_NAME_LEN] = L"";
  const wchar_t* ini = wap_settings_ini();
  // A missing or empty MatgebiedKleur falls back to BYLAYER.
  if (zv_get_ini(ini, L"RAVEZE", L"MatgebiedKleur", ZV_T_STRING, colour) != 0 || !colour[0])
    wcscpy_s(colour, ZV_NAME_LEN, L"BYLAYER");
  zv_save_sysvar_str(L"CECOLOR", colour);
  wchar_t layer[ZV_NAME_LEN] = L"";
  wap_gebied_layer_item(L"Matgebied", layer);
  int rc = wap_gebied_insert_block(area, outline, points, count, kBlock, layer, WAP_LINK_MAT);
  zv_restore_sysvar(L"CECOLOR");
  return rc;
}

int wap_mat_laying_area_layer(CMatGebied* area, CLegGebied* found, const Point3& point, int report) {
  wchar_t layer[ZV_NAME_LEN] = L"";
  wap_gebied_layer_item(L"Leggebied", layer);
  // Only the bottom bit counts: flags 6 (top, main) and any other flags without it give the top
  // laying-area layer.
  wap_gebied_layer_for(layer, area->m_flags & WAP_FLAG_BOTTOM ? WAP_FLAG_BOTTOM : WAP_FLAG_TOP,
                       layer);
  return wap_gebied_find_laying_area(found, point, layer, report);
}

void wap_mat_next_numbers(int32_t* unique, int32_t* number) {
  int32_t maxUnique = 0, maxNumber = 0;
  // Group 2 (the block name) limits the whole-drawing "X" selection to ZVMATGEB inserts.
  resbuf* filter = acutBuildList(2, kBlock, 0);
  EntityName ss{};
  int32_t n = 0;
  if (zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n) == 0) {
    int32_t u = 0, v = 0;  // an unreadable value repeats the one before
    for (int32_t i = 0; i < n; ++i) {
      EntityRecord rec;
      if (rec.LoadFromSS(ss, i) != 0 || rec.LoadAttributes() < 0) continue;
      // Numbers out of range are passed over: the next one must fit.
      wap_att_count(rec, L"UNIEK_VOLGNR", WAP_SEQUENCE_MAX, &u);
      wap_att_count(rec, L"VOLGNR", WAP_SEQUENCE_MAX, &v);
      if (u > maxUnique) maxUnique = u;
      if (v > maxNumber) maxNumber = v;
    }
    // The set is freed only when the selection succeeded; the filter is released either way.
    acedSSFree(ss.w);
  }
  acutRelRb(filter);
  *unique = maxUnique + 1;
  *number = maxNumber + 1;
}
