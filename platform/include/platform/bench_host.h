// The host session of a module's benchmark: the stand-in host started on an
// installation tree, a drawing opened (or a new one made), the module linked
// into the benchmark loaded as if from the tree's x64 folder, scripts run as
// a user types them, and the session ended when the object goes.
//
// Like the tests, a benchmark is a program that drives the host; this is
// the one place the modules' benchmarks do so. What they measure calls the
// host through ADS/ARX, Win32 and MFC only.
//
//   arv::BenchHost host({bench_appdir(), "plan.dxf", "BEWEX.ARX", acrxEntryPoint});
//   host.run(L"qvwstfmerk\n\n");
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "arx/dbmain.h"
#include "platform/clock.h"
#include "platform/dochost.h"
#include "platform/hostapi.h"
#include "platform/session.h"

namespace arv {

// The build's installation tree: ARV_APPDIR, else "Arvelon" beside the
// folder of the running program (build/bench/Arvelon for
// build/bench/<module>/<benchmark>).
inline std::string bench_appdir() {
  if (const char* a = std::getenv("ARV_APPDIR"); a && *a) return a;
  namespace fs = std::filesystem;
  return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "Arvelon").string();
}

// The folder of the running benchmark program, where the build puts the
// generator scripts and fixture drawings a benchmark reads.
inline std::filesystem::path bench_datadir() {
  return std::filesystem::canonical("/proc/self/exe").parent_path();
}

// The outputs of a benchmark go to the folder ARV_BENCH_SAVE names, when it
// is set: what two builds save is compared to show that a change of speed
// left every result as it was. The path of the output `file`, empty when
// nothing is to be saved.
inline std::string bench_output(const std::string& file) {
  const char* dir = std::getenv("ARV_BENCH_SAVE");
  if (!dir || !*dir) return "";
  return (std::filesystem::path(dir) / file).string();
}

// Saves the working drawing as name.dxf among the outputs.
inline void bench_save(const std::string& name) {
  const std::string path = bench_output(name + ".dxf");
  if (path.empty()) return;
  std::wstring error;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db || !db_write_dxf(db, path, error)) std::fprintf(stderr, "benchmark: cannot save %s\n", path.c_str());
}

struct BenchHostSetup {
  std::string appdir;                                   // the installation tree
  std::string drawing;                                  // the DXF drawing to open; empty: a new drawing
  std::string module;                                   // the module's file in appdir/x64 ("BEWEX.ARX")
  AcRx::AppRetCode (*entry)(AcRx::AppMsgCode, void*);   // its acrxEntryPoint, linked in
  char appDrive = 0;                                    // see HostOptions::appDrive
  std::wstring clock;                                   // "YYYY-MM-DD HH:MM" fixes the clock; empty: the real one
};

class BenchHost {
 public:
  // Aborts when the drawing cannot be opened: the figures would mean nothing.
  explicit BenchHost(const BenchHostSetup& s) : fixed_clock_(!s.clock.empty()) {
    if (fixed_clock_) clock_use_fixed(s.clock);
    HostOptions options;
    options.appdir = s.appdir;
    options.appDrive = s.appDrive;
    host_start(options);
    if (s.drawing.empty()) {
      host_new_drawing();
    } else if (!host_open_drawing(s.drawing)) {
      std::fprintf(stderr, "benchmark: cannot open %s\n", s.drawing.c_str());
      std::abort();
    }
    host_register_builtin_module(s.appdir + "/x64/" + s.module, s.entry);
  }
  ~BenchHost() {
    host_end();
    if (fixed_clock_) clock_use_real();
  }
  BenchHost(const BenchHost&) = delete;
  BenchHost& operator=(const BenchHost&) = delete;

  // Runs script text through the command line.
  void run(const std::wstring& script) { host_run_script(script); }
  // Empties the command-line transcript (so that it does not grow from
  // iteration to iteration).
  void clear_transcript() { transcript_clear(); }

 private:
  bool fixed_clock_;
};

// A benchmark's session in a temporary folder of its own: the drawing in
// it, written by a generator script beside the benchmark program (the
// system Python with ezdxf), copied from a fixture drawing beside the
// program, or left out (a new drawing); the module from the build's
// installation tree or, where the setup names installation files, from the
// folder itself holding copies of them (what a command writes beside the
// installation then lands there); a host session on all that. The session
// ends and the folder goes with the object.
//
//   arv::BenchSession::Setup setup{.module = "BEWEX.ARX", .entry = acrxEntryPoint};
//   setup.generator = "check_drawing.py";  // writes bars.dxf of 10000 bars
//   setup.args = "10000 1000";
//   setup.drawing = "bars.dxf";
//   arv::BenchSession session(setup);
struct BenchSession {
  struct Setup {
    const char* module = "";                                       // the module's file in x64 ("BEWEX.ARX")
    AcRx::AppRetCode (*entry)(AcRx::AppMsgCode, void*) = nullptr;  // its acrxEntryPoint, linked in
    char appDrive = 0;                                             // see HostOptions::appDrive
    const char* generator = nullptr;   // the script that writes the drawing (its path, then args)
    std::string args;                  // the generator's further arguments
    const char* fixture = nullptr;     // else a drawing beside the program, copied in
    const char* drawing = "plan.dxf";  // the drawing's name in the folder
    std::vector<const char*> install;  // installation files copied in: the folder is the installation
    bool enter = false;                // the folder is the current folder while the session lasts
    std::wstring clock;                // "YYYY-MM-DD HH:MM" fixes the clock; empty: the real one
  };
  std::filesystem::path dir, old;
  std::optional<BenchHost> host;
  // Aborts when the drawing cannot be made or opened: the figures would
  // mean nothing.
  explicit BenchSession(const Setup& s) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/arv_bench_XXXXXX";
    dir = mkdtemp(tmpl);
    fs::path dxf;
    if (s.generator) {
      dxf = dir / s.drawing;
      const fs::path generator = bench_datadir() / s.generator;
      const std::string cmd = "/usr/bin/python3 '" + generator.string() + "' '" + dxf.string() + "' " + s.args;
      if (std::system(cmd.c_str()) != 0) std::abort();
    } else if (s.fixture) {
      dxf = dir / s.drawing;
      fs::copy_file(bench_datadir() / s.fixture, dxf);
    }
    std::string app = bench_appdir();
    if (!s.install.empty()) {
      fs::create_directories(dir / "x64");
      for (const char* f : s.install) fs::copy_file(fs::path(app) / f, dir / f);
      app = dir.string();
    }
    if (s.enter) {
      old = fs::current_path();
      fs::current_path(dir);
    }
    host.emplace(BenchHostSetup{app, dxf.string(), s.module, s.entry, s.appDrive, s.clock});
  }
  ~BenchSession() {
    host.reset();
    std::error_code ec;
    if (!old.empty()) std::filesystem::current_path(old, ec);  // the next session starts from there
    std::filesystem::remove_all(dir, ec);
  }
  BenchSession(const BenchSession&) = delete;
  BenchSession& operator=(const BenchSession&) = delete;
};

}  // namespace arv
