// Block drawings made straight into the test drawing for the block and
// quantity tests: block definitions with attribute definitions, references
// with attribute values (and extended data), and the drawing's entities
// read back with the groups the tests look at.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "arx/dbads.h"

namespace gildrumtest {

inline std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

inline void mk(resbuf* l) {
  int rc = acdbEntMake(l);  // ENDBLK answers RTKWORD (the block's name)
  EXPECT_TRUE(rc == RTNORM || rc == RTKWORD) << narrow(l->resval.rstring);
  acutRelRb(l);
}

// A block with a line from (0,0) to (10,0) and the attribute definitions
// given as (tag, constant value or null for a variable one).
inline void define_block(const wchar_t* name,
                         std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attdefs) {
  double o[3] = {0, 0, 0}, x[3] = {10, 0, 0};
  mk(acutBuildList(RTDXF0, L"BLOCK", 2, name, 70, attdefs.size() ? 2 : 0, 10, o, 0));
  mk(acutBuildList(RTDXF0, L"LINE", 10, o, 11, x, 0));
  for (const auto& a : attdefs)
    mk(acutBuildList(RTDXF0, L"ATTDEF", 10, o, 40, 1.0, 1, a.second ? a.second : L"", 3, a.first, 2, a.first, 70,
                     a.second ? 3 : 1, 0));
  mk(acutBuildList(RTDXF0, L"ENDBLK", 0));
}

// The handle of the newest main entity.
inline std::wstring last_handle() {
  ads_name e;
  if (acdbEntLast(e) != RTNORM) return L"";
  resbuf* l = acdbEntGet(e);
  std::wstring h;
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 5) h = r->resval.rstring;
  acutRelRb(l);
  return h;
}

// A reference with its attribute values (tag, value); its handle.
inline std::wstring insert_ref(const wchar_t* name, double x, double y,
                               std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values,
                               double rot = 0.0, double xs = 1.0, double ys = 1.0, double zs = 1.0) {
  double p[3] = {x, y, 0};
  mk(acutBuildList(RTDXF0, L"INSERT", 2, name, 66, values.size() ? 1 : 0, 10, p, 41, xs, 42, ys, 43, zs, 50, rot,
                   0));
  if (values.size()) {
    for (const auto& v : values)
      mk(acutBuildList(RTDXF0, L"ATTRIB", 10, p, 40, 1.0, 1, v.second, 2, v.first, 70, 1, 50, rot, 0));
    mk(acutBuildList(RTDXF0, L"SEQEND", 0));
  }
  return last_handle();  // the reference exists once its SEQEND is made
}

// What the tests read of an entity.
struct Ent {
  std::wstring type, layer, text, tag, name, handle;
  double p[3] = {0, 0, 0};
  double q[3] = {0, 0, 0};
  double scale[3] = {1, 1, 1};
  double rot = 0, height = 0;
  int flags = 0;
};

inline Ent ent_of(const ads_name e) {
  resbuf* l = acdbEntGet(e);
  Ent x;
  for (resbuf* r = l; r; r = r->rbnext) {
    switch (r->restype) {
      case 0: x.type = r->resval.rstring; break;
      case 1: x.text = r->resval.rstring; break;
      case 2: (x.type == L"INSERT" ? x.name : x.tag) = r->resval.rstring; break;
      case 5: x.handle = r->resval.rstring; break;
      case 8: x.layer = r->resval.rstring; break;
      case 10: std::copy(r->resval.rpoint, r->resval.rpoint + 3, x.p); break;
      case 11: std::copy(r->resval.rpoint, r->resval.rpoint + 3, x.q); break;
      case 40: x.height = r->resval.rreal; break;
      case 41: case 42: case 43: x.scale[r->restype - 41] = r->resval.rreal; break;
      case 50: x.rot = r->resval.rreal; break;
      case 70: x.flags = r->resval.rint; break;
      default: break;
    }
  }
  acutRelRb(l);
  return x;
}

// Every entity of the drawing in order, attributes after their reference.
inline std::vector<Ent> entities() {
  std::vector<Ent> out;
  ads_name e;
  if (acdbEntNext(nullptr, e) != RTNORM) return out;
  do out.push_back(ent_of(e));
  while (acdbEntNext(e, e) == RTNORM);
  return out;
}

// The references of block name, in drawing order.
inline std::vector<Ent> refs_of(const std::wstring& name) {
  std::vector<Ent> out;
  for (const Ent& e : entities())
    if (e.type == L"INSERT" && e.name == name) out.push_back(e);
  return out;
}

// The entities of a block definition in order, and its base point.
inline std::vector<Ent> block_definition(const wchar_t* name, double base[3]) {
  std::vector<Ent> out;
  resbuf* b = acdbTblSearch(L"BLOCK", name, 0);
  if (!b) return out;
  ads_name first{};
  bool any = false;
  for (resbuf* r = b; r; r = r->rbnext) {
    if (r->restype == -2) std::copy(r->resval.rlname, r->resval.rlname + 2, first), any = true;
    if (r->restype == 10) std::copy(r->resval.rpoint, r->resval.rpoint + 3, base);
  }
  acutRelRb(b);
  for (ads_name x = {first[0], first[1]}; any;) {
    out.push_back(ent_of(x));
    if (acdbEntNext(x, x) != RTNORM) break;
  }
  return out;
}

}  // namespace gildrumtest
