// The mat production file (.TEC): one text file per finished roll mat in
// the folder "RAVEZE\" below the drawing's folder, handed to the mat
// machine. Mat finalising writes it (wap_tec_write); the production-drawing
// renderer and the file viewer read it back (wap_tec_read).
//
// Byte format (file version 1, [RAVEZE Parameters] BestandVersie): Windows-
// 1252 text, every line ending in CR LF, lengths in whole millimetres, each
// field preceded by one blank, numbers right-aligned, texts left-aligned.
//   header  " %10.0lf %-20s %-16s %10.0lf %10.0lf %10.0lf %-10s %-10s %10.lf %10d"
//           project number, description (20), mat name (16), size across
//           the bars (y), size along them (x), weight (kg), steel grade
//           (10), date "dd.mm.yyyy", first-band offset from the left end
//           (negative: the first band position lies left of the mat and
//           bands are numbered from 2), number of bands
//   bar     " %10.0lf %10.0lf %10.0lf %10.0lf %10d"
//           start x in the mat frame, depth of the start below the mat's
//           top, length, diameter, position number
//   an empty line closes the file.
// The mat frame: x along the bars from the left end of the mat, y across
// them from its bottom edge; bars run from left to right.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "raveze/wap_rollmat.h"

class CProjData;

// The reader takes no more bands than this from a header (a mat has at
// most 10; a damaged header must not make millions).
enum { WAP_TEC_MAX_BANDS = 1000 };

// Result of wap_tec_write.
enum WapTecResult {
  WAP_TEC_WRITTEN = 0,     // the file was written
  WAP_TEC_NO_NAME = 1,     // neither the mat nor the template gives a name
  WAP_TEC_REFUSED = 2,     // the mat has bars in error (not an expert, or No)
  WAP_TEC_VERSION = 3,     // BestandVersie is no version this module writes
  WAP_TEC_NO_FOLDER = 4,   // the folder "RAVEZE\" cannot be made
  WAP_TEC_NO_FILE = 5,     // the file cannot be opened for writing
  WAP_TEC_UNUSABLE = 6,    // a bar holds a number the file's fields cannot hold
  WAP_TEC_TAKEN = 7,       // the same command wrote that file for another mat
};

// The production files one command has written: each file's path (upper
// case) with the name of the mat it holds.
typedef std::map<std::wstring, std::wstring> WapTecWritten;

// Number of bands and the header's offset of a mat of length sizeX (mm)
// whose first band lies offset from its left end (fromLeft 1) or its right
// end (fromLeft 0), bands bandSpacing apart: count = trunc((sizeX -
// offset) / bandSpacing) + 1; an offset from the right is folded to the
// left end; an offset above bandOffset then moves one spacing to the left.
// A spacing of 0 or less gives one band at the offset as given (no grid to
// fold over).
void wap_tec_bands(double sizeX, double offset, int32_t fromLeft, double bandSpacing, double bandOffset,
                   int32_t* count, double* offsetOut);

// The header line (without CR LF) in Windows-1252 bytes; texts are cut to
// their columns (description 20, name 16, grade 10, date 10).
std::string wap_tec_header_line(double projectNumber, const wchar_t* description, const wchar_t* name,
                                double sizeY, double sizeX, double weight, const wchar_t* grade,
                                const wchar_t* date, double offset, int32_t bands);

// One bar line (without CR LF) for a bar whose start, length and diameter
// are in millimetres in the mat frame: the start rounded with floor(v +
// 0.5), the depth below the top (sizeY - y, rounded) written without sign.
std::string wap_tec_bar_line(double x, double y, double sizeY, double length, double diameter,
                             int32_t position);

// The file's name for a mat: [RAVEZE Detailtekening] MatBestandFormaat
// with <PROJNUM>, <PRODNUM>, <DRAWNUM> and <MATNAAM> filled in, into out.
// Characters that would lead out of the folder or name a device ("\", "/",
// ":", "*", "?", "\"", "<", ">", "|", control characters) become "_", a
// name of dots only or a device name ("CON", "NUL", "COM1" ...) gets a
// leading "_", so the name is always one file inside "RAVEZE\".
std::wstring wap_tec_file_name(const CProjData& project, const wchar_t* matName);

// The folder of the production files: DWGPREFIX + "RAVEZE\".
std::wstring wap_tec_folder();

// Writes the production file of one finalised mat (frame coordinates,
// drawing units; the RAVEZE parameters loaded). Bars in error (state 600)
// refuse the file unless [RAVEZE Parameters] Expert is set and the user
// confirms (messages 11/53 to 11/56). Bars emptied by the check's join are
// not written. The mat's sizes become the extent of its bars (when it has
// any), its name is cut to 16 characters and its sizes and offset are
// divided by Eenheid, in the record. An unknown file version, a folder or
// file that cannot be made, a "RAVEZE" folder that is a link, and a file
// that written (when given) lists from an earlier mat of the same command
// are said on the command line with the mat and the file (and the earlier
// mat); an existing file is then left as it is. A file written is added to
// written. The file is written through zv_file_replace.
int32_t wap_tec_write(RollMat* mat, MatBar* bars, MatBar* bands, WapTecWritten* written = nullptr);

// Reads the production file folder (null: wap_tec_folder()) + mat->name +
// ".TEC" into the zeroed mat, new bar and band lists (heads empty; freed
// with wap_matbar_list_free) and the project data's description, number,
// mat name and file date; the mat gets the header's sizes, weight, name,
// steel grade and first-band offset. Bars are horizontal from their start, y running
// down from 0 at the mat's top; bands are vertical at their positions,
// clipped to the bars that cross them (a band no bar crosses keeps its
// full height) and numbered in MatBar::number. Positions 1 and 2 are
// renumbered above the highest position. A missing file, another file
// version or an unreadable header leaves everything unchanged. A number
// that is not a plain finite decimal within its 10-character field (sizes,
// weight, length, diameter and band count not negative) refuses the whole
// file, everything unchanged, with the number of the file's line that
// holds it in badLine (when given); a field left empty reads as 0.
// Returns 0 read, 1 not read, 2 refused.
int32_t wap_tec_read(const wchar_t* folder, RollMat* mat, MatBar** bars, MatBar** bands, CProjData* project,
                     int32_t* badLine = nullptr);
