// The INI store's typed access and schema: reading and writing items as
// ZvTypedValue storage, the schema's defaults and value checks, the schema
// built from the message catalogue when a file is opened, and the item and
// section information the settings editor works with.
//
// Value texts convert as the C runtime's wide conversions do (_wtof, _wtoi,
// _wtol: leading blanks skipped, no digits give 0); values are written with
// six decimals for reals ("%lf") and in decimal for integers.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "platform/codec.h"
#include "platform/wfmt.h"
#include "win32/crt.h"
#include "win32/winuser.h"
#include "zv_catalog.h"
#include "zv_ini_reg.h"
#include "zv_ini_schema.h"

using namespace zvini;

namespace {

bool handled_type(int type) {
  return type == ZV_T_REAL || type == ZV_T_POINT2 || type == ZV_T_SHORT ||
         type == ZV_T_STRING || type == ZV_T_POINT3 || type == ZV_T_LONG;
}

std::wstring rtrim(const std::wstring& s) {
  size_t end = s.find_last_not_of(L" \t\r\n");
  return end == std::wstring::npos ? std::wstring() : s.substr(0, end + 1);
}

// Converts text into storage by type (file-mode read rules). 0, or -32000
// for an incomplete point (the parts read are stored).
int convert_text(const wchar_t* text, int type, void* storage, size_t size) {
  switch (type) {
    case ZV_T_REAL:
      *static_cast<double*>(storage) = _wtof(text);
      return 0;
    case ZV_T_SHORT:
      // Short items hold whole 32-bit integers in the file, as _wtoi reads
      // them: a 16-bit cut would turn 40000 into -25536 and write it back.
      *static_cast<int32_t*>(storage) = _wtoi(text);
      return 0;
    case ZV_T_LONG:
      *static_cast<int32_t*>(storage) = static_cast<int32_t>(_wtol(text));
      return 0;
    case ZV_T_STRING:
      copy_cut(static_cast<wchar_t*>(storage), size, text);
      return 0;
    case ZV_T_POINT2: {
      double* p = static_cast<double*>(storage);
      p[0] = _wtof(text);
      p[1] = 0.0;
      const wchar_t* c = wcschr(text, L',');
      if (!c || !c[1]) return ZV_ERROR;
      p[1] = _wtof(c + 1);
      return 0;
    }
    case ZV_T_POINT3: {
      double* p = static_cast<double*>(storage);
      p[0] = _wtof(text);
      p[1] = p[2] = 0.0;
      const wchar_t* c1 = wcschr(text, L',');
      if (!c1) return ZV_ERROR;
      p[1] = _wtof(c1 + 1);
      const wchar_t* c2 = wcschr(c1 + 1, L',');
      if (!c2) return ZV_ERROR;
      p[2] = _wtof(c2 + 1);
      return 0;
    }
  }
  return ZV_ERROR;
}

// The catalogue line (section, number) into out; false when missing.
bool catalog_line(int section, int number, std::wstring& out) {
  wchar_t buf[ZV_INI_VALUE_LEN + 1];
  if (zv_read_textline(buf, sizeof buf / sizeof buf[0], section, number) != 0) return false;
  out = buf;
  return true;
}

// Type code of a schema type word, 0 for an unknown word.
uint32_t type_of_word(const std::wstring& word) {
  static const struct { const wchar_t* word; uint32_t type; } words[] = {
      {L"RTREAL", ZV_T_REAL},   {L"RTSHORT", ZV_T_SHORT},   {L"RTSTR", ZV_T_STRING},
      {L"RTLONG", ZV_T_LONG},   {L"RTPOINT", ZV_T_POINT2}, {L"RT3DPOINT", ZV_T_POINT3}};
  for (const auto& w : words)
    if (icmp(word.c_str(), w.word) == 0) return w.type;
  return 0;
}

// Reads the schema items of catalogue section cat into sec, in natural order.
void build_items(IniSection* sec, int cat, int lines) {
  if (cat <= 0) return;
  if (lines < 1) lines = 1;
  for (int n = 1;; n += lines) {
    std::wstring first;
    if (!catalog_line(cat, n, first) || first.size() < 2) break;
    IniItem* it = static_cast<IniItem*>(calloc(1, sizeof(IniItem)));
    size_t eq = first.find(L'=');
    it->name = dup(first.substr(0, eq).c_str());
    it->value = dup(L"");
    it->messageNumber = static_cast<uint32_t>(n);
    it->schemaFlag = 1;
    std::wstring second;
    if (lines >= 2 && catalog_line(cat, n + 1, second)) {
      size_t h1 = second.find(L'#');
      it->type = type_of_word(rtrim(second.substr(0, h1)));
      if (h1 != std::wstring::npos) {
        size_t h2 = second.find(L'#', h1 + 1);
        it->defval = dup(rtrim(second.substr(h1 + 1, h2 == std::wstring::npos
                                                         ? std::wstring::npos
                                                         : h2 - h1 - 1)).c_str());
        if (h2 != std::wstring::npos) {
          std::wstring range = rtrim(second.substr(h2 + 1));
          if (!range.empty()) it->range = dup(range.c_str());
        }
      }
    }
    insert_item_natural(sec, it);
  }
}

// Splits text at every character of seps (empty entries count).
std::vector<std::wstring> split(const std::wstring& text, const wchar_t* seps) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    size_t p = text.find_first_of(seps, start);
    parts.push_back(text.substr(start, p == std::wstring::npos ? std::wstring::npos : p - start));
    if (p == std::wstring::npos) break;
    start = p + 1;
  }
  return parts;
}

// Bounds of a point range: up to n components of text, missing ones open.
void point_bounds(const std::wstring& text, int n, double open, double* out) {
  std::vector<std::wstring> f = split(text, L",");
  for (int i = 0; i < n; ++i)
    out[i] = (i < static_cast<int>(f.size()) && !rtrim(f[i]).empty()) ? _wtof(f[i].c_str())
                                                                       : open;
}

// Formats a data-supplied message with values, checked.
std::wstring fmt_checked(const wchar_t* format, std::initializer_list<ArvFmtArg> args) {
  return arv_format_checked(format, args.begin(), args.size());
}

void show_rejection(const std::wstring& text) {
  const std::wstring title = zv_toolkit_text(72);  // a copy, kept while the box waits
  MessageBoxW(adsw_acadMainWnd(), text.c_str(), title.c_str(), MB_OK);
}

// The value as a double / an integer / a text, by its own type.
double as_double(const void* v, int t) {
  if (t == ZV_T_STRING) return _wtof(static_cast<const wchar_t*>(v));
  if (t == ZV_T_SHORT || t == ZV_T_LONG) return *static_cast<const int32_t*>(v);
  return *static_cast<const double*>(v);
}
int32_t as_int(const void* v, int t) {
  if (t == ZV_T_STRING) return static_cast<int32_t>(_wtol(static_cast<const wchar_t*>(v)));
  if (t == ZV_T_REAL) return static_cast<int32_t>(*static_cast<const double*>(v));
  return *static_cast<const int32_t*>(v);
}

}  // namespace

namespace zvini {

bool format_value(int type, const void* value, std::wstring& out) {
  const double* d = static_cast<const double*>(value);
  switch (type) {
    case ZV_T_REAL: out = arv_format(L"%lf", d[0]); return true;
    case ZV_T_POINT2: out = arv_format(L"%lf,%lf", d[0], d[1]); return true;
    case ZV_T_POINT3: out = arv_format(L"%lf,%lf,%lf", d[0], d[1], d[2]); return true;
    case ZV_T_SHORT:
      out = arv_format(L"%d", static_cast<int>(*static_cast<const int32_t*>(value)));
      return true;
    case ZV_T_LONG: out = arv_format(L"%ld", *static_cast<const int32_t*>(value)); return true;
    case ZV_T_STRING: out = static_cast<const wchar_t*>(value); return true;
  }
  return false;
}

void schema_build(IniFileRecord* rec, IniFileRecord* patterns, int schemaSection,
                  int linesPerItem) {
  for (int n = 1;; ++n) {
    std::wstring line;
    if (!catalog_line(schemaSection, n, line) || line.size() < 2) break;
    size_t eq = line.find(L'=');
    if (eq == std::wstring::npos) continue;
    std::wstring name = line.substr(0, eq), rest = line.substr(eq + 1);
    if (icmp(name.c_str(), L"VAR_RUBRIEK") == 0) {
      size_t comma = rest.find(L',');
      if (comma == std::wstring::npos) continue;
      IniSection* p = append_section(patterns, rest.substr(comma + 1).c_str());
      p->catalogSection = static_cast<uint32_t>(_wtoi(rest.c_str()));
    } else {
      IniSection* s = append_section(rec, name.c_str());
      s->catalogSection = static_cast<uint32_t>(_wtoi(rest.c_str()));
    }
  }
  for (IniSection* s = rec->firstSection; s; s = s->next)
    build_items(s, static_cast<int>(s->catalogSection), linesPerItem);
  for (IniSection* s = patterns->firstSection; s; s = s->next)
    build_items(s, static_cast<int>(s->catalogSection), linesPerItem);
}

void schema_apply_patterns(IniFileRecord* rec, IniFileRecord* patterns) {
  for (IniSection* p = patterns ? patterns->firstSection : nullptr; p; p = p->next) {
    size_t plen = wcslen(p->name);
    for (IniSection* s = rec->firstSection; s; s = s->next) {
      if (plen && nicmp(s->name, p->name, plen) != 0) continue;
      // Fixed schema sections took the file's lines while it was read.
      if (s->catalogSection && !s->varInstance) continue;
      s->varInstance = 1;
      s->catalogSection = p->catalogSection;
      IniItem* former = s->firstItem;
      s->firstItem = nullptr;
      forget_index(s);
      IniItem* tail = nullptr;
      for (IniItem* pi = p->firstItem; pi; pi = pi->next) {
        IniItem* c = clone_item(pi);
        assign(&c->value, L"");
        c->schemaFlag = 1;
        c->hasValue = 0;
        for (IniItem* f = former; f; f = f->next) {
          if (icmp(f->name, c->name) == 0) {
            assign(&c->value, f->value);
            c->hasValue = 1;
            break;
          }
        }
        if (tail) {
          tail->next = c;
          c->previous = tail;
        } else {
          s->firstItem = c;
        }
        tail = c;
      }
      IniSection scratch{};
      scratch.firstItem = former;
      while (scratch.firstItem) free_item(&scratch, scratch.firstItem);
    }
  }
}

}  // namespace zvini

int zv_get_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item, int type,
               void* storage, size_t size) {
  trace(52, item, section, handle, false, 0);
  IniFileRecord* rec = find_record(g_files, handle);
  IniItem* it = find_item(find_section(rec, section), item);
  int result;
  if (!it) {
    result = (rec && rec->mode != 0) ? zv_reg_get_ini(handle, section, item, type, storage, size)
                                     : 1;
  } else if (!handled_type(type)) {
    result = ZV_ERROR;
  } else if (rec->mode != 0 &&
             zv_reg_get_ini(handle, section, item, type, storage, size) == 0) {
    result = 0;
  } else {
    const wchar_t* text = (rec->mode == 0 && it->hasValue) ? it->value : it->defval;
    result = text ? convert_text(text, type, storage, size) : 1;
  }
  trace(52, item, section, handle, true, result);
  return result;
}

int zv_set_ini(const wchar_t* handle, const wchar_t* section, const wchar_t* item, int type,
               const void* value) {
  trace(53, item, section, handle, false, 0);
  IniFileRecord* rec = find_record(g_files, handle);
  if (!rec) {
    trace(53, item, section, handle, true, 1);
    return 1;
  }
  if (rec->mode != 0) return zv_reg_set_ini(handle, section, item, type, value);
  std::wstring text;
  if (!value || !format_value(type, value, text)) {
    trace(53, item, section, handle, true, ZV_ERROR);
    return ZV_ERROR;
  }
  const wchar_t* why;
  if (*(why = refuse_section_name(section, rec))) {
    report_refusal(L"Rubrieknaam", section, why);
    return 1;
  }
  if (*(why = refuse_item_name(item, rec))) {
    report_refusal(L"Itemnaam", item, why);
    return 1;
  }
  if (*(why = refuse_value(text.c_str(), rec))) {
    report_refusal(L"Waarde", text.c_str(), why);
    return 1;
  }
  IniSection* sec = find_section(rec, section ? section : L"");
  if (!sec) sec = append_section(rec, section ? section : L"");
  IniItem* it = find_item(sec, item ? item : L"");
  if (!it) it = append_item(sec, item ? item : L"", L"");
  if (it->range && !zv_ini_check_value(it, value, type, static_cast<int>(rec->messageBox))) {
    trace(53, item, section, handle, true, 1);
    return 1;
  }
  assign(&it->value, text.c_str());
  it->hasValue = 1;
  rec->changed = 1;
  trace(53, item, section, handle, true, 0);
  return 0;
}

int zv_get_ini_default(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                       int type, void* storage, size_t size) {
  trace(52, item, section, handle, false, 0);
  IniItem* it = lookup_item(handle, section, item);
  if (!it) return 0;
  if (!it->defval) return 1;
  if (!handled_type(type)) return 2;
  const wchar_t* text = it->defval;
  if (type == ZV_T_POINT2) {
    const wchar_t* c = wcschr(text, L',');
    if (!c) return -1;
    if (!c[1]) return -2;
  } else if (type == ZV_T_POINT3) {
    const wchar_t* c1 = wcschr(text, L',');
    if (!c1) return -1;
    const wchar_t* c2 = wcschr(c1 + 1, L',');
    if (!c2) return -2;
    if (!c2[1]) {
      double* p = static_cast<double*>(storage);
      p[0] = _wtof(text);
      p[1] = _wtof(c1 + 1);
      p[2] = 0.0;
      return -3;
    }
  }
  convert_text(text, type, storage, size);
  return 0;
}

int zv_ini_check_value(const IniItem* item, const void* value, int valueType, int messageBox) {
  if (!item || !value || !handled_type(static_cast<int>(item->type)) || !item->range) return 1;
  std::wstring range(item->range);
  range = range.substr(0, 255);
  std::wstring rejection;
  bool accepted = true;
  size_t hash = range.find(L'#');
  if (hash == std::wstring::npos) {
    std::vector<std::wstring> entries = split(range, L",;");
    accepted = false;
    for (const std::wstring& e : entries) {
      switch (valueType) {
        case ZV_T_REAL:
          accepted = std::abs(as_double(value, valueType) - _wtof(e.c_str())) < 1e-6;
          break;
        case ZV_T_SHORT:
        case ZV_T_LONG:
          accepted = as_int(value, valueType) == static_cast<int32_t>(_wtol(e.c_str()));
          break;
        case ZV_T_STRING:
          accepted = icmp(static_cast<const wchar_t*>(value), e.c_str()) == 0;
          break;
      }
      if (accepted) break;
    }
    if (!accepted) {
      std::wstring list = zv_toolkit_text(81);
      for (const std::wstring& e : entries) {
        switch (valueType) {
          case ZV_T_REAL: list += arv_format(L"%.1lf, ", _wtof(e.c_str())); break;
          case ZV_T_SHORT: list += arv_format(L"%d, ", _wtoi(e.c_str())); break;
          case ZV_T_LONG: list += arv_format(L"%ld, ", static_cast<int32_t>(_wtol(e.c_str()))); break;
          default: list += arv_format(L"'%s', ", e.c_str()); break;
        }
      }
      rejection = arv_format(L"%s\n\n%s", zv_toolkit_text(77), list.c_str());
    }
  } else {
    std::wstring lo = range.substr(0, hash), hi = range.substr(hash + 1);
    switch (item->type) {
      case ZV_T_REAL: {
        double v = as_double(value, valueType), a = _wtof(lo.c_str()), b = _wtof(hi.c_str());
        accepted = a <= v && v <= b;
        if (!accepted)
          rejection = fmt_checked(zv_toolkit_text(73), {ArvFmtArg::ofDouble(a), ArvFmtArg::ofDouble(b)});
        break;
      }
      case ZV_T_SHORT: {
        int32_t v = as_int(value, valueType);
        int32_t a = _wtoi(lo.c_str()), b = _wtoi(hi.c_str());
        accepted = a <= v && v <= b;
        if (!accepted)
          rejection = fmt_checked(zv_toolkit_text(76), {ArvFmtArg::ofInt(a), ArvFmtArg::ofInt(b)});
        break;
      }
      case ZV_T_LONG: {
        int32_t v = as_int(value, valueType);
        int32_t a = static_cast<int32_t>(_wtol(lo.c_str())), b = static_cast<int32_t>(_wtol(hi.c_str()));
        accepted = a <= v && v <= b;
        if (!accepted)
          rejection = fmt_checked(zv_toolkit_text(74), {ArvFmtArg::ofInt(a), ArvFmtArg::ofInt(b)});
        break;
      }
      case ZV_T_STRING: {
        // A value of another type is compared by its text form.
        std::wstring v;
        format_value(valueType, value, v);
        accepted = wcscmp(lo.c_str(), v.c_str()) <= 0 && wcscmp(v.c_str(), hi.c_str()) <= 0;
        if (!accepted)
          rejection = fmt_checked(zv_toolkit_text(75), {ArvFmtArg::ofWStr(lo.c_str()), ArvFmtArg::ofWStr(hi.c_str())});
        break;
      }
      case ZV_T_POINT2:
      case ZV_T_POINT3: {
        int n = item->type == ZV_T_POINT2 ? 2 : 3;
        double mins[3], maxs[3], v[3] = {0, 0, 0};
        point_bounds(lo, n, -1e30, mins);
        point_bounds(hi, n, 1e30, maxs);
        if (valueType == ZV_T_STRING) {
          point_bounds(static_cast<const wchar_t*>(value), n, 0.0, v);
        } else if (valueType == ZV_T_POINT2 || valueType == ZV_T_POINT3) {
          const double* d = static_cast<const double*>(value);
          int have = valueType == ZV_T_POINT2 ? 2 : 3;
          for (int i = 0; i < n && i < have; ++i) v[i] = d[i];
        }
        for (int i = 0; i < n && accepted; ++i) {
          if (v[i] < mins[i] || v[i] > maxs[i]) {
            accepted = false;
            rejection = fmt_checked(zv_toolkit_text(82 + i),
                                    {ArvFmtArg::ofDouble(mins[i]), ArvFmtArg::ofDouble(maxs[i])});
          }
        }
        break;
      }
    }
  }
  if (!accepted && messageBox) show_rejection(rejection);
  return accepted ? 1 : 0;
}

int zv_ini_set_message_mode(const wchar_t* handle, int flag) {
  IniFileRecord* rec = find_record(g_files, handle);
  if (!rec) return ZV_ERROR;
  if (flag < 0) return static_cast<int>(rec->messageBox);
  rec->messageBox = flag > 0 ? 1 : 0;
  return static_cast<int>(rec->messageBox);
}

int zv_ini_use_default(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                       int flag) {
  IniItem* it = lookup_item(handle, section, item);
  if (!it) return -1;
  if (flag == 0) it->hasValue = 1;
  else if (flag != -1) it->hasValue = 0;
  return it->hasValue ? 0 : 1;
}

int zv_get_ini_description(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                           wchar_t* text, size_t size) {
  IniSection* sec = lookup_section(handle, section);
  IniItem* it = find_item(sec, item);
  if (!it) return 1;
  if (sec->catalogSection < 1 || it->messageNumber < 1) return 2;
  std::wstring line;
  if (!catalog_line(static_cast<int>(sec->catalogSection), static_cast<int>(it->messageNumber),
                    line))
    return 3;
  size_t eq = line.find(L'=');
  copy_cut(text, size, eq == std::wstring::npos ? line.c_str() : line.c_str() + eq + 1);
  return 0;
}

int zv_get_ini_range(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                     wchar_t* text, size_t size) {
  IniItem* it = lookup_item(handle, section, item);
  if (!it) return 1;
  if (!it->range) return -1;
  copy_cut(text, size, it->range);
  return 0;
}

int zv_get_ini_item_info(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                         IniItem* info) {
  if (!handle || !section || !item || !info) return -1;
  *info = IniItem{};
  IniItem* it = lookup_item(handle, section, item);
  if (!it) return 1;
  info->defval = it->defval ? dup(it->defval) : nullptr;
  info->range = it->range ? dup(it->range) : nullptr;
  info->type = it->type;
  info->messageNumber = it->messageNumber;
  info->schemaFlag = it->schemaFlag;
  info->hasValue = it->hasValue;
  return 0;
}

int zv_set_ini_item_info(const wchar_t* handle, const wchar_t* section, const wchar_t* item,
                         const IniItem* info) {
  if (!handle || !section || !item || !info) return -1;
  IniItem* it = lookup_item(handle, section, item);
  if (!it) return 1;
  assign(&it->defval, info->defval);
  assign(&it->range, info->range);
  it->type = info->type;
  it->messageNumber = info->messageNumber;
  it->schemaFlag = info->schemaFlag;
  it->hasValue = info->hasValue;
  find_record(g_files, handle)->changed = 1;
  return 0;
}

int zv_get_ini_rubriek_info(const wchar_t* handle, const wchar_t* section, IniSection* info) {
  if (!handle || !section || !info) return -1;
  *info = IniSection{};
  IniSection* sec = lookup_section(handle, section);
  if (!sec) return 1;
  info->catalogSection = sec->catalogSection;
  info->varInstance = sec->varInstance;
  return 0;
}

int zv_set_ini_rubriek_info(const wchar_t* handle, const wchar_t* section,
                            const IniSection* info) {
  if (!handle || !section || !info) return -1;
  IniSection* sec = lookup_section(handle, section);
  if (!sec) return 1;
  sec->catalogSection = info->catalogSection;
  sec->varInstance = info->varInstance;
  find_record(g_files, handle)->changed = 1;
  return 0;
}

int zv_ini_apply_schema(const wchar_t* handle, const wchar_t* section, const wchar_t* asName) {
  IniFileRecord* rec = find_record(g_files, handle);
  IniFileRecord* patterns = find_record(g_schemas, handle);
  if (!rec || !patterns || !section || !*section || !asName) return 1;
  const IniSection* pattern = nullptr;
  for (IniSection* p = patterns->firstSection; p && !pattern; p = p->next) {
    const size_t plen = wcslen(p->name);
    if (plen && nicmp(asName, p->name, plen) == 0) pattern = p;
  }
  if (!pattern) return 1;
  if (*refuse_section_name(section, rec)) return 1;
  IniSection* sec = find_section(rec, section);
  if (!sec) sec = append_section(rec, section);
  sec->catalogSection = pattern->catalogSection;
  sec->varInstance = 1;
  for (const IniItem* pi = pattern->firstItem; pi; pi = pi->next) {
    IniItem* it = find_item(sec, pi->name);
    if (!it) {
      it = clone_item(pi);
      assign(&it->value, L"");
      it->hasValue = 0;
      insert_item_natural(sec, it);
    } else {
      assign(&it->defval, pi->defval);
      assign(&it->range, pi->range);
      it->type = pi->type;
      it->messageNumber = pi->messageNumber;
    }
    it->schemaFlag = 1;
  }
  return 0;
}
