// Writing a file into a user's folder: every report, production file,
// schedule, export, script and settings file the modules write goes through
// here, so that none is ever left half-written and none is written through a
// link that came with a drawing's folder.
//
// The text goes to a new temporary file beside the target ("<target>.zvtmp",
// made afresh: a file or link of that name is removed first, and the new one
// is made exclusively, so it is never a link), which then replaces the
// target in one rename. A rename replaces a link of the target's name, it
// never writes where the link points. A target that is itself a link (a
// reparse point on the host) is refused with a message naming it, and left
// as it is. A printer port ("LPT1", "PRN" ...) is written directly: a
// device has no folder to hold a temporary file.
//
//   ZvFileWrite w;
//   FILE* f = zv_file_write_begin(&w, path, L"w");
//   if (!f) ...nothing was written...
//   fputws(text, f);
//   if (zv_file_write_end(&w) != 0) ...the target is as it was...
//
// One write at a time per ZvFileWrite; the caller keeps it until the end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "zv_types.h"

// One write in progress.
struct ZvFileWrite {
  wchar_t target[ZV_PATH_LEN];    // the file to be replaced
  wchar_t temp[ZV_PATH_LEN + 8];  // its temporary file; empty for a device
  FILE* file;                     // the open stream, none when not writing
};

// Starts writing path: a stream on the temporary file opened with mode ("w"
// text or "wb" bytes, as _wfopen takes them), or on the port itself. Null,
// with w->file none and nothing made, when path is empty or longer than
// 259 characters, is a link (the user is told) or a folder, or the
// temporary file cannot be made.
FILE* zv_file_write_begin(ZvFileWrite* w, const wchar_t* path, const wchar_t* mode);

// Closes the stream and puts the temporary file in the target's place.
// 0 written; 1 not written: a write or the rename failed, the target is as
// it was and the temporary file is removed (unless the test hook stopped the
// rename, which stands for a crash). Without a write in progress, 1.
int32_t zv_file_write_end(ZvFileWrite* w);

// Closes the stream and removes the temporary file; the target stays as it
// was. Does nothing without a write in progress.
void zv_file_write_abandon(ZvFileWrite* w);

// Writes size bytes to path in one step as above. 0 written; 1 not written,
// path untouched (also for a read-only path or a link).
int32_t zv_file_replace(const wchar_t* path, const char* bytes, size_t size);

// Test seam: called after the temporary file is complete and before it
// replaces the target. A non-zero answer stops the write there, as a crash
// at that moment would (the temporary file is left behind, the write
// reports failure). Null (the default) removes the hook.
typedef int (*ZvIniReplaceHook)(const wchar_t* tempPath, const wchar_t* targetPath);
void zv_ini_set_replace_hook(ZvIniReplaceHook hook);
