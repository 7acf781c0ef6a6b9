// Shared fixture of the host-command tests: a fresh session with one new
// drawing, and readers of what the commands left in it.
#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

// Runs a host command from text tokens (acedCmdS); its result.
inline int run_tokens(const std::vector<std::wstring>& toks) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const auto& t : toks) {
    *tail = acutBuildList(RTSTR, t.c_str(), 0);
    tail = &(*tail)->rbnext;
  }
  int rc = acedCmdS(head);
  acutRelRb(head);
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

constexpr int kNoEzdxf = -100;

// Saves the working drawing and runs a Python body on it with ezdxf (the
// body sees `sys`, `ezdxf` and `doc`); its exit code, with what it printed
// in out, or kNoEzdxf when ezdxf cannot be imported.
inline int save_and_check(const char* body, std::string& out) {
  char dir[] = "/tmp/arvcmdscrXXXXXX";
  if (!mkdtemp(dir)) return -1;
  std::string file = std::string(dir) + "/all.dxf", py = std::string(dir) + "/check.py",
              out_file = std::string(dir) + "/out.txt";
  int rc = -1;
  if (!arv::host_save_drawing(file)) {
    out = "the drawing could not be saved";
  } else if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) {
    rc = kNoEzdxf;
  } else if (FILE* f = std::fopen(py.c_str(), "w")) {
    std::fputs("import sys, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\n", f);
    std::fputs(body, f);
    std::fclose(f);
    int status = std::system(("/usr/bin/python3 " + py + " " + file + " > " + out_file + " 2>&1").c_str());
    rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* o = std::fopen(out_file.c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, o)) > 0) out.append(buf, n);
      std::fclose(o);
    }
  }
  for (const std::string& p : {file, py, out_file}) std::remove(p.c_str());
  rmdir(dir);
  return rc;
}
