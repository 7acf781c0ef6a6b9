// A module session whose drawing lives in a project folder of its own (the
// current folder, so PROJDATA.INI of a new drawing lands there), with the
// installed settings file (unless iniText() gives one) and the block
// drawings QVWSTFMK2 and QVWSTFAHL in the installation folder. The beam,
// column and additional-bar commands are tested on it.
#pragma once
#include <filesystem>
#include <string>

#include "bewex_fixture.h"

namespace bewextest {

class ProjectSession : public ModuleSession {
 protected:
  // The installed settings file: the defaults of a new project.
  std::string iniText() override { return ""; }
  void SetUp() override {
    if (iniText().empty()) install_.installIni();
    for (const char* block : {"QVWSTFMK2.DXF", "QVWSTFAHL.dxf"})
      std::filesystem::copy_file(appdir() / block, install_.dir() / block);
    project_ = install_.dir() / "project";
    std::filesystem::create_directories(project_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(project_);
    ModuleSession::SetUp();
  }
  void TearDown() override {
    ModuleSession::TearDown();
    std::filesystem::current_path(old_);
  }
  std::string projdata() const { return install_.read("project/PROJDATA.INI"); }
  bool hasProjdata() const { return std::filesystem::exists(project_ / "PROJDATA.INI"); }

  std::filesystem::path project_, old_;
};

}  // namespace bewextest
