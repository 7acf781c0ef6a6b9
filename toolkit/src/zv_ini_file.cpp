// The INI store's files: handle names, opening and reading the text format,
// writing it back through a temporary file, freeing, re-reading and saving
// all, the path of a handle, copying a store and the debug listing.
//
// Reading accepts any line end and keeps lines of any length whole; writing
// produces the normal form (see zv_ini.h) with CR LF line ends in
// Windows-1252, through zv_file_replace (a temporary file beside the target
// renamed over it), so that a crash or a full disk never leaves a
// half-written settings file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/wfmt.h"
#include "arx/acedads.h"
#include "win32/crt.h"
#include "win32/files.h"
#include "zv_catalog.h"
#include "zv_codepage.h"
#include "zv_debug.h"
#include "zv_file.h"
#include "zv_ini_reg.h"
#include "zv_ini_schema.h"

using namespace zvini;

namespace {

bool is_sep(wchar_t c) { return c == L'\\' || c == L'/'; }

// True when the file name of path ends in "." and 1 to 3 characters.
bool has_short_extension(const std::wstring& path) {
  size_t len = path.size();
  for (size_t k = 0; k < 4 && k < len; ++k) {
    wchar_t c = path[len - 1 - k];
    if (is_sep(c)) return false;
    if (c == L'.') return k > 0;
  }
  return false;
}

// Right trim of the path text: one trailing line feed, then blanks and tabs.
void trim_path(std::wstring& p) {
  if (!p.empty() && p.back() == L'\n') p.pop_back();
  while (!p.empty() && (p.back() == L' ' || p.back() == L'\t')) p.pop_back();
}

// The bare handle of a path under mode; in file mode path is trimmed and
// gets ".INI" when its name lacks an extension.
std::wstring bare_handle(std::wstring& path, int mode) {
  size_t cut;
  if (mode == 0) {
    trim_path(path);
    if (!has_short_extension(path)) path += L".INI";
    cut = path.find_last_of(L"\\/:");
  } else {
    cut = path.find_last_of(L"\\/");
  }
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

// The file a path names, as its full Windows path (relative names resolved
// against the current folder, "." and ".." taken out), for telling two
// files apart; compared case-blind, as Windows names are.
std::wstring file_identity(const wchar_t* path) {
  if (!path || !*path) return L"";
  std::wstring full(ZV_INI_PATH_LEN, L'\0');
  DWORD n = GetFullPathNameW(path, static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (n >= full.size()) {
    full.resize(n + 1);
    n = GetFullPathNameW(path, static_cast<DWORD>(full.size()), full.data(), nullptr);
  }
  full.resize(n < full.size() ? n : 0);
  return full;
}

// True when rec is the store of path under mode: the same file (paths
// compared case-blind after resolving, as Windows does) or the same key.
bool same_target(const IniFileRecord* rec, const wchar_t* path, int mode) {
  if (mode == 0 || rec->mode == 0) {
    if ((mode == 0) != (rec->mode == 0)) return false;
    return icmp(file_identity(rec->path).c_str(), file_identity(path).c_str()) == 0;
  }
  bool hklm = mode == 1, rhklm = rec->mode == 1;
  return hklm == rhklm && icmp(rec->path, path) == 0;
}

// A handle not yet open: base itself, or base with "<n>" (cut to fit 80).
std::wstring unique_handle(const std::wstring& base) {
  std::wstring h = base.substr(0, ZV_INI_HANDLE_LEN - 1);
  for (int n = 2; find_record(g_files, h.c_str()); ++n) {
    std::wstring suffix = L"<" + std::to_wstring(n) + L">";
    h = base.substr(0, ZV_INI_HANDLE_LEN - 1 - suffix.size()) + suffix;
  }
  return h;
}

// Reads the whole file as bytes. 0 read; 1 missing; -1 exists but
// unreadable; -2 larger than ZV_INI_MAX_BYTES (nothing read).
int read_bytes(const wchar_t* path, std::string& bytes) {
  DWORD attr = GetFileAttributesW(path);
  if (attr == INVALID_FILE_ATTRIBUTES) return 1;
  if (attr & FILE_ATTRIBUTE_DIRECTORY) return -1;
  FILE* f = _wfopen(path, L"rb");
  if (!f) return -1;
  if (fseek(f, 0, SEEK_END) == 0) {
    const long size = ftell(f);
    if (size > long(ZV_INI_MAX_BYTES)) {
      fclose(f);
      return -2;
    }
    if (size > 0) bytes.reserve(size_t(size));
  }
  rewind(f);
  char buf[8192];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  bool bad = ferror(f) != 0;
  fclose(f);
  return bad ? -1 : 0;
}

// True when bytes[at..] starts a well-formed UTF-8 sequence of two to four
// bytes (no overlong forms, no surrogates, nothing above U+10FFFF); its
// length goes to *len.
bool utf8_sequence(const std::string& bytes, size_t at, size_t* len) {
  const unsigned char b0 = static_cast<unsigned char>(bytes[at]);
  size_t n;
  unsigned lo = 0x80, hi = 0xBF;  // bounds of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) n = 2;
  else if (b0 == 0xE0) n = 3, lo = 0xA0;
  else if (b0 == 0xED) n = 3, hi = 0x9F;
  else if (b0 >= 0xE1 && b0 <= 0xEF) n = 3;
  else if (b0 == 0xF0) n = 4, lo = 0x90;
  else if (b0 == 0xF4) n = 4, hi = 0x8F;
  else if (b0 >= 0xF1 && b0 <= 0xF3) n = 4;
  else return false;
  if (at + n > bytes.size()) return false;
  for (size_t i = 1; i < n; ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[at + i]);
    if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return false;
  }
  *len = n;
  return true;
}

// How the bytes (up to the Ctrl-Z that ends a text file) are text:
// ZV_INI_CP1252, ZV_INI_UTF8 or ZV_INI_UTF8_BOM; -1 when they are no text at
// all: a NUL anywhere, another control byte than TAB, LF, CR and Ctrl-Z, or
// a byte-order mark before bytes that are no UTF-8. Such a file (a binary
// file, a UTF-16 file) would come back as garbage if the store wrote it.
// Every other byte is a Windows-1252 character (the five the code page
// leaves open stand for themselves), so such files come back byte for byte.
int text_encoding(const std::string& bytes) {
  if (bytes.find('\0') != std::string::npos) return -1;
  const bool bom = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
  bool high = false, utf8 = true;
  for (size_t i = bom ? 3 : 0; i < bytes.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1A) break;  // the rest is no part of the text
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return -1;
    if (b < 0x80) continue;
    high = true;
    size_t len = 0;
    if (utf8 && utf8_sequence(bytes, i, &len)) i += len - 1;
    else utf8 = false;
  }
  if (bom) return utf8 ? ZV_INI_UTF8_BOM : -1;
  return high && utf8 ? ZV_INI_UTF8 : ZV_INI_CP1252;
}

// The file's text as the store writes it for the record's encoding.
std::string encode_text(const IniFileRecord* rec, const std::wstring& text) {
  if (rec->encoding == ZV_INI_UTF8) return zv_cp_encode(CP_UTF8, text);
  if (rec->encoding == ZV_INI_UTF8_BOM) return "\xEF\xBB\xBF" + zv_cp_encode(CP_UTF8, text);
  // Names and values outside Windows-1252 are refused when set, so the
  // encoding loses nothing. Text that starts with "\u00EF\u00BB\u00BF" would
  // start with the bytes of a UTF-8 byte-order mark, and the file would be
  // refused when read again: a leading empty line keeps it Windows-1252.
  std::string bytes = zv_cp_encode(1252, text);
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.insert(0, "\r\n");
  return bytes;
}

// Merges the text into rec by the reading rules of the text format.
void parse_text(IniFileRecord* rec, const std::wstring& text) {
  IniSection* current = nullptr;
  size_t pos = 0, len = text.size();
  while (pos < len) {
    size_t end = text.find_first_of(L"\r\n", pos);
    if (end == std::wstring::npos) end = len;
    std::wstring line = text.substr(pos, end - pos);
    // CR LF, LF and a lone CR each end one line.
    if (end + 1 < len && text[end] == L'\r' && text[end + 1] == L'\n') pos = end + 2;
    else pos = end < len ? end + 1 : len;
    size_t lead = line.find_first_not_of(L' ');
    if (lead == std::wstring::npos) continue;  // empty or only spaces
    line.erase(0, lead);
    if (line[0] == L'[') {
      size_t close = line.find(L']');
      std::wstring name = line.substr(1, close == std::wstring::npos ? std::wstring::npos
                                                                     : close - 1);
      current = find_section(rec, name.c_str());
      if (!current) current = append_section(rec, name.c_str());
      continue;
    }
    if (!current) {
      current = find_section(rec, ZV_INI_DUMMY_SECTION);
      if (!current) {
        // The hidden section goes to the head, before any schema section.
        current = static_cast<IniSection*>(calloc(1, sizeof(IniSection)));
        current->name = dup(ZV_INI_DUMMY_SECTION);
        current->next = rec->firstSection;
        if (rec->firstSection) rec->firstSection->previous = current;
        rec->firstSection = current;
        forget_section_index(rec);
      }
    }
    std::wstring name = line, value;
    bool hasValuePart = false;
    if (line[0] != L';') {
      size_t eq = line.find(L'=');
      if (eq != std::wstring::npos) {
        name = line.substr(0, eq);
        value = line.substr(eq + 1);
        hasValuePart = true;
      }
    }
    IniItem* it = find_item(current, name.c_str());
    if (it) {
      if (hasValuePart) assign(&it->value, value.c_str());
    } else {
      it = append_item(current, name.c_str(), value.c_str());
    }
    it->hasValue = 1;
  }
}

// The file text in the normal form.
std::wstring serialize(const IniFileRecord* rec) {
  std::wstring out;
  for (const IniSection* s = rec->firstSection; s; s = s->next) {
    if (!is_written(s)) continue;
    // A blank line parts written sections; before the first one written
    // there is none, so a section left out (empty) changes nothing on the
    // next read and write.
    if (!out.empty()) out += L"\r\n";
    if (!out.empty() || wcscmp(s->name, ZV_INI_DUMMY_SECTION) != 0)
      out += L"[" + std::wstring(s->name) + L"]\r\n";
    for (const IniItem* i = s->firstItem; i; i = i->next) {
      if (!i->hasValue) continue;
      out += i->name;
      if (!is_comment(i)) {
        out += L'=';
        out += i->value;
      }
      out += L"\r\n";
    }
  }
  return out;
}

// Opens path for appending and closes it again: can it be written? A link
// cannot: the store never writes one (zv_file_replace), and opening it
// would make the file it points to.
bool can_write(const wchar_t* path) {
  const DWORD attr = GetFileAttributesW(path);
  if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  FILE* f = _wfopen(path, L"ab");
  if (!f) return false;
  return fclose(f) == 0;
}

void free_handle(const wchar_t* handle) {
  IniFileRecord* r = find_record(g_files, handle);
  IniFileRecord* s = find_record(g_schemas, handle);
  if (r) free_record(&g_files, r);
  if (s) free_record(&g_schemas, s);
}

}  // namespace

int zv_ini_handle_name(wchar_t* path, wchar_t* handle) {
  if (!path) return 0;
  std::wstring p(path);
  std::wstring h = bare_handle(p, g_currentMode);
  // An open file answers its own handle: a second PROJDATA.INI is
  // "PROJDATA.INI<2>", and its bare name would reach the first one.
  for (IniFileRecord* r = g_files; r; r = r->next) {
    if (same_target(r, p.c_str(), g_currentMode)) {
      h = r->handle;
      break;
    }
  }
  if (g_currentMode == 0) copy_cut(path, ZV_INI_PATH_LEN, p.c_str());
  if (handle) copy_cut(handle, ZV_INI_HANDLE_LEN, h.c_str());
  return 0;
}

int zv_init_ini(const wchar_t* path, wchar_t* handle, int schemaSection, int linesPerItem,
                int mode) {
  g_currentMode = mode;
  std::wstring p(path ? path : L"");
  std::wstring base = bare_handle(p, mode);
  if (p.size() >= ZV_INI_PATH_LEN) {
    // A cut path would name another file; refuse rather than guess.
    log_line(L"INI-bestand %s: pad te lang!\n", p.c_str());
    return 1;
  }
  for (IniFileRecord* r = g_files; r; r = r->next) {
    if (same_target(r, p.c_str(), mode)) {
      if (handle) copy_cut(handle, ZV_INI_HANDLE_LEN, r->handle);
      return -1;
    }
  }
  std::string bytes;
  int readResult = mode == 0 ? read_bytes(p.c_str(), bytes) : 1;
  if (readResult == -2) {
    // No settings file is this large: a file that is (made so, or another
    // file under a settings file's name) is refused, so that it never holds
    // up a session.
    log_line(L"INI-bestand %s is te groot!\n", p.c_str());
    ArvFmtArg args[2] = {ArvFmtArg::ofWStr(p.c_str()), ArvFmtArg::ofInt(ZV_INI_MAX_BYTES / (1024 * 1024))};
    const std::wstring msg = arv_format_checked(zv_toolkit_text(102), args, 2);
    acutPrintf(L"\n%s: %s\n", std::wstring(zv_toolkit_text(18)).c_str(), msg.c_str());
    return 1;
  }
  if (readResult < 0) {
    // The file exists but cannot be read: opening it empty would let the
    // next write wipe the user's settings.
    log_line(L"INI-bestand %s kon niet gelezen worden!\n", p.c_str());
    return 1;
  }
  const int encoding = readResult == 0 ? text_encoding(bytes) : ZV_INI_CP1252;
  if (encoding < 0) {
    // Opened and written back, a file that is no text would be garbage.
    log_line(L"INI-bestand %s is geen tekstbestand!\n", p.c_str());
    ArvFmtArg arg = ArvFmtArg::ofWStr(p.c_str());
    const std::wstring msg = arv_format_checked(zv_toolkit_text(100), &arg, 1);
    acutPrintf(L"\n%s: %s\n", std::wstring(zv_toolkit_text(18)).c_str(), msg.c_str());
    return 1;
  }
  std::wstring h = unique_handle(base);
  if (handle) copy_cut(handle, ZV_INI_HANDLE_LEN, h.c_str());
  IniFileRecord* rec = append_record(&g_files, p.c_str(), h.c_str());
  IniFileRecord* pat = append_record(&g_schemas, p.c_str(), h.c_str());
  rec->changed = 1;
  if (schemaSection != 0) {
    schema_build(rec, pat, schemaSection, linesPerItem);
    rec->schemaSection = static_cast<uint32_t>(schemaSection);
    rec->linesPerItem = static_cast<uint32_t>(linesPerItem);
  }
  rec->mode = static_cast<uint32_t>(mode);
  rec->encoding = static_cast<uint32_t>(encoding);
  if (mode == 0 && readResult == 0) {
    size_t stop = bytes.find('\x1a');  // Ctrl-Z ends a text file
    if (stop != std::string::npos) bytes.resize(stop);
    if (encoding == ZV_INI_UTF8_BOM) bytes.erase(0, 3);
    const UINT codePage = encoding == ZV_INI_CP1252 ? 1252 : CP_UTF8;
    parse_text(rec, zv_cp_decode(codePage, bytes.data(), bytes.size()));
    rec->changed = 0;
  }
  schema_apply_patterns(rec, pat);
  return 0;
}

int zv_write_ini(const wchar_t* handle, int mode) {
  trace(56, handle, nullptr, nullptr, false, 0);
  IniFileRecord* rec = find_record(g_files, handle);
  if (!rec) {
    trace(56, handle, nullptr, nullptr, true, 1);
    return 1;
  }
  if (rec->mode != 0) {
    if (mode == 0 || mode == 2) free_handle(handle);
    return 0;
  }
  int result = 0;
  if (rec->changed) {
    std::string bytes = encode_text(rec, serialize(rec));
    if (zv_file_replace(rec->path, bytes.data(), bytes.size()) == 0) {
      rec->changed = 0;
    } else {
      log_line(L"INI-bestand %s kon niet geopend worden!\n", rec->path);
      // The user must know that the settings did not reach the disk.
      ArvFmtArg arg = ArvFmtArg::ofWStr(rec->path);
      std::wstring msg = arv_format_checked(zv_toolkit_text(78), &arg, 1);
      acutPrintf(L"\n%s: %s\n", zv_toolkit_text(18), msg.c_str());
      result = -1;
    }
  }
  trace(56, handle, nullptr, nullptr, true, result);
  if (mode == 2 || (mode == 0 && result == 0)) free_handle(rec->handle);
  return result;
}

void zv_free_ini(const wchar_t* handle) {
  if (!handle || !*handle) return;
  trace(57, handle, nullptr, nullptr, false, 0);
  free_handle(handle);
}

int zv_reinit_ini(wchar_t* handle) {
  trace(59, handle, nullptr, nullptr, false, 0);
  IniFileRecord* rec = find_record(g_files, handle);
  if (!rec) {
    trace(59, handle, nullptr, nullptr, true, 5);
    return 5;
  }
  std::wstring path(rec->path);
  int mode = static_cast<int>(rec->mode);
  int schema = static_cast<int>(rec->schemaSection);
  int lines = static_cast<int>(rec->linesPerItem);
  free_handle(rec->handle);
  int result = zv_init_ini(path.c_str(), handle, schema, lines, mode);
  trace(59, handle, nullptr, nullptr, true, result);
  return result;
}

void zv_save_all_ini(int mode) {
  switch (mode) {
    case 1:
      for (IniFileRecord* r = g_files; r; r = r->next) zv_write_ini(r->handle, 1);
      return;
    case 0:
    case 2: {
      // Each file is written once; a file that cannot be written is never
      // diverted elsewhere: with mode 0 it stays open, so nothing is lost
      // while the session lives; mode 2 releases everything as asked.
      IniFileRecord* r = g_files;
      while (r) {
        IniFileRecord* next = r->next;
        wchar_t h[ZV_INI_HANDLE_LEN];
        copy_cut(h, ZV_INI_HANDLE_LEN, r->handle);
        zv_write_ini(h, mode == 0 ? 0 : 2);
        r = next;
      }
      return;
    }
    case 3:
      while (g_files) {
        wchar_t h[ZV_INI_HANDLE_LEN];
        copy_cut(h, ZV_INI_HANDLE_LEN, g_files->handle);
        free_handle(h);
      }
      return;
    default:
      zv_debug_print(L"Onbekende mode %d\n", mode);
  }
}

int zv_ini_is_open(const wchar_t* handle) { return find_record(g_files, handle) ? 1 : 0; }

int zv_get_full_ini_name(wchar_t* path, const wchar_t* handle) {
  IniFileRecord* rec = find_record(g_files, handle);
  if (!rec) return 1;
  copy_cut(path, ZV_INI_PATH_LEN, rec->path);
  return 0;
}

int zv_set_ini_path(ZvIniHandle handle, const wchar_t* newPath) {
  IniFileRecord* rec = find_record(g_files, handle.text);
  if (!rec) return 1;
  std::wstring p(newPath ? newPath : L"");
  size_t dot = p.find_last_of(L'.');
  if (dot == std::wstring::npos || icmp(p.c_str() + dot, L".INI") != 0) p += L".INI";
  if (p.size() >= ZV_INI_PATH_LEN) {
    log_line(L"Waarschuwing : Bestand %s kan niet geschreven worden!\n", p.c_str());
    return -1;
  }
  bool ok = can_write(p.c_str());
  if (!ok) log_line(L"Waarschuwing : Bestand %s kan niet geschreven worden!\n", p.c_str());
  copy_cut(rec->path, ZV_INI_PATH_LEN, p.c_str());
  rec->changed = 1;
  return ok ? 0 : -1;
}

int zv_copy_ini(const wchar_t* src, const wchar_t* copyPath, const wchar_t* copyHandle,
                int filter) {
  IniFileRecord* from = find_record(g_files, src);
  if (!from) return 1;
  if (find_record(g_files, copyHandle)) return -1;
  std::wstring path(copyPath ? copyPath : L"");
  if (from->mode != 0) path = arv_format(L"SOFTWARE\\Morvane\\%s", path.c_str());
  IniFileRecord* rec = append_record(&g_files, path.c_str(), copyHandle);
  IniFileRecord* pat = append_record(&g_schemas, path.c_str(), copyHandle);
  rec->changed = 1;
  rec->mode = from->mode;
  rec->encoding = from->encoding;
  rec->messageBox = from->messageBox;
  rec->schemaSection = from->schemaSection;
  rec->linesPerItem = from->linesPerItem;
  for (IniSection* s = from->firstSection; s; s = s->next) {
    if (is_deleted(s)) continue;
    IniSection* c = nullptr;
    for (IniItem* i = s->firstItem; i; i = i->next) {
      if ((filter == 1 && !i->schemaFlag) || (filter == 2 && !i->hasValue)) continue;
      if (!c) c = append_section(rec, s->name);
      link_item(c, clone_item(i));
    }
    if (!c && filter == 0) c = append_section(rec, s->name);
    if (c) {
      c->catalogSection = s->catalogSection;
      c->varInstance = s->varInstance;
    }
  }
  IniFileRecord* fromPat = find_record(g_schemas, src);
  for (IniSection* s = fromPat ? fromPat->firstSection : nullptr; s; s = s->next) {
    IniSection* c = append_section(pat, s->name);
    c->catalogSection = s->catalogSection;
    c->varInstance = s->varInstance;
    for (IniItem* i = s->firstItem; i; i = i->next) {
      link_item(c, clone_item(i));
    }
  }
  return 0;
}

void zv_set_ini_list(IniFileRecord* chain, const wchar_t* handle) {
  // Records handed over or taken away are the caller's to change: the
  // lookups start afresh.
  forget_all_indexes();
  if (handle && *handle) {
    free_handle(handle);
    if (!chain) return;
    chain->previous = nullptr;
    if (!g_files) {
      g_files = chain;
    } else {
      IniFileRecord* last = g_files;
      while (last->next) last = last->next;
      last->next = chain;
      chain->previous = last;
    }
    return;
  }
  if (!chain) {
    g_files = nullptr;  // the caller keeps the records it took over
    return;
  }
  if (g_files && g_files->handle[0]) zv_save_all_ini(3);
  g_files = chain;
  chain->previous = nullptr;
}

void zv_toon_ini(const wchar_t* handle) {
  IniFileRecord* rec = find_record(g_files, handle);
  if (!rec) {
    zv_debug_print(L"Ini-bestand '%s' is niet open!\n", handle ? handle : L"");
    return;
  }
  if (rec->mode != 0) {
    zv_debug_print(L"Instellingen in registry. Gebruik REGEDIT om de waarden te bekijken!\n");
    return;
  }
  zv_debug_print(L"Inhoud ini-file : %s [%s]\n", rec->path, rec->handle);
  for (IniSection* s = rec->firstSection; s; s = s->next) {
    zv_debug_print(L"\n[%s]\n", s->name);
    for (IniItem* i = s->firstItem; i; i = i->next) {
      if (is_comment(i)) zv_debug_print(L"%s\n", i->name);
      else zv_debug_print(L"%s=%s\n", i->name, i->value);
    }
  }
}
