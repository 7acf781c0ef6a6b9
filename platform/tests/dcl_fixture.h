// Where the DCL fixtures of these tests lie (fixtures/dcl beside this file).
#pragma once
#include <cstdlib>
#include <string>

// The fixture folder, with its trailing slash; ARV_SOURCE, when set, says
// where the source tree is.
inline std::wstring fixture_dir() {
  const char* src = std::getenv("ARV_SOURCE");
  std::string here = __FILE__;
  std::string d = src ? std::string(src) + "/platform/tests/fixtures/dcl/"
                      : here.substr(0, here.rfind('/')) + "/fixtures/dcl/";
  return std::wstring(d.begin(), d.end());
}

// The path of one fixture.
inline std::wstring fixture(const wchar_t* name) { return fixture_dir() + name; }
