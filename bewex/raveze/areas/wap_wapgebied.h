// The reinforcement area: how much steel the roll mats must give a part of
// a slab in the main and the distribution direction, as a section text
// ("10-150", "10-150/12" or a required area "524" in mm2/m), with an
// optional preference for spacing and diameters.
//
// In the drawing: an outline and an insert of ZVWAPGEB on the
// reinforcement-area layer of its side ([RAVEZE Lagen] Wapeningsgebied +
// LaagOnderSuffix or LaagBovenSuffix); the ten attributes hold the values,
// the side is the layer. Defaults live in "RAVEZE Settings" of
// PROJDATA.INI. The mat generator reads the blocks.
#pragma once
#include <cstdint>

#include "raveze/areas/wap_gebied.h"

class CWapGebied : public CGebied {
 public:
  // Kind 101, flags 1 (bottom), empty sections, optimisation on, spacings
  // and diameters 0.
  CWapGebied();
  // A fresh base (its own project-file handle) with the other's fields,
  // flags and kind.
  CWapGebied(const CWapGebied& other);
  ~CWapGebied();
  // Copies the fields, flags and kind; the base's file stays its own.
  CWapGebied& operator=(const CWapGebied& other);

  // The eleven items of "RAVEZE Settings" (missing keep their fields);
  // then releases the project file when owned.
  void LoadDefaults() override;
  // Writes the eleven items and saves the project file; the save's result.
  int SaveDefaults() override;
  // Reads the ten attributes (1; 0 when the insert has none), then the side
  // from the insert's layer in both cases.
  int LoadFromBlock(EntityRecord& rec) override;
  // Writes the ten attributes (1; 0 when the insert has none).
  int SaveToBlock(EntityRecord& rec) override;

  wchar_t m_mainSection[WAP_AREA_TEXT_LEN];
  wchar_t m_distributionSection[WAP_AREA_TEXT_LEN];
  int32_t m_mainOptimise;          // 1: use the preferences below
  int32_t m_distributionOptimise;
  double m_mainSpacing;            // preferred spacing, drawing units
  double m_distributionSpacing;
  double m_mainDiameter1, m_mainDiameter2;  // mm; second 0: single bars
  double m_distributionDiameter1, m_distributionDiameter2;
};

// The spacing as the block and the dialog show it: "%.0lf" when
// [Algemeen] Eenheid is 1.0, else "%.1lf".
const wchar_t* wap_wapgebied_spacing_format();

// The outline of the ZVWAPGEB insert in rec on the layer of a side (1
// bottom, else top). 1 found (rec holds the outline); 0 after the message.
int wap_wapgebied_layer_name(CWapGebied* area, EntityRecord& rec, int32_t side);
// Selects reinforcement-area inserts (prompt 10/26).
int wap_wapgebied_select_blocks(CWapGebied* area, EntityName* ss, int32_t* count,
                                EntityRecord& outline);
// Writes the area into the selected inserts and moves those of another side
// with their outlines to the area's side.
int wap_wapgebied_rewrite(CWapGebied* area, const EntityName& ss, int32_t count,
                          uint32_t previousFlags);
// Makes a new reinforcement area (outline and ZVWAPGEB); non-zero when made.
int wap_wapgebied_insert(CWapGebied* area, EntityRecord& outline, const Point3* points,
                         int32_t count);
