// The byte format of the profile data file ZVALGPG.DAT, shared by the
// library's reader and the build-time tool that writes the installation's
// file: the name hash of the index slots, the compact number text of the
// data records and the record text itself.
//
// Nothing here touches files or the host; the functions work on bytes in the
// system's ANSI code page. This file is compiled without floating-point
// contraction (no FMA), so the single-precision hash gives the same bytes on
// every machine.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
  TL_DAT_RECORD = 200,      // bytes per record
  TL_DAT_NAME_FIELD = 16,   // bytes of the name field of a data record
  TL_DAT_VALUES = 34,       // values 0 to 33 in a data record, then the shape id
};

// The name hash of the first 16 bytes of name (len bytes; shorter names are
// filled with blanks to 16). Each byte counts as a signed 8-bit value. The
// index slot of the name's record holds the low eight bits.
int32_t tl_name_hash_bytes(const char* name, size_t len);

// Writes value in the compact form with digits significant digits (the data
// file uses 4): 0.05 ".05", 0.005 "5E-3", 100 "1E2", 123456 "1235E2".
// out must hold at least digits + 16 bytes; it is NUL-terminated. Returns the
// text's length. A value that is not finite is written as 0.
size_t tl_format_number(double value, int digits, char* out);

// The data record text of a profile: name (its first 16 bytes, filled with
// blanks to 16), values 0 to 33 in compact form each followed by a blank,
// the shape id as a whole number and " ##  ", then NUL bytes to the end of the record.
// record must hold TL_DAT_RECORD bytes. Returns 0, or 1 when the text (with
// its NUL) does not fit in TL_DAT_RECORD bytes; record is then unspecified.
int tl_dat_record_text(const char* name, size_t len, const float* values, int32_t shape_id,
                       char* record);
