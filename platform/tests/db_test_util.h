// Shared fixture of the database tests: a fresh drawing as the working
// database, and small readers of result lists.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "arx/dbads.h"
#include "arx/dbmain.h"
#include "platform/dochost.h"

class DbTest : public ::testing::Test {
 protected:
  AcDbDatabase* db = nullptr;
  void SetUp() override {
    db = arv::db_create_new();
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    arv::db_destroy(db);
  }
};

// The first item of a list with the code, or null.
inline const resbuf* rb_find(const resbuf* rb, int code) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

inline std::wstring rb_text(const resbuf* list, int code) {
  const resbuf* rb = rb_find(list, code);
  return rb && rb->resval.rstring ? rb->resval.rstring : L"<none>";
}

// An entity's type (group 0) by name; "" when it cannot be read.
inline std::wstring ent_type(const ads_name n) {
  resbuf* l = acdbEntGet(n);
  std::wstring t = l ? rb_text(l, 0) : L"";
  acutRelRb(l);
  return t;
}

// Makes a list and releases it; the acdbEntMake result.
inline int make(resbuf* list) {
  int rc = acdbEntMake(list);
  acutRelRb(list);
  return rc;
}

inline int make_line(double x1, double y1, double x2, double y2, const wchar_t* layer = L"0") {
  double a[3] = {x1, y1, 0}, b[3] = {x2, y2, 0};
  return make(acutBuildList(RTDXF0, L"LINE", 8, layer, 10, a, 11, b, 0));
}

// The bytes of a file ("" when it cannot be read).
inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes the bytes as the whole file.
inline void spit(const std::filesystem::path& p, const std::string& s) {
  std::ofstream out(p, std::ios::binary);
  out << s;
}
