// A benchmark's drawing: written by a generator script beside this file
// (the system Python with ezdxf) into a temporary folder of its own, which
// becomes the current folder (project files and exports land there), and
// opened in a host session with the reinforcement module from the build's
// installation tree (ARV_APPDIR, else ../Arvelon beside the program). The
// session and the folder last until the object goes:
//
//   BenchDrawing& drawing() {
//     static BenchDrawing d("check_drawing.py", "bars.dxf", "10000 1000");
//     return d;
//   }
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "arx/rxapp.h"
#include "platform/hostapi.h"
#include "platform/session.h"

// The installation tree of the build.
inline std::string bench_appdir() {
  if (const char* a = std::getenv("ARV_APPDIR"); a && *a) return a;
  namespace fs = std::filesystem;
  return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "Arvelon").string();
}

struct BenchDrawing {
  std::filesystem::path dir;
  // Runs script (a file name beside this header) with the drawing's path
  // and args; aborts when the drawing cannot be made or opened.
  BenchDrawing(const char* script, const char* dxfName, const std::string& args) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/bewex_bench_XXXXXX";
    dir = mkdtemp(tmpl);
    const fs::path dxf = dir / dxfName;
    const fs::path generator = fs::path(__FILE__).parent_path() / script;
    const std::string cmd =
        "/usr/bin/python3 '" + generator.string() + "' '" + dxf.string() + "' " + args;
    if (std::system(cmd.c_str()) != 0) std::abort();
    fs::current_path(dir);
    arv::HostOptions options;
    options.appdir = bench_appdir();
    arv::host_start(options);
    arv::host_register_builtin_module(options.appdir + "/x64/BEWEX.ARX", acrxEntryPoint);
    if (!arv::host_open_drawing(dxf.string())) std::abort();
  }
  ~BenchDrawing() {
    arv::host_end();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  BenchDrawing(const BenchDrawing&) = delete;
  BenchDrawing& operator=(const BenchDrawing&) = delete;
};
