// The private-profile section calls of the stand-in platform: whole sections
// of Windows INI files read and written by Windows name.
//
// The files are text in the ANSI code page (Windows-1252) with CR LF line
// ends (any line end is read). A name without a folder lies in the Windows
// folder, C:\WINDOWS, as on Windows; every other name goes through the path
// mapper (platform/paths.h). Section names compare case-blind. Lists are
// handed out as Windows does: strings each ending in a null, with one more
// null after the last (an empty list is two nulls), cut when the buffer is
// too small, with the size minus two as the result.
#pragma once
#include "win32/windefs.h"

// The names of every section of the file, in file order. Returns the
// characters copied without the final null; size - 2 when the list was cut
// (the buffer still ends in two nulls); 0 for a missing file or a buffer of
// fewer than 2 characters (a buffer of 1 gets one null).
DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR file);

// The entries of a section as "key=value" strings (blanks around the key and
// value dropped, lines without "=" as they stand; comment lines starting with
// ";" and empty lines left out). Results as above; 0 and two nulls when the
// file or the section is missing.
DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR file);

// Replaces the whole content of a section with the entries of a list of
// "key=value" strings ending in an empty string; the section is added at the
// end of the file when missing and the file made when missing. A null list
// removes the section. The rest of the file, comments included, stays as it
// was. FALSE with ERROR_INVALID_PARAMETER (no section or file name),
// ERROR_PATH_NOT_FOUND (the folder is missing) or ERROR_ACCESS_DENIED (a
// read-only file); the file is replaced whole, so a failed write leaves it
// as it was.
BOOL WritePrivateProfileSectionW(LPCWSTR section, LPCWSTR entries, LPCWSTR file);
