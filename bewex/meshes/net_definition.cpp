// NetDefinition and its library operations: clearing, reading a definition,
// writing it into the working copy, removing a working copy. The working-copy
// protocol over all listed libraries lives in net_library.cpp.
#include "meshes/net_definition.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "meshes/net_library_io.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_debug.h"
#include "zv_ini.h"
#include "zv_types.h"

namespace {

// One stored key of a net section and where its value lives in the record.
struct NetKeyField {
  const wchar_t* key;  // item name in "Net: <name>"
  int type;            // store type
  void* storage;       // the record's field
  size_t size;         // characters of a text field, else 0
  bool lap;            // a lap length, read only when asked
};

enum { kNetKeyCount = 20 };

// The 20 keys in the order the writer sets them.
void net_key_fields(NetDefinition* r, NetKeyField (&f)[kNetKeyCount]) {
  const NetKeyField table[kNetKeyCount] = {
      {L"Lengte", ZV_T_REAL, &r->Lengte, 0, false},
      {L"Breedte", ZV_T_REAL, &r->Breedte, 0, false},
      {L"DiaLangsWap", ZV_T_REAL, &r->DiaLangsWap, 0, false},
      {L"DiaDwarsWap", ZV_T_REAL, &r->DiaDwarsWap, 0, false},
      {L"HohLangsWap", ZV_T_REAL, &r->HohLangsWap, 0, false},
      {L"HohDwarsWap", ZV_T_REAL, &r->HohDwarsWap, 0, false},
      {L"OffsetLangsWap", ZV_T_POINT2, r->OffsetLangsWap, 0, false},
      {L"OffsetDwarsWap", ZV_T_POINT2, r->OffsetDwarsWap, 0, false},
      {L"ReductieType", ZV_T_SHORT, &r->ReductieType, 0, false},
      {L"RedLangsWap", ZV_T_POINT2, r->RedLangsWap, 0, false},
      {L"UitgebreideDefinitie", ZV_T_SHORT, &r->UitgebreideDefinitie, 0, false},
      {L"ExtLangsWap", ZV_T_STRING, r->ExtLangsWap, WAP_NET_LIST_LEN, false},
      {L"ExtDwarsWap", ZV_T_STRING, r->ExtDwarsWap, WAP_NET_LIST_LEN, false},
      {L"OmbLangsWap", ZV_T_STRING, r->OmbLangsWap, WAP_NET_BENDS_LEN, false},
      {L"LaslenLangsWap", ZV_T_REAL, &r->LaslenLangsWap, 0, true},
      {L"LaslenDwarsWap", ZV_T_REAL, &r->LaslenDwarsWap, 0, true},
      {L"GewichtM2", ZV_T_REAL, &r->GewichtM2, 0, false},
      {L"GewichtMat", ZV_T_REAL, &r->GewichtMat, 0, false},
      {L"OppLangsWap", ZV_T_REAL, &r->OppLangsWap, 0, false},
      {L"OppDwarsWap", ZV_T_REAL, &r->OppDwarsWap, 0, false},
  };
  for (int i = 0; i < kNetKeyCount; ++i) f[i] = table[i];
}

// "Net: <name>" or "Soort: <kind>", behind the working-copy prefix when asked.
std::wstring section_name(const wchar_t* format, const wchar_t* name, bool workingCopy) {
  std::wstring s = arv_format(format, name);
  return workingCopy ? WAP_NET_TEMP_PREFIX + s : s;
}

// The item name of position n (from 1) of a kind list.
std::wstring list_item(int n) { return arv_format(L"Net_%2.2d", n); }

// The items of a section as parallel lists; empty when the section is missing.
struct SectionItems {
  wchar_t** names = nullptr;
  wchar_t** values = nullptr;
  int count = 0;
  SectionItems(const wchar_t* handle, const std::wstring& section) {
    zv_get_ini_rubriek(handle, section.c_str(), &names, &values, &count, 0);
  }
  ~SectionItems() {
    for (int i = 0; i < count; ++i) {
      free(names[i]);
      free(values[i]);
    }
    free(names);
    free(values);
  }
  SectionItems(const SectionItems&) = delete;
  SectionItems& operator=(const SectionItems&) = delete;
};

}  // namespace

NetDefinition::NetDefinition() {
  extentX = 0.0;
  extentY = 0.0;
  Clear();
}

NetDefinition::NetDefinition(const wchar_t* netName, const wchar_t* libraryName)
    : NetDefinition() {
  wcsncpy(name, netName ? netName : L"", WAP_NET_NAME_LEN - 1);
  wcsncpy(library, libraryName ? libraryName : L"", WAP_NET_NAME_LEN - 1);
}

void NetDefinition::Clear() {
  const double keepX = extentX, keepY = extentY;
  // Every field is a number or a text buffer: zero bytes are the cleared
  // value of all but the few set below.
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  extentX = keepX;
  extentY = keepY;
  for (int32_t& s : subNetStyles) s = -1;
  layerNumber = 1;
  for (int32_t& a : annotationFlags) a = 1;
}

int wap_net_name_refusal(const wchar_t* name) {
  if (!name) return 0;
  if (wcslen(name) >= WAP_NET_NAME_LEN) return 2;
  if (wcspbrk(name, L"=[];\r\n\x1a")) return 1;
  return 0;
}

int wap_net_read_definition(NetDefinition* record, int workingCopy, int withLaps) {
  wchar_t handle[ZV_INI_HANDLE_LEN];
  wcscpy(handle, record->library);
  bool opened = false;
  if (!zv_ini_is_open(record->library)) {
    // A library named without its extension may be open as NAME.INI: then
    // it is read there and left open.
    const int rc = wap_net_library_open(record->library, handle, 0);
    if (rc == 1) {
      zv_debug_print(L"\nzv_init_ini mislukt!");
      return 0;
    }
    opened = rc == 0;
  }
  const std::wstring section = section_name(WAP_NET_NET_SECTION, record->name, workingCopy);
  NetKeyField fields[kNetKeyCount];
  net_key_fields(record, fields);
  for (const NetKeyField& f : fields) {
    if (f.lap && !withLaps) continue;
    zv_get_ini(handle, section.c_str(), f.key, f.type, f.storage, f.size);
  }
  if (opened) zv_free_ini(handle);
  return 1;
}

int wap_net_write_definition(NetDefinition* record) {
  if (!record->library[0] || !record->kind[0] || !record->name[0]) return 0;
  for (const wchar_t* n : {record->kind, record->name}) {
    if (int why = wap_net_name_refusal(n)) {
      zv_print_message(WAP_NET_MSG, why, ZV_T_STRING, n);
      return 0;
    }
  }
  if (!zv_ini_is_open(record->library)) {
    wchar_t handle[ZV_INI_HANDLE_LEN] = L"";
    if (wap_net_library_open(record->library, handle, 1) == 1) return 0;
    wcsncpy(record->library, handle, WAP_NET_NAME_LEN - 1);
    record->library[WAP_NET_NAME_LEN - 1] = L'\0';
  }
  const wchar_t* handle = record->library;
  const std::wstring kindSection = section_name(WAP_NET_KIND_SECTION, record->kind, true);
  int position = 0;
  {
    SectionItems list(handle, kindSection);
    while (position < list.count && list.values[position][0] &&
           _wcsicmp(list.values[position], record->name) != 0)
      ++position;
  }
  zv_set_ini(handle, kindSection.c_str(), list_item(position + 1).c_str(), ZV_T_STRING,
             record->name);
  const std::wstring netSection = section_name(WAP_NET_NET_SECTION, record->name, true);
  // A new net's copy takes the schema of a net section, so its values are
  // checked against the ranges as those of a listed net are.
  zv_ini_apply_schema(handle, netSection.c_str(),
                      section_name(WAP_NET_NET_SECTION, record->name, false).c_str());
  NetKeyField fields[kNetKeyCount];
  net_key_fields(record, fields);
  for (const NetKeyField& f : fields) zv_set_ini(handle, netSection.c_str(), f.key, f.type, f.storage);
  return 1;
}

int wap_net_remove_temp_definition(NetDefinition* record) {
  const wchar_t* handle = record->library;
  zv_del_ini_rubriek(handle, section_name(WAP_NET_NET_SECTION, record->name, true).c_str());
  const std::wstring kindSection = section_name(WAP_NET_KIND_SECTION, record->kind, true);
  SectionItems list(handle, kindSection);
  int p = 0;
  while (p < list.count && _wcsicmp(list.values[p], record->name) != 0) ++p;
  if (p == list.count) return 1;
  for (int i = p; i + 1 < list.count; ++i)
    zv_set_ini(handle, kindSection.c_str(), list_item(i + 1).c_str(), ZV_T_STRING,
               list.values[i + 1]);
  zv_set_ini(handle, kindSection.c_str(), list.names[list.count - 1], ZV_T_STRING, L"");
  return 1;
}
