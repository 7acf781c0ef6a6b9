// The Windows registry of the stand-in platform: the Reg*W calls over an
// in-memory registry that cadhost loads from and saves to a text file
// (--registry FILE).
//
// Key and value names are case-blind and keep the case they were created
// with. Subkeys enumerate in name order (case-blind), values in the order
// they were first set, as the Windows registry lists them. Handles are
// checked: a closed or unknown handle gives ERROR_INVALID_HANDLE, a handle
// of a key deleted meanwhile ERROR_KEY_DELETED, and a write through a handle
// opened for reading ERROR_ACCESS_DENIED.
//
// Data sizes are Windows sizes: a REG_SZ holds UTF-16 on Windows, so string
// data (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) counts two bytes per character
// in every size given and reported, and a size reported is enough when passed
// back. The numbers in the system's code ("at most 520 bytes" for a buffer of
// 260 characters) thus mean here what they mean on Windows. A caller's buffer
// of cb bytes is taken to hold cb / 2 wchar_t: pass the Windows count
// (characters * 2), never sizeof of a wchar_t array (twice as large here).
// Setting a string reads it up to its terminator within the size given, so
// a size computed with sizeof(wchar_t) stores the same text. Other types
// count plain bytes (REG_DWORD is 4, REG_QWORD 8). Name lengths (RegEnum*,
// RegQueryInfoKeyW) count characters, as on Windows.
//
// The text file is UTF-8 and reads like a .reg file:
//   ; comment
//   [HKEY_CURRENT_USER\SOFTWARE\Morvane\BEWEX]
//   "Naam"="tekst met \"aanhalingstekens\" en \\"
//   @="de standaardwaarde"
//   "Aantal"=dword:0000000a
//   "Groot"=qword:00000001000000ff
//   "Bytes"=hex:01,02,ff
//   "Pad"=expand:"%TEMP%\\x"
//   "Lijst"=multi:"een","twee"
// Texts escape "\\", "\"", "\n", "\r", "\t" and other control characters as
// "\xHHHH". Every key has its own header line, so empty keys survive.
#pragma once
#include <string>

#include "win32/windefs.h"

typedef DWORD REGSAM;
typedef HKEY* PHKEY;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003)

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0x0000
#define REG_OPTION_VOLATILE 0x0001  // kept in memory only: never saved to the file
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

// Every call returns ERROR_SUCCESS or a Windows error code. Subkey paths are
// separated by "\"; an empty or null path names the key itself (Open/Create
// then return a new handle to it). A key name holds at most 255 characters,
// and keys nest at most 512 levels below their hive (ERROR_INVALID_PARAMETER
// beyond).

// Opens an existing key: ERROR_FILE_NOT_FOUND when it is missing.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
// Opens a key, making it and its missing parents first. *disposition (when
// given) tells REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY. The class and
// security attributes are ignored.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                     REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
// Closes a handle (the predefined hive handles need no closing).
LONG RegCloseKey(HKEY key);

// Reads a value (a null or empty name is the key's default value). *type and
// *size (when given) receive its type and size. With data null only those are
// returned. ERROR_MORE_DATA (and *size the size needed) when *size is too
// small: nothing is copied then. A string is terminated in the buffer when
// there is room for the terminator. ERROR_FILE_NOT_FOUND when missing.
LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// Sets a value of a type with size bytes of data (see "Data sizes": a string
// is read up to its terminator, at most size / 2 characters).
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// Deletes a value: ERROR_FILE_NOT_FOUND when missing.
LONG RegDeleteValueW(HKEY key, LPCWSTR name);
// Deletes a subkey that has no subkeys of its own (ERROR_ACCESS_DENIED
// otherwise), with its values. Open handles of it then give
// ERROR_KEY_DELETED.
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);

// The index-th subkey's name. *nameLen: in, the buffer's characters; out,
// the name's length without terminator. ERROR_MORE_DATA when the name and
// terminator do not fit; ERROR_NO_MORE_ITEMS past the last. The class (empty)
// and last write time (when given) are filled.
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLen, LPDWORD reserved, LPWSTR keyClass,
                   LPDWORD classLen, LPFILETIME lastWrite);
// The index-th value: its name as RegEnumKeyExW gives names, and its type and
// data as RegQueryValueExW gives them. ERROR_MORE_DATA when the name or the
// data does not fit.
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLen, LPDWORD reserved, LPDWORD type,
                   LPBYTE data, LPDWORD dataLen);
// Counts and longest lengths of a key: subkeys, longest subkey name
// (characters), values, longest value name (characters), longest data
// (bytes, see "Data sizes"). Every out argument may be null; the class is
// empty and the security descriptor size 0.
LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classLen, LPDWORD reserved, LPDWORD subKeys,
                      LPDWORD maxSubKeyLen, LPDWORD maxClassLen, LPDWORD values, LPDWORD maxValueNameLen,
                      LPDWORD maxValueLen, LPDWORD securityDescriptor, LPFILETIME lastWrite);

namespace arv {

// Replaces the registry by the contents of a text file (native path). A
// missing file gives an empty registry. On a malformed file nothing changes,
// the result is false and *error (when given) names the line. Open handles of
// the old registry give ERROR_KEY_DELETED afterwards.
bool registry_load(const std::string& native_path, std::wstring* error = nullptr);
// Writes the registry (volatile keys left out) to a text file (native path),
// replacing it in one rename, so a failed save leaves the old file whole.
bool registry_save(const std::string& native_path, std::wstring* error = nullptr);
// Empties the registry.
void registry_clear();

}  // namespace arv
