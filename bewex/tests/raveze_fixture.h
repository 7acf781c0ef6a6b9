// A module session for the roll-mat engine's tests: a settings file of the
// test's own (Eenheid 1, the machine's diameters 8, 10 and 12, no diameter
// pairs) with the RAVEZE parameters loaded for each test and freed after.
#pragma once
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

}  // namespace bewextest
