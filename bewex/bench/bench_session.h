// A benchmark's drawing: written by a generator script that the build puts
// beside the benchmark program (the system Python with ezdxf) into a temporary folder of its own, which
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
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "platform/bench_host.h"

using arv::bench_appdir;

struct BenchDrawing {
  std::filesystem::path dir, old;
  std::optional<arv::BenchHost> host;
  // Runs script (a file name beside the program) with the drawing's path
  // and args; aborts when the drawing cannot be made or opened.
  BenchDrawing(const char* script, const char* dxfName, const std::string& args) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/bewex_bench_XXXXXX";
    dir = mkdtemp(tmpl);
    const fs::path dxf = dir / dxfName;
    const fs::path generator = arv::bench_datadir() / script;
    const std::string cmd =
        "/usr/bin/python3 '" + generator.string() + "' '" + dxf.string() + "' " + args;
    if (std::system(cmd.c_str()) != 0) std::abort();
    old = fs::current_path();
    fs::current_path(dir);
    host.emplace(arv::BenchHostSetup{bench_appdir(), dxf.string(), "BEWEX.ARX", acrxEntryPoint});
  }
  ~BenchDrawing() {
    host.reset();
    std::error_code ec;
    std::filesystem::current_path(old, ec);  // the next drawing is made from there
    std::filesystem::remove_all(dir, ec);
  }
  BenchDrawing(const BenchDrawing&) = delete;
  BenchDrawing& operator=(const BenchDrawing&) = delete;
};

// The drawing the generator script makes of `size` (its first argument,
// then `more`): kept for the benchmarks of one size, made again when
// another size is asked, so one program measures two sizes.
inline BenchDrawing& sized_drawing(const char* script, const char* dxfName, int size, const std::string& more) {
  // Ended by an exit handler registered once the host has started, so that
  // the session ends before what the host set up at its start is gone.
  static auto* d = new std::optional<BenchDrawing>();
  static int open = 0;
  if (!d->has_value() || open != size) {
    d->reset();
    d->emplace(script, dxfName, std::to_string(size) + " " + more);
    open = size;
    static const bool ends = (std::atexit([] { d->reset(); }), true);
    (void)ends;
  }
  return **d;
}

// Every entity of the open drawing read once with its data list, each
// iteration: what any drawing-wide command costs at least.
inline void bench_entity_walk(benchmark::State& state) {
  for (auto _ : state) {
    int n = 0;
    ads_name en;
    for (int rc = acdbEntNext(nullptr, en); rc == RTNORM; rc = acdbEntNext(en, en)) {
      resbuf* l = acdbEntGet(en);
      benchmark::DoNotOptimize(l);
      acutRelRb(l);
      ++n;
    }
    benchmark::DoNotOptimize(n);
  }
}
