// The RAVEZE machine's production limits ([RAVEZE Parameters] of BEWEX.INI)
// and the section catalogue built from them, with the section chooser that
// turns the section text of a reinforcement area ("10-150", "10-150/12",
// "524") into a diameter pair and a spacing the machine can lay.
//
// Usage: a command calls wap_raveze_params_load once (later calls do
// nothing until wap_raveze_params_free), reads g_wap_raveze, and frees at
// its end. The chooser loads and frees by itself, so every choice reads the
// settings file again and the values stay those of the file.
//
// The block is module-wide and not re-entrant; everything runs on the
// host's command thread.
#pragma once
#include <cstddef>
#include <cstdint>

#include "zv_types.h"

enum {
  RAVEZE_DIAMETERS = 10,  // entries of each diameter list
  RAVEZE_PAIRS = 10,      // Dia_com01 to Dia_com10
};

// One producible section: area in mm2/m (one decimal), spacing in mm and
// the diameters (diameter2 0 for a single diameter).
struct SectionCatalogue {
  double area;
  double spacing;
  double diameter1;
  double diameter2;
};

// The [RAVEZE Parameters] values (millimetres). A key missing from the
// file leaves its field at 0 (or the schema's default).
struct RavezeParameters {
  int32_t loaded;                       // 1 after a load
  int32_t tolerance;                    // Tolerantie: chooser tolerance, percent
  int32_t positionOrder;                // Posnummer: 0, 1 or 2
  int32_t debug;                        // Debug: print catalogue and mat listings
  int32_t catalogueCount;               // rows in catalogue
  int32_t fileVersion;                  // BestandVersie
  int32_t expert;                       // Expert
  double skewReduction;                 // ScheefReductie; below 0.001 off
  double diameterRoll[RAVEZE_DIAMETERS];    // DiameterRol
  double diameterLoose[RAVEZE_DIAMETERS];   // DiameterStf
  double minSpacing;                    // Min_hoh
  double maxSpacing;                    // Max_hoh
  double spacingStep;                   // Raster_hoh
  double maxLength;                     // Max_lengte
  double minLength;                     // Min_lengte
  double maxOverhang;                   // Max_overstek
  double minOverhang;                   // Min_overstek
  double maxGap;                        // Max_afstand
  double pairs[RAVEZE_PAIRS][2];        // Dia_com01..10, in the order given
  double bandOffset;                    // Band_offset
  double bandSpacing;                   // Band_hoh
  double bandSize[3];                   // Band_afm: width, thickness, weight per length
  double ringSize[3];                   // Ring_afm: wire diameter, radius, weight of a ring
  SectionCatalogue* catalogue;          // owned; sorted by area, ascending
};

// The module's one parameter block.
extern RavezeParameters g_wap_raveze;

// Fills g_wap_raveze from the settings file and builds the catalogue,
// unless it is already loaded. A non-positive Raster_hoh or Min_hoh builds
// no rows (the key is named on the command line), so the chooser then
// finds nothing. With Debug set every row is printed.
void wap_raveze_params_load();

// Releases the catalogue and clears the loaded flag; the other fields keep
// their values. The next load reads the file again.
void wap_raveze_params_free();

// [Algemeen] Eenheid, drawing units per millimetre; 1 when it is missing or
// not above 0 (no length can be scaled by it then).
double wap_raveze_unit();

// Chooses the bars for a section text. spacing (drawing units) and the two
// diameters (mm) are the caller's preferences in and the choice out; area
// gets the section in mm2/m x Eenheid^2. A text without "-" is a required
// area and always optimises; with optimise 0 the text's own spacing and
// diameters are taken. A text whose area is below 0.1 (empty, zero,
// unreadable or a spacing of 0) sets spacing and diameters to 0 and leaves
// area untouched. Prints the question (11/60) and the choice (11/61).
// Always 0.
int wap_section_choose(const wchar_t* section, int32_t optimise, double* spacing, double* area,
                       double* diameter1, double* diameter2);
