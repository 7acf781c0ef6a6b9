// What the test programs of every folder share: the test environment CTest
// passes on (ARV_SOURCE, ARV_BUILD, ARV_APPDIR), reading a file back, a
// temporary installation folder and running the build's cadhost on a script
// in a folder of the test's own.
//
//   arvtest::TempInstall install("bewex_test", {"BEWEX.TXT"});
//   int rc = arvtest::run_cadhost(dir, "--module BEWEX --script test.scr");
//   EXPECT_EQ(rc, 0) << arvtest::slurp(dir / "stdout.txt");
#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace arvtest {

namespace fs = std::filesystem;

// A variable of the test environment ("" when unset).
inline std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The bytes of a file ("" when it cannot be read).
inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The installation tree of the build (ARV_APPDIR; empty when unset).
inline fs::path appdir() {
  const char* a = std::getenv("ARV_APPDIR");
  return a && *a ? fs::path(a) : fs::path();
}

// The lines of a text file written with CR LF, without their ends (a last
// line without an end too).
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t nl; (nl = text.find("\r\n", at)) != std::string::npos; at = nl + 2)
    out.push_back(text.substr(at, nl - at));
  if (at < text.size()) out.push_back(text.substr(at));
  return out;
}

// A temporary installation folder /tmp/<prefix>_XXXXXX with its x64 folder
// and copies of the named files of the build's installation tree; removed
// with everything in it at the end.
class TempInstall {
 public:
  TempInstall(const char* prefix, std::initializer_list<const char*> files) {
    std::string tmpl = std::string("/tmp/") + prefix + "_XXXXXX";
    dir_ = mkdtemp(tmpl.data());
    fs::create_directories(dir_ / "x64");
    for (const char* f : files) fs::copy_file(appdir() / f, dir_ / f);
  }
  ~TempInstall() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  TempInstall(const TempInstall&) = delete;
  TempInstall& operator=(const TempInstall&) = delete;
  const fs::path& dir() const { return dir_; }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) const { return fs::exists(dir_ / name); }

 private:
  fs::path dir_;
};

// Runs the build's cadhost in dir with args (quoted as the shell reads
// them), its output and errors going to output (relative to dir, or a full
// path); environment, when given, is put before the program as the shell's
// variable assignments. The shell's result (0 when cadhost ended normally
// and, under the sanitizers, without leaks).
inline int run_cadhost(const fs::path& dir, const std::string& args, const std::string& output = "stdout.txt",
                       const std::string& environment = "") {
  const std::string cmd = "cd '" + dir.string() + "' && " + (environment.empty() ? "" : environment + " ") + "'" +
                          env("ARV_BUILD") + "/bin/cadhost' " + args + " > '" + output + "' 2>&1";
  return std::system(cmd.c_str());
}

}  // namespace arvtest
