// The drawing's data record: the scales, unit and layer configuration file
// that every drafting command of the module works with, one record per open
// drawing.
//
// In memory the record is a QVADefStruct kept as the pointer variable
// "QVADefStruct" of the drawing's variable store; in the drawing it is the
// XData of two applications on one insert of the empty block QVARELAS (the
// carrier):
//   QVARELAS   { release, working scale, main scale, unit factor,
//                dimension scale, date, unit index, unit name }
//   QVA_LAYER  the layer configuration file's path
// Drawings of older releases carried the same values as the attributes
// RELEASE and STANDAARD of the carrier; they are read and converted once.
//
// A command reads its scales with
//
//   QVADefStruct* rec = tek_drawing_data();
//   double size = 2.5 * rec->dimScale;
//
// The entry point makes the record at drawing load, fills it (defaults for
// an empty drawing, tek_drawing_data_read otherwise), writes it back at each
// save (tek_drawing_data_store) and frees it at unload. Every writer keeps
// dimScale = workingScale * unitFactor. Host command thread only.
#pragma once
#include <cstdint>

#include "zv_types.h"

// The release every record is written with.
#define TEK_RELEASE_TEXT L"34.92"
// The carrier block and the two XData applications.
#define TEK_CARRIER_BLOCK L"QVARELAS"
#define TEK_APP_RECORD L"QVARELAS"
#define TEK_APP_LAYER L"QVA_LAYER"

enum {
  TEK_UNIT_NAME_LEN = 51,
  TEK_RELEASE_LEN = 61,
};

// The data record of one drawing.
struct QVADefStruct {
  double workingScale;   // the scale commands draw at (#SCL): DIMSCALE / unitFactor
  double mainScale;      // the scale chosen for the drawing (#HSCL)
  double unitFactor;     // drawing units per millimetre: 1, 0.1, 0.01, 0.001 (#UVM)
  double dimScale;       // workingScale * unitFactor, the drawing's DIMSCALE (#USF)
  int32_t siblingUnits;  // 1 when a sibling application decides units and scale
  int32_t unitIndex;     // 0 MM, 1 CM, 2 DM, 3 M (#PAC)
  wchar_t unitName[TEK_UNIT_NAME_LEN];  // "MM", "CM", "DM" or "M" (#UNA)
  wchar_t release[TEK_RELEASE_LEN];     // the release that wrote the data
  double date;           // CDATE of the last write (YYYYMMDD.HHMMSS)
  int32_t dataRead;      // 1 when the drawing's data were read complete
  wchar_t layerFile[ZV_PATH_LEN];  // the drawing's layer configuration file, whole
};

// The current drawing's record; made zero-filled (and kept in the drawing's
// variables) when the drawing has none yet. Null only when memory runs out.
QVADefStruct* tek_drawing_data();
// Frees the current drawing's record (drawing unload). Harmless without one.
void tek_drawing_data_free();
// Frees the records of every drawing (module unload while drawings are
// open: their variable stores go with the module's manager).
void tek_drawing_data_free_all();

// Sets the record to the defaults: scales and factors 1, unit 0 "MM",
// release "34.92", date CDATE, nothing read, the default layer file.
void tek_drawing_data_defaults();

// Reads the record from the carrier insert: 3 from its XData (the layer
// file only when QVA_LAYER names an existing file, else the default), 2
// from the older attributes, which are then written at once as XData. The
// data-read flag becomes 1 exactly when nothing was missing (for the older
// form: nor did the conversion fail). Values not found keep what the
// record held.
int tek_drawing_data_read(const EntityName& carrier);
// Reads RELEASE and STANDAARD of the carrier's attributes into the record;
// the number of problems (0 complete).
int tek_drawing_data_read_old_block(const EntityName& carrier);
// Writes the record (date = CDATE first) as the carrier's XData, replacing
// what both applications held. A carrier that is none (first word -1) is
// made first and handed back. 0 both written; otherwise the sum of the
// failures (the carrier's own creation code when it could not be made).
int tek_drawing_data_write(EntityName& carrier);
// Writes the record on the drawing's carrier, made when the drawing has
// none; tek_drawing_data_write's result.
int tek_drawing_data_store();
// Prints the record: status 2 "converted from the old release", 3 read,
// 4 no data, any other "new drawing"; then unit, main and working scale and
// the date.
void tek_drawing_data_print(int status, const wchar_t* oldRelease);
// Sets #SCL, #HSCL, #UVM, #USF, #PAC and #UNA; the sum of the six results
// (0 all set).
int tek_drawing_data_publish();

// LISP functions of the record.
int tek_lisp_haal_tekening_gegevens();  // c:Qva_Haal_Tekening_Gegevens
int tek_lisp_wijzig_schaal();           // c:qva_Wijzig_Schaal
int tek_lisp_qvasetdmstl();             // qvasetdmstl
