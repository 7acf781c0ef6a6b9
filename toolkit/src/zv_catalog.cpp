// The message catalogue reader: one open catalogue per module, looked up by
// (section, number) one record at a time.
//
// The application manager opens the catalogue at module load and closes it
// at teardown; every prompt, title and message of the module is read here.
// Nothing is cached beyond the trailer: each lookup positions the file and
// reads one record. The trailer comes from a file, so it is checked before
// it is trusted: a trailer that describes records outside the file is
// treated as "not a catalogue". Texts are formats from a file too, and go
// through the platform's checked formatter, never through swprintf.
#include "zv_catalog.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "arx/acedads.h"
#include "win32/crt.h"
#include "platform/wfmt.h"
#include "zv_codepage.h"
#include "zv_debug.h"

namespace {

// Opens a catalogue for binary reading; the path is a Windows path.
std::FILE* zv_catalog_fopen(const wchar_t* path) { return _wfopen(path, L"rb"); }

// Record bytes in the catalogue's ANSI code page to wide text.
std::wstring zv_catalog_decode(const char* bytes, size_t len) {
  return zv_cp_decode(1252, bytes, len);
}

// Prints a text on the command line as it stands (no format).
void zv_catalog_print(const wchar_t* text) { acutPrintf(L"%s", text); }

// The reader's state; one per module (the toolkit is linked per module).
struct CatalogState {
  std::FILE* file = nullptr;   // the open catalogue, null when closed
  int languages = 1;           // languages interleaved per number
  int language = 0;            // current language index
  int32_t sectionCount = 0;    // valid entries of the three tables
  uint32_t ids[ZV_CATALOG_MAX_SECTIONS] = {};     // section ids
  int32_t counts[ZV_CATALOG_MAX_SECTIONS] = {};   // records per section
  uint32_t starts[ZV_CATALOG_MAX_SECTIONS] = {};  // file offset of first record
  int32_t recordLength = 0;    // bytes per record
};

CatalogState g_cat;

// The static buffer behind zv_toolkit_message.
wchar_t g_toolkitText[ZV_CATALOG_MAX_RECORD + 1];

const wchar_t kIncompatible[] = L"Incompatible textfile! ";

uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Copies src into dst (size wide characters), cut and always terminated
// when size > 0.
void copy_cut(wchar_t* dst, size_t size, const wchar_t* src) {
  if (!dst || size == 0) return;
  size_t n = src ? std::wcslen(src) : 0;
  if (n >= size) n = size - 1;
  if (n) std::wmemcpy(dst, src, n);
  dst[n] = L'\0';
}

// Index of section in the trailer's id table, or -1.
int find_section(int section) {
  for (int i = 0; i < g_cat.sectionCount; ++i)
    if (g_cat.ids[i] == uint32_t(section)) return i;
  return -1;
}

// Reads record r of section entry k as wide text into out. Returns 0, or -2
// when the file cannot be positioned or read.
int read_record(int k, int64_t r, std::wstring& out) {
  int64_t offset = int64_t(g_cat.starts[k]) + r * g_cat.recordLength;
  if (std::fseek(g_cat.file, long(offset), SEEK_SET) != 0) return -2;
  unsigned char rec[ZV_CATALOG_MAX_RECORD];
  size_t got = std::fread(rec, 1, size_t(g_cat.recordLength), g_cat.file);
  if (got != size_t(g_cat.recordLength)) return -2;
  size_t len = 0;
  while (len < got && rec[len] != 0) ++len;
  out = zv_catalog_decode(reinterpret_cast<const char*>(rec), len);
  return 0;
}

// Finds (section, number) in the current language. Returns 0 with the text
// in out, 1 number out of range, 2 no such section, -2 read failure. The
// debug lines of a missing section or number go to the debug log.
int lookup(int section, int number, std::wstring& out) {
  int k = find_section(section);
  if (k < 0) {
    zv_debug_print(L"Rubriek %d komt niet voor in tekstbestand\n", section);
    return 2;
  }
  // A language index outside the catalogue's languages would address a
  // record of another number: it finds nothing instead.
  int64_t r = (int64_t(number) - 1) * g_cat.languages + g_cat.language;
  bool badLanguage = g_cat.language < 0 || g_cat.language >= g_cat.languages;
  if (number < 1 || badLanguage || r < 0 || r + 1 > g_cat.counts[k]) {
    zv_debug_print(L"Regel %d komt niet voor in rubriek %d (max = %d)\n", int(r + 1), section,
                   int(g_cat.counts[k]));
    return 1;
  }
  return read_record(k, r, out);
}

// Checks the trailer tables against the file: count within the tables,
// record length 1 to 255, every section's records inside the body before
// the trailer. A trailer that fails is not a catalogue: the answer says why
// (null when the trailer is sound).
const wchar_t* trailer_problem(const unsigned char* t, int64_t fileSize) {
  if (std::memcmp(t, "DTFS", 4) != 0) return L"The file does not end in a catalogue's trailer.";
  int32_t count = int32_t(le32(t + 12));
  int32_t reclen = int32_t(le32(t + 6016));
  if (count < 0 || count > ZV_CATALOG_MAX_SECTIONS) return L"Its section count is not 0 to 500.";
  if (reclen < 1 || reclen > ZV_CATALOG_MAX_RECORD) return L"Its record length is not 1 to 255 bytes.";
  int64_t body = fileSize - ZV_CATALOG_TRAILER_SIZE;
  for (int i = 0; i < count; ++i) {
    int64_t n = int32_t(le32(t + 2016 + 4 * i));
    int64_t start = le32(t + 4016 + 4 * i);
    if (n < 0 || start > body || n * reclen > body - start) return L"A section's records lie outside the file.";
  }
  return nullptr;
}

// Formats raw with one typed value into out (see zv_get_message).
std::wstring format_typed(const std::wstring& raw, int type, const void* value) {
  ArvFmtArg arg{ArvFmtArg::Int};
  switch (type) {
    case 5000: case 5014: case 5019:
      return raw;
    case 5001:
      if (!value) return raw;
      arg = ArvFmtArg::ofDouble(*static_cast<const double*>(value));
      break;
    case 5003: case 5010:
      if (!value) return raw;
      arg = ArvFmtArg::ofInt(*static_cast<const int32_t*>(value));
      break;
    case 5005:
      if (!value) return raw;
      arg = ArvFmtArg::ofWStr(static_cast<const wchar_t*>(value));
      break;
    default:
      return L"DEBUG(ERRORMODE).." + raw;
  }
  return arv_format_checked(raw.c_str(), &arg, 1);
}

// The built-in defaults of the toolkit's own texts (section 100), used when
// the module's catalogue lacks them; the catalogue compiler ships the same
// texts in every catalogue.
struct ToolkitDefault {
  int number;            // message number in section 100
  const wchar_t* text;   // default text
};
const ToolkitDefault kToolkitDefaults[] = {
    {1, L"CURRENT"},
    {2, L"FOUT: Maat moet groter dan en ongelijk aan 0.0 zijn!"},
    {3, L"FOUT: Maat moet groter dan of gelijk aan 0.0 zijn!"},
    {4, L"FOUT: Maat moet ongelijk aan 0.0 zijn!"},
    {5, L"FOUT: Waarde moet groter dan en ongelijk aan 0.0 zijn!"},
    {6, L"FOUT: Waarde moet groter dan of gelijk aan 0.0 zijn!"},
    {7, L"FOUT: Waarde moet ongelijk aan 0.0 zijn!"},
    {8, L"FOUT: Waarde moet groter dan en ongelijk aan 0 zijn!"},
    {9, L"FOUT: Waarde moet groter dan of gelijk aan 0 zijn!"},
    {10, L"FOUT: Waarde moet ongelijk aan 0 zijn!"},
    {11, L"Referentie "},
    {12, L"Tweede punt : "},
    {13, L"Referentie"},
    {14, L"Referentiehoek <0> : "},
    {15, L"FOUT: Geef een hoek of twee punten op!"},
    {16, L"Nieuwe hoek : "},
    {18, L"FOUT"},
    {28, L"Niets geselecteerd, nogmaals..."},
    {29, L"Selecteer een object : "},
    {30, L"( %d . Onbekend type )"},
    {31, L"( %d . List begin )"},
    {32, L"( %d . List einde )"},
    {33, L"( %d . Dotted pair )"},
    {34, L"( %d . <Entity name : %8lx>)"},
    {35, L"( %d . Start EED )"},
    {36, L"( %d . Binaire data %d bytes )"},
    {37, L"(RSNAP) "},
    {38, L"(RSNAP)"},
    {39, L"Geef referentiepunt : "},
    {40, L"Point or option keyword required"},
    {41, L"Geef eerste punt : "},
    {42, L"<Geef punt nr. %d>/Undo : "},
    {43, L"Undo"},
    {47, L"Press any key to continue..."},
    {48, L"Nog leeg!"},
    {52, L"Item [%s] in rubriek [%s] van [%s] -> Lezen"},
    {53, L"Item [%s] in rubriek [%s] van [%s] -> Schrijven"},
    {54, L"Item [%s] in rubriek [%s] van [%s] -> Verwijderen"},
    {55, L"Ophalen alle items uit rubriek [%s] van [%s]"},
    {56, L"Bewaren alle gegevens op schijf van [%s]"},
    {57, L"Vrijgeven alle gegevens van [%s]"},
    {58, L"Ophalen alle rubrieknamen uit [%s]"},
    {59, L"\nOpnieuw inlezen gegevens van [%s]"},
    {60, L"Ophalen item van waarde [%s] in rubriek [%s] van [%s]"},
    {61, L"Verwijderen rubriek [%s] uit [%s]"},
    {62, L"Copieer inhoud van rubriek [%s] naar rubriek [%s] in [%s]"},
    {63, L" -> Succes"},
    {64, L" -> Failed"},
    {69, L" <Default>"},
    {70, L"Item"},
    {71, L"Waarde"},
    {72, L"Incorrecte waarde opgegeven"},
    {73, L"Waarde moet liggen in bereik %.1lf - %.1lf!"},
    {74, L"Waarde moet liggen in bereik %ld - %ld!"},
    {75, L"Waarde moet liggen in bereik '%s' - '%s'!"},
    {76, L"Waarde moet liggen in bereik %d - %d!"},
    {77, L"De opgegeven waarde komt niet voor in de lijst met toegestane waarden!"},
    {78, L"INI-bestand '%s' kon niet geopend worden!"},
    {79, L"<Geen prototype>"},
    {80, L"Rubriek '%s' bestaat reeds!"},
    {81, L"Toegestaan: "},
    {82, L"X-waarde moet liggen in bereik %.1lf - %.1lf!"},
    {83, L"Y-waarde moet liggen in bereik %.1lf - %.1lf!"},
    {84, L"Z-waarde moet liggen in bereik %.1lf - %.1lf!"},
    {85, L"Rubrieken"},
    {86, L"Omschrijving"},
    {87, L"Inhoud"},
    {88, L"Waarde"},
    {89, L"Herstel"},
    {90, L"Default"},
    {91, L"Nieuw"},
    {92, L"Verwijder"},
    {93, L"OK"},
    {94, L"Annuleer"},
    {95, L"Nieuwe rubriek toevoegen"},
    {96, L"Nieuwe rubriek"},
    {97, L"Type rubriek"},
    {98, L"Maak kopie van"},
    {99, L"Instellingen konden niet worden opgeslagen in '%s'! De wijzigingen zijn bewaard."},
    {100, L"INI-bestand '%s' is geen tekstbestand en wordt niet geopend!"},
    {101, L"Bestand '%s' is een koppeling naar een andere plaats en wordt niet overschreven!"},
    {102, L"INI-bestand '%s' is groter dan %d MB en wordt niet geopend!"},
};

}  // namespace

int zv_open_textfile(const wchar_t* path, int languages, int language) {
  g_cat.languages = languages;
  g_cat.language = language;
  if (g_cat.file || !path) return 0;
  std::FILE* f = zv_catalog_fopen(path);
  if (!f) return 1;
  g_cat.sectionCount = 0;
  g_cat.recordLength = 0;
  // A file whose trailer cannot be reached is closed again (no handle is
  // kept for a file that is not a catalogue), and the user is told why.
  long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
  if (size < ZV_CATALOG_TRAILER_SIZE || std::fseek(f, size - ZV_CATALOG_TRAILER_SIZE, SEEK_SET) != 0) {
    std::fclose(f);
    zv_catalog_print(size < 0 ? L"Incompatible textfile! The file cannot be read to its end.\n"
                              : L"Incompatible textfile! The file is shorter than a catalogue's trailer.\n");
    return 2;
  }
  g_cat.file = f;
  static unsigned char t[ZV_CATALOG_TRAILER_SIZE];
  const wchar_t* problem = std::fread(t, 1, sizeof t, f) != sizeof t ? L"Its trailer cannot be read."
                                                                      : trailer_problem(t, size);
  if (problem) {
    std::fclose(f);
    g_cat.file = nullptr;
    zv_catalog_print((std::wstring(L"Incompatible textfile! ") + problem + L"\n").c_str());
    return -1;
  }
  g_cat.sectionCount = int32_t(le32(t + 12));
  for (int i = 0; i < g_cat.sectionCount; ++i) {
    g_cat.ids[i] = le32(t + 16 + 4 * i);
    g_cat.counts[i] = int32_t(le32(t + 2016 + 4 * i));
    g_cat.starts[i] = le32(t + 4016 + 4 * i);
  }
  g_cat.recordLength = int32_t(le32(t + 6016));
  return 0;
}

void zv_close_textfile(void) {
  if (g_cat.file) std::fclose(g_cat.file);
  g_cat.file = nullptr;
  g_cat.sectionCount = 0;
  g_cat.recordLength = 0;
}

int zv_read_textline(wchar_t* text, size_t size, int section, int number) {
  if (!g_cat.file) {
    copy_cut(text, size, kIncompatible);
    zv_catalog_print(L"\n");
    return -1;
  }
  std::wstring s;
  int rc = lookup(section, number, s);
  if (rc == 0) copy_cut(text, size, s.c_str());
  return rc;
}

int zv_get_message(wchar_t* text, size_t size, int section, int number, int type,
                   const void* value) {
  // Text 48 is taken only when it is needed: it passes through the toolkit
  // texts' buffer, and the value may point into that same buffer.
  std::wstring raw;
  if (!g_cat.file) {
    zv_catalog_print(L"\n");
    copy_cut(text, size, kIncompatible);
    return 1;
  }
  if (lookup(section, number, raw) != 0) {
    raw = zv_toolkit_text(48);
    copy_cut(text, size, raw.c_str());
    return 1;
  }
  if (raw.size() > 250) raw.resize(250);
  copy_cut(text, size, format_typed(raw, type, value).c_str());
  return 0;
}

int zv_print_message(int section, int number, int type, const void* value) {
  zv_catalog_print(L"\n");
  if (!g_cat.file) {
    zv_catalog_print(L"\n");
    return 1;
  }
  std::wstring raw;
  if (lookup(section, number, raw) != 0) return 1;
  if (raw.empty()) return 2;
  if (raw.size() > 120) raw.resize(120);
  zv_catalog_print(format_typed(raw, type, value).c_str());
  return 0;
}

const wchar_t* zv_toolkit_message(int number, const wchar_t* default_text) {
  if (!g_cat.file) {
    zv_catalog_print(L"\n");
    return default_text;
  }
  std::wstring s;
  if (lookup(ZV_CATALOG_TOOLKIT_SECTION, number, s) != 0) return default_text;
  copy_cut(g_toolkitText, sizeof g_toolkitText / sizeof g_toolkitText[0], s.c_str());
  return g_toolkitText;
}

const wchar_t* zv_toolkit_default(int number) {
  for (const auto& d : kToolkitDefaults)
    if (d.number == number) return d.text;
  return nullptr;
}

const wchar_t* zv_toolkit_text(int number) {
  const wchar_t* d = zv_toolkit_default(number);
  const wchar_t* t = zv_toolkit_message(number, d ? d : L"");
  return t;
}
