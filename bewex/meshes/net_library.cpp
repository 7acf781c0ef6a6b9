// The working-copy protocol of the net libraries: the definition dialog
// copies every section of every listed library behind the prefix
// "##TEMP## ", works only on the copies, and at the end either turns the
// copies into the real sections and writes the files (OK) or drops the lot
// (Cancel). The store keeps working copies in memory only, so no file ever
// holds one, whoever writes it in between.
#include <cstdlib>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "meshes/net_definition.h"
#include "meshes/net_library_io.h"
#include "shell/wap_settings.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_ini.h"
#include "zv_path.h"
#include "zv_types.h"

namespace {

const size_t kTempLen = 9;  // "##TEMP##" and one blank

bool is_working_copy(const wchar_t* section) {
  return _wcsnicmp(section, WAP_NET_TEMP_PREFIX, kTempLen) == 0;
}

bool is_deleted_or_hidden(const wchar_t* section) {
  return _wcsnicmp(section, ZV_INI_DELETED_PREFIX, wcslen(ZV_INI_DELETED_PREFIX)) == 0 ||
         _wcsicmp(section, ZV_INI_DUMMY_SECTION) == 0;
}

// The names of a library's sections in file order (full length: the store's
// listing slots would cut a working copy's name).
std::vector<std::wstring> section_names(const wchar_t* handle) {
  std::vector<std::wstring> names;
  IniFileRecord* rec = zv_find_ini_file(handle);
  for (IniSection* s = rec ? rec->firstSection : nullptr; s; s = s->next)
    names.emplace_back(s->name ? s->name : L"");
  return names;
}

// Copies one section's items, each with its schema information (type,
// default, range, whether it holds a value), into the section copy.
void copy_section(const wchar_t* handle, const std::wstring& from, const std::wstring& to) {
  IniFileRecord* rec = zv_find_ini_file(handle);
  IniSection* sec = nullptr;
  for (IniSection* s = rec ? rec->firstSection : nullptr; s && !sec; s = s->next)
    if (s->name && from == s->name) sec = s;
  std::vector<std::pair<std::wstring, std::wstring>> items;
  for (IniItem* i = sec ? sec->firstItem : nullptr; i; i = i->next)
    if (i->name && i->name[0] != L';') items.emplace_back(i->name, i->value ? i->value : L"");
  for (const auto& [name, value] : items) {
    if (zv_set_ini(handle, to.c_str(), name.c_str(), ZV_T_STRING, value.c_str()) != 0) continue;
    IniItem info{};
    if (zv_get_ini_item_info(handle, from.c_str(), name.c_str(), &info) == 0) {
      zv_set_ini_item_info(handle, to.c_str(), name.c_str(), &info);
      free(info.defval);
      free(info.range);
    }
  }
}

// The section of a library by its exact name, or none.
IniSection* find_section(const wchar_t* handle, const std::wstring& name) {
  IniFileRecord* rec = zv_find_ini_file(handle);
  for (IniSection* s = rec ? rec->firstSection : nullptr; s; s = s->next)
    if (s->name && name == s->name) return s;
  return nullptr;
}

// The values a section holds, by item name (comments and items without a
// value of their own left out).
std::map<std::wstring, std::wstring> held_values(const IniSection* sec) {
  std::map<std::wstring, std::wstring> out;
  for (const IniItem* i = sec ? sec->firstItem : nullptr; i; i = i->next)
    if (i->name && i->name[0] != L';' && i->hasValue) out[i->name] = i->value ? i->value : L"";
  return out;
}

// True when the working copies of a library say what its sections say:
// every section has its copy with the same values and no copy is new. Such
// a library is left as the file has it (its order, its comments).
bool copies_unchanged(const wchar_t* handle, const std::vector<std::wstring>& sections) {
  size_t real = 0, copies = 0;
  for (const std::wstring& s : sections) {
    if (is_deleted_or_hidden(s.c_str())) continue;
    if (is_working_copy(s.c_str())) {
      ++copies;
      continue;
    }
    ++real;
    const IniSection* copy = find_section(handle, WAP_NET_TEMP_PREFIX + s);
    if (!copy || held_values(copy) != held_values(find_section(handle, s))) return false;
  }
  return real == copies;
}

// The handle in slot i of a library list.
const wchar_t* slot(const wchar_t* names, int32_t i) {
  return names + size_t(i) * WAP_NET_NAME_SLOT;
}

}  // namespace

int wap_net_library_open(const wchar_t* file, wchar_t* handle, int withSchema) {
  wchar_t path[ZV_PATH_LEN];
  const int32_t joined = zv_path_in_folder(path, wap_user_folder(), file);
  // A placed net's record (or a settings list) names the library; a name
  // with a folder part or a device would read any file on the machine.
  if (joined == 1) zv_print_message(WAP_NET_MSG, WAP_NET_MSG_LIBRARY_REFUSED, ZV_T_STRING, file);
  if (joined != 0) return 1;
  const int rc = withSchema ? zv_init_ini(path, handle, WAP_NET_SCHEMA, WAP_SCHEMA_LINES, 0)
                            : zv_init_ini(path, handle, 0, 0, 0);
  return rc == 0 || rc == -1 ? rc : 1;
}

int wap_net_library_begin_edit(wchar_t** names, int32_t* count) {
  if (wap_net_definition_files(names, count) != 0) return 1;
  for (int32_t n = 0; n < *count; ++n) {
    const wchar_t* handle = slot(*names, n);
    const std::vector<std::wstring> sections = section_names(handle);
    for (const std::wstring& s : sections) {
      if (is_working_copy(s.c_str()) || is_deleted_or_hidden(s.c_str())) continue;
      copy_section(handle, s, WAP_NET_TEMP_PREFIX + s);
    }
  }
  return 0;
}

int wap_net_library_commit(wchar_t** names, int32_t* count) {
  int result = 0;
  for (int32_t n = 0; n < *count; ++n) {
    const wchar_t* handle = slot(*names, n);
    const std::vector<std::wstring> sections = section_names(handle);
    if (copies_unchanged(handle, sections)) continue;
    for (const std::wstring& s : sections)
      if (!is_working_copy(s.c_str()) && !is_deleted_or_hidden(s.c_str()))
        zv_del_ini_rubriek(handle, s.c_str());
    for (const std::wstring& s : sections)
      if (is_working_copy(s.c_str())) zv_rename_ini_rubriek(handle, s.c_str(), s.c_str() + kTempLen);
    if (zv_write_ini(handle, 1) != 0) result = -1;
  }
  wap_net_library_release(names, count);
  return result;
}

void wap_net_library_release(wchar_t** names, int32_t* count) {
  for (int32_t n = 0; *names && n < *count; ++n) zv_free_ini(slot(*names, n));
  free(*names);
  *names = nullptr;
  *count = 0;
}

void wap_net_library_kinds(const wchar_t* handle, wchar_t** kinds, int32_t* count) {
  static const std::wstring prefix = std::wstring(WAP_NET_TEMP_PREFIX) + L"Soort: ";
  *kinds = nullptr;
  *count = 0;
  std::vector<std::wstring> found;
  for (const std::wstring& s : section_names(handle))
    if (s.size() >= prefix.size() && _wcsnicmp(s.c_str(), prefix.c_str(), prefix.size()) == 0)
      found.push_back(s.substr(prefix.size()));
  if (found.empty()) return;
  *kinds = static_cast<wchar_t*>(calloc(found.size() * WAP_NET_NAME_LEN, sizeof(wchar_t)));
  for (const std::wstring& k : found) {
    wchar_t* slot = *kinds + size_t(*count) * WAP_NET_NAME_LEN;
    wcsncpy(slot, k.c_str(), WAP_NET_NAME_LEN - 1);
    ++*count;
  }
}
