// Files of the harnesses whose readers take a file name: one scratch folder
// per process, removed at exit, where each input is written before the
// reader opens it by its Windows name (Z: is the native root).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "platform/codec.h"

namespace arv_fuzz {

// The scratch folder of this process (kept on the heap, so it outlives the
// static objects that exit destroys first).
inline const std::string& work_dir() {
  static const std::string* dir = [] {
    char tmpl[] = "/tmp/arv_fuzz_XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    auto* d = new std::string(tmpl);
    std::atexit([] { std::filesystem::remove_all(work_dir()); });
    return d;
  }();
  return *dir;
}

// Writes the input as NAME in the scratch folder; returns its native path.
inline std::string write_input(const char* name, const uint8_t* data, size_t size) {
  std::string native = work_dir() + "/" + name;
  if (FILE* f = std::fopen(native.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return native;
}

// The Windows name of a native path.
inline std::wstring windows_path(const std::string& native) {
  return L"Z:" + arv::utf8_decode(native);
}

// The bytes of a file (empty when it cannot be read).
inline std::string slurp(const std::string& native) {
  std::ifstream in(native, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace arv_fuzz
