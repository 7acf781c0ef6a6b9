// The project data record of a drawing (wap_projdata.h): defaults, the
// title-block mapping, loading from and saving into the drawing.
#include "raveze/wap_projdata.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "arx/aced_select.h"
#include "arx/adsdef.h"
#include "raveze/wap_raveze_params.h"
#include "shell/wap_helpers.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_dict.h"
#include "zv_entrec.h"
#include "zv_hostenv.h"
#include "zv_ini.h"
#include "zv_select.h"
#include "zv_string.h"
#include "zv_values.h"

namespace {

// The sibling's title-block fields that may fill empty mapped values on
// load (by field index), and those written on save.
struct SiblingField {
  // Position of the field in the title-block mapping, as used by wap_projdata_set_field.
  int32_t index;
  const wchar_t* name;
};
const SiblingField kSiblingLoad[] = {{0, L"ZVSYS_PRID"}, {3, L"ZVSYS_PROMS1"}, {4, L"ZVSYS_PROMS2"}};
// Each of these names is both the sibling field asked for and the attribute tag written on save.
const wchar_t* const kSiblingSave[] = {L"ZVSYS_PRID",    L"ZVSYS_PROMS1", L"ZVSYS_PROMS2",
                                       L"ZVSYS_PROGNAAM", L"ZVSYS_PROGNM2", L"ZVSYS_TKNAAM",
                                       L"ZVSYS_TKOMS1",  L"ZVSYS_TKOMS2"};

void copy_text(wchar_t* out, size_t size, const wchar_t* text) {
  // A null text gives an empty value. At most size - 1 characters are copied, so long texts are
  // cut and the result is always terminated. size must be at least 1.
  wcsncpy_s(out, size, text ? text : L"", size - 1);
}
template <size_t N>
void copy_text(wchar_t (&out)[N], const wchar_t* text) {
  copy_text(out, N, text);
}

// The first insert of the block that the filter (with or without group
// 67) finds, loaded into rec. 0 found.
int first_insert(EntityRecord& rec, const wchar_t* block, bool modelSpaceOnly) {
  // Group 67 equal to 0 limits the selection to model space. Without it, inserts in any space are
  // found.
  resbuf* space = modelSpaceOnly ? acutBuildList(67, 0, 0) : nullptr;
  EntityName ss{};
  int32_t count = 0;
  int rc = zv_ssget_inserts(L"X", block, nullptr, space, &ss, &count);
  acutRelRb(space);
  if (rc != 0) return 1;
  // Only the first insert found is loaded, and its load result is returned.
  rc = rec.LoadFromSS(ss, 0);
  acedSSFree(ss.w);
  return rc;
}

}  // namespace

CProjData::CProjData()
    : m_projectNumber(1.0),
      m_productionNumber(1.0),
      m_drawingNumber{},
      m_description{},
      m_part{},
      m_machineKind(1),
      m_skewReduction(0),
      m_maxBarLength(0),
      m_maxWeight(0),
      m_fileDate{},
      m_matName{} {
  double length = 0, weight = 0;
  zv_get_ini(wap_settings_ini(), L"RAVEZE Parameters", L"Max_lengte", ZV_T_REAL, &length);
  zv_get_ini(wap_settings_ini(), L"RAVEZE Parameters", L"Max_gewicht", ZV_T_REAL, &weight);
  // The maximum length from the settings is multiplied by wap_raveze_unit(); the maximum weight is
  // kept as given.
  m_maxBarLength = length * wap_raveze_unit();
  m_maxWeight = weight;
}

// Numbers are parsed with _wtof or _wtoi, so a text that is not a number gives 0. Unknown indexes
// and a null record are ignored. Unlike the constructor, index 7 is stored without the unit
// factor.
void wap_projdata_set_field(CProjData* r, int32_t index, const wchar_t* text) {
  if (!r) return;
  if (!text) text = L"";
  switch (index) {
    case 0: r->m_projectNumber = _wtof(text); break;
    case 1: r->m_productionNumber = _wtof(text); break;
    case 2: copy_text(r->m_drawingNumber, text); break;
    case 3: copy_text(r->m_description, text); break;
    case 4: copy_text(r->m_part, text); break;
    case 5: r->m_machineKind = _wtoi(text); break;
    case 6: r->m_skewReduction = _wtoi(text); break;
    case 7: r->m_maxBarLength = _wtof(text); break;
    case 8: r->m_maxWeight = _wtof(text); break;
    default: break;
  }
}

// Each entry of the settings section is a comma list of block, tag and default value, and its
// position gives the field index. blocks receives the distinct block names, case ignored, each in
// a slot of PROJDATA_TEXT_LEN. Every path returns 1, so callers rely on count and blockCount,
// which stay 0 when nothing was read.
int wap_projdata_title_fields(CProjData* record, ProjDataTitleField** fields, int32_t* count,
                              wchar_t** blocks, int32_t* blockCount, int applyDefaults) {
  *fields = nullptr;
  *blocks = nullptr;
  *count = *blockCount = 0;
  const wchar_t* ini = wap_settings_ini();
  wchar_t* names = nullptr;
  wchar_t* values = nullptr;
  int n = 0;
  if (zv_get_ini_rubriek_block(ini, WAP_PROJDATA_SECTION, &names, &values, &n, 0) != 0 || n <= 0) {
    std::free(names);
    std::free(values);
    return 1;
  }
  auto* items = static_cast<ProjDataTitleField*>(std::calloc(size_t(n), sizeof(ProjDataTitleField)));
  // n slots are enough, since no more blocks can be distinct than there are entries.
  auto* list = static_cast<wchar_t*>(std::calloc(size_t(n) * PROJDATA_TEXT_LEN, sizeof(wchar_t)));
  if (!items || !list) {
    std::free(items);
    std::free(list);
    std::free(names);
    std::free(values);
    return 1;
  }
  int32_t nblocks = 0;
  for (int i = 0; i < n; ++i) {
    ProjDataTitleField& f = items[i];
    f.index = i;
    // The listing cuts long values; the value is read again whole.
    wchar_t value[ZV_INI_VALUE_LEN] = L"";
    zv_get_ini(ini, WAP_PROJDATA_SECTION, names + size_t(i) * ZV_INI_BLOCK_NAME_SLOT, ZV_T_STRING,
               value);
    zv_list_item_value(f.block, value, ZV_T_STRING, 1, L",");
    zv_list_item_value(f.tag, value, ZV_T_STRING, 2, L",");
    zv_list_item_value(f.value, value, ZV_T_STRING, 3, L",");
    bool known = false;
    for (int32_t b = 0; b < nblocks && !known; ++b)
      known = _wcsicmp(list + size_t(b) * PROJDATA_TEXT_LEN, f.block) == 0;
    if (!known) copy_text(list + size_t(nblocks++) * PROJDATA_TEXT_LEN, PROJDATA_TEXT_LEN, f.block);
    // Defaults go by position. For example, the fourth entry's value sets the description, index
    // 3.
    if (applyDefaults) wap_projdata_set_field(record, i, f.value);
  }
  std::free(names);
  std::free(values);
  *fields = items;
  *count = n;
  *blocks = list;
  *blockCount = nblocks;
  return 1;
}

int wap_projdata_load(CProjData* record) {
  ProjDataTitleField* fields = nullptr;
  wchar_t* blocks = nullptr;
  int32_t count = 0, nblocks = 0;
  // The settings defaults are applied first. The drawing data, then the title-block attributes,
  // then the sibling's fields overwrite them in that order.
  wap_projdata_title_fields(record, &fields, &count, &blocks, &nblocks, 1);

  CZvDrawingData data(WAP_PROJDATA_KEY);
  bool exists = data.Read() == 0;
  if (exists) {
    // The first text is the drawing's name when it was written.
    data.GetReal(&record->m_projectNumber, 1, 40);
    data.GetReal(&record->m_productionNumber, 2, 40);
    data.GetString(record->m_drawingNumber, 2, 1);
    data.GetString(record->m_description, 3, 1);
    data.GetString(record->m_part, 4, 1);
    data.GetInt(&record->m_machineKind, 1, 70);
    data.GetInt(&record->m_skewReduction, 2, 70);
    data.GetReal(&record->m_maxBarLength, 3, 40);
    data.GetReal(&record->m_maxWeight, 4, 40);
  }
  data.FreeData();

  // Title blocks and sibling fields are consulted only when the drawing already holds project
  // data. Otherwise the record keeps the settings defaults and 1 is returned.
  if (exists) {
    for (int32_t b = 0; b < nblocks; ++b) {
      const wchar_t* block = blocks + size_t(b) * PROJDATA_TEXT_LEN;
      EntityRecord rec;
      // On load, only model-space inserts are read. A mapped block without such an insert leaves
      // its fields unfound.
      if (!block[0] || first_insert(rec, block, true) != 0) continue;
      for (int32_t i = 0; i < count; ++i) {
        ProjDataTitleField& f = fields[i];
        if (_wcsicmp(f.block, block) != 0) continue;
        wchar_t value[ZV_ATT_VALUE_LEN] = L"";
        if (rec.GetAttribute(f.tag, value) == 0) {
          copy_text(f.value, value);
          f.found = 1;
        }
      }
    }
    if (zv_arx_is_loaded(L"KELDA")) {
      for (const SiblingField& s : kSiblingLoad) {
        // The sibling only fills fields that are mapped (index below count) and still empty after
        // the title blocks were read.
        if (s.index >= count || fields[s.index].value[0]) continue;
        // The sibling's answer is outside text: it is cut to the field.
        wchar_t answer[PROJDATA_TEXT_LEN] = L"";
        if (wap_title_block_field(s.name, answer) == 1) {
          copy_text(fields[s.index].value, answer);
          fields[s.index].found = 1;
        }
      }
    }
    for (int32_t i = 0; i < count; ++i)
      if (fields[i].found) wap_projdata_set_field(record, fields[i].index, fields[i].value);
  }
  std::free(fields);
  std::free(blocks);
  return exists ? 0 : 1;
}

int wap_projdata_save(const CProjData* r) {
  wchar_t dwgname[ZV_PATH_LEN] = L"";
  zv_get_var(L"DWGNAME", ZV_T_STRING, dwgname);
  CZvDrawingData data(WAP_PROJDATA_KEY);
  // The drawing's name is written as the first group-1 text, which wap_projdata_load skips.
  data.AddString(dwgname, 1);
  data.AddReal(r->m_projectNumber, 40);
  data.AddReal(r->m_productionNumber, 40);
  data.AddString(r->m_drawingNumber, 1);
  data.AddString(r->m_description, 1);
  data.AddString(r->m_part, 1);
  data.AddInt(r->m_machineKind, 70);
  data.AddInt(r->m_skewReduction, 70);
  data.AddReal(r->m_maxBarLength, 40);
  data.AddReal(r->m_maxWeight, 40);
  // Only the drawing-data write decides the result. Failures in the title-block updates below are
  // not reported.
  int rc = data.Write() == 0 ? 0 : 1;
  data.FreeData();

  ProjDataTitleField* fields = nullptr;
  wchar_t* blocks = nullptr;
  int32_t count = 0, nblocks = 0;
  // With a null record and applyDefaults 0, only the mapping is read and no field is changed.
  wap_projdata_title_fields(nullptr, &fields, &count, &blocks, &nblocks, 0);
  bool sibling = zv_arx_is_loaded(L"KELDA") != 0;
  for (int32_t b = 0; b < nblocks; ++b) {
    const wchar_t* block = blocks + size_t(b) * PROJDATA_TEXT_LEN;
    EntityRecord rec;
    // Unlike on load, the first insert in any space is updated.
    if (!block[0] || first_insert(rec, block, false) != 0) continue;
    if (rec.LoadAttributes() < 0) continue;
    // Entries past PROJDATA_FIELDS are never written.
    for (int32_t i = 0; i < count && i < PROJDATA_FIELDS; ++i) {
      const ProjDataTitleField& f = fields[i];
      if (_wcsicmp(f.block, block) != 0) continue;
      switch (f.index) {
        case 0: rec.SetAttributeReal(f.tag, r->m_projectNumber); break;
        case 1: rec.SetAttributeReal(f.tag, r->m_productionNumber); break;
        case 2: rec.SetAttribute(f.tag, r->m_drawingNumber); break;
        case 3: rec.SetAttribute(f.tag, r->m_description); break;
        case 4: rec.SetAttribute(f.tag, r->m_part); break;
        case 5: rec.SetAttributeInt(f.tag, r->m_machineKind, L"%d"); break;
        case 6: rec.SetAttributeInt(f.tag, r->m_skewReduction, L"%d"); break;
        // Length and weight are written rounded to whole numbers. For example, 11999.6 becomes
        // 12000.
        case 7: rec.SetAttributeReal(f.tag, r->m_maxBarLength, L"%.0lf"); break;
        case 8: rec.SetAttributeReal(f.tag, r->m_maxWeight, L"%.0lf"); break;
        default: break;
      }
    }
    if (sibling) {
      // Sibling answers are written after the mapped fields, so they overwrite a mapped attribute
      // with the same tag on every title block updated.
      for (const wchar_t* name : kSiblingSave) {
        wchar_t answer[PROJDATA_TEXT_LEN] = L"";
        if (wap_title_block_field(name, answer) == 1) rec.SetAttribute(name, answer);
      }
    }
    // Attributes are changed on the loaded record and written once per block, then released.
    rec.WriteAttributes();
    rec.FreeAttributes();
  }
  std::free(fields);
  std::free(blocks);
  return rc;
}

// The accessors read and write fields directly. The text setters go through copy_text, so null
// becomes empty and long texts are cut to the field.
double wap_projdata_project_number(const CProjData* r) { return r->m_projectNumber; }
double wap_projdata_production_number(const CProjData* r) { return r->m_productionNumber; }
const wchar_t* wap_projdata_drawing_number(const CProjData* r) { return r->m_drawingNumber; }
const wchar_t* wap_projdata_project_description(const CProjData* r) { return r->m_description; }
const wchar_t* wap_projdata_project_part(const CProjData* r) { return r->m_part; }
int32_t wap_projdata_machine_kind(const CProjData* r) { return r->m_machineKind; }
int32_t wap_projdata_skew_reduction(const CProjData* r) { return r->m_skewReduction; }
double wap_projdata_max_bar_length(const CProjData* r) { return r->m_maxBarLength; }
double wap_projdata_max_weight(const CProjData* r) { return r->m_maxWeight; }
void wap_projdata_set_project_number(CProjData* r, double v) { r->m_projectNumber = v; }
void wap_projdata_set_production_number(CProjData* r, double v) { r->m_productionNumber = v; }
void wap_projdata_set_drawing_number(CProjData* r, const wchar_t* v) { copy_text(r->m_drawingNumber, v); }
void wap_projdata_set_project_description(CProjData* r, const wchar_t* v) { copy_text(r->m_description, v); }
void wap_projdata_set_project_part(CProjData* r, const wchar_t* v) { copy_text(r->m_part, v); }
void wap_projdata_set_machine_kind(CProjData* r, int32_t v) { r->m_machineKind = v; }
void wap_projdata_set_skew_reduction(CProjData* r, int32_t v) { r->m_skewReduction = v; }
void wap_projdata_set_max_bar_length(CProjData* r, double v) { r->m_maxBarLength = v; }
void wap_projdata_set_max_weight(CProjData* r, double v) { r->m_maxWeight = v; }
