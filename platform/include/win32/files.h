// The Win32 file and folder calls of the stand-in platform.
//
// Names are Windows paths, resolved through the path mapper (platform/paths.h):
// both separators, drive letters under the drive root, case-blind lookup.
// Failures return as on Windows (FALSE, INVALID_HANDLE_VALUE, 0) and set the
// thread's last error (GetLastError, win32/crt.h) to ERROR_FILE_NOT_FOUND,
// ERROR_PATH_NOT_FOUND (a folder on the way is missing), ERROR_ACCESS_DENIED,
// ERROR_ALREADY_EXISTS / ERROR_FILE_EXISTS or ERROR_DIR_NOT_EMPTY.
#pragma once
#include "win32/crt.h"
#include "win32/windefs.h"

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
// A symbolic link (or junction): the attributes are the target's, with this
// bit added.
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008

struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// One entry of a directory search.
struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;      // FILE_ATTRIBUTE_DIRECTORY for folders, ARCHIVE for files, READONLY added
  FILETIME ftCreationTime;     // the last status change (Linux keeps no creation time)
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];   // the name as it is on disk
  WCHAR cAlternateFileName[14];  // always empty: there are no short names
};
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATAW;

// The attributes of a file or folder, or INVALID_FILE_ATTRIBUTES; a link
// adds FILE_ATTRIBUTE_REPARSE_POINT (a link to nothing has only that and
// ARCHIVE).
DWORD GetFileAttributesW(LPCWSTR path);
// Only FILE_ATTRIBUTE_READONLY has an effect (it takes away write permission).
BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes);

// A search of one folder: the last component of the pattern may hold the
// wildcards '*' and '?' (case-blind; "*.*" is every name). The entries are
// taken when the search starts and handed out in the order NTFS lists them
// (by name, case-blind); "." and ".." come first, except in a drive's root.
// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when nothing matches, or
// ERROR_PATH_NOT_FOUND when the folder is missing. Close with FindClose.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
// The next entry; FALSE with ERROR_NO_MORE_FILES at the end.
BOOL FindNextFileW(HANDLE search, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE search);

// Makes one folder; its parent must exist (a lettered drive's own folder is
// made on demand). The security attributes are ignored.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
// Removes an empty folder.
BOOL RemoveDirectoryW(LPCWSTR path);
// Removes a file (not a folder).
BOOL DeleteFileW(LPCWSTR path);
// Copies a file's bytes and permissions. With failIfExists an existing
// target gives ERROR_FILE_EXISTS; otherwise it is replaced (by a rename of a
// finished copy, so a failed copy leaves the old target whole).
BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists);
// Renames a file or folder; an existing target gives ERROR_ALREADY_EXISTS.
BOOL MoveFileW(LPCWSTR from, LPCWSTR to);
// MoveFileW with flags: MOVEFILE_REPLACE_EXISTING replaces a target file in
// one atomic rename (readers see the old file or the new one, never a mix);
// MOVEFILE_COPY_ALLOWED copies and deletes when the two lie on different
// file systems; MOVEFILE_WRITE_THROUGH makes the rename durable before
// returning.
BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags);

// The temporary folder (TMP, TEMP, TMPDIR or /tmp) as a Windows path with a
// final backslash: its length, or the size needed with the terminator when
// size is too small.
DWORD GetTempPathW(DWORD size, LPWSTR buf);
// A temporary file name "<folder>\<first 3 of prefix><hex>.TMP" in buf
// (MAX_PATH). With unique 0 a free number is chosen and the empty file is
// made; otherwise the name is only formed. Returns the number, or 0.
UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR buf);

// The full Windows form of a name (platform/paths.h full_windows_path): its
// length, or the size needed with the terminator when size is too small; 0
// for an empty name. *filePart (when given) points at the name after the last
// backslash in buf, or is null when the path ends in a separator.
DWORD GetFullPathNameW(LPCWSTR name, DWORD size, LPWSTR buf, LPWSTR* filePart);
// The current folder, as GetTempPathW reports lengths (no final backslash).
DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buf);
BOOL SetCurrentDirectoryW(LPCWSTR path);
