// The roll-mat records every mat step shares: the mat, its bars and bands,
// the laying strips over it and the three area records read from the area
// blocks, plus the small step with which the roll-mat commands start.
//
// All records are heap records in singly linked lists; a list is released
// by its one list-free function (with the area commands). Lengths are
// drawing units (millimetres x [Algemeen] Eenheid), diameters millimetres,
// angles radians. A record is cleared to zero before use, so every count,
// state and slot starts empty.
//
// The mat frame: x runs along the bars in the direction of the mat's
// rotation, y across them; P0 is the lower-left and P1 the lower-right
// corner of the outline's bounding box in that orientation, so the first
// bar lies along the bottom edge.
#pragma once
#include <cstdint>

#include "zv_types.h"

// State of a mat, bar or band.
enum MatItemState : int32_t {
  MAT_STATE_OK = 0,         // in order
  MAT_STATE_LABELLED = 100, // a bar whose strip label is drawn (while drawing)
  MAT_STATE_ERROR = 600,    // error
  MAT_STATE_WARNING = 650,  // warning
  MAT_STATE_NOT_TAKEN = 700 // a drawn bar that is not taken into the mat
};

enum {
  MAT_ERROR_SLOTS = 5,      // error codes held per mat and per bar
  MAT_NAME_LEN = 21,        // mat name and steel grade
  MAT_STRIP_NAME_LEN = 24,  // section text of a laying strip
  MAT_AREA_TEXT_LEN = 21,   // grades, classes and section texts of areas
  MAT_AREA_SHORT_LEN = 11,  // storey, floor thickness and level of a laying area
};

// Side and kind of a mat or area (layer flags).
enum {
  MAT_SIDE_BOTTOM = 1,
  MAT_SIDE_TOP = 2,
  MAT_KIND_MAIN = 4,
  MAT_KIND_DISTRIBUTION = 8,
};

// One roll mat. In the record of the mat being generated, next heads the
// mat's overlap records: RollMat records holding only an outline (count
// and vertices), each the part of a neighbouring mat that overlaps it.
struct RollMat {
  int32_t sequence;                   // attribute "VOLGNR" of the mat block
  int32_t uniqueSequence;             // attribute "UNIEK_VOLGNR"
  wchar_t name[MAT_NAME_LEN];         // attribute "NAAM"
  wchar_t steelGrade[MAT_NAME_LEN];   // "STAALKWALITEIT" of the laying area under the mat
  double firstBandOffset;             // attribute "OFFSET"
  double rotation;                    // the mat block's rotation (group 50)
  double weight;                      // kilograms, set by the check
  double barSpacing;                  // spacing of the governing strip
  double identification;              // ties the drawn bars to the mat that drew them
  int32_t offsetFromLeft;             // "OFFSET_LINKS": 1 offset measured from P0, else from P1
  int32_t rollDirectionFree;          // "RR_ONAFH" (carried, not used by the engine)
  int32_t side;                       // MAT_SIDE_BOTTOM or MAT_SIDE_TOP
  int32_t kind;                       // MAT_KIND_MAIN or MAT_KIND_DISTRIBUTION
  int32_t errorCount;                 // number of error codes held
  int32_t errors[MAT_ERROR_SLOTS];    // error codes, filled from the front
  int32_t outlineCount;               // vertices of the outline
  int32_t state;                      // MatItemState
  Point3* outline;                    // owned: the mat-area outline
  Point3 p0;                          // frame point P0 (drawing coordinates)
  Point3 p1;                          // frame point P1
  double size[2];                     // extent along (x) and across (y) the bars
  double lapFactor;                   // lap length per mm of diameter; 0 until set
  double centreOfGravity[2];          // in the mat frame, set by the check
  double netGrossRatio;               // set by the check
  EntityName block;                   // the mat block
  // Read by the area commands and the production-error list.
  Point3 insertionPoint;              // the mat block's insertion point
  double netArea;                     // net area of the mat
  double grossArea;                   // gross area of the mat
  RollMat* next;
};

// One bar (diameter above 0) or band (diameter 0) of a mat.
struct MatBar {
  Point3 start;
  Point3 end;
  double diameter;                    // millimetres; bands carry 0
  int32_t bandCrossings;              // bands crossing the bar, set by the check
  int32_t errorCount;
  int32_t errors[MAT_ERROR_SLOTS];
  int32_t state;                      // MatItemState
  int32_t number;                     // position number (bar) or band number
  EntityName line;                    // the LINE showing it, when read back
  // Kept by the production-error list for the error line it draws.
  int32_t side;                       // layer position: MAT_SIDE_*
  int32_t direction;                  // MAT_KIND_*
  wchar_t handle[ZV_NAME_LEN];        // handle of the error line
  MatBar* next;
};

// The part of one reinforcement area or opening that lies over a mat.
struct LayingStrip {
  wchar_t name[MAT_STRIP_NAME_LEN];   // section text, "SPAR" for an opening, "NVT" governing
  double steelArea;                   // mm2/m x Eenheid^2
  double spacing;                     // drawing units
  double overlapArea;                 // area of the strip outline
  double diameter1;                   // millimetres
  double diameter2;                   // millimetres; 0 for a single diameter
  int32_t optimise;                   // "H_OPTIMAAL" or "V_OPTIMAAL"
  int32_t interrupt;                  // opening: interrupts this mat's side and kind
  int32_t outlineCount;
  Point3* outline;                    // owned: overlap of the area and the mat outline
  LayingStrip* next;
};

// A laying area (block ZVLEGGEB).
struct MatLayingArea {
  int32_t mainLayer;                  // "HOOFDLAAG"
  int32_t distributionLayer;          // "VERDEELLAAG"
  int32_t mainDirection;              // "HOOFDWAPRICHTING"
  wchar_t concreteGrade[MAT_AREA_TEXT_LEN];      // "BETONKWALITEIT"
  wchar_t steelGrade[MAT_AREA_TEXT_LEN];         // "STAALKWALITEIT"
  wchar_t environmentClass[MAT_AREA_TEXT_LEN];   // "MILIEUKLASSE"
  wchar_t storey[MAT_AREA_SHORT_LEN];            // "VERDIEPING"
  wchar_t floorThickness[MAT_AREA_SHORT_LEN];    // "VLOERDIKTE"
  wchar_t floorLevel[MAT_AREA_SHORT_LEN];        // "VLOERNIVO"
  int32_t side;
  int32_t outlineCount;
  Point3* outline;                    // owned
  MatLayingArea* next;
};

// A reinforcement area (block ZVWAPGEB).
struct MatReinforcementArea {
  wchar_t mainSection[MAT_AREA_TEXT_LEN];         // "H_SECTIE"
  wchar_t distributionSection[MAT_AREA_TEXT_LEN]; // "V_SECTIE"
  int32_t mainOptimise;               // "H_OPTIMAAL"
  int32_t distributionOptimise;       // "V_OPTIMAAL"
  double mainSpacing;                 // "H_HOH"
  double distributionSpacing;         // "V_HOH"
  double mainDiameter1;               // "H_DIAM1"
  double mainDiameter2;               // "H_DIAM2"
  double distributionDiameter1;       // "V_DIAM1"
  double distributionDiameter2;       // "V_DIAM2"
  int32_t side;
  int32_t outlineCount;
  Point3* outline;                    // owned
  MatReinforcementArea* next;
};

// An opening (block ZVSPARGEB). The flags come from the attribute
// "ONDERBREKEN" (bits 1 bottom, 2 top, 4 main, 8 distribution).
struct MatOpening {
  int32_t interruptTopMain;
  int32_t interruptTopDistribution;
  int32_t interruptBottomMain;
  int32_t interruptBottomDistribution;
  int32_t outlineCount;
  Point3* outline;                    // owned
  MatOpening* next;
};

// Sets the four interrupt flags of an opening from the attribute value
// "ONDERBREKEN": a side and a kind must both be set for that pair.
void wap_opening_flags_from_value(MatOpening* opening, int32_t value);

// Switches to model space: sets TILEMODE to 1 when a layout is active.
// Every roll-mat command opens with it except the detail-drawing,
// file-viewer and load-division commands.
void wap_ensure_model_space();
