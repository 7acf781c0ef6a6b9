// CLegGebied, the laying area, and its helpers (wap_leggebied.h).
#include "raveze/areas/wap_leggebied.h"

#include <cmath>
#include <cwchar>

#include "raveze/wap_gebied_link.h"
#include "shell/wap_record_values.h"
#include "win32/crt.h"
#include "zv_block.h"
#include "zv_entrec.h"
#include "zv_geom.h"
#include "zv_ini.h"
#include "zv_savevars.h"

namespace {

// The section as the laying area spells it.
const wchar_t kSection[] = L"RavEze Settings";
// Block name of laying-area inserts, shared by the selection and the insertion below.
const wchar_t kBlock[] = L"ZVLEGGEB";

// The direction (degrees) turned from coordinate system `from` to `to` (0
// WCS, 1 UCS), in [0, 360) and rounded to 3 decimals.
double turn_degrees(double degrees, int to, int from) {
  // Worked case: the turned angle comes back as -30 degrees, fmod keeps -30, adding 360 gives 330.
  // A value like 359.9996 rounds to 360.000 and the last line returns 0, so the result stays in
  // [0, 360).
  const double pi = 3.14159265358979323846;
  double a = degrees * pi / 180.0;
  zv_trans_angle(&a, to, from, 0);
  double d = std::fmod(a * 180.0 / pi, 360.0);
  if (d < 0) d += 360.0;
  d = zv_round(d, 3);
  return d >= 360.0 ? d - 360.0 : d;
}

// The attribute's text into an area field, cut to 80 characters; a missing
// tag keeps the field.
void read_text(EntityRecord& rec, const wchar_t* tag, wchar_t* field) {
  // GetAttribute answers 0 only when the tag exists; on any other answer the field keeps its
  // earlier value, so a missing tag never empties the field.
  wchar_t value[ZV_ATT_VALUE_LEN] = L"";
  if (rec.GetAttribute(tag, value) == 0) wap_area_text_copy(field, value);
}

}  // namespace

// The base constructor has already run and set flags and kind to 0, so the laying values are set
// here afterwards.
CLegGebied::CLegGebied()
    : m_mainLayer(1),
      m_distributionLayer(2),
      m_mainDirection(0.0),
      m_concreteGrade{},
      m_steelGrade{},
      m_environmentClass{},
      m_storey{},
      m_floorThickness{},
      m_floorLevel{} {
  m_flags = WAP_FLAG_BOTTOM;
  m_kind = WAP_AREA_LAYING;
}

CLegGebied::~CLegGebied() = default;

// The base's folder, project handle and ownership are not touched, so an assigned copy never takes
// over another object's project file. Texts go through wap_area_text_copy, so each stays cut to 80
// characters.
CLegGebied& CLegGebied::operator=(const CLegGebied& o) {
  if (this == &o) return *this;
  m_mainLayer = o.m_mainLayer;
  m_distributionLayer = o.m_distributionLayer;
  m_mainDirection = o.m_mainDirection;
  wap_area_text_copy(m_concreteGrade, o.m_concreteGrade);
  wap_area_text_copy(m_steelGrade, o.m_steelGrade);
  wap_area_text_copy(m_environmentClass, o.m_environmentClass);
  wap_area_text_copy(m_storey, o.m_storey);
  wap_area_text_copy(m_floorThickness, o.m_floorThickness);
  wap_area_text_copy(m_floorLevel, o.m_floorLevel);
  m_flags = o.m_flags;
  m_kind = o.m_kind;
  return *this;
}

namespace {

// The ten defaults of "RavEze Settings" over the area's fields, the flags
// through `flags`.
enum { kItems = 10 };
// The list is built for each call because its fields point into this object. The flags go through
// an int32_t because a ZV_T_SHORT item writes an int32_t, while m_flags is unsigned.
void default_items(CLegGebied& a, int32_t* flags, WapAreaItem (&items)[kItems]) {
  const WapAreaItem list[kItems] = {{L"StdLaagHoofdwap", ZV_T_SHORT, &a.m_mainLayer},
                                    {L"StdLaagVerdeelwap", ZV_T_SHORT, &a.m_distributionLayer},
                                    {L"StdHoofdwapRichting", ZV_T_REAL, &a.m_mainDirection},
                                    {L"StdBetonKwaliteit", ZV_T_STRING, a.m_concreteGrade},
                                    {L"StdStaalKwaliteit", ZV_T_STRING, a.m_steelGrade},
                                    {L"StdMilieuKlasse", ZV_T_STRING, a.m_environmentClass},
                                    {L"StdVerdieping", ZV_T_STRING, a.m_storey},
                                    {L"StdVloerDikte", ZV_T_STRING, a.m_floorThickness},
                                    {L"StdVloerNivo", ZV_T_STRING, a.m_floorLevel},
                                    {L"StdTypeWapening", ZV_T_SHORT, flags}};
  for (int i = 0; i < kItems; ++i) items[i] = list[i];
}

}  // namespace

void CLegGebied::LoadDefaults() {
  // The current flags go in first, so a missing StdTypeWapening item leaves them as they were.
  int32_t flags = int32_t(m_flags);
  WapAreaItem items[kItems];
  default_items(*this, &flags, items);
  wap_area_items_read(ProjectHandle(), kSection, items, kItems);
  m_flags = uint32_t(flags);
  // Release only after the read. A later SaveDefaults reopens the file through ProjectHandle.
  ReleaseProject();
}

int CLegGebied::SaveDefaults() {
  int32_t flags = int32_t(m_flags);
  WapAreaItem items[kItems];
  default_items(*this, &flags, items);
  wap_area_items_write(ProjectHandle(), kSection, items, kItems);
  // Mode 2 when this object owns the file, mode 1 otherwise; its result is the return value.
  return SaveProject();
}

int CLegGebied::LoadFromBlock(EntityRecord& rec) {
  // When the attributes cannot be loaded, all fields keep their values, but the flags below are
  // still taken from the layer.
  if (rec.LoadAttributes() >= 0) {
    rec.GetAttributeInt(L"HOOFDLAAG", &m_mainLayer);
    rec.GetAttributeInt(L"VERDEELLAAG", &m_distributionLayer);
    double world = 0;
    WapAttReader read{rec};
    // Only a result of 0 supplies a direction. A result of 2 marks the read unusable, which is
    // reported after the attributes are freed. Any other result leaves m_mainDirection unchanged.
    const int32_t direction = wap_att_number(rec, L"HOOFDWAPRICHTING", -WAP_SIZE_MAX, WAP_SIZE_MAX, &world);
    // The attribute holds the direction in the WCS, and the object keeps it in the current UCS.
    if (direction == 0) m_mainDirection = turn_degrees(world, 1, 0);
    read.unusable = direction == 2;
    read_text(rec, L"BETONKWALITEIT", m_concreteGrade);
    read_text(rec, L"STAALKWALITEIT", m_steelGrade);
    read_text(rec, L"MILIEUKLASSE", m_environmentClass);
    read_text(rec, L"VERDIEPING", m_storey);
    read_text(rec, L"VLOERDIKTE", m_floorThickness);
    read_text(rec, L"VLOERNIVO", m_floorLevel);
    rec.FreeAttributes();
    read.report(WAP_UNUSABLE_AREA);
  }
  // Runs whether or not the attributes could be read, so the side always follows the insert's
  // current layer.
  wap_gebied_flags_from_layer(this, rec.GetLayer());
  return 1;
}

int CLegGebied::SaveToBlock(EntityRecord& rec) {
  // When the attributes cannot be loaded, nothing is written and the answer is still 1.
  if (rec.LoadAttributes() < 0) return 1;
  rec.SetAttributeInt(L"HOOFDLAAG", m_mainLayer, L"%d");
  rec.SetAttributeInt(L"VERDEELLAAG", m_distributionLayer, L"%d");
  // The direction is turned to the WCS in a temporary and written as whole degrees, so 44.6 is
  // stored as "45"; m_mainDirection itself keeps its decimals.
  rec.SetAttributeReal(L"HOOFDWAPRICHTING", turn_degrees(m_mainDirection, 0, 1), L"%.0lf");
  rec.SetAttribute(L"BETONKWALITEIT", m_concreteGrade);
  rec.SetAttribute(L"STAALKWALITEIT", m_steelGrade);
  rec.SetAttribute(L"MILIEUKLASSE", m_environmentClass);
  rec.SetAttribute(L"VERDIEPING", m_storey);
  rec.SetAttribute(L"VLOERDIKTE", m_floorThickness);
  rec.SetAttribute(L"VLOERNIVO", m_floorLevel);
  // The values are written to the insert before the attribute list is freed; reversing these two
  // steps would lose them.
  rec.WriteAttributes();
  rec.FreeAttributes();
  return 1;
}

void wap_leggebied_set_concrete_grade(CLegGebied* a, const wchar_t* t) { wap_area_text_copy(a->m_concreteGrade, t); }
void wap_leggebied_set_steel_grade(CLegGebied* a, const wchar_t* t) { wap_area_text_copy(a->m_steelGrade, t); }
void wap_leggebied_set_environment_class(CLegGebied* a, const wchar_t* t) { wap_area_text_copy(a->m_environmentClass, t); }
void wap_leggebied_set_storey(CLegGebied* a, const wchar_t* t) { wap_area_text_copy(a->m_storey, t); }
void wap_leggebied_set_floor_thickness(CLegGebied* a, const wchar_t* t) { wap_area_text_copy(a->m_floorThickness, t); }
void wap_leggebied_set_floor_level(CLegGebied* a, const wchar_t* t) { wap_area_text_copy(a->m_floorLevel, t); }

int wap_leggebied_select(CLegGebied* area, EntityName* ss, int32_t* count, EntityRecord& outline) {
  // Message 10/21 is the prompt; links are looked up in the laying-area list.
  return wap_gebied_select_blocks(area, ss, count, kBlock, 21, outline, WAP_LINK_LAYING);
}

int wap_leggebied_layer_name(CLegGebied* area, EntityRecord& rec, int32_t side) {
  wchar_t layer[ZV_NAME_LEN] = L"";
  wap_gebied_layer_item(L"Leggebied", layer);
  // Side 1 gives the bottom suffix and any other value the top one. The same buffer serves as
  // input and output, which wap_gebied_layer_for allows.
  wap_gebied_layer_for(layer, side == 1 ? WAP_FLAG_BOTTOM : WAP_FLAG_TOP, layer);
  return wap_gebied_select_outline(area, rec, layer, WAP_LINK_LAYING);
}

int wap_leggebied_update_block(CLegGebied* area, EntityRecord& outline, const Point3* points,
                               int32_t count) {
  wchar_t layer[ZV_NAME_LEN] = L"";
  // Only the base name is passed; wap_gebied_insert_block adds the side suffix from the area's
  // flags and returns the full name in layer.
  wap_gebied_layer_item(L"Leggebied", layer);
  return wap_gebied_insert_block(area, outline, points, count, kBlock, layer, WAP_LINK_LAYING);
}
