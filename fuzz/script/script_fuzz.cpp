// Fuzz harness of the host's script reader: any bytes are run as a script
// file (commands, their answers, LISP lines, dialog and key lines) in a fresh
// session with a new drawing, as cadhost runs one. The run must end without
// a fault or a hang; what the commands do with the answers is theirs.
//
// The script goes through a file in a private temporary folder of this
// process, so it is read exactly as cadhost reads --script.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/hostapi.h"
#include "../fuzz_files.h"

namespace fs = std::filesystem;

namespace {

// The private folder of this process, made on first use and removed at
// exit (the shared scratch folder, whose name outlives the static objects
// that exit destroys first).
fs::path folder() { return arv_fuzz::work_dir(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const fs::path script = folder() / "run.scr";
  {
    std::ofstream out(script, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  arv::HostOptions options;
  arv::host_start(options);
  arv::host_new_drawing();
  std::wstring error;
  arv::host_run_script_file(script.string(), &error);
  arv::host_end();
  return 0;
}
