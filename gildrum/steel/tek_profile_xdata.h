// What the profile drawings share: the profile's name as the library takes
// it, and the QVS40 XData list that every line and polyline of a drawn
// profile carries.
#pragma once
#include <cstdint>
#include <cwchar>

#include "arx/acedads.h"
#include "zv_values.h"

// The drawing's profile name: at most 15 characters, upper case, in a buffer
// the library may upper-case and normalise.
struct TekProfileName {
  wchar_t text[81];
  explicit TekProfileName(const wchar_t* name) {
    wcsncpy(text, name ? name : L"", 15);
    text[15] = L'\0';
  }
};

// The XData list {"QVS40", "{", name, view, insertion code, "}"}, with its
// application registered; released when it goes.
class TekProfileXData {
 public:
  TekProfileXData(const wchar_t* name, int view, uint32_t code) {
    zv_regapp(L"QVS40");
    list_ = acutBuildList(-3, 1001, L"QVS40", 1002, L"{", 1000, name, 1070, view, 1070, int(code),
                          1002, L"}", 0);
  }
  ~TekProfileXData() {
    if (list_) acutRelRb(list_);
  }
  TekProfileXData(const TekProfileXData&) = delete;
  TekProfileXData& operator=(const TekProfileXData&) = delete;
  resbuf* list() const { return list_; }

 private:
  resbuf* list_;
};
