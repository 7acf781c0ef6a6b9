// The reinforcement module loaded into an in-process host session, from a
// temporary copy of the installation folder so tests never touch the
// build's BEWEX.INI. The module's code is linked into the test program
// (bewexcore) and registered as the module file <tmp>/x64/BEWEX.ARX.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "arv_test_support.h"
#include "arv_transcript.h"
#include "arx/rxapp.h"
#include "platform/hostapi.h"
#include "platform/session.h"

namespace bewextest {

namespace fs = std::filesystem;

using arvtest::appdir;

// A drawing or other file of the tests' fixtures folder in the source tree
// (ARV_SOURCE; __FILE__ may be relative to a build folder the test does not
// run in).
inline fs::path fixture_file(const char* name) {
  const char* s = std::getenv("ARV_SOURCE");
  return fs::path(s && *s ? s : ".") / "bewex" / "tests" / "fixtures" / name;
}

// A temporary installation folder holding the catalogue and a settings
// file of the test's choice; removed at the end.
class TempInstall : public arvtest::TempInstall {
 public:
  TempInstall() : arvtest::TempInstall("bewex_test", {"BEWEX.TXT"}) {}
  // Writes the settings file (lines joined with CR LF).
  void writeIni(const std::string& text) const { write("BEWEX.INI", text); }
  // The installed settings file of the build.
  void installIni() const { fs::copy_file(appdir() / "BEWEX.INI", dir() / "BEWEX.INI"); }
};

// A host session with the module loaded; fresh() gives the transcript
// written since the last call.
class ModuleSession : public ::testing::Test, public arvtest::TranscriptReader {
 protected:
  // Writes the settings file before the module loads; override to change.
  virtual std::string iniText() { return "[Algemeen]\r\nTaal=0\r\n"; }

  void SetUp() override {
    arv::input_clear();
    arv::transcript_clear();
    std::string ini = iniText();
    if (!ini.empty()) install_.writeIni(ini);
    arv::HostOptions options;
    options.appdir = install_.dir().string();
    arv::host_start(options);
    arv::host_new_drawing();
    module_ = arv::host_register_builtin_module((install_.dir() / "x64" / "BEWEX.ARX").string(),
                                                acrxEntryPoint);
    ASSERT_NE(module_, nullptr);
    fresh();
  }
  void TearDown() override {
    arv::host_end();
    arv::input_clear();
  }
  std::wstring run(const std::wstring& script) {
    arv::host_run_script(script);
    return fresh();
  }

  TempInstall install_;
  HINSTANCE module_ = nullptr;
};

}  // namespace bewextest
