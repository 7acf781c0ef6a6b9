// Test helpers of the RAVEZE area objects: the module loaded with the
// installed settings file and area blocks, the drawing's folder a fresh
// "project" folder (the current folder, so PROJDATA.INI lands there), and
// entities read back by handle.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bewex_fixture.h"
#include "raveze/wap_gebied_link.h"
#include "zv_block.h"
#include "zv_entrec.h"
#include "zv_select.h"
#include "arx/aced_select.h"

namespace areatest {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::wstring handle_of(EntityRecord& rec) {
  wchar_t h[WAP_HANDLE_LEN] = L"";
  rec.GetString(5, h);
  return h;
}

// The drawing's newest entity's handle.
inline std::wstring last_handle() {
  EntityRecord rec;
  return rec.LoadLast() == 0 ? handle_of(rec) : L"";
}

inline std::wstring layer_of(const std::wstring& handle) {
  EntityRecord rec;
  if (rec.LoadHandle(handle.c_str()) != 0) return L"?";
  return rec.GetLayer();
}

// The insert's attribute value (empty when missing).
inline std::wstring attribute(const std::wstring& handle, const wchar_t* tag) {
  EntityRecord rec;
  wchar_t value[ZV_ATT_VALUE_LEN] = L"";
  if (rec.LoadHandle(handle.c_str()) == 0) rec.GetAttribute(tag, value);
  return value;
}

// Calls f with every entity the filter selects, in drawing order.
template <class F>
inline void for_each_selected(resbuf* filter, F f) {
  EntityName ss{};
  int32_t n = 0;
  if (zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n) == 0) {
    for (int32_t i = 0; i < n; ++i) {
      EntityRecord rec;
      rec.LoadFromSS(ss, i);
      f(rec);
    }
    acedSSFree(ss.w);
  }
  acutRelRb(filter);
}

class AreaSession : public bewextest::ModuleSession {
 protected:
  // The settings file to install: the build's, as given.
  virtual std::string settings(std::string installed) { return installed; }
  std::string iniText() override { return ""; }
  void SetUp() override {
    install_.writeIni(settings(read_file(bewextest::appdir() / "BEWEX.INI")));
    for (auto& f : fs::directory_iterator(bewextest::appdir())) {
      std::string name = f.path().filename().string();
      if (name.rfind("ZV", 0) == 0 || name.rfind("QVW", 0) == 0)
        fs::copy_file(f.path(), install_.dir() / name);
    }
    project_ = install_.dir() / "project";
    fs::create_directories(project_);
    old_ = fs::current_path();
    fs::current_path(project_);
    ModuleSession::SetUp();
  }
  void TearDown() override {
    ModuleSession::TearDown();
    fs::current_path(old_);
  }
  std::string projdata() const { return install_.read("project/PROJDATA.INI"); }

  fs::path project_, old_;
};

}  // namespace areatest
