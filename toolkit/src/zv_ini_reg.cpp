// The INI store's registry back end: sections as subkeys of the store key,
// items as REG_SZ values, read and written at each call.
//
// Key paths are built as texts of any length and values are read at their
// full size (the size is asked first and the buffer grows to it), so a long
// section name or a long value never overflows or silently reads as nothing.
// Every key opened is closed before the function returns.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win32/crt.h"
#include "zv_ini_reg.h"
#include "zv_ini_schema.h"
#include "win32/registry.h"

using namespace zvini;

namespace {

// Closes a key when it goes out of scope.
struct KeyGuard {
  HKEY key = nullptr;
  ~KeyGuard() {
    if (key) RegCloseKey(key);
  }
};

HKEY hive_of(const IniFileRecord* rec) {
  return rec->mode == 1 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

std::wstring section_key(const IniFileRecord* rec, const wchar_t* section) {
  return std::wstring(rec->path) + L"\\" + (section ? section : L"");
}

// The registry record of handle in registry mode, none otherwise.
IniFileRecord* reg_record(const wchar_t* handle) {
  IniFileRecord* rec = find_record(g_files, handle);
  return (rec && rec->mode != 0) ? rec : nullptr;
}

// Byte size of a text of len characters with its terminator, as REG_SZ
// sizes count it.
DWORD text_bytes(size_t len) { return static_cast<DWORD>((len + 1) * sizeof(wchar_t)); }

// Reads the REG_SZ value name of key whole. ERROR_SUCCESS or the failure.
LONG query_text(HKEY key, const wchar_t* name, std::wstring& out) {
  DWORD type = 0, size = 0;
  LONG rc = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
  for (int tries = 0; rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA; ++tries) {
    if (tries > 4) return ERROR_MORE_DATA;  // another program keeps growing it
    // Room for the size in bytes taken as characters: enough whatever the
    // width a byte size stands for.
    std::vector<wchar_t> buf(size + 2, L'\0');
    DWORD got = size;
    rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &got);
    if (rc == ERROR_MORE_DATA) {
      size = got > size ? got : size * 2 + 16;
      continue;
    }
    if (rc != ERROR_SUCCESS) return rc;
    // Values of other types are not the store's own: a number set by hand
    // reads as its decimal text, anything else as missing.
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      out.assign(buf.data());
    } else if (type == REG_DWORD && got >= 4) {
      DWORD v;
      memcpy(&v, buf.data(), 4);
      out = std::to_wstring(v);
    } else {
      return ERROR_FILE_NOT_FOUND;
    }
    return ERROR_SUCCESS;
  }
  return rc;
}

// Enumerates the value names and texts of key. 0, or 1 when a step failed.
int enum_values(HKEY key, std::vector<std::wstring>& names, std::vector<std::wstring>& values) {
  DWORD maxName = 0, maxData = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxName,
                   &maxData, nullptr, nullptr);
  for (DWORD i = 0;; ++i) {
    std::vector<wchar_t> name(maxName + 2, L'\0');
    DWORD nameLen = maxName + 1, type = 0, dataLen = 0;
    LONG rc = RegEnumValueW(key, i, name.data(), &nameLen, nullptr, &type, nullptr, &dataLen);
    if (rc == ERROR_NO_MORE_ITEMS) return 0;
    if (rc == ERROR_MORE_DATA) {  // the key grew since the size was asked
      maxName = maxName * 2 + 64;
      --i;
      continue;
    }
    if (rc != ERROR_SUCCESS) return 1;
    std::wstring text;
    if (query_text(key, name.data(), text) != ERROR_SUCCESS) return 1;
    names.emplace_back(name.data());
    values.push_back(text);
  }
}

// Enumerates the subkey names of key. 0 done; -1 a step failed.
int enum_keys(HKEY key, std::vector<std::wstring>& names) {
  DWORD maxName = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, &maxName, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr);
  for (DWORD i = 0;; ++i) {
    std::vector<wchar_t> name(maxName + 2, L'\0');
    DWORD len = maxName + 1;
    LONG rc = RegEnumKeyExW(key, i, name.data(), &len, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) return 0;
    if (rc == ERROR_MORE_DATA) {
      maxName = maxName * 2 + 64;
      --i;
      continue;
    }
    if (rc != ERROR_SUCCESS) return -1;
    names.emplace_back(name.data());
  }
}

wchar_t** to_heap_array(const std::vector<std::wstring>& v, size_t slot) {
  wchar_t** arr = static_cast<wchar_t**>(calloc(v.size() ? v.size() : 1, sizeof(wchar_t*)));
  for (size_t i = 0; i < v.size(); ++i) {
    if (slot == 0) {
      arr[i] = dup(v[i].c_str());
    } else {
      arr[i] = static_cast<wchar_t*>(calloc(slot, sizeof(wchar_t)));
      copy_cut(arr[i], slot, v[i].c_str());
    }
  }
  return arr;
}

wchar_t* to_heap_block(const std::vector<std::wstring>& v, size_t slot) {
  wchar_t* b = static_cast<wchar_t*>(calloc((v.size() ? v.size() : 1) * slot, sizeof(wchar_t)));
  for (size_t i = 0; i < v.size(); ++i) copy_cut(b + i * slot, slot, v[i].c_str());
  return b;
}

// Lists the section's values; the result codes of zv_reg_get_ini_rubriek.
int list_section(const wchar_t* handle, const wchar_t* section, std::vector<std::wstring>& names,
                 std::vector<std::wstring>& values) {
  IniFileRecord* rec = reg_record(handle);
  if (!rec) return 0;
  KeyGuard k;
  if (RegOpenKeyExW(hive_of(rec), section_key(rec, section).c_str(), 0, KEY_READ, &k.key) !=
      ERROR_SUCCESS)
    return 0;
  return enum_values(k.key, names, values);
}

// Lists the store's sections; the result codes of zv_reg_get_ini_rubrieken.
int list_sections(const wchar_t* handle, std::vector<std::wstring>& names) {
  IniFileRecord* rec = reg_record(handle);
  if (!rec) return 2;
  KeyGuard k;
  if (RegOpenKeyExW(hive_of(rec), rec->path, 0, KEY_READ, &k.key) != ERROR_SUCCESS) return 3;
  if (enum_keys(k.key, names) != 0) return names.empty() ? 4 : 3;
  return names.empty() ? 1 : 0;
}

}  // namespace

int zv_reg_get_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                   int type, void* storage, size_t size) {
  IniFileRecord* rec = reg_record(handle);
  if (!rec) return 1;
  KeyGuard k;
  if (RegOpenKeyExW(hive_of(rec), section_key(rec, section).c_str(), 0, KEY_READ, &k.key) !=
      ERROR_SUCCESS)
    return 1;
  std::wstring text;
  if (query_text(k.key, item, text) != ERROR_SUCCESS) return 0;
  const wchar_t* t = text.c_str();
  switch (type) {
    case ZV_T_REAL: *static_cast<double*>(storage) = _wtof(t); return 0;
    case ZV_T_SHORT: *static_cast<int32_t*>(storage) = _wtoi(t); return 0;  // 32 bits, as in files
    case ZV_T_LONG: *static_cast<int32_t*>(storage) = static_cast<int32_t>(_wtol(t)); return 0;
    case ZV_T_STRING: copy_cut(static_cast<wchar_t*>(storage), size, t); return 0;
    case ZV_T_POINT2:
    case ZV_T_POINT3: {
      int n = type == ZV_T_POINT2 ? 2 : 3;
      double* p = static_cast<double*>(storage);
      int parts = 0;
      const wchar_t* s = t;
      for (int i = 0; i < n; ++i) {
        p[i] = 0.0;
        if (s) {
          p[i] = _wtof(s);
          ++parts;
          s = wcschr(s, L',');
          if (s) ++s;
        }
      }
      return (type == ZV_T_POINT3 && parts < 2) ? ZV_ERROR : 0;
    }
  }
  return ZV_ERROR;
}

int zv_reg_set_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                   int type, const void* value) {
  IniFileRecord* rec = reg_record(handle);
  if (!rec) return 1;
  std::wstring text;
  if (!value || !format_value(type, value, text)) return ZV_ERROR;
  KeyGuard k;
  if (RegCreateKeyExW(hive_of(rec), section_key(rec, section).c_str(), 0, nullptr,
                      REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &k.key,
                      nullptr) != ERROR_SUCCESS)
    return 1;
  if (RegSetValueExW(k.key, item, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     text_bytes(text.size())) != ERROR_SUCCESS)
    return 2;
  return 0;
}

int zv_reg_del_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item) {
  IniFileRecord* rec = reg_record(handle);
  if (!rec) return 1;
  KeyGuard k;
  if (RegOpenKeyExW(hive_of(rec), section_key(rec, section).c_str(), 0, KEY_ALL_ACCESS,
                    &k.key) != ERROR_SUCCESS)
    return 2;
  if (RegDeleteValueW(k.key, item) != ERROR_SUCCESS) return 2;
  std::vector<wchar_t> name(1024, L'\0');
  DWORD len = 1023;
  LONG rc = RegEnumValueW(k.key, 0, name.data(), &len, nullptr, nullptr, nullptr, nullptr);
  if (rc == ERROR_NO_MORE_ITEMS) {
    RegCloseKey(k.key);
    k.key = nullptr;
    KeyGuard store;
    if (RegOpenKeyExW(hive_of(rec), rec->path, 0, KEY_ALL_ACCESS, &store.key) == ERROR_SUCCESS)
      RegDeleteKeyW(store.key, section);
  }
  return 0;
}

int zv_reg_get_ini_rubriek(const wchar_t* handle, const wchar_t* section, wchar_t*** names,
                           wchar_t*** values, int* count) {
  std::vector<std::wstring> n, v;
  int r = list_section(handle, section, n, v);
  *names = n.empty() ? nullptr : to_heap_array(n, 0);
  *values = v.empty() ? nullptr : to_heap_array(v, 0);
  *count = static_cast<int>(n.size());
  return r;
}

int zv_reg_get_ini_rubriek_block(const wchar_t* handle, const wchar_t* section,
                                 wchar_t** names, wchar_t** values, int* count, int /*flag*/) {
  std::vector<std::wstring> n, v;
  int r = list_section(handle, section, n, v);
  *names = n.empty() ? nullptr : to_heap_block(n, ZV_INI_BLOCK_NAME_SLOT);
  *values = v.empty() ? nullptr : to_heap_block(v, ZV_INI_BLOCK_VALUE_SLOT);
  *count = static_cast<int>(n.size());
  return r;
}

int zv_reg_get_ini_string(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                          wchar_t* text, size_t size) {
  std::vector<std::wstring> n, v;
  int r = list_section(handle, section, n, v);
  copy_cut(text, size, L"");
  for (size_t i = 0; i < n.size(); ++i) {
    if (icmp(n[i].c_str(), item) == 0) {
      copy_cut(text, size, v[i].c_str());
      break;
    }
  }
  return r;
}

int zv_reg_get_ini_item_name(const wchar_t* handle, const wchar_t* section, wchar_t* item) {
  std::vector<std::wstring> n, v;
  int r = list_section(handle, section, n, v);
  for (const std::wstring& name : n) {
    if (icmp(name.c_str(), item) == 0) {
      copy_cut(item, wcslen(item) + 1, name.c_str());
      break;
    }
  }
  return r;
}

int zv_reg_get_ini_rubrieken(const wchar_t* handle, wchar_t*** names, int* count) {
  std::vector<std::wstring> n;
  int r = list_sections(handle, n);
  *names = n.empty() ? nullptr : to_heap_array(n, ZV_INI_SECTION_SLOT);
  *count = static_cast<int>(n.size());
  return r;
}

int zv_reg_get_ini_rubrieken_block(const wchar_t* handle, wchar_t** block, int* count) {
  std::vector<std::wstring> n;
  int r = list_sections(handle, n);
  *block = n.empty() ? nullptr : to_heap_block(n, ZV_INI_SECTION_SLOT);
  *count = static_cast<int>(n.size());
  return r;
}

int zv_reg_get_ini_rubriek_name(const wchar_t* handle, wchar_t* section) {
  std::vector<std::wstring> n;
  int r = list_sections(handle, n);
  for (const std::wstring& name : n) {
    if (icmp(name.c_str(), section) == 0) {
      copy_cut(section, wcslen(section) + 1, name.c_str());
      break;
    }
  }
  return r;
}

int zv_reg_rename_ini_rubriek(const wchar_t* handle, const wchar_t* oldSection,
                              const wchar_t* newSection) {
  IniFileRecord* rec = reg_record(handle);
  if (!rec) return 0;
  {
    KeyGuard k;
    if (RegOpenKeyExW(hive_of(rec), section_key(rec, newSection).c_str(), 0, KEY_READ,
                      &k.key) == ERROR_SUCCESS)
      return 1;
  }
  std::vector<std::wstring> n, v;
  if (list_section(handle, oldSection, n, v) != 0) return 2;
  for (size_t i = 0; i < n.size(); ++i) {
    // Moved one by one: a value is deleted only once it is safely written.
    if (zv_reg_set_ini(handle, newSection, n[i].c_str(), ZV_T_STRING, v[i].c_str()) == 0)
      zv_reg_del_ini(handle, oldSection, n[i].c_str());
  }
  return 0;
}
