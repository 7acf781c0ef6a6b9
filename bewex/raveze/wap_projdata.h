// The project data of a drawing with roll mats: project and production
// numbers, drawing number, description and part, machine kind, the
// skew-reduction switch and the project's bar-length and weight limits.
//
// The record lives in the drawing data dictionary as the Xrecord
// "RAVEZE_Tekeninggegevens"; its fields can also be kept in attributes of
// the drawing's title block, mapped by [RAVEZE Tekeninggegevens] of
// BEWEX.INI (the i-th item, whatever its name, maps field i: "block,tag,
// default"), and with the sibling application KELDA loaded three of them
// can come from its title-block fields. Each user (check, production file,
// renderer, qvwtekgeg) builds a new record and loads it; only qvwtekgeg
// saves.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
  PROJDATA_DRAWING_LEN = 260,  // drawing number
  PROJDATA_TEXT_LEN = 256,     // description, part; title-field texts
  PROJDATA_SHORT_LEN = 81,     // production-file date, mat name
  PROJDATA_FIELDS = 9,         // fields with an index (0 to 8)
  PROJDATA_INPUT_LEN = 80,     // texts the dialog keeps
};

#define WAP_PROJDATA_KEY L"RAVEZE_Tekeninggegevens"
#define WAP_PROJDATA_SECTION L"RAVEZE Tekeninggegevens"

class CProjData {
 public:
  // A new record: numbers 1, machine kind 1, skew switch off, texts empty,
  // the limits [RAVEZE Parameters] Max_lengte x Eenheid and Max_gewicht.
  CProjData();

  double m_projectNumber;                       // index 0
  double m_productionNumber;                    // index 1
  wchar_t m_drawingNumber[PROJDATA_DRAWING_LEN];  // index 2
  wchar_t m_description[PROJDATA_TEXT_LEN];     // index 3
  wchar_t m_part[PROJDATA_TEXT_LEN];            // index 4
  int32_t m_machineKind;                        // index 5: 1 full, 2 half automatic
  int32_t m_skewReduction;                      // index 6: not 0 = on
  double m_maxBarLength;                        // index 7: drawing units
  double m_maxWeight;                           // index 8: kilograms
  wchar_t m_fileDate[PROJDATA_SHORT_LEN];       // from a production file
  wchar_t m_matName[PROJDATA_SHORT_LEN];        // from a production file
};

// One item of the title-block mapping.
struct ProjDataTitleField {
  int32_t index;                       // field index (the item's position)
  wchar_t block[PROJDATA_TEXT_LEN];    // block name of the title block
  wchar_t tag[PROJDATA_TEXT_LEN];      // attribute tag of the field
  wchar_t value[PROJDATA_TEXT_LEN];    // the default, then the value read
  int32_t found;                       // 1 when a value was read
};

// Reads the title-block mapping: *fields gets a heap array of *count items,
// *blocks a heap block of *blockCount distinct block names (case ignored)
// of PROJDATA_TEXT_LEN characters each. With applyDefaults each item's
// default is converted into its field of the record. The caller frees both
// arrays (null when there are none). Returns 1.
int wap_projdata_title_fields(CProjData* record, ProjDataTitleField** fields, int32_t* count,
                              wchar_t** blocks, int32_t* blockCount, int applyDefaults);

// Converts the text into the record's field of that index (0, 1, 7, 8
// reals; 5, 6 integers; 2 to 4 copied, cut to the field). Other indexes do
// nothing.
void wap_projdata_set_field(CProjData* record, int32_t index, const wchar_t* text);

// Fills the record from the drawing: the mapping's defaults, then the
// dictionary entry and, only when it exists, the title block's attributes
// (first insert in model space) and the sibling's fields. Returns 0 when
// the entry exists, 1 when the record keeps its new values and defaults.
int wap_projdata_load(CProjData* record);

// Writes the record into the dictionary entry and the mapped attributes of
// the first insert of each title block (any space). Returns 0 written, 1
// the entry could not be written.
int wap_projdata_save(const CProjData* record);

// Accessors and setters (texts are copied, cut to the field).
double wap_projdata_project_number(const CProjData* record);
double wap_projdata_production_number(const CProjData* record);
const wchar_t* wap_projdata_drawing_number(const CProjData* record);
const wchar_t* wap_projdata_project_description(const CProjData* record);
const wchar_t* wap_projdata_project_part(const CProjData* record);
int32_t wap_projdata_machine_kind(const CProjData* record);
int32_t wap_projdata_skew_reduction(const CProjData* record);
double wap_projdata_max_bar_length(const CProjData* record);
double wap_projdata_max_weight(const CProjData* record);
void wap_projdata_set_project_number(CProjData* record, double value);
void wap_projdata_set_production_number(CProjData* record, double value);
void wap_projdata_set_drawing_number(CProjData* record, const wchar_t* value);
void wap_projdata_set_project_description(CProjData* record, const wchar_t* value);
void wap_projdata_set_project_part(CProjData* record, const wchar_t* value);
void wap_projdata_set_machine_kind(CProjData* record, int32_t value);
void wap_projdata_set_skew_reduction(CProjData* record, int32_t value);
void wap_projdata_set_max_bar_length(CProjData* record, double value);
void wap_projdata_set_max_weight(CProjData* record, double value);
