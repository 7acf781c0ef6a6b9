// The drawing's title-block data: eight texts that head the schedule
// exports and fill the title-block attributes of the schedule sheets. They
// come from the .GEG file beside the drawing (DWGPREFIX, DWGNAME without
// its extension, ".GEG"); a field the file leaves empty is asked from the
// sibling application (YKGETFIELD).
//
//   wchar_t fields[WAP_TITLE_FIELDS][WAP_TITLE_FIELD_LEN];
//   wap_read_title_block_file(fields);
#pragma once
#include <cstdint>

enum {
  WAP_TITLE_FIELDS = 8,
  WAP_TITLE_FIELD_LEN = 81,  // 80 characters and the terminator
};

// The attribute tag (and sibling key) of each field, in field order.
extern const wchar_t* const g_wap_title_field_names[WAP_TITLE_FIELDS];

// Fills the eight fields: lines 1 to 5, 9, 7 and 8 of the .GEG file (line
// 6 fills none), read as Windows-1252 text in whole lines with the line
// end (LF or CR LF) and trailing blanks and tabs removed and each field
// cut to 80 characters; then each field still empty from the sibling
// application. A file that is no text (a control character other than TAB,
// CR and LF, or anything after a Ctrl-Z that ends it) is not used, and the
// command line names it (252/9). Returns 0 when any field holds text,
// else 1.
int32_t wap_read_title_block_file(wchar_t (&fields)[WAP_TITLE_FIELDS][WAP_TITLE_FIELD_LEN]);
