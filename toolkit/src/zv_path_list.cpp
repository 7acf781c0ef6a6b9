// File listing by pattern (zv_list_files). See zv_path.h for the contract.
#include <cstdlib>
#include <cwchar>

#include "win32/files.h"
#include "zv_path.h"

int32_t zv_list_files(wchar_t** names, int32_t* count, const wchar_t* pattern) {
  *names = nullptr;
  *count = 0;
  WIN32_FIND_DATAW data;
  HANDLE h = pattern ? FindFirstFileW(pattern, &data) : INVALID_HANDLE_VALUE;
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = pattern ? GetLastError() : 2;  // ERROR_FILE_NOT_FOUND for no pattern
    return static_cast<int32_t>(err ? err : 2);
  }
  wchar_t* block = nullptr;
  int32_t n = 0;
  do {
    auto* grown = static_cast<wchar_t*>(
        std::realloc(block, static_cast<size_t>(n + 1) * ZV_LIST_NAME_LEN * sizeof(wchar_t)));
    if (!grown) break;  // out of memory: hand out what was found
    block = grown;
    wchar_t* entry = block + static_cast<size_t>(n) * ZV_LIST_NAME_LEN;
    std::wcsncpy(entry, data.cFileName, ZV_LIST_NAME_LEN - 1);
    entry[ZV_LIST_NAME_LEN - 1] = L'\0';
    ++n;
  } while (FindNextFileW(h, &data));
  FindClose(h);
  *names = block;
  *count = n;
  return 0;
}
