// The drawing as an independent reader sees it: the working drawing is
// saved as DXF, audited and read back by ezdxf, and every model-space
// entity comes back as a record (type, layer, points, the BEWEX and QVV
// extended data, attributes, groups) for tests to check against the
// drawing's formulas.
#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/hostapi.h"

namespace elevation {

// One entity of the saved drawing.
struct Ent {
  std::string type, handle, layer;
  std::vector<std::vector<double>> pts;  // LWPOLYLINE/POLYLINE vertices, LINE ends, INSERT/TEXT points
  std::string extra;                     // INSERT: name@rotation@xscale@yscale; TEXT: text@rotation@height
  std::string bewex, qvv;                // the extended data, "code=value;..." (empty: none)
  std::map<std::string, std::string> att;  // attributes of an INSERT
  std::string groups;                    // names of its groups, comma-separated
  bool in(const std::string& group) const { return !group.empty() && groups.find(group) != std::string::npos; }
};

// The saved drawing: its entities in drawing order and the audit's counts.
struct Drawing {
  bool ok = false;       // saved and read (false also when ezdxf is missing)
  bool noReader = false; // ezdxf cannot be imported
  int auditErrors = -1, auditFixes = -1;
  std::vector<Ent> ents;
  std::string raw;  // what the reader printed
  // The entities of a type (and layer, when given).
  std::vector<const Ent*> of(const std::string& type, const std::string& layer = "") const {
    std::vector<const Ent*> out;
    for (const Ent& e : ents)
      if (e.type == type && (layer.empty() || e.layer == layer)) out.push_back(&e);
    return out;
  }
};

// The reader's script beside the tests: it prints the audit's counts and
// one tab-separated line per entity (see the script's opening comment).
inline std::string dumper_path() {
  const char* src = std::getenv("ARV_SOURCE");
  return std::string(src ? src : ".") + "/bewex/tests/fixtures/dump_elevation.py";
}

inline std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  std::istringstream in(s);
  while (std::getline(in, cur, sep)) out.push_back(cur);
  if (!s.empty() && s.back() == sep) out.push_back("");
  return out;
}

// Saves the working drawing of the host session and reads it back.
inline Drawing read_back() {
  Drawing d;
  char dir[] = "/tmp/bewex_elev_XXXXXX";
  if (!mkdtemp(dir)) return d;
  const std::string file = std::string(dir) + "/out.dxf", py = dumper_path(), out = std::string(dir) + "/out.txt";
  if (arv::host_save_drawing(file)) {
    if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) {
      d.noReader = true;
    } else {
      int status = std::system(("/usr/bin/python3 " + py + " " + file + " > " + out + " 2>&1").c_str());
      if (FILE* o = std::fopen(out.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, o)) > 0) d.raw.append(buf, n);
        std::fclose(o);
      }
      d.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  for (const std::string& p : {file, out}) std::remove(p.c_str());
  rmdir(dir);
  std::istringstream lines(d.raw);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> f = split(line, '\t');
    if (f.size() >= 3 && f[0] == "AUDIT") {
      d.auditErrors = std::atoi(f[1].c_str());
      d.auditFixes = std::atoi(f[2].c_str());
    } else if (f.size() >= 10 && f[0] == "E") {
      Ent e;
      e.type = f[1], e.handle = f[2], e.layer = f[3], e.extra = f[5], e.bewex = f[6], e.qvv = f[7], e.groups = f[9];
      for (const std::string& p : split(f[4], ';')) {
        if (p.empty()) continue;
        std::vector<double> xyz;
        for (const std::string& c : split(p, ',')) xyz.push_back(std::atof(c.c_str()));
        e.pts.push_back(xyz);
      }
      for (const std::string& a : split(f[8], ';')) {
        size_t eq = a.find('=');
        if (eq != std::string::npos) e.att[a.substr(0, eq)] = a.substr(eq + 1);
      }
      d.ents.push_back(e);
    }
  }
  return d;
}

// read_back, expecting the reader to succeed and the audit to find
// nothing (when the reader is there at all).
inline Drawing read_back_checked() {
  Drawing d = read_back();
  if (!d.noReader) {
    EXPECT_TRUE(d.ok) << d.raw;
    EXPECT_EQ(d.auditErrors, 0) << d.raw;
  }
  return d;
}

// The records the elevations write, as the reader shows them.
inline const char* kBeamBar = "1002={;1000=BALK_WAPENING;1070=0;1002=}";
inline const char* kColumnBar = "1002={;1000=KOLOM_WAPENING;1070=0;1002=}";
inline const char* kBarRecord = "1002={;1000=STAAF_WAPENING;1002=}";

// Checks the points of an entity against the expected ones within 1e-4.
inline void expect_points(const Ent& e, const std::vector<std::vector<double>>& want, const std::string& what) {
  ASSERT_EQ(e.pts.size(), want.size()) << what << " " << e.type << " " << e.handle;
  for (size_t i = 0; i < want.size(); ++i)
    for (size_t k = 0; k < want[i].size(); ++k)
      EXPECT_NEAR(e.pts[i][k], want[i][k], 1e-4) << what << " point " << i << " coordinate " << k;
}

}  // namespace elevation
