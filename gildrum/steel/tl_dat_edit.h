// The editor of the profile data file: whether a name is taken, adding a
// user profile's data record in the first free index slot, and clearing it
// again. It works on the ZVALGPG.DAT of a folder the caller names and
// writes exactly the format the reader reads (tl_dat.h, tl_dat_format.h).
//
//   UserProfileEntry e = {};
//   wcscpy(e.name, L"$PL1");
//   e.values[TL_H] = 5; e.values[TL_B] = 10; e.shapeId = 1;
//   int r = tl_dat_add_profile(tek_app_folder(), &e);  // 0: e.recordNumber set
//
// The file is installation data that users change: every change is made on
// a copy of the whole file, written beside it, which then replaces the file
// in one step; a failed write leaves the file as it was. Host command
// thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "steel/tl_profile.h"

enum { TL_ENTRY_NAME = 25 };

// A profile as the editor handles it (the caller's record for an add).
struct UserProfileEntry {
  wchar_t name[TL_ENTRY_NAME + 1];  // upper case
  int64_t relativeIndex;            // record number minus B, after a lookup
  float values[TL_PROPERTY_COUNT - 1];  // values 0 to 33 in file units
  int32_t shapeId;                  // an add stores 1 or 2
  int32_t kind;                     // ProfileKind
  wchar_t axis;                     // L'X' or L'Z'
  int64_t recordNumber;             // the data record
};

// A shape record as a lookup gives it.
struct ProfileShapeOut {
  wchar_t name[TL_ENTRY_NAME + 1];
  int32_t id;
  float values[5];
};

// The header of folder's file. 0, or 1 when it cannot be read or its
// numbers are impossible.
int tl_dat_header_of_folder(const wchar_t* folder, ProfileDatHeader* header);

// Whether name is taken in folder's file; name is upper-cased in place.
// 0 taken (a valid computed name, or a data record of that name: entry and
// shape filled); 1 not taken; 3 the name is empty or 22 blanks, or the
// file cannot be read.
int tl_dat_compute_record(const wchar_t* folder, wchar_t* name, UserProfileEntry* entry,
                          ProfileShapeOut* shape);

// The data record text of entry in buffer (length bytes, at least 200). 0,
// or 1 when it does not fit.
int tl_dat_encode_record(const UserProfileEntry* entry, char* buffer, size_t length);

// Adds entry's record in the first free slot. 0 added (entry->recordNumber
// set); 1 the file cannot be read or written; 2 the name is taken; 3 no free
// slot; 4 the record text does not fit. Nothing is written unless 0.
int tl_dat_add_profile(const wchar_t* folder, UserProfileEntry* entry);

// Clears the data record of name and frees its slot. 0 removed; 1 the file
// cannot be read or written; 2 no data record of that name; 3 the blank
// record could not be encoded. Nothing is written unless 0.
int tl_dat_delete_profile(const wchar_t* folder, const wchar_t* name);
