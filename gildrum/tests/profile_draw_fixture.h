// The drawn profile as tests read it back: every entity of the drawing with
// its group codes and QVS40 XData, and a session that draws a profile inside
// a command of the test module with scripted points.
#pragma once
#include <string>
#include <vector>

#include "arx/dbads.h"
#include "profile_fixture.h"
#include "steel/tek_profile_draw.h"

namespace gildrumtest {

// One entity's groups: code and value (text, real or point).
struct Group {
  int code;
  std::wstring text;
  double real = 0;
  double pt[3] = {0, 0, 0};
};

struct Drawn {
  std::vector<Group> groups;
  std::wstring type() const { return text(0); }
  std::wstring layer() const { return text(8); }
  std::wstring text(int code, int nth = 0) const {
    for (const Group& g : groups)
      if (g.code == code && nth-- == 0) return g.text;
    return L"";
  }
  double real(int code, int nth = 0) const {
    for (const Group& g : groups)
      if (g.code == code && nth-- == 0) return g.real;
    return -99999;
  }
  const double* point(int code, int nth = 0) const {
    static const double none[3] = {-99999, -99999, -99999};
    for (const Group& g : groups)
      if (g.code == code && nth-- == 0) return g.pt;
    return none;
  }
  int count(int code) const {
    int n = 0;
    for (const Group& g : groups) n += g.code == code;
    return n;
  }
};

// Every entity of the drawing as acdbEntNext walks it, oldest first, with
// the XData of the application.
inline std::vector<Drawn> drawing_entities(const wchar_t* app = L"QVS40") {
  std::vector<Drawn> out;
  resbuf* apps = acutBuildList(RTSTR, app, 0);
  ads_name e, prev;
  for (int r = acdbEntNext(nullptr, e); r == RTNORM; r = acdbEntNext(prev, e)) {
    Drawn d;
    resbuf* list = acdbEntGetX(e, apps);
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
      Group g{rb->restype, L""};
      const int c = rb->restype;
      if ((c >= 0 && c <= 9) || c == 1000 || c == 1001 || c == 1002 || (c >= 300 && c <= 309)) {
        if (rb->resval.rstring) g.text = rb->resval.rstring;
      } else if ((c >= 10 && c <= 18) || c == 210 || (c >= 1010 && c <= 1013)) {
        for (int k = 0; k < 3; ++k) g.pt[k] = rb->resval.rpoint[k];
      } else if ((c >= 38 && c <= 59) || (c >= 140 && c <= 149) || (c >= 1040 && c <= 1042)) {
        g.real = rb->resval.rreal;
      } else if ((c >= 60 && c <= 99) || (c >= 170 && c <= 179) || c == 1070) {
        g.real = rb->resval.rint;
      } else if (c == 1071) {
        g.real = rb->resval.rlong;
      }
      d.groups.push_back(g);
    }
    acutRelRb(list);
    out.push_back(d);
    prev[0] = e[0];
    prev[1] = e[1];
  }
  acutRelRb(apps);
  return out;
}

inline std::vector<Drawn> of_type(const std::vector<Drawn>& all, const std::wstring& type) {
  std::vector<Drawn> out;
  for (const Drawn& d : all)
    if (d.type() == type) out.push_back(d);
  return out;
}

// A session with a profile data file whose tests draw profiles.
class ProfileDrawSession : public ProfileSession {
 protected:
  void prepare() override { install_.write("ZVALGPG.DAT", profile_file(kSmallProfiles)); }
  // The settings of a first use with name.
  static ProfileDrawSettings settings(const wchar_t* name) {
    ProfileDrawSettings s;
    tek_profile_settings_defaults(&s);
    wcsncpy(s.profileName, name, TEK_PROFILE_NAME_LEN - 1);
    return s;
  }
  // Runs f inside a command with the answers of script; f's result in *r.
  std::wstring draw(std::function<int()> f, const std::wstring& script, int* r) {
    test_hook() = [&] {
      tek_drawing_data_defaults();
      *r = f();
    };
    return run(L"qvatest\n" + script);
  }
};

}  // namespace gildrumtest
