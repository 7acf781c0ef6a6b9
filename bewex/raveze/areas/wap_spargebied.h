// The opening area: a recess or opening in a slab over which roll mats are
// laid, with per reinforcement slot whether the mat bars are interrupted
// there and whether trimmer bars are laid beside it.
//
// In the drawing: an outline and an insert of ZVSPARGEB on the opening
// layer ([RAVEZE Lagen] Sparinggebied followed by LaagSparSuffix), paired
// under "RAVEZE_Spargebied". Defaults live in "RAVEZE Settings" of
// PROJDATA.INI. The mat engine reads the interrupt flags from the blocks.
//
// Slots, in this order in fields, keys, tags and dialog rows: 0 top main
// (HWB), 1 bottom main (HWO), 2 top distribution (VWB), 3 bottom
// distribution (VWO).
#pragma once
#include <cstdint>

#include "raveze/areas/wap_gebied.h"

enum { WAP_SLOTS = 4, WAP_TRIMMER_MAX = 3 };

class CSparGebied : public CGebied {
 public:
  // Kind 104, flags 0; every slot interrupted, no trimmer bars, count 1,
  // diameter 8, spacing 150; top equals bottom.
  CSparGebied();
  // A fresh base with the other's fields and kind (not its flags).
  CSparGebied(const CSparGebied& other);
  ~CSparGebied();
  CSparGebied& operator=(const CSparGebied& other);

  // Reads the fifteen items; Onderbreken missing gives all interrupted,
  // Ravelen missing no trimmer bars, other missing items keep their fields.
  // The project file stays open.
  void LoadDefaults() override;
  // Writes the fifteen items and saves the project file.
  int SaveDefaults() override;
  // Reads the fifteen attributes (packed flags missing: off). 1; 0 when the
  // insert has no attributes (nothing changes). The flags stay 0.
  int LoadFromBlock(EntityRecord& rec) override;
  // Writes the attributes the insert has. 1; 0 when it has none.
  int SaveToBlock(EntityRecord& rec) override;

  // The set flags as the OR of their slots' masks (6, 5, 10, 9), and back:
  // a slot is set when both bits of its mask are in the value.
  int32_t PackOnderbreken() const;
  void UnpackOnderbreken(int32_t value);
  int32_t PackRavelen() const;
  void UnpackRavelen(int32_t value);

  int32_t m_interrupt[WAP_SLOTS];  // mat bars interrupted at the opening
  int32_t m_trimmer[WAP_SLOTS];    // trimmer bars drawn
  int32_t m_count[WAP_SLOTS];      // trimmer bars on each side (1 to 3)
  double m_diameter[WAP_SLOTS];    // mm
  double m_spacing[WAP_SLOTS];     // between successive trimmer bars
  int32_t m_topEqualsBottom;       // bottom slots take the top slots' values
};

// The mask of a slot.
int32_t wap_slot_mask(int slot);
// The packed value of four flags and the flags of a packed value.
int32_t wap_slots_pack(const int32_t flags[WAP_SLOTS]);
void wap_slots_unpack(int32_t value, int32_t flags[WAP_SLOTS]);

// The opening layer into layer (ZV_NAME_LEN characters).
void wap_spargebied_layer(wchar_t* layer);
// Selects opening inserts (prompt 10/83).
int wap_spargebied_select_blocks(CSparGebied* area, EntityName* ss, int32_t* count,
                                 EntityRecord& outline);
// The outline of the opening insert held in rec. 1 found (rec holds it); 0
// after the message 10/51 + 10/58.
int wap_spargebied_select_outline(CSparGebied* area, EntityRecord& rec);
// Draws the trimmer bars of the selected openings, then writes the area into
// their attributes. Always 1.
int wap_spargebied_rewrite(CSparGebied* area, const EntityName& ss, int32_t count);
// Makes a new opening (outline and ZVSPARGEB) and draws its trimmer bars.
// Non-zero when made.
int wap_spargebied_insert(CSparGebied* area, EntityRecord& outline, const Point3* points,
                          int32_t count);
// The laying area under a point on the laying-area layer of a side (bit 1:
// bottom, else top), with messages. 1 found.
int wap_spargebied_find_laying_area(CSparGebied* area, CLegGebied* laying, const Point3& point,
                                    int32_t side);

// The lap length of a bar diameter in a concrete grade: diameter times the
// [RAVEZE] LaslengteFactoren entry at the grade's place in BetonKwaliteit
// (compared without regard to case); 0 when the grade or its factor is
// missing.
double wap_lap_length(CSparGebied* area, const wchar_t* grade, double diameter);

// Draws the trimmer bars of every INSERT among the first count members of
// the selection: for each side with trimmer flags and a laying area under
// the insertion point (bottom first), pairs of straight bars beside the
// opening's bounding box in the laying area's main direction, at the cover
// [Algemeen] DekkingStandaard and lengthened by the lap on both ends; at
// most 3 pairs per slot. Always 0.
int wap_ravelen_draw(CSparGebied* area, const EntityName& ss, int32_t count);
