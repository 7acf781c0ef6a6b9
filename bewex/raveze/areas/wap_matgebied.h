// The roll-mat area: the part of a laying area that one RAVEZE mat covers,
// with the mat's numbers and name, the offset of its first band and the two
// switches the mat generator reads.
//
// In the drawing a mat area is a group of four entities on the mat layer
// ([RAVEZE Lagen] Matgebied + side suffix + direction suffix): the outline,
// the first-bar line, the laying line with its arrow(s) and a ZVMATGEB
// insert whose attributes hold the data (wap_mat_symbol.h draws the last
// three). The outline and the insert are paired under "RAVEZE_Matgebied".
// The laying area under a mat gives it its layer numbers and storey.
#pragma once
#include <cstdint>

#include "raveze/areas/wap_gebied.h"

class CLegGebied;

class CMatGebied : public CGebied {
 public:
  // Kind 102, flags 6 (top, main), numbers 1 and 1, name "1", offset
  // Band_offset x Eenheid, offset from the left, one roll direction.
  CMatGebied();
  // A fresh base (its own project-file handle) with the other's fields,
  // flags and kind.
  CMatGebied(const CMatGebied& other);
  ~CMatGebied();
  // Copies the fields, flags and kind; the base's file stays its own.
  CMatGebied& operator=(const CMatGebied& other);

  // UniekVolgNr, VolgNr, MatNaam, OffsetVanafLinks, RROnafhankelijk and
  // MatTypeWapening of "RAVEZE Settings" (missing items keep their fields);
  // the offset from [RAVEZE Parameters] Band_offset x Eenheid of BEWEX.INI.
  // Then releases the project file when owned.
  void LoadDefaults() override;
  // Writes the seven items (the offset as Offset) and saves the project
  // file; the save's result.
  int SaveDefaults() override;
  // Reads the six attributes (missing tags keep their fields, the name cut
  // to 80 characters), then the flags from the insert's layer. Always 1.
  int LoadFromBlock(EntityRecord& rec) override;
  // Writes the six attributes (the offset "%.0lf" when Eenheid is 1, else
  // "%.1lf"). 1; 0 when the insert has no attributes.
  int SaveToBlock(EntityRecord& rec) override;

  int32_t m_uniqueNumber;            // UNIEK_VOLGNR ("Volgnummer")
  int32_t m_number;                  // VOLGNR ("Merknummer")
  wchar_t m_name[WAP_AREA_TEXT_LEN]; // NAAM
  double m_offset;                   // first band from the mat's edge, drawing units
  int32_t m_offsetFromLeft;          // 1: the offset is measured from the left
  int32_t m_rollIndependent;         // 1: may be rolled out either way (two arrows)
};

// The flags of the last mat area confirmed in the mat dialog since the
// module was loaded (6, a top main mat, at load); a new mat starts with
// them.
extern uint32_t g_wap_last_mat_flags;

// The offset format of the block and the dialog: "%.0lf" when
// [Algemeen] Eenheid is exactly 1, else "%.1lf".
const wchar_t* wap_mat_offset_format();

// The mat layer of the flags into out (ZV_NAME_LEN characters).
void wap_mat_layer_for(uint32_t flags, wchar_t* out);

// Finds the outline of the ZVMATGEB insert held in rec: on the mat layer of
// the flags, or for flags 0 on the insert's own layer. 1 found (rec now
// holds the outline); 0 not found (message box 10/51 + 10/56).
int wap_mat_layer_name(CMatGebied* area, EntityRecord& rec, uint32_t flags);

// Selects mat inserts (prompt 10/50): wap_gebied_select_blocks' codes.
int wap_mat_select_block(CMatGebied* area, EntityName* ss, int32_t* count, EntityRecord& outline);

// Draws the outline of a new mat on its layer (CECOLOR set to [RAVEZE]
// MatgebiedKleur meanwhile) and makes that layer current. 1 drawn, 0 not.
int wap_mat_area_insert(CMatGebied* area, EntityRecord& outline, const Point3* points,
                        int32_t count);

// Finds the laying area under the point on the laying-area layer of the
// mat's side and loads it into found. 1 found; 0 not (message box 10/51 +
// 10/91 when report).
int wap_mat_laying_area_layer(CMatGebied* area, CLegGebied* found, const Point3& point, int report);

// The next free numbers: one above the largest UNIEK_VOLGNR and VOLGNR of
// the drawing's ZVMATGEB inserts (1 and 1 without mats).
void wap_mat_next_numbers(int32_t* unique, int32_t* number);
