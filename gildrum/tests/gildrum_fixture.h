// The drafting module's code loaded into an in-process host session as a
// small test module GILDRUM.ARX, from a temporary copy of the installation
// (catalogue and dialog files), so tests never touch the build's files.
//
// The test module has the rows of the commands built so far (qvadia,
// qvauser, qvavolgcmddia, qvareinitcfg and the record's LISP functions)
// and one row "qvatest" that runs the test's own code inside a command of
// the module. Like the module, it loads the dialog file at the first
// drawing, releases a drawing's layer file and record when the drawing
// goes and saves the settings at the host's end.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "arv_test_support.h"
#include "arv_transcript.h"
#include "arx/adsdlg.h"
#include "arx/docman.h"
#include "arx/lispapi.h"
#include "arx/rxapp.h"
#include "core/tek_app.h"
#include "core/tek_config.h"
#include "core/tek_drawing_data.h"
#include "core/tek_layers.h"
#include "platform/hostapi.h"
#include "platform/paths.h"
#include "platform/session.h"
#include "zv_dlghelp.h"

namespace gildrumtest {

namespace fs = std::filesystem;

using arvtest::appdir;

// A temporary installation folder with the module's catalogue and dialog
// files; removed at the end.
class TempInstall : public arvtest::TempInstall {
 public:
  TempInstall() : arvtest::TempInstall("gildrum_test", {"GILDRUM.TXT", "GILDRUM.DCL", "zvtoolkit.dcl"}) {}
};

// What the row "qvatest" runs.
inline std::function<void()>& test_hook() {
  static std::function<void()> hook;
  return hook;
}

inline int qvatest() {
  if (test_hook()) test_hook()();
  acedRetVoid();
  return 0;
}

inline constexpr int kTestRows = 9;

inline const CommandTableRow* test_rows() {
  static const CommandTableRow rows[] = {
      // Row 0 is never taken for the running command, as in the module.
      {3, L"92", 0, L"qvatest0", qvatest, ZV_CMD_MODAL, 0},
      {4, L"92", 0, L"qvatest", qvatest, ZV_CMD_MODAL, 0},
      {36, L"92", 0, L"qvadia", tek_cmd_qvadia, ZV_CMD_MODAL, 0},
      {52, L"92", 0, L"qvauser", tek_cmd_qvauser, ZV_CMD_MODAL, 0},
      {71, L"92", 0, L"qvavolgcmddia", tek_cmd_qvavolgcmddia, ZV_CMD_MODAL, 0},
      {111, L"92", 0, L"qvareinitcfg", tek_cmd_qvareinitcfg, ZV_CMD_MODAL, 0},
      {92, L"92", ZV_ROW_LISP, L"c:Qva_Haal_Tekening_Gegevens", tek_lisp_haal_tekening_gegevens,
       ZV_CMD_MODAL, 0},
      {92, L"92", ZV_ROW_LISP, L"c:qva_Wijzig_Schaal", tek_lisp_wijzig_schaal, ZV_CMD_MODAL, 0},
      {92, L"92", ZV_ROW_LISP, L"qvasetdmstl", tek_lisp_qvasetdmstl, ZV_CMD_MODAL, 0},
  };
  return rows;
}

// The test module's entry point: the drafting module's steps for these rows.
inline AcRx::AppRetCode test_entry(AcRx::AppMsgCode msg, void* packet) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(packet);
      acrxRegisterAppMDIAware(packet);
      tek_app = new CZvAppManager(test_rows(), kTestRows, L"GILDRUM", L"34", L"", 3, 1);
      tek_host_release_fill();
      break;
    case AcRx::kLoadDwgMsg:
      zv_app_register(tek_app);
      if (tek_dcl_id < 0) {
        int id = -1;
        if (ads_load_dialog(tek_app_file_path(L"DCL"), &id) == RTNORM) {
          tek_dcl_id = id;
          zv_set_dcl_id(id);
        }
      }
      break;
    case AcRx::kUnloadDwgMsg:
      tek_layer_file_release();
      tek_drawing_data_free();
      break;
    case AcRx::kEndMsg:
      tek_cfg_save();
      break;
    case AcRx::kUnloadAppMsg:
      tek_cfg_save();
      tek_layer_files_forget();
      delete tek_app;
      tek_app = nullptr;
      tek_cfg_forget();
      tek_dcl_id = -1;
      zv_set_dcl_id(-1);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

// A test's working folder, current while the test runs. The drives (and
// the printer ports on them) live in it too: by default they stay in the
// folder current at the first mapping, which an earlier test removed.
class WorkFolder {
 public:
  void enter(const std::filesystem::path& dir) {
    old_ = std::filesystem::current_path();
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    arv::set_drive_root(dir.string());
  }
  void leave() {
    if (old_.empty()) return;
    std::filesystem::current_path(old_);
    arv::set_drive_root("");
    old_.clear();
  }
  // What was printed to a port (LPT1 ...).
  static std::string port(const std::string& name) {
    std::ifstream in(arv::drive_root() + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path old_;
};

// A host session with the test module loaded. Settings fixtures are written
// by prepare() before the module loads; the user is "JAN" unless a test
// sets the environment otherwise before SetUp.
class GildrumSession : public ::testing::Test, public arvtest::TranscriptReader {
 protected:
  virtual void prepare() {}
  // The drive the installation stands on: a local drive unless a test puts
  // it on a network drive (F: to Z:, the native root Z: among them).
  virtual char drive() { return 'D'; }
  // The module's folder below the installation ("" the installation itself).
  virtual std::string moduleFolder() { return "x64"; }
  // The entry point the host loads: the test module's, or the module's own.
  typedef AcRx::AppRetCode (*EntryPoint)(AcRx::AppMsgCode, void*);
  virtual EntryPoint entry() { return test_entry; }
  // The user settings file of user JAN.
  static constexpr const char* kUserFile = "GEBRUIKER.JAN";

  void SetUp() override {
    setenv("ZVS", "JAN", 1);
    unsetenv("ZVUSER");
    unsetenv("ZVD");
    arv::input_clear();
    arv::transcript_clear();
    prepare();
    arv::HostOptions options;
    options.appdir = install_.dir().string();
    options.appDrive = drive();
    arv::host_start(options);
    arv::host_new_drawing();
    fs::create_directories(install_.dir() / moduleFolder());
    ASSERT_NE(arv::host_register_builtin_module((install_.dir() / moduleFolder() / "GILDRUM.ARX").string(),
                                                entry()),
              nullptr);
    loaded_ = fresh();
  }
  void TearDown() override {
    arv::host_end();
    arv::input_clear();
    test_hook() = nullptr;
    unsetenv("ZVS");
  }
  // Ends the host: the settings files reach the disk.
  void endHost() { arv::host_end(); }
  std::wstring run(const std::wstring& script) {
    arv::host_run_script(script);
    return fresh();
  }
  // Runs f inside the command qvatest; the transcript it wrote.
  std::wstring inCommand(std::function<void()> f) {
    test_hook() = std::move(f);
    return run(L"qvatest\n");
  }
  using arvtest::TranscriptReader::has;
  static bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  // Message 6/49 as printed for an item.
  static std::wstring repaired(const std::wstring& item) {
    return L"Instelling " + item + L" was ongeldig en is hersteld.";
  }

  TempInstall install_;
  std::wstring loaded_;  // what the module's load wrote
};

}  // namespace gildrumtest
