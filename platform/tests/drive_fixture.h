// Shared fixture of the file tests: a fresh drive root per test, where C:
// is <tmp>/c holding C:\Data\, and byte-level access to its files.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/paths.h"

class DriveRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/arv_files_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    std::filesystem::create_directories(root_ + "/c/Data");
    arv::set_drive_root(root_);
  }
  void TearDown() override {
    arv::set_drive_root("");
    std::filesystem::remove_all(root_);
  }
  // The bytes of a file below the root ("c/Data/x.ini").
  std::string bytesOf(const std::string& rel) {
    std::ifstream in(root_ + "/" + rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void writeBytes(const std::string& rel, const std::string& bytes) {
    std::ofstream(root_ + "/" + rel, std::ios::binary) << bytes;
  }
  std::string root_;
};
