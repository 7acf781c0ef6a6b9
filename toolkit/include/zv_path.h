// File names and folders: extension tests and removal, the file part of a
// path, the folder of a loaded module, the search for block drawings and
// support files, the current drawing's full name, a cleaner for file names,
// the test for a plain file name that came with a drawing or another
// outside file,
// file listing by pattern, the lines of one section of a text file, and
// making a folder path.
//
// Paths are Windows paths of at most 259 characters (buffers of
// ZV_PATH_LEN); the platform maps them to the disk ("\" and "/" both
// separate, names are found case-blind). Folder names returned here end in
// a backslash. Heap strings and blocks are freed by the caller with free().
#pragma once
#include <cstddef>

#include "zv_types.h"

// Entries of zv_list_files: 121 characters each (names cut to 120).
enum { ZV_LIST_NAME_LEN = 121 };
// Characters of each line of zv_read_section_lines (longer lines are cut).
enum { ZV_SECTION_LINE_LEN = 400 };

// 1 when the name has an extension: a "." within the last 3 characters (9
// with the long flag) after the last "\" or "/", not as the very last
// character; else 0 (also for null).
int32_t zv_has_extension(const wchar_t* path, int32_t long_flag);
// Cuts the extension in place (from the "." on, a "." at the very end
// included) when there is one in that range; returns path.
wchar_t* zv_strip_extension(wchar_t* path, int32_t long_flag);
// When name ends with the three-letter extension (given with or without its
// dot; any case), removes it with its dot; returns name.
wchar_t* zv_remove_extension(wchar_t* name, const wchar_t* ext);
// A heap copy of the part after the last "\", "/" or ":" (empty for an
// empty or null path); null only when memory runs out.
wchar_t* zv_file_part(const wchar_t* path);

// Finds a block drawing or support file: the name (with "." and the default
// extension when it has none), through the host's support search, as a
// path of its own, after the folder in LISP variable #BLK, in the folder of
// the module named by ZV_CUR_APP and in its BLOKKEN folder (beside the
// x32/x64 platform folder). 0 and the full path in result (ZV_PATH_LEN
// characters); 1 not found (result untouched; "File:%s niet gevonden!" is
// printed when every place was tried). A candidate path that would be
// longer than 259 characters is never built.
int32_t zv_find_block_file(const wchar_t* name, const wchar_t* def_ext, wchar_t* result,
                           int32_t long_flag);

// A file name that comes with a drawing or a file from elsewhere (a record,
// a definition, a project file) names one file in a folder the system
// chooses, never a place of its own: 1 when the name is not empty and
// holds no "\", "/" or ":", no "..", no character below 32, does not end
// in "." or a blank (Windows drops them and opens another file, or the
// folder itself for "." and " "), and is no device name
// (zv_is_device_name); else 0 (also for null).
int32_t zv_plain_file_name(const wchar_t* name);
// The same for a block or symbol name that a drawing or an outside file
// hands to the block loader or the block-file search: a plain file name
// without "=" (the loader's "NAME=FILE" form); 1 or 0.
int32_t zv_plain_block_name(const wchar_t* name);
// 1 when the part of the name before its first "." (blanks at its end
// ignored, any case) is CON, NUL, PRN, AUX, or COM or LPT followed by one
// digit 0 to 9 or a superscript one, two or three: a name the system opens
// as a device in every folder; else 0.
int32_t zv_is_device_name(const wchar_t* name);
// Joins a plain file name (zv_plain_file_name) to a folder (a separator is
// put between them when the folder has none at its end; an empty folder
// leaves the name alone) into out (ZV_PATH_LEN characters). 0 joined; 1 the
// name is not a plain file name; 2 the path would be longer than 259
// characters. out is untouched unless the result is 0.
int32_t zv_path_in_folder(wchar_t* out, const wchar_t* folder, const wchar_t* name);

// A heap string: DWGPREFIX, DWGNAME without folder and without a final
// ".DWG" (any case), and ".DWG"; null when a variable cannot be read.
wchar_t* zv_drawing_file_name();

// A heap string: the folder of the loaded module "name.EXE", ".ARX" or
// ".DLL" (tried in this order), as the system names it (case kept), ending
// in a backslash; with the strip flag a final "\x32\" or "\x64\" platform
// folder is cut off (the backslash before it stays). Null when no such
// module is loaded.
wchar_t* zv_module_folder(const wchar_t* name, int32_t strip);

// Makes a file name that can be created. Flags: 2 short names (8.3: only
// digits, letters, + - . _; the name cut to 8 and, without an extension,
// characters 9-11 as one), 4 keep the name's characters as they are, 8 no
// extension, 16 name and extension reversed. Characters below 32 or above
// 126 and " * / : < > ? \ | become "_". A folder that cannot be written is
// cut back to its longest writable part, the rest joining the name. With
// out (ZV_PATH_LEN characters): written there, result 0; without: written
// back into path, result its length + 1. -1 for an empty path.
int32_t zv_file_name_clean(wchar_t* out, wchar_t* path, int32_t flags);

// The names (without folder) of the files matching the pattern, in the
// order the system finds them, in one heap block of ZV_LIST_NAME_LEN
// characters per entry. 0, or the system's error code of the first search
// (no block, count 0).
int32_t zv_list_files(wchar_t** names, int32_t* count, const wchar_t* pattern);

// The lines after the n-th line "[name]..." (1 = the first; the name up to
// "]" compared with case) up to the next line starting with "[" or the end
// of the file: heap strings without their line end, each cut to 399
// characters. 0 (an empty section gives count 0); -1 the file cannot be
// opened (logged); 1 no such section; 2 the file ends on the header line.
// Nothing is handed out unless the result is 0.
int32_t zv_read_section_lines(wchar_t*** lines, int32_t* count, const wchar_t* path,
                              const wchar_t* name, int32_t n);

// Makes the folder and every missing folder above it ("\" and "/" both
// separate, a final separator allowed). 0 made or already there; 1 a folder
// above it could not be made; -1 this folder could not be made (also when
// a file of that name is in the way, or for an empty path).
int32_t zv_make_folder_path(const wchar_t* path);
