// The editor of ZVALGPG.DAT (see tl_dat_edit.h). The whole file is read
// into memory, checked like the reader checks it, changed there and written
// back through a replacing copy.
#include "steel/tl_dat_edit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "steel/tl_dat_format.h"
#include "win32/crt.h"
#include "win32/windefs.h"
#include "zv_ini.h"

namespace {

constexpr int64_t kRec = TL_DAT_RECORD;

// A folder's file in memory with its header.
struct DatImage {
  std::wstring path;
  std::string bytes;
  ProfileDatHeader header{};

  int64_t records() const { return int64_t(bytes.size()) / kRec; }
  // Record r as text (NUL-terminated within 200 bytes); null outside the file.
  const char* record(int64_t r) const {
    return r >= 0 && r < records() ? bytes.data() + r * kRec : nullptr;
  }
  char* record(int64_t r) { return r >= 0 && r < records() ? bytes.data() + r * kRec : nullptr; }
};

// Reads up to max whole numbers from a record's text, separated by blanks or commas, and returns
// how many it read: "200,  20,   3,  45,' '" with max 4 gives 200, 20, 3 and 45. A token that is
// not a number still counts, as 0.
int32_t fields(const char* rec, int32_t* out, int max) {
  // The copy stops at the first NUL or after 200 bytes, so a record without a NUL is not read past
  // its end.
  std::string text(rec, strnlen(rec, kRec));
  int n = 0;
  for (const char* p = text.c_str(); *p && n < max;) {
    while (*p == ' ' || *p == ',') ++p;
    if (!*p) break;
    out[n++] = int32_t(strtol(p, nullptr, 10));
    while (*p && *p != ' ' && *p != ',') ++p;
  }
  return n;
}

// Reads folder's file: false when it cannot be read or its header is
// impossible (record length other than 200, index blocks outside the file).
bool load(const wchar_t* folder, DatImage* d) {
  if (!folder) return false;
  std::wstring path = folder;
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  path += L"\\ZVALGPG.DAT";
  if (path.size() > 79) return false;
  d->path = path;
  FILE* f = _wfopen(path.c_str(), L"rb");
  if (!f) return false;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) d->bytes.append(buf, n);
  fclose(f);
  const char* r0 = d->record(0);
  if (!r0) return false;
  int32_t h[4] = {0, 0, 0, 0};
  // Fewer than three numbers fail; a missing profile count stays 0.
  if (fields(r0, h, 4) < 3) return false;
  ProfileDatHeader& hd = d->header;
  hd.recordLength = h[0];
  hd.dataBase = h[1];
  hd.indexBlocks = h[2];
  hd.profileCount = h[3];
  if (hd.recordLength != kRec || hd.indexBlocks < 0 || hd.dataBase <= hd.indexBlocks ||
      hd.indexBlocks >= d->records())
    return false;
  // With B at 10 or below there is no second header, so the shape numbers stay 0 and no shape
  // record is read.
  if (hd.dataBase > 10) {
    int32_t s[4] = {0, 0, 0, 0};
    // A record B outside the file leaves all four shape numbers 0.
    if (const char* rb = d->record(hd.dataBase)) fields(rb, s, 4);
    hd.highestShape = s[0];
    hd.unused = s[1];
    hd.stripShape = s[2];
    hd.rectShape = s[3];
  }
  return true;
}

// The name's first bytes in the ANSI code page.
std::string ansi(const wchar_t* name, size_t max) {
  // At most 63 bytes are converted; a failed conversion gives an empty string.
  char out[64] = "";
  int n = WideCharToMultiByte(CP_ACP, 0, name, int(wcsnlen(name, max)), out, int(sizeof out) - 1,
                              nullptr, nullptr);
  return std::string(out, n > 0 ? size_t(n) : 0);
}

// The data record of name (its bytes, without trailing blanks); -1 when none.
int64_t search(const DatImage& d, const std::string& name) {
  if (name.empty()) return -1;
  const char key = char(tl_name_hash_bytes(name.data(), name.size()) & 0xFF);
  // At most 24 bytes are compared, and the byte after them must be a blank or NUL, so "HE100" does
  // not match a record of "HE100A".
  const size_t n = name.size() < 24 ? name.size() : 24;
  for (int64_t i = 1; i <= d.header.indexBlocks; ++i) {
    const char* block = d.record(i);
    for (int j = 0; block && j < 200; ++j) {
      // A zero slot is free and its record is not read; only slots holding the name's key are
      // checked.
      if (block[j] == 0 || block[j] != key) continue;
      // Slot j of index block i belongs to data record B + 200 × (i − 1) + j + 1: with B = 20,
      // block 1 slot 0 is record 21 and block 2 slot 5 is record 226.
      const int64_t r = i * 200 + j + d.header.dataBase - 199;
      const char* rec = d.record(r);
      if (!rec || std::memcmp(rec, name.data(), n) != 0 || (rec[n] != ' ' && rec[n] != '\0'))
        continue;
      return r;
    }
  }
  return -1;
}

// The header text of record 0 with the profile count.
void write_header(DatImage* d, int32_t count) {
  char* r0 = d->record(0);
  std::memset(r0, 0, kRec);
  // B and the block count come from d->header, so a block count that set_index_slot raised reaches
  // the file.
  std::snprintf(r0, kRec, "%4d,%4d,%4d,%4d,' '", d->header.recordLength, d->header.dataBase,
                d->header.indexBlocks, count);
}

// Sets the index slot of record r to the key of name (0 for a blank name).
void set_index_slot(DatImage* d, const std::string& name, int64_t r) {
  bool blank = true;
  // Only the first 15 bytes decide whether the name is blank; a blank name writes key 0, which
  // frees the slot.
  for (size_t i = 0; i < 15; ++i) blank = blank && (i >= name.size() || name[i] == ' ');
  const char key = blank ? 0 : char(tl_name_hash_bytes(name.data(), name.size()) & 0xFF);
  // The inverse of the mapping in search: with B = 20, record 226 gives k = 205, block 2, slot 5.
  const int64_t k = r - d->header.dataBase - 1;
  const int64_t block = k / 200 + 1;
  if (block > d->header.indexBlocks) d->header.indexBlocks = int32_t(block);
  if (char* b = d->record(block)) b[k % 200] = key;
}

}  // namespace

int tl_dat_header_of_folder(const wchar_t* folder, ProfileDatHeader* header) {
  DatImage d;
  if (!load(folder, &d)) return 1;
  *header = d.header;
  return 0;
}

int tl_dat_compute_record(const wchar_t* folder, wchar_t* name, UserProfileEntry* entry,
                          ProfileShapeOut* shape) {
  *entry = UserProfileEntry{};
  *shape = ProfileShapeOut{};
  if (!name || !name[0] || wcscmp(name, L"                      ") == 0) return 3;
  // The caller's buffer is upper-cased in place, even when the file then fails to load.
  for (wchar_t* p = name; *p; ++p) *p = wchar_t(towupper(*p));
  wcsncpy(entry->name, name, TL_ENTRY_NAME);
  for (wchar_t* p = entry->name; *p; ++p)
    if (*p == L',') *p = L'.';
  DatImage d;
  if (!load(folder, &d)) return 3;
  entry->axis = L'X';
  size_t n = wcslen(entry->name);
  // A trailing Z selects the Z axis and is dropped from the name: "HE200AZ" is looked up as
  // "HE200A".
  if (n > 0 && entry->name[n - 1] == L'Z') {
    entry->axis = L'Z';
    entry->name[--n] = L'\0';
  }
  // Names that carry their dimensions are computed, never stored.
  TlCurrentProfile& c = g_tl_current;
  // The current name is set here because tl_parse_parametric_name takes no argument and works on
  // g_tl_current.
  wmemset(c.name, L' ', TL_PROFILE_NAME);
  c.name[TL_PROFILE_NAME] = L'\0';
  wmemcpy(c.name, entry->name, n < size_t(TL_PROFILE_NAME) ? n : size_t(TL_PROFILE_NAME));
  const int kind = tl_parse_parametric_name();
  entry->kind = kind;
  int64_t r = -1;
  // These kinds are taken when their properties compute; no record is searched, so recordNumber
  // stays 0.
  if (kind == TL_KIND_RECT || kind == TL_KIND_TUBE || kind == TL_KIND_BOX) {
    const int failed = kind == TL_KIND_RECT ? tl_props_rectangle()
                       : kind == TL_KIND_TUBE ? tl_props_tube() : tl_props_box();
    if (failed) return 1;
    std::memcpy(entry->values, c.values, sizeof entry->values);
    // Strips, tubes, bars and boxes have one shape; other rectangles another.
    const bool strip = wcsncmp(entry->name, L"STRIP", 5) == 0;
    entry->shapeId = kind == TL_KIND_RECT && !strip ? d.header.rectShape : d.header.stripShape;
  } else {
    r = search(d, ansi(entry->name, TL_ENTRY_NAME));
    // Only a name beginning with HE gets the second search, with the name as tl_normalise_he_name
    // rewrites it and its trailing blanks cut, since search needs the exact name.
    if (r < 0 && entry->name[0] == L'H' && entry->name[1] == L'E') {
      wchar_t he[TL_PROFILE_NAME + 1];
      wcsncpy(he, entry->name, TL_PROFILE_NAME);
      he[TL_PROFILE_NAME] = L'\0';
      if (tl_normalise_he_name(he, TL_PROFILE_NAME + 1)) {
        size_t k = wcslen(he);
        while (k > 0 && he[k - 1] == L' ') he[--k] = L'\0';
        r = search(d, ansi(he, TL_ENTRY_NAME));
      }
    }
    if (r < 0) return 1;
    // The record's values and shape id.
    std::string text(d.record(r), strnlen(d.record(r), kRec));
    const char* p = text.c_str();
    while (*p && *p != ' ') ++p;
    float v[TL_PROPERTY_COUNT] = {};
    for (int i = 0; i < TL_PROPERTY_COUNT; ++i) {
      while (*p == ' ') ++p;
      char* end = nullptr;
      v[i] = float(strtod(p, &end));
      // When no number can be read the pointer stays put, so the values from there on read as 0.
      p = end && end != p ? end : p;
    }
    // Only the first TL_PROPERTY_COUNT − 1 values fit in entry->values; the shape id is taken from
    // v below.
    std::memcpy(entry->values, v, sizeof entry->values);
    if (entry->axis == L'Z')
      for (int i = 0; i < 6; ++i) std::swap(entry->values[9 + i], entry->values[15 + i]);
    entry->shapeId = int32_t(v[TL_SHAPE_ID]);
    entry->recordNumber = r;
    entry->relativeIndex = r - d.header.dataBase;
  }
  // The shape record (none above F).
  shape->id = entry->shapeId;
  // Shape F lies in record B − 1 and each lower id one record before: with F = 5 and B = 20, shape
  // 2 is record 16.
  const int64_t s = int64_t(entry->shapeId) - d.header.highestShape + d.header.dataBase - 1;
  // An id above F, or a record not between the index blocks and B, leaves the shape's name and
  // values zero.
  if (entry->shapeId <= d.header.highestShape && s > d.header.indexBlocks && s < d.header.dataBase) {
    std::string text(d.record(s), strnlen(d.record(s), kRec));
    char word[64] = "";
    float sv[5] = {};
    std::sscanf(text.c_str(), "%63s %f %f %f %f %f", word, &sv[0], &sv[1], &sv[2], &sv[3], &sv[4]);
    MultiByteToWideChar(CP_ACP, 0, word, int(strnlen(word, TL_ENTRY_NAME)), shape->name,
                        TL_ENTRY_NAME);
    std::memcpy(shape->values, sv, sizeof sv);
  }
  // 0 also when no shape record was read.
  return 0;
}

int tl_dat_encode_record(const UserProfileEntry* entry, char* buffer, size_t length) {
  if (length < size_t(kRec)) return 1;
  std::string name = ansi(entry->name, TL_ENTRY_NAME);
  return tl_dat_record_text(name.data(), name.size(), entry->values, entry->shapeId, buffer);
}

int tl_dat_add_profile(const wchar_t* folder, UserProfileEntry* entry) {
  // A copy, because tl_dat_compute_record upper-cases its name in place.
  wchar_t name[TL_ENTRY_NAME + 1];
  wcsncpy(name, entry->name, TL_ENTRY_NAME);
  name[TL_ENTRY_NAME] = L'\0';
  UserProfileEntry found;
  ProfileShapeOut shape;
  // Only a taken name stops here; other results go on to load the file.
  if (tl_dat_compute_record(folder, name, &found, &shape) == 0) return 2;
  DatImage d;
  if (!load(folder, &d)) return 1;
  if (d.header.indexBlocks < 1) return 3;
  int64_t r = -1;
  for (int64_t i = 1; i <= d.header.indexBlocks && r < 0; ++i)
    for (int j = 0; j < 200 && r < 0; ++j)
      if (d.record(i)[j] == 0) r = j + 1 + 200 * (i - 1) + d.header.dataBase;
  if (r < 0) return 3;
  // Shape ids other than 1 and 2 are stored as 1; entry keeps the change even if the add fails.
  if (entry->shapeId != 1 && entry->shapeId != 2) entry->shapeId = 1;
  char rec[TL_DAT_RECORD];
  if (tl_dat_encode_record(entry, rec, sizeof rec) != 0) return 4;
  // A record past the end grows the file with NUL records up to and including it.
  if (d.records() <= r) d.bytes.resize(size_t(r + 1) * kRec, '\0');
  std::memcpy(d.record(r), rec, kRec);
  set_index_slot(&d, ansi(entry->name, TL_ENTRY_NAME), r);
  // Written after set_index_slot, so a raised block count is stored together with the new profile
  // count.
  write_header(&d, d.header.profileCount + 1);
  if (zv_file_replace(d.path.c_str(), d.bytes.data(), d.bytes.size()) != 0) return 1;
  entry->recordNumber = r;
  return 0;
}

int tl_dat_delete_profile(const wchar_t* folder, const wchar_t* name) {
  DatImage d;
  if (!load(folder, &d)) return 1;
  // A null name leaves the copy empty, which tl_dat_compute_record refuses, giving 2.
  wchar_t copy[TL_ENTRY_NAME + 1] = L"";
  if (name) wcsncpy(copy, name, TL_ENTRY_NAME);
  UserProfileEntry found;
  ProfileShapeOut shape;
  // Computed names have record number 0, so only stored profiles can be deleted.
  if (tl_dat_compute_record(folder, copy, &found, &shape) != 0 || found.recordNumber <= 0) return 2;
  UserProfileEntry blank{};
  // Sixteen blanks, zero values and shape 1; the blank name also frees the slot below.
  wmemset(blank.name, L' ', 16);
  blank.shapeId = 1;
  char rec[TL_DAT_RECORD];
  if (tl_dat_encode_record(&blank, rec, sizeof rec) != 0) return 3;
  std::memcpy(d.record(found.recordNumber), rec, kRec);
  set_index_slot(&d, std::string(16, ' '), found.recordNumber);
  write_header(&d, d.header.profileCount - 1);
  // A cleared record at the end of the file goes with it, so an add and its
  // delete leave the file as it was.
  if (found.recordNumber == d.records() - 1) d.bytes.resize(size_t(found.recordNumber) * kRec);
  return zv_file_replace(d.path.c_str(), d.bytes.data(), d.bytes.size()) == 0 ? 0 : 1;
}
