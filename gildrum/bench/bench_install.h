// A temporary installation of the drafting module for a benchmark: the
// named files of the build's installation tree copied into a folder of its
// own (the current folder while the object lives), the tree on drive D: as
// a local installation, a new drawing and the module loaded. The session
// ends and the folder goes with the object.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>

#include "arx/rxapp.h"
#include "platform/bench_host.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

struct BenchInstall {
  std::filesystem::path dir, old;
  std::optional<arv::BenchHost> host;
  BenchInstall(const std::filesystem::path& app, std::initializer_list<const char*> files) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/gildrum_bench_XXXXXX";
    dir = mkdtemp(tmpl);
    fs::create_directories(dir / "x64");
    for (const char* f : files) fs::copy_file(app / f, dir / f);
    old = fs::current_path();
    fs::current_path(dir);
    host.emplace(arv::BenchHostSetup{dir.string(), "", "GILDRUM.ARX", acrxEntryPoint, 'D'});
  }
  ~BenchInstall() {
    host.reset();
    std::error_code ec;
    std::filesystem::current_path(old, ec);
    std::filesystem::remove_all(dir, ec);
  }
  BenchInstall(const BenchInstall&) = delete;
  BenchInstall& operator=(const BenchInstall&) = delete;
};
