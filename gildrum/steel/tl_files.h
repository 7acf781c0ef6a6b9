// File kinds of the profile library: how a bare file name becomes a full
// path.
//
// A file is named by a descriptor: its name and a one-letter kind. The kind
// gives the extension a name without one gets (C: DAT, X: DXF ...) and says
// whether a name without a folder lies in the module's folder (kinds A, C,
// D, E, M, S, T). A blank kind means the name is a full path already.
//
//   tl_init_file_kinds();                      // once, at module start-up
//   FileDescriptor d;
//   tl_file_descriptor(&d, L"ZVALGPG.PRF", L'C');
//   wchar_t path[ZV_PATH_LEN];
//   if (tl_extent(&d, path) == 0) ... path is "<module folder>ZVALGPG.PRF"
//
// The table and the module folder are written once at start-up and only read
// afterwards; host command thread only.
#pragma once
#include <cstddef>

#include "zv_types.h"

// One row of the file-kind table: a kind letter and its default extension
// (up to 3 characters, empty for none). An unused row has kind 0.
struct FileKindRow {
  wchar_t kind;          // kind letter, 0 for an unused row
  wchar_t extension[4];  // default extension without the dot, "" for none
};

enum { TL_FILE_KIND_ROWS = 26 };

// The file-kind table: 16 rows filled by tl_init_file_kinds, the rest unused.
struct FileKindTable {
  FileKindRow rows[TL_FILE_KIND_ROWS];
};

// A file named by name and kind.
struct FileDescriptor {
  wchar_t name[ZV_PATH_LEN];  // the file name as given (a full path for kind ' ')
  wchar_t kind;               // kind letter, or ' ' for a full path
};

// The table and the module folder (upper case, ending in its separator; the
// whole folder is kept, however long).
extern FileKindTable g_tl_file_kinds;
extern wchar_t g_tl_module_folder[ZV_PATH_LEN];

// Fills the file-kind table and the module folder, taken from the module's
// own path (tek_app_file_path). Runs once when the module starts, before any
// tl_extent; calling it again fills the same values.
void tl_init_file_kinds();

// Fills d with name (cut to ZV_PATH_LEN - 1 characters; null is taken as "")
// and kind. d must not be null.
void tl_file_descriptor(FileDescriptor* d, const wchar_t* name, wchar_t kind);

// The full path of d into path (ZV_PATH_LEN characters): the name's own drive
// and folder, else the module folder for the kinds that default to it, and
// the kind's extension when the name has none. Returns 0 with path written;
// -32000 for a bad descriptor (null, empty name, a kind that is neither a
// blank nor a letter: reported with the library's error report) or a path
// that would not fit in ZV_PATH_LEN (debug output only); path is then left
// as it was.
int tl_extent(const FileDescriptor* d, wchar_t* path);
