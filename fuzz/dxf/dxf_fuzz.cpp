// Fuzz harness of the DXF reader and writer: any bytes are read as a drawing
// file without a fault; when the read succeeds, the drawing is saved, the
// saved file must open again, and saving that gives the same bytes, so a
// drawing the host opened is never written as something it cannot read back
// or that changes from save to save.
//
// Reads and writes go through the same calls as the host's OPEN and SAVE
// (files in a private temporary folder of this process).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/codec.h"
#include "platform/dochost.h"
#include "../fuzz_files.h"

namespace fs = std::filesystem;

namespace {

// The private folder of this process, made on first use and removed at
// exit (the shared scratch folder, whose name outlives the static objects
// that exit destroys first).
fs::path folder() { return arv_fuzz::work_dir(); }

void put(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string get(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Stops the run with the message: a fault the harness exists to find.
[[noreturn]] void fault(const char* what, const std::wstring& detail) {
  std::fprintf(stderr, "dxf harness: %s %s\n", what, arv::utf8_encode(detail).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const fs::path in = folder() / "in.dxf", first = folder() / "first.dxf", second = folder() / "second.dxf";
  put(in, std::string(reinterpret_cast<const char*>(data), size));
  std::wstring error;
  AcDbDatabase* db = arv::db_read_dxf(in.string(), error);
  if (!db) {
    if (error.empty()) fault("refused without a message", L"");
    return 0;
  }
  if (!arv::db_write_dxf(db, first.string(), error)) fault("first save failed:", error);
  arv::db_destroy(db);

  AcDbDatabase* again = arv::db_read_dxf(first.string(), error);
  if (!again) fault("a saved drawing does not open again:", error);
  if (!arv::db_write_dxf(again, second.string(), error)) fault("second save failed:", error);
  arv::db_destroy(again);
  if (get(first) != get(second)) fault("two saves in a row differ", L"");
  return 0;
}
