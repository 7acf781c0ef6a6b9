// prfdat SOURCE OUTPUT: writes ZVALGPG.DAT from its readable source (see
// prfdat_build.h). Exit status 0 on success, 1 with a message otherwise.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "prfdat_build.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: prfdat SOURCE OUTPUT\n";
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "prfdat: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string bytes, error;
  if (!prfdat_build(text.str(), &bytes, &error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) {
    std::cerr << "prfdat: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
