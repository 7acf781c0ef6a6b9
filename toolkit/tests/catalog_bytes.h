// Message catalogues built byte by byte for the tests: records of a fixed
// length, then the trailer that indexes them.
#pragma once
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "zv_catalog.h"

// One section of a catalogue built in the test: its id and its records in
// file order (all languages interleaved).
struct TestSection {
  uint32_t id;
  std::vector<std::string> records;
};

// Writes v little-endian at s[at..at+4).
inline void put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The bytes of a catalogue with the given sections and record length.
inline std::string build_catalog(const std::vector<TestSection>& sections, int reclen) {
  std::string body, trailer(ZV_CATALOG_TRAILER_SIZE, '\0');
  trailer.replace(0, 4, "DTFS");
  put32(trailer, 12, uint32_t(sections.size()));
  for (size_t k = 0; k < sections.size(); ++k) {
    put32(trailer, 16 + 4 * k, sections[k].id);
    put32(trailer, 2016 + 4 * k, uint32_t(sections[k].records.size()));
    put32(trailer, 4016 + 4 * k, uint32_t(body.size()));
    for (std::string r : sections[k].records) {
      r.resize(size_t(reclen), '\0');
      body += r;
    }
  }
  put32(trailer, 6016, uint32_t(reclen));
  return body + trailer;
}

// A one-language catalogue of one section: records in message order.
inline std::string catalog_bytes(uint32_t section, const std::vector<std::string>& records) {
  return build_catalog({{section, records}}, 255);
}

// Writes a one-language catalogue (lines in Windows-1252 = ASCII here) of
// the given sections, in id order, with records of 200 bytes.
inline void write_catalog(const std::string& path, const std::map<int, std::vector<std::string>>& secs) {
  std::vector<TestSection> sections;
  for (auto& [id, lines] : secs) sections.push_back({static_cast<uint32_t>(id), lines});
  std::ofstream(path, std::ios::binary) << build_catalog(sections, 200);
}
