// The reader of the profile data file ZVALGPG.DAT in the application folder.
//
// The file is a row of 200-byte records: the header (record 0), N index
// blocks of one-byte name hashes, the shape records, a second header
// (record B, when B is above 10) and one data record per profile from B + 1
// on. A profile is found through the index: only the data records whose
// slot carries the name's hash are read.
//
// Every operation opens and closes the file itself. Numbers taken from the
// file are checked against it: a header with impossible numbers counts as a
// file that cannot be read, and records outside the file or outside their
// part of it are never read. The header and the current record are module
// state (tl_profile.h).
#pragma once
#include <cstdint>
#include <cstdio>

#include "steel/tl_profile.h"

// Opens ZVALGPG.DAT beside the module for binary reading; null when it
// cannot be opened.
FILE* tl_dat_open();

// Reads the header into g_tl_header. A file that cannot be opened, or a
// header whose numbers are impossible, changes nothing. Returns 0.
int tl_dat_read_header();

// The same into *header; returns 0 when read, 1 when the file cannot be
// opened or its header is impossible (*header then unchanged).
int tl_dat_read_header_into(ProfileDatHeader* header);

// The hash of the current name (g_tl_current.name in the ANSI code page).
int32_t tl_name_hash();

// Searches the current name. Returns 0 found (the record is kept for
// tl_dat_parse_record and g_tl_current.recordNumber set), 1 not found or the
// file cannot be read. A record matches when its name is exactly the current
// name (the name ends at the next blank).
int tl_dat_search();

// tl_dat_search, and when not found and the current name begins with HE,
// the HE rule and a second search; a found record is parsed into the current
// record. Returns 0 found, 1 not found.
int tl_dat_find_profile();

// Parses the record the last search found into the current record (name,
// values 0 to 33, shape id). Returns 0.
int tl_dat_parse_record();

// Reads the shape record of the current shape id into g_tl_current's shape
// fields. Returns 0, or 2 when the file cannot be read or the record lies
// outside the shape records.
int tl_dat_read_shape_record();

// The names of all profiles, 16 wide characters each (blanks included), in
// index order, in a buffer allocated for them (*names; free it with
// tl_dat_names_free; null when there are none). Returns the number of
// profiles, or -1 when the file cannot be read (*names null).
int tl_dat_list_names(wchar_t** names);
// As tl_dat_list_names, filling *header first.
int tl_dat_list_names_with_header(wchar_t** names, ProfileDatHeader* header);
void tl_dat_names_free(wchar_t* names);
