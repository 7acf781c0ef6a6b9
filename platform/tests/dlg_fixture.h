// The dialog fixtures beside these tests (fixtures/dlg): their text, and
// their registration as the resources of the test program.
#pragma once
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "win32/resources.h"

// Lies in the test program, so its address names the program's module.
inline constexpr char kAnchor = 0;

// The fixtures beside this file (ARV_SOURCE names the source tree when set).
inline std::string readFixture(const char* name) {
  const char* env = std::getenv("ARV_SOURCE");
  std::string here = __FILE__;
  std::string dir = env ? std::string(env) + "/platform/tests" : here.substr(0, here.find_last_of('/'));
  std::ifstream f(dir + "/fixtures/dlg/" + name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The test program's module, with resource.h and test.rc registered on the
// first call.
inline HINSTANCE fixtureModule() {
  static HINSTANCE inst = [] {
    HINSTANCE h = arv::resource_module_of(&kAnchor);
    arv::resource_register_text(h, L"resource.h", readFixture("resource.h"));
    arv::resource_register_text(h, L"test.rc", readFixture("test.rc"));
    return h;
  }();
  return inst;
}
