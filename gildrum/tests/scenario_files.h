// Helpers of the drafting module's scenario tests, which run the cadhost
// program: the test environment and the files a run leaves behind.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gildrumscenario {

// A variable of the test environment ("" when unset).
inline std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The bytes of a file ("" when it cannot be read).
inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace gildrumscenario
