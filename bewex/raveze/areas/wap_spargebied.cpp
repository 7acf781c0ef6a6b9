// CSparGebied, the opening area, and its helpers (wap_spargebied.h).
#include "raveze/areas/wap_spargebied.h"

#include <cwchar>

#include "arx/aced_select.h"
#include "raveze/areas/wap_leggebied.h"
#include "raveze/wap_gebied_link.h"
#include "shell/wap_record_values.h"
#include "win32/crt.h"
#include "zv_block.h"
#include "zv_entrec.h"
#include "zv_ini.h"
#include "zv_select.h"

namespace {

// Selects opening blocks and names the block a new opening inserts.
const wchar_t kBlock[] = L"ZVSPARGEB";
const wchar_t* const kSlotNames[WAP_SLOTS] = {L"HWB", L"HWO", L"VWB", L"VWO"};

void copy_fields(CSparGebied& to, const CSparGebied& from) {
  for (int s = 0; s < WAP_SLOTS; ++s) {
    to.m_interrupt[s] = from.m_interrupt[s];
    to.m_trimmer[s] = from.m_trimmer[s];
    to.m_count[s] = from.m_count[s];
    to.m_diameter[s] = from.m_diameter[s];
    to.m_spacing[s] = from.m_spacing[s];
  }
  to.m_topEqualsBottom = from.m_topEqualsBottom;
  to.m_kind = from.m_kind;
}

// Key or tag of a slot: prefix + slot name ("Aantal" + "HWB").
void slot_name(wchar_t (&out)[32], const wchar_t* prefix, int slot) {
  // For example, prefix "AANT" and slot 0 give "AANTHWB".
  swprintf(out, 32, L"%ls%ls", prefix, kSlotNames[slot]);
}

}  // namespace

// Each slot owns two bits: 6 is bits 1+2, 5 is bits 0+2, 10 is bits 1+3, and 9 is bits 0+3. A slot
// outside 0..3 gets mask 0.
int32_t wap_slot_mask(int slot) {
  static const int32_t masks[WAP_SLOTS] = {6, 5, 10, 9};
  return slot >= 0 && slot < WAP_SLOTS ? masks[slot] : 0;
}

// Slots 0 and 1 set pack to 6|5 = 7.
int32_t wap_slots_pack(const int32_t flags[WAP_SLOTS]) {
  int32_t v = 0;
  for (int s = 0; s < WAP_SLOTS; ++s)
    if (flags[s]) v |= wap_slot_mask(s);
  return v;
}

void wap_slots_unpack(int32_t value, int32_t flags[WAP_SLOTS]) {
  // A slot is on only when both of its bits are set. Value 7 gives slots 0 and 1 (7&6 = 6, 7&5 =
  // 5), while 7&10 = 2 and 7&9 = 1 miss. Value 6 gives slot 0 alone.
  for (int s = 0; s < WAP_SLOTS; ++s) flags[s] = (value & wap_slot_mask(s)) == wap_slot_mask(s) ? 1 : 0;
}

// By default every slot is interrupted, none gets trimmer bars, and each holds one pair of
// diameter 8 at 150.
CSparGebied::CSparGebied() : m_topEqualsBottom(1) {
  for (int s = 0; s < WAP_SLOTS; ++s) {
    m_interrupt[s] = 1;
    m_trimmer[s] = 0;
    m_count[s] = 1;
    m_diameter[s] = 8.0;
    m_spacing[s] = 150.0;
  }
  m_kind = WAP_AREA_OPENING;
}

// copy_fields then overwrites the defaults the delegated constructor set.
CSparGebied::CSparGebied(const CSparGebied& other) : CSparGebied() { copy_fields(*this, other); }
CSparGebied::~CSparGebied() = default;

CSparGebied& CSparGebied::operator=(const CSparGebied& other) {
  if (this != &other) copy_fields(*this, other);
  return *this;
}

// Each flag array is packed into one integer for the ONDERBREKEN/RAVELEN attributes and the
// Onderbreken/Ravelen project items.
int32_t CSparGebied::PackOnderbreken() const { return wap_slots_pack(m_interrupt); }
void CSparGebied::UnpackOnderbreken(int32_t v) { wap_slots_unpack(v, m_interrupt); }
int32_t CSparGebied::PackRavelen() const { return wap_slots_pack(m_trimmer); }
void CSparGebied::UnpackRavelen(int32_t v) { wap_slots_unpack(v, m_trimmer); }

namespace {

// The thirteen defaults besides the packed flags, over the area's fields.
enum { kItems = 13 };
// The items point at the area's fields. The two packed flag sets are read and written separately
// by the callers.
void default_items(CSparGebied& a, WapAreaItem (&items)[kItems]) {
  const WapAreaItem list[kItems] = {
      {L"AantalHWB", ZV_T_SHORT, &a.m_count[0]},     {L"AantalHWO", ZV_T_SHORT, &a.m_count[1]},
      {L"AantalVWB", ZV_T_SHORT, &a.m_count[2]},     {L"AantalVWO", ZV_T_SHORT, &a.m_count[3]},
      {L"DiameterHWB", ZV_T_REAL, &a.m_diameter[0]}, {L"DiameterHWO", ZV_T_REAL, &a.m_diameter[1]},
      {L"DiameterVWB", ZV_T_REAL, &a.m_diameter[2]}, {L"DiameterVWO", ZV_T_REAL, &a.m_diameter[3]},
      {L"HohHWB", ZV_T_REAL, &a.m_spacing[0]},       {L"HohHWO", ZV_T_REAL, &a.m_spacing[1]},
      {L"HohVWB", ZV_T_REAL, &a.m_spacing[2]},       {L"HohVWO", ZV_T_REAL, &a.m_spacing[3]},
      {L"WapGelijkOB", ZV_T_SHORT, &a.m_topEqualsBottom}};
  for (int i = 0; i < kItems; ++i) items[i] = list[i];
}

}  // namespace

void CSparGebied::LoadDefaults() {
  const wchar_t* h = ProjectHandle();
  // If the items are missing, interrupt keeps 15, which unpacks to all four slots, and trimmer
  // keeps 0, which unpacks to none.
  int32_t interrupt = 15, trimmer = 0;
  zv_get_ini(h, WAP_AREA_DEFAULTS, L"Onderbreken", ZV_T_SHORT, &interrupt);
  zv_get_ini(h, WAP_AREA_DEFAULTS, L"Ravelen", ZV_T_SHORT, &trimmer);
  WapAreaItem items[kItems];
  default_items(*this, items);
  wap_area_items_read(h, WAP_AREA_DEFAULTS, items, kItems);
  // The flags are unpacked only after the items are read, so unpacking always uses the values from
  // the file or the defaults.
  UnpackOnderbreken(interrupt);
  UnpackRavelen(trimmer);
}

int CSparGebied::SaveDefaults() {
  const wchar_t* h = ProjectHandle();
  int32_t interrupt = PackOnderbreken(), trimmer = PackRavelen();
  zv_set_ini(h, WAP_AREA_DEFAULTS, L"Onderbreken", ZV_T_SHORT, &interrupt);
  zv_set_ini(h, WAP_AREA_DEFAULTS, L"Ravelen", ZV_T_SHORT, &trimmer);
  WapAreaItem items[kItems];
  default_items(*this, items);
  wap_area_items_write(h, WAP_AREA_DEFAULTS, items, kItems);
  return SaveProject();
}

int CSparGebied::LoadFromBlock(EntityRecord& rec) {
  // Returns 0 without touching any field when LoadAttributes gives 0 or less.
  if (rec.LoadAttributes() <= 0) return 0;
  // These start at 0, not at LoadDefaults' 15.
  int32_t interrupt = 0, trimmer = 0;
  rec.GetAttributeInt(L"ONDERBREKEN", &interrupt);
  rec.GetAttributeInt(L"RAVELEN", &trimmer);
  WapAttReader read{rec};
  for (int s = 0; s < WAP_SLOTS; ++s) {
    wchar_t tag[32];
    slot_name(tag, L"AANT", s);
    // Counts are limited to WAP_COUNT_MAX, and diameters and spacings to 0..WAP_SIZE_MAX.
    read.count(tag, WAP_COUNT_MAX, &m_count[s]);
    slot_name(tag, L"DIAM", s);
    read.number(tag, 0.0, WAP_SIZE_MAX, &m_diameter[s]);
    slot_name(tag, L"HOH", s);
    read.number(tag, 0.0, WAP_SIZE_MAX, &m_spacing[s]);
  }
  rec.GetAttributeInt(L"WAPGELIJK", &m_topEqualsBottom);
  rec.FreeAttributes();
  read.report(WAP_UNUSABLE_AREA);
  UnpackOnderbreken(interrupt);
  UnpackRavelen(trimmer);
  return 1;
}

int CSparGebied::SaveToBlock(EntityRecord& rec) {
  // Diameters and spacings are written with "%.0lf", so 8.4 is stored as "8" and loads back as 8.
  if (rec.LoadAttributes() <= 0) return 0;
  rec.SetAttributeInt(L"ONDERBREKEN", PackOnderbreken(), L"%d");
  rec.SetAttributeInt(L"RAVELEN", PackRavelen(), L"%d");
  for (int s = 0; s < WAP_SLOTS; ++s) {
    wchar_t tag[32];
    slot_name(tag, L"AANT", s);
    rec.SetAttributeInt(tag, m_count[s], L"%d");
    slot_name(tag, L"DIAM", s);
    rec.SetAttributeReal(tag, m_diameter[s], L"%.0lf");
    slot_name(tag, L"HOH", s);
    rec.SetAttributeReal(tag, m_spacing[s], L"%.0lf");
  }
  rec.SetAttributeInt(L"WAPGELIJK", m_topEqualsBottom, L"%d");
  rec.WriteAttributes();
  rec.FreeAttributes();
  return 1;
}

void wap_spargebied_layer(wchar_t* layer) {
  wap_gebied_layer_item(L"Sparinggebied", layer);
  wchar_t suffix[ZV_NAME_LEN] = L"";
  wap_gebied_layer_item(L"LaagSparSuffix", suffix);
  size_t used = wcslen(layer);
  // The suffix is cut to the room left. If the layer name already fills ZV_NAME_LEN - 1
  // characters, the suffix is dropped.
  if (used + 1 < ZV_NAME_LEN) wcsncat_s(layer, ZV_NAME_LEN, suffix, ZV_NAME_LEN - 1 - used);
}

int wap_spargebied_select_blocks(CSparGebied* area, EntityName* ss, int32_t* count,
                                 EntityRecord& outline) {
  return wap_gebied_select_blocks(area, ss, count, kBlock, 83, outline, WAP_LINK_OPENING);
}

int wap_spargebied_select_outline(CSparGebied* area, EntityRecord& rec) {
  wchar_t layer[ZV_NAME_LEN];
  wap_spargebied_layer(layer);
  return wap_gebied_select_outline(area, rec, layer, WAP_LINK_OPENING);
}

int wap_spargebied_rewrite(CSparGebied* area, const EntityName& ss, int32_t count) {
  // The trimmer bars are drawn from the area's data for every insert in the set, before the blocks
  // are rewritten. The draw's result is not used.
  wap_ravelen_draw(area, ss, count);
  wchar_t layer[ZV_NAME_LEN];
  wap_spargebied_layer(layer);
  return wap_gebied_rewrite_blocks(area, ss, count, 0, layer, WAP_LINK_OPENING);
}

int wap_spargebied_insert(CSparGebied* area, EntityRecord& outline, const Point3* points,
                          int32_t count) {
  // The marker holds the last entity before the insert, so zv_ss_since collects only what
  // wap_gebied_insert_block added and bars are drawn for the new opening alone.
  EntityName marker{};
  marker.w[0] = -1;
  zv_entlast(&marker);
  wchar_t layer[ZV_NAME_LEN];
  wap_spargebied_layer(layer);
  int rc = wap_gebied_insert_block(area, outline, points, count, kBlock, layer, WAP_LINK_OPENING);
  // A failed insert draws no bars.
  if (!rc) return 0;
  EntityName made{};
  int32_t n = 0;
  // The bars are drawn only when the new entities can be collected; rc is returned either way.
  if (zv_ss_since(marker, &made, &n) == 0) {
    wap_ravelen_draw(area, made, n);
    acedSSFree(made.w);
  }
  return rc;
}

int wap_spargebied_find_laying_area(CSparGebied*, CLegGebied* laying, const Point3& point,
                                    int32_t side) {
  wchar_t layer[ZV_NAME_LEN] = L"";
  wap_gebied_layer_item(L"Leggebied", layer);
  // An odd side gives the bottom layer and an even one the top layer: wap_ravelen.cpp passes 1 for
  // bottom and 2 for top. The search always reports when it finds nothing.
  wap_gebied_layer_for(layer, (side & 1) ? WAP_FLAG_BOTTOM : WAP_FLAG_TOP, layer);
  return wap_gebied_find_laying_area(laying, point, layer, 1);
}
