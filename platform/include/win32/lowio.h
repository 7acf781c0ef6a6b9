// The C runtime's low-level file calls (io.h, sys/stat.h, time.h of the
// Windows C runtime) by Windows name: file status, the ctime text and file
// handles in binary mode.
//
// Names are Windows paths, resolved through the path mapper
// (platform/paths.h). File handles are the runtime's own small numbers; a
// number this runtime did not hand out is refused with EBADF, so a stray
// handle never reaches another file. Only binary mode is provided: an open
// without _O_BINARY fails with EINVAL, so no caller gets untranslated bytes
// where it expects CR LF translation. The share flag is not enforced
// (nothing else opens the files).
#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <ctime>

#include "win32/windefs.h"

// glibc names the native time fields through macros; the Windows structure
// below has plain fields of these names.
#undef st_atime
#undef st_mtime
#undef st_ctime

#define _O_RDONLY 0x0000
#define _O_WRONLY 0x0001
#define _O_RDWR 0x0002
#define _O_APPEND 0x0008
#define _O_CREAT 0x0100
#define _O_TRUNC 0x0200
#define _O_EXCL 0x0400
#define _O_TEXT 0x4000
#define _O_BINARY 0x8000
#define _O_RAW _O_BINARY

#define _SH_DENYRW 0x10
#define _SH_DENYWR 0x20
#define _SH_DENYRD 0x30
#define _SH_DENYNO 0x40

#define _S_IFMT 0xF000
#define _S_IFDIR 0x4000
#define _S_IFCHR 0x2000
#define _S_IFREG 0x8000
#define _S_IREAD 0x0100
#define _S_IWRITE 0x0080
#define _S_IEXEC 0x0040

// The file status as the Windows runtime's _stat gives it (64-bit times,
// 32-bit size).
struct _stat {
  unsigned int st_dev;     // drive number, 0 = A:
  unsigned short st_ino;   // always 0
  unsigned short st_mode;  // _S_IFDIR or _S_IFREG and the permission bits, copied to group and others
  short st_nlink;          // 1
  short st_uid;            // 0
  short st_gid;            // 0
  unsigned int st_rdev;    // as st_dev
  LONG st_size;            // bytes (0 for folders)
  int64_t st_atime;        // seconds since 1970-01-01 UTC
  int64_t st_mtime;
  int64_t st_ctime;        // the last status change (Linux keeps no creation time)
};

// The status of a file or folder: 0, or -1 with errno ENOENT (missing, or a
// name ending in a separator that is not a drive's root), EINVAL (null) or
// EOVERFLOW (a file of 2 GB or more).
int _wstat(const wchar_t* path, struct _stat* buf);

// The local time of a time as "Wed Jan 02 02:03:55 1980\n" in a buffer of the
// calling thread that the next call overwrites; null with errno EINVAL for a
// null pointer, a negative time or one after 3000-12-31 23:59:59.
wchar_t* _wctime(const int64_t* time);

// Opens a file: oflag is _O_RDONLY, _O_WRONLY or _O_RDWR with _O_BINARY and
// any of _O_APPEND, _O_CREAT, _O_TRUNC, _O_EXCL; pmode (with _O_CREAT) is
// _S_IREAD and/or _S_IWRITE: a new file without _S_IWRITE is read-only.
// Returns the handle, or -1 with errno ENOENT, EEXIST (_O_EXCL), EACCES (a
// read-only file opened for writing, or a folder) or EINVAL (no _O_BINARY, a
// bad access mode or share flag).
int _wsopen(const wchar_t* path, int oflag, int shflag, int pmode = 0);
int _wopen(const wchar_t* path, int oflag, int pmode = 0);
// Reads up to count bytes: the count read, 0 at the end of the file, -1 with
// errno EBADF (unknown handle, or one opened write-only) or EINVAL (null
// buffer, count over INT_MAX).
int _read(int fd, void* buf, unsigned int count);
// Writes count bytes (at the end with _O_APPEND): the count written, or -1
// with errno EBADF (unknown or read-only handle), ENOSPC or EINVAL.
int _write(int fd, const void* buf, unsigned int count);
// Moves the position (SEEK_SET, SEEK_CUR, SEEK_END): the new position, or
// -1 with errno EBADF or EINVAL (a bad origin, a position before the start
// or past what 32 bits hold).
LONG _lseek(int fd, LONG offset, int origin);
// Closes a handle: 0, or -1 with errno EBADF.
int _close(int fd);
