// A module session for the roll-mat engine's tests: a settings file of the
// test's own (Eenheid 1, the machine's diameters 8, 10 and 12, no diameter
// pairs) with the RAVEZE parameters loaded for each test and freed after.
#pragma once
#include <filesystem>
#include <string>

#include "bewex_fixture.h"
#include "raveze/wap_raveze_params.h"

namespace bewextest {

class RavezeSession : public ModuleSession {
 protected:
  // Further sections of the settings file, before [RAVEZE Parameters].
  virtual std::string sections() { return ""; }
  // Further [RAVEZE Parameters] items.
  virtual std::string parameters() { return ""; }

  std::string iniText() override {
    std::string s = "[Algemeen]\r\nTaal=0\r\nEenheid=1\r\n" + sections() +
                    "[RAVEZE Parameters]\r\nDiameterRol=8,10,12\r\nDiameterStf=\r\nRaster_hoh=25\r\n"
                    "Tolerantie=0\r\nDebug=0\r\n" + parameters();
    for (int i = 1; i <= 10; ++i)
      s += "Dia_com" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=0,0\r\n";
    return s;
  }
  void SetUp() override {
    ModuleSession::SetUp();
    wap_raveze_params_load();
  }
  void TearDown() override {
    wap_raveze_params_free();
    ModuleSession::TearDown();
  }
};

// A session for the production files and drawings: the steel's density
// set, production files of version 1 with bands 500 apart from 100, and
// the register fixture drawing opened from the installation folder, so
// the production folder is its "RAVEZE" folder.
class RavezeProductionSession : public RavezeSession {
 protected:
  std::string iniText() override {
    std::string s = RavezeSession::iniText();
    s.replace(s.find("Eenheid=1\r\n"), 11, "Eenheid=1\r\nSoortelijkGewichtWapStaal=7850\r\n");
    return s;
  }
  std::string parameters() override { return "Band_hoh=500\r\nBand_offset=100\r\nBestandVersie=1\r\n"; }
  void SetUp() override {
    RavezeSession::SetUp();
    std::filesystem::path dwg = install_.dir() / "plan.dxf";
    std::filesystem::copy_file(fixture_file("raveze_register.dxf"), dwg);
    ASSERT_NE(arv::host_open_drawing(dwg.string()), nullptr);
    fresh();
  }
};

}  // namespace bewextest
