// Quantity lists from block attributes: the attribute extraction qvaxtrct
// (the host's ATTEXT into a temporary SDF file, read back by
// tek_attext_postprocess into a table in the drawing and a report file per
// drawing) and the extraction overview qvaxtrovz (report files of many
// drawings totalled by tek_extract_report_read and shown in the list
// output dialog).
//
// An extraction is a pair of files found like block drawings: the ATTEXT
// template "<name>.TXT" (field name in positions 0-12, type letter C or N at
// 13, width at 14-16, decimals from 17) and the definition "<name>.ZVX"
// (type word, report extension, direction, row and text heights, layers
// and three lines per column). The report file "<drawing>.<ext>" is
// written in the current folder: a header "...:<drawing> ...:<multiplier>",
// one line of headings, then per item a blank, the block name in 11
// characters, a blank and from position 13 the length, the count, the
// drawing and the remaining texts, separated by blanks. Host command thread
// only.
#pragma once
#include <cstdint>

#include "zv_types.h"

// Reads the definition, draws the table at point (UCS) and writes the
// report file of the current drawing from the SDF records of extractFile,
// laid out by template. multiplier is the number of times the drawing
// counts (never 0). Returns 0 once the definition was read (also when
// nothing matched); 1 when the definition cannot be opened (message box
// 32/1, 32/121) or has fewer than 14 lines (message box 32/1, 32/23,
// 32/24) or its report extension (line 2) is not 1 to 3 characters free of
// "\", "/", ":", "." and control characters (message box 32/1, 32/123,
// 32/24; nothing drawn or written). The report goes into the drawing's
// folder, or the current folder for a drawing never saved. A report file
// that cannot be written is reported in a message box (32/1, 32/120)
// after the table is drawn.
int tek_attext_postprocess(const wchar_t* extractFile, const wchar_t* templatePath,
                           const wchar_t* definitionPath, const Point3& point, double multiplier);

// One drawing of an overview: its name and how many times it counts.
struct TekExtractDrawing {
  wchar_t name[82];   // the drawing's name from its report header (cut to 81)
  double multiplier;  // the report's multiplier
};

// One item of an overview: equal names with lengths within 1e-6 are one.
struct TekExtractItem {
  wchar_t name[13];   // positions 0-11 of the report line, trimmed
  double value;       // the length
  double count;       // the counts of every report times its multiplier
  wchar_t text[82];   // the remaining texts of the first line that made it
};

// Reads every report file matching pattern (opened in the pattern's folder;
// the current folder when it has none) into heap arrays the caller frees
// with free(): one drawing per file with a valid header, the items totalled
// over all files. Outputs are emptied first. Returns 0, or the system's
// error code of the file search when no file could be listed.
int tek_extract_report_read(const wchar_t* pattern, TekExtractDrawing** drawings,
                            int32_t* drawingCount, TekExtractItem** items, int32_t* itemCount);

// The commands of the command table.
int tek_cmd_qvaxtrct();
int tek_cmd_qvaxtrovz();
