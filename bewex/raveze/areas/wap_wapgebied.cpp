// CWapGebied, the reinforcement area, and its helpers (wap_wapgebied.h).
#include "raveze/areas/wap_wapgebied.h"

#include <cmath>
#include <cwchar>

#include "raveze/areas/wap_leggebied.h"
#include "raveze/wap_gebied_link.h"
#include "shell/wap_record_values.h"
#include "raveze/wap_raveze_params.h"
#include "zv_block.h"
#include "zv_entrec.h"
#include "zv_ini.h"

namespace {

// The block name shared by selection and insertion, so both work on the same ZVWAPGEB inserts.
const wchar_t kBlock[] = L"ZVWAPGEB";

// The eleven defaults over the area's fields, the flags through `flags`.
enum { kItems = 11 };
// Builds the item table that LoadDefaults and SaveDefaults both use, so both read and write the
// same keys. Each item points at a field, or at the caller's `flags` for WapTypeWapening, so
// `flags` must stay alive until the read or write is done. The two section items pass the arrays
// themselves; the other items pass addresses.
void default_items(CWapGebied& a, int32_t* flags, WapAreaItem (&items)[kItems]) {
  const WapAreaItem list[kItems] = {
      {L"SectieHoofdwap", ZV_T_STRING, a.m_mainSection},
      {L"SectieVerdeelwap", ZV_T_STRING, a.m_distributionSection},
      {L"HOptimalisatie", ZV_T_SHORT, &a.m_mainOptimise},
      {L"VOptimalisatie", ZV_T_SHORT, &a.m_distributionOptimise},
      {L"HohHoofdwap", ZV_T_REAL, &a.m_mainSpacing},
      {L"HohVerdeelwap", ZV_T_REAL, &a.m_distributionSpacing},
      {L"HoofdwapDiam1", ZV_T_REAL, &a.m_mainDiameter1},
      {L"HoofdwapDiam2", ZV_T_REAL, &a.m_mainDiameter2},
      {L"VerdeelwapDiam1", ZV_T_REAL, &a.m_distributionDiameter1},
      {L"VerdeelwapDiam2", ZV_T_REAL, &a.m_distributionDiameter2},
      {L"WapTypeWapening", ZV_T_SHORT, flags}};
  for (int i = 0; i < kItems; ++i) items[i] = list[i];
}

// Shared by the copy constructor and assignment. It copies the texts, numbers, flags and kind, but
// not the base's project-file handle, so each object keeps its own.
void copy_fields(CWapGebied& to, const CWapGebied& from) {
  wap_area_text_copy(to.m_mainSection, from.m_mainSection);
  wap_area_text_copy(to.m_distributionSection, from.m_distributionSection);
  to.m_mainOptimise = from.m_mainOptimise;
  to.m_distributionOptimise = from.m_distributionOptimise;
  to.m_mainSpacing = from.m_mainSpacing;
  to.m_distributionSpacing = from.m_distributionSpacing;
  to.m_mainDiameter1 = from.m_mainDiameter1;
  to.m_mainDiameter2 = from.m_mainDiameter2;
  to.m_distributionDiameter1 = from.m_distributionDiameter1;
  to.m_distributionDiameter2 = from.m_distributionDiameter2;
  to.m_flags = from.m_flags;
  to.m_kind = from.m_kind;
}

// One direction's attributes: section, optimise flag, spacing, diameters.
struct Direction {
  const wchar_t* section;
  const wchar_t* optimise;
  const wchar_t* spacing;
  const wchar_t* diameter1;
  const wchar_t* diameter2;
};
// H_ tags belong to the main direction and V_ tags to the distribution direction: five per
// direction, ten in all.
const Direction kMain = {L"H_SECTIE", L"H_OPTIMAAL", L"H_HOH", L"H_DIAM1", L"H_DIAM2"};
const Direction kDistribution = {L"V_SECTIE", L"V_OPTIMAAL", L"V_HOH", L"V_DIAM1", L"V_DIAM2"};

// The section is replaced only when GetAttribute returns 0, so a missing tag keeps the current
// text. The three numbers go through read.number with the range 0 to WAP_SIZE_MAX. LoadFromBlock
// calls read.report once, after both directions have been read.
void read_direction(WapAttReader& read, const Direction& d, wchar_t* section, int32_t* optimise,
                    double* spacing, double* d1, double* d2) {
  wchar_t value[ZV_ATT_VALUE_LEN] = L"";
  if (read.rec.GetAttribute(d.section, value) == 0) wap_area_text_copy(section, value);
  read.rec.GetAttributeInt(d.optimise, optimise);
  read.number(d.spacing, 0.0, WAP_SIZE_MAX, spacing);
  read.number(d.diameter1, 0.0, WAP_SIZE_MAX, d1);
  read.number(d.diameter2, 0.0, WAP_SIZE_MAX, d2);
}

// Spacing uses the unit-dependent format and diameters are written as whole millimetres. The block
// therefore shows what the dialog shows.
void write_direction(EntityRecord& rec, const Direction& d, const wchar_t* section,
                     int32_t optimise, double spacing, double d1, double d2) {
  rec.SetAttribute(d.section, section);
  rec.SetAttributeInt(d.optimise, optimise, L"%d");
  rec.SetAttributeReal(d.spacing, spacing, wap_wapgebied_spacing_format());
  rec.SetAttributeReal(d.diameter1, d1, L"%.0lf");
  rec.SetAttributeReal(d.diameter2, d2, L"%.0lf");
}

}  // namespace

// With a unit of 1.0 (within 1e-9) a spacing of 150 is written as "150"; with any other unit it is
// written as "150.0".
const wchar_t* wap_wapgebied_spacing_format() {
  return std::fabs(wap_raveze_unit() - 1.0) < 1e-9 ? L"%.0lf" : L"%.1lf";
}

CWapGebied::CWapGebied()
    : m_mainSection{},
      m_distributionSection{},
      m_mainOptimise(1),
      m_distributionOptimise(1),
      m_mainSpacing(0),
      m_distributionSpacing(0),
      m_mainDiameter1(0),
      m_mainDiameter2(0),
      m_distributionDiameter1(0),
      m_distributionDiameter2(0) {
  // The flags and kind belong to the base, so they are set in the body rather than in the
  // initialiser list.
  m_flags = WAP_FLAG_BOTTOM;
  m_kind = WAP_AREA_REINFORCEMENT;
}

// Delegating to the default constructor gives a freshly built base before copy_fields overwrites
// the fields.
CWapGebied::CWapGebied(const CWapGebied& other) : CWapGebied() { copy_fields(*this, other); }

CWapGebied::~CWapGebied() = default;

CWapGebied& CWapGebied::operator=(const CWapGebied& other) {
  if (this != &other) copy_fields(*this, other);
  return *this;
}

// The flags go through a local int32_t because the item table holds an int32_t pointer while
// m_flags is unsigned. They are written back after the read.
void CWapGebied::LoadDefaults() {
  int32_t flags = int32_t(m_flags);
  WapAreaItem items[kItems];
  default_items(*this, &flags, items);
  wap_area_items_read(ProjectHandle(), WAP_AREA_DEFAULTS, items, kItems);
  m_flags = uint32_t(flags);
  ReleaseProject();
}

int CWapGebied::SaveDefaults() {
  int32_t flags = int32_t(m_flags);
  WapAreaItem items[kItems];
  default_items(*this, &flags, items);
  // Uses the same table and key names as LoadDefaults; the result is whatever SaveProject returns.
  wap_area_items_write(ProjectHandle(), WAP_AREA_DEFAULTS, items, kItems);
  return SaveProject();
}

int CWapGebied::LoadFromBlock(EntityRecord& rec) {
  int rc = 0;
  // Attributes are freed before the report, and the report is made only when attributes were
  // loaded.
  if (rec.LoadAttributes() > 0) {
    WapAttReader read{rec};
    read_direction(read, kMain, m_mainSection, &m_mainOptimise, &m_mainSpacing, &m_mainDiameter1,
                   &m_mainDiameter2);
    read_direction(read, kDistribution, m_distributionSection, &m_distributionOptimise,
                   &m_distributionSpacing, &m_distributionDiameter1, &m_distributionDiameter2);
    rec.FreeAttributes();
    read.report(WAP_UNUSABLE_AREA);
    rc = 1;
  }
  // This runs even when the insert has no attributes, so the side always follows the insert's
  // layer.
  wap_gebied_flags_from_layer(this, rec.GetLayer());
  return rc;
}

int CWapGebied::SaveToBlock(EntityRecord& rec) {
  // The attributes must be loaded before they can be set. WriteAttributes stores them in the
  // insert, and FreeAttributes then releases the loaded copy.
  if (rec.LoadAttributes() <= 0) return 0;
  write_direction(rec, kMain, m_mainSection, m_mainOptimise, m_mainSpacing, m_mainDiameter1,
                  m_mainDiameter2);
  write_direction(rec, kDistribution, m_distributionSection, m_distributionOptimise,
                  m_distributionSpacing, m_distributionDiameter1, m_distributionDiameter2);
  rec.WriteAttributes();
  rec.FreeAttributes();
  return 1;
}

int wap_wapgebied_layer_name(CWapGebied* area, EntityRecord& rec, int32_t side) {
  wchar_t layer[ZV_NAME_LEN] = L"";
  wap_gebied_layer_item(L"Wapeningsgebied", layer);
  // Only side 1 selects the bottom layer; 0, 2 or any other value selects the top layer.
  wap_gebied_layer_for(layer, side == 1 ? WAP_FLAG_BOTTOM : WAP_FLAG_TOP, layer);
  return wap_gebied_select_outline(area, rec, layer, WAP_LINK_REINFORCEMENT);
}

int wap_wapgebied_select_blocks(CWapGebied* area, EntityName* ss, int32_t* count,
                                EntityRecord& outline) {
  // 26 is the prompt number within message group 10.
  return wap_gebied_select_blocks(area, ss, count, kBlock, 26, outline, WAP_LINK_REINFORCEMENT);
}

// The base layer name is passed without a side suffix. previousFlags tells the helper which
// selected inserts sit on another side and must be moved.
int wap_wapgebied_rewrite(CWapGebied* area, const EntityName& ss, int32_t count,
                          uint32_t previousFlags) {
  wchar_t base[ZV_NAME_LEN] = L"";
  wap_gebied_layer_item(L"Wapeningsgebied", base);
  return wap_gebied_rewrite_blocks(area, ss, count, previousFlags, base, WAP_LINK_REINFORCEMENT);
}

int wap_wapgebied_insert(CWapGebied* area, EntityRecord& outline, const Point3* points,
                         int32_t count) {
  wchar_t layer[ZV_NAME_LEN] = L"";
  wap_gebied_layer_item(L"Wapeningsgebied", layer);
  return wap_gebied_insert_block(area, outline, points, count, kBlock, layer,
                                 WAP_LINK_REINFORCEMENT);
}
