// Shared fixture of the host-command tests: a fresh session with one new
// drawing, and readers of what the commands left in it.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arx/acedads.h"
#include "arx/aced_command.h"
#include "arx/dbads.h"
#include "platform/hostapi.h"
#include "platform/session.h"

class CmdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
    arv::input_clear();
    arv::transcript_clear();
  }
  void TearDown() override {
    arv::input_clear();
    arv::host_end();
  }

  // Every main entity of the drawing in order: its list (caller releases
  // through release()).
  std::vector<resbuf*> entities() {
    std::vector<resbuf*> out;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return out;
    do {
      resbuf* l = acdbEntGet(e);
      std::wstring t = text(l, 0);
      if (t != L"VERTEX" && t != L"ATTRIB" && t != L"SEQEND") out.push_back(l);
      else acutRelRb(l);
    } while (acdbEntNext(e, e) == RTNORM);
    return out;
  }
  // The types of the main entities, blank separated.
  std::wstring types() {
    std::wstring s;
    for (resbuf* l : entities()) {
      s += (s.empty() ? L"" : L" ") + text(l, 0);
      acutRelRb(l);
    }
    return s;
  }
  static const resbuf* find(const resbuf* l, int code, int nth = 0) {
    for (; l; l = l->rbnext)
      if (l->restype == code && nth-- == 0) return l;
    return nullptr;
  }
  static std::wstring text(const resbuf* l, int code) {
    const resbuf* r = find(l, code);
    return r && r->resval.rstring ? r->resval.rstring : L"";
  }
  static double real(const resbuf* l, int code, int nth = 0) {
    const resbuf* r = find(l, code, nth);
    return r ? r->resval.rreal : -12345.0;
  }
  static int num(const resbuf* l, int code) {
    const resbuf* r = find(l, code);
    return r ? r->resval.rint : -12345;
  }
  static const double* pt(const resbuf* l, int code, int nth = 0) {
    static const double none[3] = {-12345, -12345, -12345};
    const resbuf* r = find(l, code, nth);
    return r ? r->resval.rpoint : none;
  }
  static void release(std::vector<resbuf*>& v) {
    for (resbuf* l : v) acutRelRb(l);
    v.clear();
  }
  // The newest main entity's list (caller releases), or null.
  static resbuf* last() {
    ads_name e;
    return acdbEntLast(e) == RTNORM ? acdbEntGet(e) : nullptr;
  }
  static std::wstring handle_of_last() {
    resbuf* l = last();
    std::wstring h = text(l, 5);
    acutRelRb(l);
    return h;
  }
  static bool transcript_has(const std::wstring& s) {
    return arv::transcript_text().find(s) != std::wstring::npos;
  }
};

// Runs a host command from (type, value) pairs as a module does with
// acedCmdS; the list is built with acutBuildList (ended here).
template <class... A>
int cmd(A... values) {
  resbuf* l = acutBuildList(values..., 0);
  int rc = acedCmdS(l);
  acutRelRb(l);
  return rc;
}

// A 3D point for acedCommandS.
struct Pt {
  double v[3];
  Pt(double x, double y, double z = 0) : v{x, y, z} {}
  operator const double*() const { return v; }
};

// Runs f as the body of a command, as a module's command runs: host
// commands it starts run "from a program".
inline std::function<void()>*& as_program_body() {
  static std::function<void()>* body = nullptr;
  return body;
}
inline void as_program(std::function<void()> f) {
  as_program_body() = &f;
  arv::host_register_command(L"ZZPROG", [](const std::wstring&) {
    (*as_program_body())();
    return static_cast<int>(RTNORM);
  });
  arv::host_run_command(L"ZZPROG");
  arv::host_register_command(L"ZZPROG", nullptr);
  as_program_body() = nullptr;
}
