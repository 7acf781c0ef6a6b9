// The builder of ZVALGPG.DAT (see prfdat_build.h).
#include "prfdat_build.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

#include "steel/tl_dat_format.h"

namespace {

// One SHAPE line: its id picks the record it is written to, and its name and five values make up
// that record's text.
struct Shape {
  int id;
  std::string name;
  double values[5];
};

// One slot in source order; a free slot still takes a data record and an index byte, but both stay
// zero.
struct Entry {
  bool free;
  std::string name;
  float values[TL_DAT_VALUES];
  int shapeId;
};

// Value index of each named key.
const std::map<std::string, int> kKeys = {
    {"h", 0},   {"b", 1},   {"D", 2},   {"t", 3},   {"tf", 4},  {"r1", 5},  {"r2", 6},
    {"r3", 7},  {"A", 8},   {"e1", 9},  {"I1", 10}, {"i1", 11}, {"W1", 12}, {"S1", 13},
    {"q1", 14}, {"e2", 15}, {"I2", 16}, {"i2", 17}, {"W2", 18}, {"S2", 19}, {"q2", 20},
    {"G", 29},  {"U", 30},  {"It", 31}, {"Wt", 32}};

// True only when the whole non-empty text parses, so "3x" and "" both fail; the empty check
// matters because strtod on "" stops at the terminator.
bool number(const std::string& text, double* v) {
  char* end = nullptr;
  *v = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0';
}

// Rejects fractions: "2.5" fails, while "2.0" gives 2.
bool integer(const std::string& text, int* v) {
  double d = 0;
  if (!number(text, &d) || d != int(d)) return false;
  *v = int(d);
  return true;
}

// One profile line's keys into e; false with *error on a bad key or value.
bool profile_values(std::istringstream& words, Entry* e, std::string* error) {
  // Marks the keys given explicitly, so the defaults below fill only omitted values.
  bool given[TL_DAT_VALUES] = {};
  std::string word;
  while (words >> word) {
    size_t eq = word.find('=');
    double v = 0;
    if (eq == std::string::npos || !number(word.substr(eq + 1), &v)) {
      *error = "not key=value: " + word;
      return false;
    }
    std::string key = word.substr(0, eq);
    // The id value is truncated to int rather than checked as a whole number, so "id=3.7" gives 3.
    if (key == "id") {
      e->shapeId = int(v);
      continue;
    }
    int index = -1;
    auto k = kKeys.find(key);
    if (k != kKeys.end()) index = k->second;
    else if (key.size() > 1 && key[0] == 'v' && integer(key.substr(1), &index) && index >= 0 &&
             index < TL_DAT_VALUES) {
    } else {
      *error = "unknown key: " + key;
      return false;
    }
    // A repeated key overwrites the earlier value, and named keys and vNN forms share indices, so
    // "h" and "v0" collide.
    e->values[index] = float(v);
    given[index] = true;
  }
  // Defaults run after all keys are read, so key order does not matter; for example h=20 alone
  // gives e1=10, and q1 is derived only when S1 is non-zero.
  if (!given[9]) e->values[9] = e->values[0] / 2;
  if (!given[15]) e->values[15] = e->values[1] / 2;
  if (!given[14] && e->values[13] != 0) e->values[14] = e->values[10] / e->values[13];
  if (!given[20] && e->values[19] != 0) e->values[20] = e->values[16] / e->values[19];
  return true;
}

// Grows out with zero bytes to cover the record, then copies at most one record's bytes, leaving
// the rest zero.
void put_record(std::string* out, long record, const char* text, size_t len) {
  const size_t at = size_t(record) * TL_DAT_RECORD;
  if (out->size() < at + TL_DAT_RECORD) out->resize(at + TL_DAT_RECORD, '\0');
  std::memcpy(&(*out)[at], text, std::min(len, size_t(TL_DAT_RECORD)));
}

}  // namespace

bool prfdat_build(const std::string& source, std::string* out, std::string* error) {
  // -1 marks INDEX, BASE and COUNT as not given, so defaults are computed after all lines are
  // read.
  int index = -1, base = -1, strip = 0, rect = 0, second = 0, count = -1;
  std::vector<Shape> shapes;
  std::vector<Entry> entries;
  std::istringstream lines(source);
  std::string line;
  for (int number_of_line = 1; std::getline(lines, line); ++number_of_line) {
    std::string fault;
    // The comment is cut before splitting, so words after ";" are never seen.
    if (size_t c = line.find(';'); c != std::string::npos) line.resize(c);
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword)) continue;
    std::string arg;
    // Reads exactly one whole-number argument; further words on the line are ignored.
    auto one = [&](int* v) {
      if (!(words >> arg) || !integer(arg, v)) fault = keyword + " needs a whole number";
    };
    if (keyword == "INDEX") one(&index);
    else if (keyword == "BASE") one(&base);
    else if (keyword == "STRIP") one(&strip);
    else if (keyword == "RECT") one(&rect);
    else if (keyword == "SECOND") one(&second);
    else if (keyword == "COUNT") one(&count);
    else if (keyword == "SHAPE") {
      Shape s{};
      std::string v;
      if (!(words >> v) || !integer(v, &s.id) || !(words >> s.name)) fault = "SHAPE needs an id and a name";
      for (double& x : s.values)
        if (fault.empty() && (!(words >> v) || !number(v, &x))) fault = "SHAPE needs five values";
      shapes.push_back(s);
    } else if (keyword == "FREE") {
      entries.push_back(Entry{true, "", {}, 0});
    } else if (keyword == "PROFILE") {
      Entry e{false, "", {}, 0};
      if (!(words >> e.name)) fault = "PROFILE needs a name";
      else if (e.name.size() >= TL_DAT_NAME_FIELD) fault = "name longer than 15 characters: " + e.name;
      else if ((tl_name_hash_bytes(e.name.data(), e.name.size()) & 0xFF) == 0)
        fault = "name hashes to the free key: " + e.name;
      else profile_values(words, &e, &fault);
      entries.push_back(e);
    } else {
      fault = "unknown line: " + keyword;
    }
    if (!fault.empty()) {
      *error = "line " + std::to_string(number_of_line) + ": " + fault;
      return false;
    }
  }

  // Counts free slots too, since each one still occupies a record and an index byte.
  const int profiles = int(entries.size());
  int highest = 0;
  for (const Shape& s : shapes) highest = s.id > highest ? s.id : highest;
  // One index block per 200 slots, rounded up: 201 slots give 2 blocks, and 0 slots give 0.
  if (index < 0) index = (profiles + 199) / 200;
  // For example, index 1 and highest shape id 3 give 5, which is raised to 11.
  if (base < 0) base = std::max(index + highest + 1, 11);
  if (index < 0 || base <= index || long(index) * 200 < profiles) {
    *error = "the index blocks do not hold every profile, or the data base lies among them";
    return false;
  }
  if (count < 0) {
    count = 0;
    for (const Entry& e : entries) count += e.free ? 0 : 1;
  }

  // The file holds records 0 through base plus one record per slot, all zeroed first.
  out->assign(size_t(base + 1 + profiles) * TL_DAT_RECORD, '\0');
  char text[TL_DAT_RECORD + 1];
  // Header record 0 holds the record size, base, index count and profile count, each padded to
  // four characters.
  int n = std::snprintf(text, sizeof text, "%4d,%4d,%4d,%4d,' '", TL_DAT_RECORD, base, index, count);
  put_record(out, 0, text, size_t(n));
  for (long i = 1; i <= index; ++i) put_record(out, i, "", 0);
  // The second header occupies record base itself, so with base 10 or less that record stays zero.
  if (base > 10) {
    n = std::snprintf(text, sizeof text, "%4d,%4d,%4d,%4d", highest, second, strip, rect);
    put_record(out, base, text, size_t(n));
  }
  for (const Shape& s : shapes) {
    // The highest id lands at base-1: with base 12 and highest 3, id 1 goes to record 9, which
    // must still lie above the index blocks.
    const long record = long(s.id) - highest + base - 1;
    if (record <= index || record >= base) {
      *error = "shape " + std::to_string(s.id) + " lies outside the shape records";
      return false;
    }
    std::string t = s.name;
    for (double v : s.values) {
      char num[40];
      tl_format_number(v, 4, num);
      t += std::string(" ") + num;
    }
    put_record(out, record, t.c_str(), t.size());
  }
  for (int k = 0; k < profiles; ++k) {
    const Entry& e = entries[size_t(k)];
    // Slot k always maps to data record base+1+k, even when the slot is free.
    const long record = base + 1 + k;
    if (e.free) continue;
    if (tl_dat_record_text(e.name.data(), e.name.size(), e.values, e.shapeId, text) != 0) {
      *error = "the record of " + e.name + " does not fit in 200 bytes";
      return false;
    }
    // The slot's key byte is the low byte of the name hash, at block 1+k/200, offset k%200; free
    // slots keep 0, which is why names hashing to 0 are rejected.
    put_record(out, record, text, TL_DAT_RECORD);
    (*out)[size_t(1 + k / 200) * TL_DAT_RECORD + size_t(k % 200)] =
        char(tl_name_hash_bytes(e.name.data(), e.name.size()) & 0xFF);
  }
  return true;
}
