// The reader of ZVALGPG.DAT (see tl_dat.h).
#include "steel/tl_dat.h"

#include <cfloat>
#include <cmath>
#include <climits>
#include <cstring>
#include <cwchar>
#include <new>

#include "core/tek_app.h"
#include "steel/tl_dat_format.h"
#include "win32/crt.h"

ProfileDatHeader g_tl_header;

namespace {

// The record the last search found, with a NUL after its 200 bytes.
char g_found[TL_DAT_RECORD + 1];

// An open data file with its checked header.
struct DatFile {
  FILE* f = nullptr;
  int64_t size = 0;         // bytes in the file
  ProfileDatHeader header{};
  ~DatFile() {
    if (f) fclose(f);
  }
  // Reads record r (header.recordLength bytes) into buf (TL_DAT_RECORD + 1
  // bytes, NUL-filled first). False when the record is not wholly in the file.
  bool read(int64_t r, char* buf) const {
    std::memset(buf, 0, TL_DAT_RECORD + 1);
    if (r < 0 || r > INT64_MAX / TL_DAT_RECORD - 1) return false;
    const int64_t at = r * TL_DAT_RECORD;
    if (at + header.recordLength > size) return false;
    if (fseeko(f, off_t(at), SEEK_SET) != 0) return false;
    return fread(buf, 1, size_t(header.recordLength), f) == size_t(header.recordLength);
  }
  // The data record of slot j of index block i.
  int64_t slot_record(int64_t i, int64_t j) const { return i * 200 + j + header.dataBase - 199; }
};

// A decimal number at the start of text: optional sign, digits, optional
// fraction, optional exponent; anything else ends it (no number: 0).
double decimal(const char* text) {
  const char* p = text;
  double sign = 1;
  if (*p == '+' || *p == '-') sign = *p++ == '-' ? -1 : 1;
  double v = 0;
  bool any = false;
  for (; *p >= '0' && *p <= '9'; ++p, any = true) v = v * 10 + (*p - '0');
  if (*p == '.') {
    double d = 10;
    for (++p; *p >= '0' && *p <= '9'; ++p, d *= 10, any = true) v += (*p - '0') / d;
  }
  if (any && (*p == 'E' || *p == 'e')) {
    const char* q = p + 1;
    int es = 1;
    if (*q == '+' || *q == '-') es = *q++ == '-' ? -1 : 1;
    if (*q >= '0' && *q <= '9') {
      int e = 0;
      for (; *q >= '0' && *q <= '9'; ++q)
        if (e < 1000) e = e * 10 + (*q - '0');
      v *= std::pow(10.0, es * e);
    }
  }
  return sign * v;
}

float to_float(double v) {
  if (!(v == v)) return 0;
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return float(v);
}

int32_t to_int(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return int32_t(v);
}

// The blank- and comma-separated integers of a header record.
int header_fields(const char* text, int32_t* out, int max) {
  int n = 0;
  const char* p = text;
  while (*p && n < max) {
    while (*p == ' ' || *p == ',') ++p;
    if (!*p) break;
    out[n++] = to_int(decimal(p));
    while (*p && *p != ' ' && *p != ',') ++p;
  }
  return n;
}

// Opens the file and reads and checks its header. False when it cannot be
// opened or its numbers do not fit the file.
bool open_checked(DatFile* d) {
  d->f = tl_dat_open();
  if (!d->f) return false;
  if (fseeko(d->f, 0, SEEK_END) != 0) return false;
  d->size = int64_t(ftello(d->f));
  ProfileDatHeader& h = d->header;
  h.recordLength = TL_DAT_RECORD;  // to read record 0 itself
  char buf[TL_DAT_RECORD + 1];
  if (!d->read(0, buf)) return false;
  int32_t f[4] = {0, 0, 0, 0};
  if (header_fields(buf, f, 4) < 3) return false;
  h.recordLength = f[0];
  h.dataBase = f[1];
  h.indexBlocks = f[2];
  h.profileCount = f[3];
  // Records are read into 200-byte buffers at positions of 200 bytes each;
  // the index blocks must lie in the file, before the data records.
  if (h.recordLength < 1 || h.recordLength > TL_DAT_RECORD) return false;
  if (h.indexBlocks < 0 || h.dataBase <= h.indexBlocks) return false;
  if ((int64_t(h.indexBlocks) + 1) * TL_DAT_RECORD > d->size) return false;
  h.unused = 0;
  h.highestShape = h.stripShape = h.rectShape = 0;
  if (h.dataBase > 10) {
    if (!d->read(h.dataBase, buf)) return false;
    int32_t s[4] = {0, 0, 0, 0};
    header_fields(buf, s, 4);
    if (s[0] < 0) return false;
    h.highestShape = s[0];
    h.unused = s[1];
    h.stripShape = s[2];
    h.rectShape = s[3];
  } else {
    // Without a second header the shape ids keep their earlier values.
    h.highestShape = g_tl_header.highestShape;
    h.unused = g_tl_header.unused;
    h.stripShape = g_tl_header.stripShape;
    h.rectShape = g_tl_header.rectShape;
  }
  return true;
}

// The current name in the ANSI code page (at most 31 bytes) and its length
// without trailing blanks (at most 24).
size_t current_name_bytes(char* out) {
  size_t n = wcsnlen(g_tl_current.name, TL_PROFILE_NAME);
  while (n > 0 && g_tl_current.name[n - 1] == L' ') --n;
  int bytes = WideCharToMultiByte(CP_ACP, 0, g_tl_current.name, int(n), out, 31, nullptr, nullptr);
  if (bytes < 0) bytes = 0;
  out[bytes] = '\0';
  return size_t(bytes);
}

// Text up to the first blank, into a wide buffer of size characters.
const char* take_token(const char* p, wchar_t* out, size_t size) {
  while (*p == ' ') ++p;
  const char* start = p;
  while (*p && *p != ' ') ++p;
  int n = MultiByteToWideChar(CP_ACP, 0, start, int(p - start), out, int(size - 1));
  out[n > 0 ? n : 0] = L'\0';
  return p;
}

// The next blank-separated number after p (0 when the text has ended).
const char* take_number(const char* p, double* v) {
  while (*p == ' ') ++p;
  *v = *p ? decimal(p) : 0;
  while (*p && *p != ' ') ++p;
  return p;
}

// Collects the names of every used slot; -1 when the file cannot be read.
int list_names(const DatFile& d, wchar_t** names) {
  *names = nullptr;
  const ProfileDatHeader& h = d.header;
  char* bytes = nullptr;
  int count = 0, room = 0;
  char block[TL_DAT_RECORD + 1], rec[TL_DAT_RECORD + 1];
  for (int64_t i = 1; i <= h.indexBlocks; ++i) {
    if (!d.read(i, block)) break;
    for (int j = 0; j < 200; ++j) {
      if (block[j] == 0 || !d.read(d.slot_record(i, j), rec)) continue;
      if (count == room) {
        // The buffer grows in steps of 200 names.
        char* more = new (std::nothrow) char[size_t(room + 200) * TL_DAT_NAME_FIELD];
        if (!more) break;
        if (bytes) std::memcpy(more, bytes, size_t(count) * TL_DAT_NAME_FIELD);
        delete[] bytes;
        bytes = more;
        room += 200;
      }
      for (int k = 0; k < TL_DAT_NAME_FIELD; ++k)
        bytes[size_t(count) * TL_DAT_NAME_FIELD + k] = rec[k] ? rec[k] : ' ';
      ++count;
    }
  }
  if (count > 0) {
    const size_t n = size_t(count) * TL_DAT_NAME_FIELD;
    *names = new wchar_t[n + 1];
    for (size_t k = 0; k < n; ++k)
      MultiByteToWideChar(CP_ACP, 0, bytes + k, 1, *names + k, 1);
    (*names)[n] = L'\0';
  }
  delete[] bytes;
  return count;
}

}  // namespace

FILE* tl_dat_open() {
  wchar_t path[ZV_PATH_LEN];
  wcsncpy(path, tek_app_file_path(L"DAT"), ZV_PATH_LEN - 1);
  path[ZV_PATH_LEN - 1] = L'\0';
  wchar_t* cut = nullptr;
  for (wchar_t* p = path; *p; ++p)
    if (*p == L'\\' || *p == L'/' || *p == L':') cut = p;
  if (cut) cut[1] = L'\0';
  else path[0] = L'\0';
  if (wcslen(path) + wcslen(L"ZVALGPG.DAT") >= ZV_PATH_LEN) return nullptr;
  wcscat(path, L"ZVALGPG.DAT");
  return _wfopen(path, L"rb");
}

int tl_dat_read_header() {
  DatFile d;
  if (open_checked(&d)) g_tl_header = d.header;
  return 0;
}

int tl_dat_read_header_into(ProfileDatHeader* header) {
  DatFile d;
  if (!header || !open_checked(&d)) return 1;
  *header = d.header;
  return 0;
}

int32_t tl_name_hash() {
  char bytes[32];
  size_t n = current_name_bytes(bytes);
  return tl_name_hash_bytes(bytes, n);
}

int tl_dat_search() {
  char name[32];
  const size_t n = current_name_bytes(name);
  if (n == 0) return 1;
  const char key = char(tl_name_hash_bytes(name, n) & 0xFF);
  DatFile d;
  if (!open_checked(&d)) return 1;
  char block[TL_DAT_RECORD + 1], rec[TL_DAT_RECORD + 1];
  for (int64_t i = 1; i <= d.header.indexBlocks; ++i) {
    if (!d.read(i, block)) return 1;
    for (int j = 0; j < 200; ++j) {
      if (block[j] == 0 || block[j] != key) continue;
      const int64_t r = d.slot_record(i, j);
      if (!d.read(r, rec)) continue;
      // The record's name must end where the searched name ends: HEA200
      // never takes the record of HEA2000.
      if (std::memcmp(rec, name, n) != 0 || (rec[n] != ' ' && rec[n] != '\0')) continue;
      std::memcpy(g_found, rec, TL_DAT_RECORD + 1);
      g_tl_current.recordNumber = r;
      return 0;
    }
  }
  return 1;
}

int tl_dat_find_profile() {
  int r = tl_dat_search();
  if (r != 0 && g_tl_current.name[0] == L'H' && g_tl_current.name[1] == L'E') {
    if (tl_normalise_he_name(g_tl_current.name, TL_PROFILE_NAME + 1)) r = tl_dat_search();
  }
  if (r == 0) tl_dat_parse_record();
  return r;
}

int tl_dat_parse_record() {
  g_found[TL_DAT_RECORD] = '\0';
  wchar_t name[TL_PROFILE_NAME + 1];
  const char* p = take_token(g_found, name, TL_PROFILE_NAME + 1);
  wmemset(g_tl_current.name, L' ', TL_PROFILE_NAME);
  g_tl_current.name[TL_PROFILE_NAME] = L'\0';
  wmemcpy(g_tl_current.name, name, wcslen(name));
  for (int i = 0; i < TL_DAT_VALUES; ++i) {
    double v = 0;
    p = take_number(p, &v);
    g_tl_current.values[i] = to_float(v);
  }
  double id = 0;
  take_number(p, &id);
  g_tl_current.shapeId = to_int(id);
  return 0;
}

int tl_dat_read_shape_record() {
  DatFile d;
  if (!open_checked(&d)) return 2;
  const ProfileDatHeader& h = d.header;
  const int64_t r = int64_t(g_tl_current.shapeId) - h.highestShape + h.dataBase - 1;
  // Shape records lie after the index blocks and before the data base.
  if (r <= h.indexBlocks || r >= h.dataBase) return 2;
  char rec[TL_DAT_RECORD + 1];
  if (!d.read(r, rec)) return 2;
  const char* p = take_token(rec, g_tl_current.shapeName, TL_SHAPE_NAME + 1);
  for (float& v : g_tl_current.shapeValues) {
    double x = 0;
    p = take_number(p, &x);
    v = to_float(x);
  }
  return 0;
}

int tl_dat_list_names(wchar_t** names) {
  if (!names) return -1;
  *names = nullptr;
  DatFile d;
  if (!open_checked(&d)) return -1;
  return list_names(d, names);
}

int tl_dat_list_names_with_header(wchar_t** names, ProfileDatHeader* header) {
  if (!names) return -1;
  *names = nullptr;
  DatFile d;
  if (!open_checked(&d)) return -1;
  if (header) *header = d.header;
  return list_names(d, names);
}

void tl_dat_names_free(wchar_t* names) { delete[] names; }
