// The INI store's records and lookups: the module-wide lists, the record,
// section and item helpers every store operation uses, the refusal of names
// and values the text format cannot carry, and the trace and log lines.
//
// The store is deliberately linear (walks from the head of each list): files
// hold tens of sections, and callers hold pointers to nothing but handles.
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>

#include "arx/acedads.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "zv_catalog.h"
#include "zv_codepage.h"
#include "zv_debug.h"
#include "zv_ini_schema.h"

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

IniFileRecord* find_record(IniFileRecord* list, const wchar_t* handle) {
  if (!handle || !*handle) return nullptr;
  for (IniFileRecord* r = list; r; r = r->next)
    if (icmp(r->handle, handle) == 0) return r;
  return nullptr;
}

IniSection* find_section(IniFileRecord* rec, const wchar_t* name) {
  if (!rec || !name) return nullptr;
  for (IniSection* s = rec->firstSection; s; s = s->next)
    if (icmp(s->name, name) == 0) return s;
  return nullptr;
}

IniItem* find_item(IniSection* sec, const wchar_t* name) {
  if (!sec || !name) return nullptr;
  for (IniItem* i = sec->firstItem; i; i = i->next)
    if (icmp(i->name, name) == 0) return i;
  return nullptr;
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
  if (!rec->firstSection) {
    rec->firstSection = s;
  } else {
    IniSection* last = rec->firstSection;
    while (last->next) last = last->next;
    last->next = s;
    s->previous = last;
  }
  return s;
}

void link_item(IniSection* sec, IniItem* it) {
  if (!sec->firstItem) {
    sec->firstItem = it;
  } else {
    IniItem* last = sec->firstItem;
    while (last->next) last = last->next;
    last->next = it;
    it->previous = last;
  }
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
  if (item->previous) item->previous->next = item->next;
  else sec->firstItem = item->next;
  if (item->next) item->next->previous = item->previous;
  release_item(item);
}

static void release_section(IniSection* s) {
  for (IniItem* i = s->firstItem; i;) {
    IniItem* n = i->next;
    release_item(i);
    i = n;
  }
  free(s->name);
  free(s);
}

void free_section(IniFileRecord* rec, IniSection* sec) {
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
