// The INI store's records and lookups: the module-wide lists, the record,
// section and item helpers every store operation uses, the refusal of names
// and values the text format cannot carry, and the trace and log lines.
//
// Sections and items are lists in file order, and every lookup by name goes
// through an index beside them: per record its sections, per section its
// items, each by name folded to lower case, with the list's last entry. The
// indexes are made on a section's or record's first lookup and kept up to
// date by the helpers here that link and free entries, so reading a file,
// looking up and setting items take time in proportion to the file (a
// project file of 40,000 items is read as fast per item as one of 400). Code
// that relinks a list itself (the schema, the settings editor, a renamed
// section) calls forget_index or forget_section_index afterwards.
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>
#include <unordered_map>

#include "arx/acedads.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_codepage.h"
#include "zv_debug.h"
#include "zv_ini_schema.h"

namespace {

// The key of a name in an index: folded as the store compares names.
std::wstring key_of(const wchar_t* name) {
  std::wstring key(name ? name : L"");
  _wcslwr(key.data());
  return key;
}

// The items of one section by name (the first of equal names) and its last
// item. duplicates: two items share a name (comments may), so freeing the
// first one of them asks for a fresh index.
struct ItemIndex {
  std::unordered_map<std::wstring, IniItem*> first;
  IniItem* last = nullptr;
  bool duplicates = false;
};

// The sections of one record, the same way.
struct SectionIndex {
  std::unordered_map<std::wstring, IniSection*> first;
  IniSection* last = nullptr;
  bool duplicates = false;
};

std::unordered_map<const IniSection*, ItemIndex> g_itemIndex;
std::unordered_map<const IniFileRecord*, SectionIndex> g_sectionIndex;

ItemIndex& item_index(IniSection* sec) {
  auto found = g_itemIndex.find(sec);
  if (found != g_itemIndex.end()) return found->second;
  ItemIndex& index = g_itemIndex[sec];
  for (IniItem* i = sec->firstItem; i; i = i->next) {
    if (!index.first.emplace(key_of(i->name), i).second) index.duplicates = true;
    index.last = i;
  }
  return index;
}

SectionIndex& section_index(IniFileRecord* rec) {
  auto found = g_sectionIndex.find(rec);
  if (found != g_sectionIndex.end()) return found->second;
  SectionIndex& index = g_sectionIndex[rec];
  for (IniSection* s = rec->firstSection; s; s = s->next) {
    if (!index.first.emplace(key_of(s->name), s).second) index.duplicates = true;
    index.last = s;
  }
  return index;
}

}  // namespace

namespace zvini {

IniFileRecord* g_files = nullptr;
IniFileRecord* g_schemas = nullptr;
int g_currentMode = 0;

int icmp(const wchar_t* a, const wchar_t* b) {
  return _wcsicmp(a ? a : L"", b ? b : L"");
}

int nicmp(const wchar_t* a, const wchar_t* b, size_t n) {
  return _wcsnicmp(a ? a : L"", b ? b : L"", n);
}

wchar_t* dup(const wchar_t* text) {
  if (!text) text = L"";
  size_t n = wcslen(text) + 1;
  wchar_t* p = static_cast<wchar_t*>(malloc(n * sizeof(wchar_t)));
  assert(p);
  wmemcpy(p, text, n);
  return p;
}

void assign(wchar_t** slot, const wchar_t* text) {
  free(*slot);
  *slot = text ? dup(text) : nullptr;
}

void copy_cut(wchar_t* buf, size_t size, const wchar_t* text) {
  if (!buf || size == 0) return;
  if (!text) text = L"";
  size_t n = wcslen(text);
  if (n >= size) n = size - 1;
  wmemcpy(buf, text, n);
  buf[n] = L'\0';
}

void forget_index(const IniSection* sec) { g_itemIndex.erase(sec); }

void forget_section_index(const IniFileRecord* rec) { g_sectionIndex.erase(rec); }

void forget_all_indexes() {
  g_itemIndex.clear();
  g_sectionIndex.clear();
}

IniFileRecord* find_record(IniFileRecord* list, const wchar_t* handle) {
  if (!handle || !*handle) return nullptr;
  for (IniFileRecord* r = list; r; r = r->next)
    if (icmp(r->handle, handle) == 0) return r;
  return nullptr;
}

IniSection* find_section(IniFileRecord* rec, const wchar_t* name) {
  if (!rec || !name) return nullptr;
  const SectionIndex& index = section_index(rec);
  const auto found = index.first.find(key_of(name));
  return found == index.first.end() ? nullptr : found->second;
}

IniItem* find_item(IniSection* sec, const wchar_t* name) {
  if (!sec || !name) return nullptr;
  const ItemIndex& index = item_index(sec);
  const auto found = index.first.find(key_of(name));
  return found == index.first.end() ? nullptr : found->second;
}

IniSection* lookup_section(const wchar_t* handle, const wchar_t* section) {
  return find_section(find_record(g_files, handle), section);
}

IniItem* lookup_item(const wchar_t* handle, const wchar_t* section, const wchar_t* item) {
  return find_item(lookup_section(handle, section), item);
}

IniSection* append_section(IniFileRecord* rec, const wchar_t* name) {
  IniSection* s = static_cast<IniSection*>(calloc(1, sizeof(IniSection)));
  assert(s);
  s->name = dup(name);
  SectionIndex& index = section_index(rec);
  if (!index.last) {
    rec->firstSection = s;
  } else {
    index.last->next = s;
    s->previous = index.last;
  }
  index.last = s;
  if (!index.first.emplace(key_of(s->name), s).second) index.duplicates = true;
  return s;
}

void link_item(IniSection* sec, IniItem* it) {
  ItemIndex& index = item_index(sec);
  if (!index.last) {
    sec->firstItem = it;
  } else {
    index.last->next = it;
    it->previous = index.last;
  }
  index.last = it;
  if (!index.first.emplace(key_of(it->name), it).second) index.duplicates = true;
}

IniItem* append_item(IniSection* sec, const wchar_t* name, const wchar_t* value) {
  IniItem* it = static_cast<IniItem*>(calloc(1, sizeof(IniItem)));
  assert(it);
  it->name = dup(name);
  it->value = dup(value);
  link_item(sec, it);
  return it;
}

IniItem* insert_item_natural(IniSection* sec, IniItem* item) {
  item->previous = item->next = nullptr;
  IniItem* before = nullptr;  // insert after this one
  for (IniItem* i = sec->firstItem; i; i = i->next) {
    if (natural_compare(i->name, item->name) <= 0) before = i;
    else break;
  }
  if (!before) {
    item->next = sec->firstItem;
    if (sec->firstItem) sec->firstItem->previous = item;
    sec->firstItem = item;
  } else {
    item->next = before->next;
    item->previous = before;
    if (before->next) before->next->previous = item;
    before->next = item;
  }
  // Schema items only, a few per section: the index is made afresh.
  forget_index(sec);
  return item;
}

IniItem* clone_item(const IniItem* src) {
  IniItem* it = static_cast<IniItem*>(calloc(1, sizeof(IniItem)));
  assert(it);
  it->name = dup(src->name);
  it->value = dup(src->value);
  it->defval = src->defval ? dup(src->defval) : nullptr;
  it->range = src->range ? dup(src->range) : nullptr;
  it->type = src->type;
  it->messageNumber = src->messageNumber;
  it->schemaFlag = src->schemaFlag;
  it->hasValue = src->hasValue;
  return it;
}

static void release_item(IniItem* it) {
  free(it->name);
  free(it->value);
  free(it->defval);
  free(it->range);
  free(it);
}

void free_item(IniSection* sec, IniItem* item) {
  const auto indexed = g_itemIndex.find(sec);
  if (indexed != g_itemIndex.end()) {
    ItemIndex& index = indexed->second;
    const auto entry = index.first.find(key_of(item->name));
    if (entry != index.first.end() && entry->second == item) {
      if (index.duplicates) g_itemIndex.erase(indexed);  // a later one may take its place
      else index.first.erase(entry);
    }
    if (g_itemIndex.count(sec) && index.last == item) index.last = item->previous;
  }
  if (item->previous) item->previous->next = item->next;
  else sec->firstItem = item->next;
  if (item->next) item->next->previous = item->previous;
  release_item(item);
}

static void release_section(IniSection* s) {
  g_itemIndex.erase(s);
  for (IniItem* i = s->firstItem; i;) {
    IniItem* n = i->next;
    release_item(i);
    i = n;
  }
  free(s->name);
  free(s);
}

void free_section(IniFileRecord* rec, IniSection* sec) {
  const auto indexed = g_sectionIndex.find(rec);
  if (indexed != g_sectionIndex.end()) {
    SectionIndex& index = indexed->second;
    const auto entry = index.first.find(key_of(sec->name));
    if (entry != index.first.end() && entry->second == sec) {
      if (index.duplicates) g_sectionIndex.erase(indexed);
      else index.first.erase(entry);
    }
    if (g_sectionIndex.count(rec) && index.last == sec) index.last = sec->previous;
  }
  if (sec->previous) sec->previous->next = sec->next;
  else rec->firstSection = sec->next;
  if (sec->next) sec->next->previous = sec->previous;
  release_section(sec);
}

void free_sections(IniSection* first) {
  while (first) {
    IniSection* n = first->next;
    release_section(first);
    first = n;
  }
}

void free_record(IniFileRecord** list, IniFileRecord* rec) {
  g_sectionIndex.erase(rec);
  if (rec->previous) rec->previous->next = rec->next;
  else if (*list == rec) *list = rec->next;
  if (rec->next) rec->next->previous = rec->previous;
  free_sections(rec->firstSection);
  free(rec);
}

IniFileRecord* append_record(IniFileRecord** list, const wchar_t* path, const wchar_t* handle) {
  IniFileRecord* r = static_cast<IniFileRecord*>(calloc(1, sizeof(IniFileRecord)));
  assert(r);
  copy_cut(r->path, ZV_INI_PATH_LEN, path);
  copy_cut(r->handle, ZV_INI_HANDLE_LEN, handle);
  if (!*list) {
    *list = r;
  } else {
    IniFileRecord* last = *list;
    while (last->next) last = last->next;
    last->next = r;
    r->previous = last;
  }
  return r;
}

bool is_comment(const IniItem* item) { return item->name && item->name[0] == L';'; }

bool is_working_copy(const IniSection* sec) {
  return sec->name && nicmp(sec->name, ZV_INI_WORKCOPY_PREFIX, 9) == 0 && wcslen(sec->name) >= 9;
}

bool is_deleted(const IniSection* sec) {
  return sec->name && nicmp(sec->name, ZV_INI_DELETED_PREFIX, 12) == 0 &&
         wcslen(sec->name) >= 12;
}

bool is_written(const IniSection* sec) {
  if (is_deleted(sec) || is_working_copy(sec)) return false;
  for (const IniItem* i = sec->firstItem; i; i = i->next)
    if (i->hasValue) return true;
  return false;
}

// Natural order: runs of digits compare by value (leading zeros ignored,
// a longer run of significant digits being larger), everything else
// case-blind by character.
int natural_compare(const wchar_t* a, const wchar_t* b) {
  if (!a) a = L"";
  if (!b) b = L"";
  while (*a && *b) {
    if (iswdigit(*a) && iswdigit(*b)) {
      while (*a == L'0') ++a;
      while (*b == L'0') ++b;
      const wchar_t* ea = a;
      const wchar_t* eb = b;
      while (iswdigit(*ea)) ++ea;
      while (iswdigit(*eb)) ++eb;
      if (ea - a != eb - b) return (ea - a) < (eb - b) ? -1 : 1;
      for (; a < ea; ++a, ++b)
        if (*a != *b) return *a < *b ? -1 : 1;
      continue;
    }
    wchar_t ca = static_cast<wchar_t>(towlower(*a));
    wchar_t cb = static_cast<wchar_t>(towlower(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    ++a;
    ++b;
  }
  if (*a) return 1;
  if (*b) return -1;
  return 0;
}

void trace(int number, const wchar_t* a, const wchar_t* b, const wchar_t* c, bool withSuffix,
           int result) {
  if (g_zv_trace_level != 2) return;
  // The catalogue text is a format from a file: format it checked.
  ArvFmtArg args[3] = {ArvFmtArg::ofWStr(a ? a : L""), ArvFmtArg::ofWStr(b ? b : L""),
                       ArvFmtArg::ofWStr(c ? c : L"")};
  std::wstring line = L"\n";
  line += arv_format_checked(zv_toolkit_text(number), args, 3);
  if (withSuffix) line += zv_toolkit_text(result == 0 ? 63 : 64);
  zv_ini_trace(L"%s", line.c_str());
}

void log_line(const wchar_t* fmt, const wchar_t* arg) { zv_debug_print(fmt, arg); }

static bool has_any(const wchar_t* text, const wchar_t* chars) {
  return text && wcspbrk(text, chars) != nullptr;
}

// True when a character of text has no byte in the code page of rec's file
// (Windows-1252 when no record is given): it would come back as '?'.
static bool outside_codepage(const wchar_t* text, const IniFileRecord* rec) {
  if (rec && rec->encoding != ZV_INI_CP1252) return false;
  for (; text && *text; ++text)
    if (!zv_in_cp1252(*text)) return true;
  return false;
}

const wchar_t* refuse_item_name(const wchar_t* name, const IniFileRecord* rec) {
  if (!name) return L"";
  if (has_any(name, L"\r\n\x1a")) return L"een regeleinde of stuurteken";
  if (outside_codepage(name, rec)) return L"een teken buiten de tekenset van het bestand";
  if (wcschr(name, L'=')) return L"het teken '='";
  if (name[0] == L' ') return L"een spatie aan het begin";
  if (name[0] == L'[') return L"het teken '[' aan het begin";
  if (name[0] == L';') return L"het teken ';' aan het begin";
  return L"";
}

const wchar_t* refuse_section_name(const wchar_t* name, const IniFileRecord* rec) {
  if (!name) return L"";
  if (has_any(name, L"\r\n\x1a")) return L"een regeleinde of stuurteken";
  if (outside_codepage(name, rec)) return L"een teken buiten de tekenset van het bestand";
  if (wcschr(name, L']')) return L"het teken ']'";
  return L"";
}

const wchar_t* refuse_value(const wchar_t* value, const IniFileRecord* rec) {
  if (has_any(value, L"\r\n\x1a")) return L"een regeleinde of stuurteken";
  if (outside_codepage(value, rec)) return L"een teken buiten de tekenset van het bestand";
  return L"";
}

void report_refusal(const wchar_t* what, const wchar_t* text, const wchar_t* why) {
  // Shown to the user: a mark or library name typed by a user is refused
  // here, and the user has to know why the entry was not kept.
  std::wstring shown(text ? text : L"");
  for (wchar_t& ch : shown)
    if (ch == L'\r' || ch == L'\n' || ch == L'\x1a') ch = L' ';
  std::wstring msg = arv_format(L"\n%s: %s '%s' bevat %s en kan niet in een INI-bestand "
                                L"worden opgeslagen.\n",
                                zv_toolkit_text(18), what, shown.c_str(), why);
  acutPrintf(L"%s", msg.c_str());
  zv_debug_print(L"%s", msg.c_str());
}

}  // namespace zvini
