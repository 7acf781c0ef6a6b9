// The schedule exports: the checked bar marks or the nets of a selection
// written to a comma-separated .cdf file, headed by the drawing's eight
// title-block lines and a header line. Nothing in the system reads them
// back; spreadsheets and the maker's production software do, so the files
// are Windows-1252 text with CR LF line ends, and a field that holds a
// comma, a double quote or a line end is quoted with its quotes doubled
// (every other field stands as it is).
//
//   if (kind == WAP_SCHEDULE_BARS_CDF) wap_export_bars_cdf(def, marks, n, path);
#pragma once
#include <cstdint>
#include <string>

#include "meshes/output_definition.h"
#include "zv_types.h"

// Catalogue texts of the exports.
enum {
  WAP_EXPORT_MSG_BARS_SELECT = 49,     // section 6
  WAP_EXPORT_MSG_BARS_NO_FILE = 50,    // section 6, with the path
  WAP_EXPORT_MSG_BARS_CHECK = 51,      // section 6
  WAP_EXPORT_MSG_NETS_SELECT = 79,     // section 7
  WAP_EXPORT_MSG_NETS_NO_FILE = 81,    // section 7, with the path
  WAP_EXPORT_MSG_NETS_CHECK = 82,      // section 7
};

// One field of a line: as it stands, or in double quotes with its quotes
// doubled when it holds a comma, a double quote, a CR or an LF.
std::wstring wap_csv_field(const wchar_t* text);

// Writes the bar export of the mark inserts of ss (count members; faulty
// marks are reported by the check's box and left out) to path. 0 written;
// 1 the file could not be created (message box 6/23, 6/50, 6/51).
int32_t wap_export_bars_cdf(const OutputDefinition& def, const EntityName& ss, int32_t count,
                            const wchar_t* path);

// Writes the net export of the net inserts of *set (count members; *set
// may be replaced by the nets of their fields, the caller frees what it
// holds) to path. 0 written; non-zero when nothing was written (no field:
// box 7/1, 7/87; no row; the file could not be created: box 7/1, 7/81,
// 7/82).
int32_t wap_export_nets_cdf(const OutputDefinition& def, EntityName* set, int32_t count,
                            const wchar_t* path);
