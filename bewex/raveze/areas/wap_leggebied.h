// The laying area: the part of a slab one set of RAVEZE mats covers, with
// the reinforcement layers of its main and distribution bars, the main
// direction and the descriptive data of production files and drawings.
//
// A laying area is an outline plus an insert of ZVLEGGEB on the laying-area
// layer ([RAVEZE Lagen] Leggebied + the side's suffix); the insert's nine
// attributes hold the data. Defaults live in "RavEze Settings" of
// PROJDATA.INI. The main direction is kept in degrees, relative to the
// current UCS in the object and to the WCS in the attribute, whatever the
// drawing's angle units: a drawing read under other units keeps its
// directions.
#pragma once
#include <cstdint>

#include "raveze/areas/wap_gebied.h"

class CLegGebied : public CGebied {
 public:
  // Flags 1 (bottom), kind 100, main layer 1, distribution layer 2, main
  // direction 0, texts empty.
  CLegGebied();
  ~CLegGebied();
  // Copies the area's fields, flags and kind; the base's folder, project
  // handle and ownership stay this object's own.
  CLegGebied& operator=(const CLegGebied& other);

  // The ten Std* items of "RavEze Settings"; a missing item keeps its
  // field. Then releases the project file when owned.
  void LoadDefaults() override;
  // Writes the ten items and saves the project file; the save's result.
  int SaveDefaults() override;
  // Reads the nine attributes (missing tags keep their fields, texts cut to
  // 80 characters), the flags from the insert's layer, and turns the
  // direction from the WCS to the current UCS. Always 1.
  int LoadFromBlock(EntityRecord& rec) override;
  // Writes the nine attributes, the direction turned to the WCS ("%.0lf"
  // degrees). The object's own direction is unchanged. Always 1.
  int SaveToBlock(EntityRecord& rec) override;

  int32_t m_mainLayer;                            // 1 to 4
  int32_t m_distributionLayer;                    // 1 to 4
  double m_mainDirection;                         // degrees, current UCS
  wchar_t m_concreteGrade[WAP_AREA_TEXT_LEN];
  wchar_t m_steelGrade[WAP_AREA_TEXT_LEN];
  wchar_t m_environmentClass[WAP_AREA_TEXT_LEN];
  wchar_t m_storey[WAP_AREA_TEXT_LEN];
  wchar_t m_floorThickness[WAP_AREA_TEXT_LEN];
  wchar_t m_floorLevel[WAP_AREA_TEXT_LEN];
};

// Accessors. Text getters answer the field itself; text setters copy a
// terminated text, cut to 80 characters. The direction is in degrees.
inline const wchar_t* wap_leggebied_concrete_grade(const CLegGebied* a) { return a->m_concreteGrade; }
inline const wchar_t* wap_leggebied_steel_grade(const CLegGebied* a) { return a->m_steelGrade; }
inline const wchar_t* wap_leggebied_environment_class(const CLegGebied* a) { return a->m_environmentClass; }
inline const wchar_t* wap_leggebied_storey(const CLegGebied* a) { return a->m_storey; }
inline const wchar_t* wap_leggebied_floor_thickness(const CLegGebied* a) { return a->m_floorThickness; }
inline const wchar_t* wap_leggebied_floor_level(const CLegGebied* a) { return a->m_floorLevel; }
inline int32_t wap_leggebied_main_layer(const CLegGebied* a) { return a->m_mainLayer; }
inline int32_t wap_leggebied_distribution_layer(const CLegGebied* a) { return a->m_distributionLayer; }
inline double wap_leggebied_main_direction(const CLegGebied* a) { return a->m_mainDirection; }
void wap_leggebied_set_concrete_grade(CLegGebied* a, const wchar_t* text);
void wap_leggebied_set_steel_grade(CLegGebied* a, const wchar_t* text);
void wap_leggebied_set_environment_class(CLegGebied* a, const wchar_t* text);
void wap_leggebied_set_storey(CLegGebied* a, const wchar_t* text);
void wap_leggebied_set_floor_thickness(CLegGebied* a, const wchar_t* text);
void wap_leggebied_set_floor_level(CLegGebied* a, const wchar_t* text);
inline void wap_leggebied_set_main_layer(CLegGebied* a, int32_t v) { a->m_mainLayer = v; }
inline void wap_leggebied_set_distribution_layer(CLegGebied* a, int32_t v) { a->m_distributionLayer = v; }
inline void wap_leggebied_set_main_direction(CLegGebied* a, double v) { a->m_mainDirection = v; }
inline void wap_leggebied_set_flags(CLegGebied* a, uint32_t v) { a->m_flags = v; }

// Selects laying-area inserts (prompt 10/21): wap_gebied_select_blocks.
int wap_leggebied_select(CLegGebied* area, EntityName* ss, int32_t* count, EntityRecord& outline);
// Finds the outline of the ZVLEGGEB insert in rec on the laying-area layer
// of a side (1 bottom, else top). 1 found (rec holds the outline), 0 not.
int wap_leggebied_layer_name(CLegGebied* area, EntityRecord& rec, int32_t side);
// Inserts a new laying area (outline and ZVLEGGEB): wap_gebied_insert_block.
int wap_leggebied_update_block(CLegGebied* area, EntityRecord& outline, const Point3* points,
                               int32_t count);
