// Entity creation on a fresh drawing: layer and space resolution, the data
// lists each creator makes (read back with acdbEntGet and after a DXF save
// and reopen), polyline forms and XData sections, polyface fans and their
// edge switch, and the abandoning of a polyline whose vertex is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "arx/acedads.h"
#include "arx/dbads.h"
#include "arx/sysvars.h"
#include "platform/hostapi.h"
#include "zv_entmake.h"
#include "zv_values.h"

namespace {

// Each test gets a started host and a fresh drawing, so the newest entity is always one the test
// made.
class EntMake : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
  }
  void TearDown() override { arv::host_end(); }

  // The data list of the newest main entity (caller releases), or null.
  static resbuf* Last() {
    ads_name e;
    if (acdbEntLast(e) != RTNORM) return nullptr;
    // acdbEntGetX with the "*" list returns the XData of every application along with the entity
    // data.
    return acdbEntGetX(e, All());
  }
  static const resbuf* All() {
    // The list is built once and kept for the whole process; callers pass it but never release it.
    static resbuf* apps = acutBuildList(RTSTR, L"*", 0);
    return apps;
  }
  static std::wstring Str(const resbuf* l, int code, int n = 1) {
    wchar_t s[300] = L"";
    return zv_rb_get(l, code, ZV_T_STRING, s, n) == 0 ? s : L"<none>";
  }
  static int Short(const resbuf* l, int code, int n = 1) {
    // -9999 remains when code is absent, so the check fails visibly instead of reading 0.
    int32_t v = -9999;
    zv_rb_get(l, code, ZV_T_SHORT, &v, n);
    return v;
  }
  static Point3 Pt(const resbuf* l, int code, int n = 1) {
    Point3 p{-1e9, -1e9, -1e9};
    zv_rb_get(l, code, ZV_T_POINT3, &p, n);
    return p;
  }
  // Every main entity's type, in drawing order.
  static std::vector<std::wstring> Types() {
    // Walks every entity from the first; VERTEX, SEQEND and ATTRIB are left out so that a polyline
    // or a block insert counts once.
    std::vector<std::wstring> out;
    ads_name e, n;
    if (acdbEntNext(nullptr, e) != RTNORM) return out;
    do {
      resbuf* l = acdbEntGet(e);
      std::wstring t = Str(l, 0);
      acutRelRb(l);
      if (t != L"VERTEX" && t != L"SEQEND" && t != L"ATTRIB") out.push_back(t);
      if (acdbEntNext(e, n) != RTNORM) break;
      e[0] = n[0];
      e[1] = n[1];
    } while (true);
    return out;
  }
  // A UCS turned 90 degrees about Z with its origin at (10, 20, 5).
  static void TurnedUcs() {
    // The UCS X axis runs along world +Y and its Y axis along world -X. Worked: UCS (1,0,0) is
    // (10,20,5)+(0,1,0) = world (10,21,5), and UCS (1,2,0) is (10,20,5)+(0,1,0)+2·(-1,0,0) =
    // (8,21,5).
    arv::SysVarValue v;
    v.type = RT3DPOINT;
    v.pt[0] = 10, v.pt[1] = 20, v.pt[2] = 5;
    arv::sysvar_set_internal(L"UCSORG", v);
    v.pt[0] = 0, v.pt[1] = 1, v.pt[2] = 0;
    arv::sysvar_set_internal(L"UCSXDIR", v);
    v.pt[0] = -1, v.pt[1] = 0, v.pt[2] = 0;
    arv::sysvar_set_internal(L"UCSYDIR", v);
  }
};

void ExpectPt(const Point3& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

TEST_F(EntMake, LayerArgumentResolvesCurrentInAnyCase) {
  const Point3 a{0, 0, 0}, b{1, 0, 0};
  // This first line creates layer MIJNLAAG so that CLAYER can be set to it.
  ASSERT_EQ(zv_entmake_line_2p(a, b, L"MIJNLAAG", nullptr, 0), 0);
  zv_set_var(L"CLAYER", ZV_T_STRING, L"MIJNLAAG");
  struct Case {
    const wchar_t* arg;
    const wchar_t* layer;
  } cases[] = {{nullptr, L"MIJNLAAG"},     {L"CURRENT", L"MIJNLAAG"},   {L"current", L"MIJNLAAG"},
               {L"<Current>", L"MIJNLAAG"}, {L"CURRENTX", L"CURRENTX"}, {L"Andere", L"Andere"}};
  // A null layer, "CURRENT" in any case, and "<Current>" all resolve to CLAYER; CURRENTX is a
  // different name and is used as given.
  for (const Case& c : cases) {
    ASSERT_EQ(zv_entmake_line_2p(a, b, c.arg, nullptr, 0), 0);
    resbuf* l = Last();
    EXPECT_EQ(Str(l, 8), c.layer) << (c.arg ? c.arg : L"null");
    acutRelRb(l);
  }
}

TEST_F(EntMake, SpaceCodesChooseSpaceAndConversion) {
  TurnedUcs();
  const Point3 a{1, 0, 0}, b{2, 0, 0};
  struct Case {
    int32_t code;
    int paper;
    bool converted;
  } cases[] = {{0, 0, false}, {1, 0, true}, {2, 0, false}, {3, 0, false},
               {4, 1, false}, {5, 1, false}, {17, 0, false}};
  // Per the table, codes 4 and 5 put the line in paper space (67 = 1), and only code 1 converts
  // the points from the UCS to the world.
  for (const Case& c : cases) {
    ASSERT_EQ(zv_entmake_line_2p(a, b, L"0", nullptr, c.code), 0);
    resbuf* l = Last();
    ASSERT_NE(l, nullptr);
    // ps starts at 0 so that a list without code 67 counts as model space.
    int ps = 0;
    zv_rb_get(l, 67, ZV_T_SHORT, &ps, 1);
    EXPECT_EQ(ps, c.paper) << c.code;
    // UCS (1,0,0) is world (10,21,5) in the turned UCS.
    if (c.converted) ExpectPt(Pt(l, 10), 10, 21, 5);
    else ExpectPt(Pt(l, 10), 1, 0, 0);
    acutRelRb(l);
  }
}

TEST_F(EntMake, CurrentSpaceFollowsCvport) {
  arv::SysVarValue v;
  // With TILEMODE 0, CVPORT 1 is the paper-space viewport, so space code 0 (the current space)
  // puts the circle in paper space.
  v.type = RTSHORT;
  v.i = 0;
  arv::sysvar_set_internal(L"TILEMODE", v);
  v.i = 1;
  ASSERT_TRUE(arv::sysvar_set_internal(L"CVPORT", v));
  ASSERT_EQ(zv_entmake_circle(Point3{0, 0, 0}, 2.0, nullptr, nullptr, 0), 0);
  resbuf* l = Last();
  EXPECT_EQ(Short(l, 67), 1);
  acutRelRb(l);
}

TEST_F(EntMake, CircleAndSolidLists) {
  // Space code 2 keeps the points as given (see the space-code table above), so the centre reads
  // back unchanged.
  ASSERT_EQ(zv_entmake_circle(Point3{3, 4, 0}, 2.5, L"C", nullptr, 2), 0);
  resbuf* l = Last();
  EXPECT_EQ(Str(l, 0), L"CIRCLE");
  ExpectPt(Pt(l, 10), 3, 4, 0);
  double r = 0;
  zv_rb_get(l, 40, ZV_T_REAL, &r, 1);
  EXPECT_EQ(r, 2.5);
  acutRelRb(l);

  const Point3 tri[3] = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}};
  // Three corners are taken as a triangle; code 13 repeats code 12.
  ASSERT_EQ(zv_entmake_solid(tri, 3, L"S", nullptr, 0), 0);
  l = Last();
  EXPECT_EQ(Str(l, 0), L"SOLID");
  ExpectPt(Pt(l, 12), 0, 3, 0);
  ExpectPt(Pt(l, 13), 0, 3, 0);  // the fourth corner repeats the third
  acutRelRb(l);
  // Two corners are too few and give 1.
  EXPECT_EQ(zv_entmake_solid(tri, 2, L"S", nullptr, 0), 1);
}

TEST_F(EntMake, XDataIsAttachedAndLeftToTheCaller) {
  ASSERT_EQ(zv_regapp(L"QVV"), 0);
  resbuf* xd = acutBuildList(-3, 1001, L"QVV", 1000, L"staaf", 1070, 7, 0);
  resbuf* copy = nullptr;
  // A copy of xd is taken beforehand, so the chain can be compared node by node after the call.
  zv_rb_copy(&copy, xd);
  ASSERT_EQ(zv_entmake_line_2p(Point3{0, 0, 0}, Point3{5, 0, 0}, L"0", xd, 0), 0);
  resbuf* l = Last();
  EXPECT_EQ(Str(l, 1000), L"staaf");
  EXPECT_EQ(Short(l, 1070), 7);
  acutRelRb(l);
  // The caller's chain is intact and still its own.
  int n = 0;
  // Walking both lists in step and asserting that both nodes exist proves equal length: four
  // nodes, -3, 1001, 1000 and 1070.
  for (resbuf *a = xd, *b = copy; a || b; a = a->rbnext, b = b->rbnext, ++n) {
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->restype, b->restype);
  }
  EXPECT_EQ(n, 4);
  acutRelRb(xd);
  acutRelRb(copy);
}

TEST_F(EntMake, PlinetypeChoosesTheForm) {
  // The first point's z of 0.5 reads back as that segment's bulge under code 42, in both polyline
  // forms.
  const Point3 pts[3] = {{0, 0, 0.5}, {10, 0, 0}, {10, 10, 0}};
  const int32_t two = 2;
  zv_set_var(L"PLINETYPE", ZV_T_SHORT, &two);
  // Argument 1 makes the polyline closed, which is bit 1 of code 70.
  ASSERT_EQ(zv_entmake_pline(pts, 3, L"P", nullptr, 1, 0), 0);
  resbuf* l = Last();
  EXPECT_EQ(Str(l, 0), L"LWPOLYLINE");
  EXPECT_EQ(Short(l, 70) & 1, 1);
  double bulge = 0;
  zv_rb_get(l, 42, ZV_T_REAL, &bulge, 1);
  EXPECT_EQ(bulge, 0.5);
  acutRelRb(l);

  const int32_t zero = 0;
  // PLINETYPE 0 gives the older POLYLINE form, with VERTEX subentities and a closing SEQEND.
  zv_set_var(L"PLINETYPE", ZV_T_SHORT, &zero);
  ASSERT_EQ(zv_entmake_pline(pts, 3, L"P", nullptr, 1, 0), 0);
  EXPECT_EQ(Types(), (std::vector<std::wstring>{L"LWPOLYLINE", L"POLYLINE"}));
  ads_name e, v;
  acdbEntLast(e);
  int vertices = 0;
  std::wstring last;
  // Walks from the header through its subentities and stops at SEQEND; only the first vertex's
  // bulge is checked.
  while (acdbEntNext(e, v) == RTNORM) {
    resbuf* r = acdbEntGet(v);
    last = Str(r, 0);
    if (last == L"VERTEX") {
      if (vertices == 0) {
        double b = 0;
        zv_rb_get(r, 42, ZV_T_REAL, &b, 1);
        EXPECT_EQ(b, 0.5);
      }
      ++vertices;
    }
    acutRelRb(r);
    e[0] = v[0];
    e[1] = v[1];
    if (last == L"SEQEND") break;
  }
  EXPECT_EQ(vertices, 3);
  EXPECT_EQ(last, L"SEQEND");
  // A null point array gives ZV_ERROR.
  EXPECT_EQ(zv_entmake_pline(nullptr, 3, L"P", nullptr, 0, 0), ZV_ERROR);
}

// A 2D polyline in a raised UCS: its points are object coordinates of the
// UCS normal and the elevation is the UCS origin's height, in both forms.
TEST_F(EntMake, FlatPolylineInUcsKeepsElevationAndOcsPoints) {
  TurnedUcs();
  const Point3 pts[2] = {{1, 0, 0}, {1, 2, 0}};
  // Both forms are tried; the last argument 1 makes the points count as UCS points.
  for (int32_t type : {2, 0}) {
    zv_set_var(L"PLINETYPE", ZV_T_SHORT, &type);
    ASSERT_EQ(zv_entmake_pline(pts, 2, L"P", nullptr, 0, 1), 0);
    ads_name e;
    acdbEntLast(e);
    resbuf* l = acdbEntGet(e);
    // The turned UCS lies in the world XY plane, so the normal is world Z and the object
    // coordinates equal the world coordinates.
    ExpectPt(Pt(l, 210), 0, 0, 1);
    if (type == 2) {
      double elev = 0;
      // LWPOLYLINE keeps the elevation under 38; the heavy form keeps it as the z of the header's
      // 10.
      EXPECT_EQ(zv_rb_get(l, 38, ZV_T_REAL, &elev, 1), 0);
      EXPECT_NEAR(elev, 5, 1e-9);
      Point3 p = Pt(l, 10, 2);  // UCS (1,2) is world (8,21)
      EXPECT_NEAR(p.x, 8, 1e-9);
      EXPECT_NEAR(p.y, 21, 1e-9);
    } else {
      EXPECT_NEAR(Pt(l, 10).z, 5, 1e-9);
      ads_name v1, v2;
      acdbEntNext(e, v1);
      acdbEntNext(v1, v2);
      resbuf* v = acdbEntGet(v2);
      ExpectPt(Pt(v, 10), 8, 21, 5);
      acutRelRb(v);
    }
    acutRelRb(l);
  }
}

// In a tilted UCS the stored object coordinates and elevation lead back to
// the world points the user gave in the UCS.
TEST_F(EntMake, FlatPolylineInTiltedUcsMapsBackToTheWorld) {
  // UCS origin (1,2,3), X axis world +X and Y axis world +Z, so the normal X×Y is (0,-1,0).
  // Worked: UCS (4,0,0) is world (5,2,3), and UCS (4,5,0) is (5,2,3)+5·(0,0,1) = (5,2,8).
  arv::SysVarValue v;
  v.type = RT3DPOINT;
  v.pt[0] = 1, v.pt[1] = 2, v.pt[2] = 3;
  arv::sysvar_set_internal(L"UCSORG", v);
  v.pt[0] = 1, v.pt[1] = 0, v.pt[2] = 0;
  arv::sysvar_set_internal(L"UCSXDIR", v);
  v.pt[0] = 0, v.pt[1] = 0, v.pt[2] = 1;
  arv::sysvar_set_internal(L"UCSYDIR", v);  // the UCS stands upright: Z is world -Y
  const Point3 pts[2] = {{4, 0, 0}, {4, 5, 0}};
  const Point3 world[2] = {{5, 2, 3}, {5, 2, 8}};
  for (int32_t type : {2, 0}) {
    zv_set_var(L"PLINETYPE", ZV_T_SHORT, &type);
    ASSERT_EQ(zv_entmake_pline(pts, 2, L"P", nullptr, 0, 1), 0);
    ads_name e;
    acdbEntLast(e);
    resbuf* l = acdbEntGet(e);
    const Point3 n = Pt(l, 210);
    ExpectPt(n, 0, -1, 0);
    double elev = 0;
    if (type == 2) zv_rb_get(l, 38, ZV_T_REAL, &elev, 1);
    else elev = Pt(l, 10).z;
    // The object coordinates come from the repeated 10 codes of the LWPOLYLINE, or from the two
    // VERTEX entities of the heavy form.
    Point3 ocs[2];
    if (type == 2) {
      ocs[0] = Pt(l, 10, 1);
      ocs[1] = Pt(l, 10, 2);
    } else {
      ads_name v1, v2;
      acdbEntNext(e, v1);
      acdbEntNext(v1, v2);
      resbuf* a = acdbEntGet(v1);
      resbuf* b = acdbEntGet(v2);
      ocs[0] = Pt(a, 10);
      ocs[1] = Pt(b, 10);
      acutRelRb(a);
      acutRelRb(b);
    }
    acutRelRb(l);
    for (int i = 0; i < 2; ++i) {
      // acedTrans maps from the object system of the normal (an RT3DPOINT) to the world (RTSHORT
      // 0), with the elevation as the point's z.
      resbuf from, to;
      from.restype = RT3DPOINT;
      from.resval.rpoint[0] = n.x, from.resval.rpoint[1] = n.y, from.resval.rpoint[2] = n.z;
      to.restype = RTSHORT;
      to.resval.rint = 0;
      ads_point o = {ocs[i].x, ocs[i].y, elev}, w;
      ASSERT_EQ(acedTrans(o, &from, &to, 0, w), RTNORM);
      EXPECT_NEAR(w[0], world[i].x, 1e-9) << type;
      EXPECT_NEAR(w[1], world[i].y, 1e-9) << type;
      EXPECT_NEAR(w[2], world[i].z, 1e-9) << type;
    }
  }
}

TEST_F(EntMake, XDataSectionsGoToHeaderAndVertices) {
  const int32_t zero = 0;
  zv_set_var(L"PLINETYPE", ZV_T_SHORT, &zero);
  zv_regapp(L"QVV");
  // RTNIL splits the chain: the part before it goes to the header, the part after it to the first
  // vertex only, and the second vertex gets no XData.
  resbuf* xd = acutBuildList(-3, 1001, L"QVV", 1000, L"A", RTNIL, 1000, L"B", 0);
  const Point3 pts[2] = {{0, 0, 0}, {5, 0, 0}};
  ASSERT_EQ(zv_entmake_pline(pts, 2, L"P", xd, 0, 0), 0);
  ads_name e, v1, v2;
  acdbEntLast(e);
  acdbEntNext(e, v1);
  acdbEntNext(v1, v2);
  resbuf* h = acdbEntGetX(e, All());
  resbuf* a = acdbEntGetX(v1, All());
  resbuf* b = acdbEntGetX(v2, All());
  EXPECT_EQ(Str(h, 1000), L"A");
  EXPECT_EQ(Str(h, 1000, 2), L"<none>");
  EXPECT_EQ(Str(a, 1001), L"QVV");
  EXPECT_EQ(Str(a, 1000), L"B");
  EXPECT_EQ(Str(b, 1001), L"<none>");
  acutRelRb(h);
  acutRelRb(a);
  acutRelRb(b);
  // The caller's chain still holds its RTNIL node.
  EXPECT_EQ(xd->rbnext->rbnext->rbnext->restype, RTNIL);
  acutRelRb(xd);
}

// A vertex the host refuses (unbalanced XData braces) must not leave the
// polyline behind, nor block the next entity.
TEST_F(EntMake, RefusedVertexAbandonsThePolyline) {
  const int32_t zero = 0;
  zv_set_var(L"PLINETYPE", ZV_T_SHORT, &zero);
  zv_regapp(L"QVV");
  // A 1002 "{" with no closing brace is a vertex section that the host refuses.
  resbuf* xd = acutBuildList(-3, 1001, L"QVV", 1000, L"A", RTNIL, 1002, L"{", 0);
  const Point3 pts[2] = {{0, 0, 0}, {5, 0, 0}};
  // The call gives 1 and no entity is left behind; the line after it still succeeds, so no
  // unfinished polyline blocks the next creation.
  EXPECT_EQ(zv_entmake_pline(pts, 2, L"P", xd, 0, 0), 1);
  acutRelRb(xd);
  EXPECT_TRUE(Types().empty());
  EXPECT_EQ(zv_entmake_line_2p(pts[0], pts[1], L"0", nullptr, 0), 0);
  EXPECT_EQ(Types(), std::vector<std::wstring>{L"LINE"});
}

TEST_F(EntMake, RectangleIsAClosed3DPolyline) {
  // Worked: the width of 4 runs along angle π/2, that is (0,1), and the height of 3 along (-1,0),
  // so from (1,1) the corners are (1,5), (-2,5) and (-2,1), all at z 2.
  ASSERT_EQ(zv_entmake_rectangle(Point3{1, 1, 2}, ZV_PI / 2, 4, 3, L"R", nullptr, 0), 0);
  ads_name e, v;
  acdbEntLast(e);
  resbuf* l = acdbEntGet(e);
  EXPECT_EQ(Str(l, 0), L"POLYLINE");
  // Bit 1 marks the polyline closed and bit 8 a 3D polyline; each vertex carries bit 32, a 3D
  // polyline vertex.
  EXPECT_EQ(Short(l, 70) & 9, 9);
  acutRelRb(l);
  const double want[4][2] = {{1, 1}, {1, 5}, {-2, 5}, {-2, 1}};
  for (auto& w : want) {
    ASSERT_EQ(acdbEntNext(e, v), RTNORM);
    resbuf* r = acdbEntGet(v);
    ExpectPt(Pt(r, 10), w[0], w[1], 2);
    EXPECT_EQ(Short(r, 70) & 32, 32);
    acutRelRb(r);
    e[0] = v[0];
    e[1] = v[1];
  }
}

// The face records of the fan: (71..74) per face.
std::vector<std::vector<int>> Faces(const ads_name head) {
  // Subentities with bit 64 are mesh vertices; the others are face records, whose 71 to 74 are
  // collected, and a missing 74 reads as 0.
  std::vector<std::vector<int>> faces;
  ads_name e = {head[0], head[1]}, n;
  while (acdbEntNext(e, n) == RTNORM) {
    resbuf* r = acdbEntGet(n);
    wchar_t t[32] = L"";
    zv_rb_get(r, 0, ZV_T_STRING, t, 1);
    int32_t f = 0;
    zv_rb_get(r, 70, ZV_T_SHORT, &f, 1);
    if (std::wstring(t) == L"VERTEX" && (f & 64) == 0) {
      std::vector<int> idx(4);
      for (int g = 0; g < 4; ++g) {
        int32_t i = 0;
        zv_rb_get(r, 71 + g, ZV_T_SHORT, &i, 1);
        idx[g] = i;
      }
      faces.push_back(idx);
    }
    acutRelRb(r);
    if (std::wstring(t) == L"SEQEND") break;
    e[0] = n[0];
    e[1] = n[1];
  }
  return faces;
}

TEST_F(EntMake, PolyfaceFansAndEdgeSwitch) {
  using F = std::vector<std::vector<int>>;
  const Point3 hex[6] = {{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {2, 2, 0}, {0, 2, 0}, {-1, 1, 0}};
  struct Case {
    int n;
    F faces;
  } cases[] = {{3, F{{1, 2, 3, 0}}},
               {4, F{{1, 2, 3, 4}}},
               {6, F{{1, 2, 3, -4}, {-1, 4, -5, 0}, {-1, 5, 6, 0}}}};
  // The faces fan out from vertex 1, and a negative index hides the edge that starts at that
  // vertex. Worked for 6: (1,2,3,-4) hides 4→1, (-1,4,-5) hides 1→4 and 5→1, (-1,5,6) hides 1→5,
  // and only the inner diagonals stay hidden.
  for (const Case& c : cases) {
    ASSERT_EQ(zv_entmake_pface(hex, c.n, L"PF", nullptr, 0), 0);
    ads_name e;
    acdbEntLast(e);
    EXPECT_EQ(Faces(e), c.faces) << c.n;
  }
  // Two points make no face and give -1.
  EXPECT_EQ(zv_entmake_pface(hex, 2, L"PF", nullptr, 0), -1);

  EntityName pf;
  acdbEntLast(pf.w);
  const F shown = Faces(pf.w);
  // Mode 0 hides every edge, so every index turns negative.
  ASSERT_EQ(zv_pface_edges(pf, 0), 0);
  const F hidden = Faces(pf.w);
  EXPECT_EQ(hidden, (F{{-1, -2, -3, -4}, {-1, -4, -5, 0}, {-1, -5, -6, 0}}));
  EXPECT_EQ(zv_pface_edges(pf, 0), 0);  // already hidden: unchanged
  EXPECT_EQ(Faces(pf.w), hidden);
  // Mode 2 swaps between the two states: from hidden to the shown pattern, and back again.
  EXPECT_EQ(zv_pface_edges(pf, 2), 0);
  EXPECT_EQ(Faces(pf.w), shown);
  EXPECT_EQ(zv_pface_edges(pf, 2), 0);
  EXPECT_EQ(Faces(pf.w), hidden);
  // Mode 1 restores the fan as made, with its inner diagonals still hidden.
  EXPECT_EQ(zv_pface_edges(pf, 1), 0);
  EXPECT_EQ(Faces(pf.w), shown);

  zv_entmake_line_2p(hex[0], hex[1], L"0", nullptr, 0);
  EntityName line;
  acdbEntLast(line.w);
  // A line is no polyface and gives -1.
  EXPECT_EQ(zv_pface_edges(line, 0), -1);
}

TEST_F(EntMake, PfaceLeavesTheCallersArrayAlone) {
  TurnedUcs();
  const Point3 orig[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  Point3 pts[3] = {orig[0], orig[1], orig[2]};
  // The points are converted from the UCS to the world, yet the caller's array keeps its UCS
  // values; the first vertex, the UCS origin, is stored at world (10,20,5).
  ASSERT_EQ(zv_entmake_pface(pts, 3, L"PF", nullptr, 1), 0);
  for (int i = 0; i < 3; ++i) ExpectPt(pts[i], orig[i].x, orig[i].y, orig[i].z);
  ads_name e, v;
  acdbEntLast(e);
  acdbEntNext(e, v);
  resbuf* r = acdbEntGet(v);
  ExpectPt(Pt(r, 10), 10, 20, 5);
  acutRelRb(r);
}

// What the creators made survives a DXF save and reopen.
TEST_F(EntMake, EntitiesSurviveSaveAndReopen) {
  const int32_t zero = 0;
  zv_set_var(L"PLINETYPE", ZV_T_SHORT, &zero);
  const Point3 pts[4] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
  ASSERT_EQ(zv_entmake_line(pts, L"L", nullptr, 0), 0);
  ASSERT_EQ(zv_entmake_circle(pts[2], 1.5, L"C", nullptr, 0), 0);
  ASSERT_EQ(zv_entmake_solid(pts, 4, L"S", nullptr, 0), 0);
  ASSERT_EQ(zv_entmake_pline(pts, 4, L"P", nullptr, 1, 0), 0);
  ASSERT_EQ(zv_entmake_pface(pts, 4, L"F", nullptr, 0), 0);
  const std::string path = (std::filesystem::temp_directory_path() / "zv_entmake_test.dxf").string();
  ASSERT_TRUE(arv::host_save_drawing(path));
  ASSERT_NE(arv::host_open_drawing(path), nullptr);
  std::filesystem::remove(path);
  // Both the heavy polyline and the polyface are POLYLINE entities.
  EXPECT_EQ(Types(), (std::vector<std::wstring>{L"LINE", L"CIRCLE", L"SOLID", L"POLYLINE", L"POLYLINE"}));
  ads_name e;
  acdbEntLast(e);
  // Four points give a single quad face.
  EXPECT_EQ(Faces(e), (std::vector<std::vector<int>>{{1, 2, 3, 4}}));
}

// An independent DXF reader (python3-ezdxf, when installed) audits what the
// creators made and sees each entity as made.
TEST_F(EntMake, IndependentReaderSeesTheEntities) {
  // Without python3 and ezdxf the test is skipped instead of failing.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-ezdxf not installed";
  const Point3 pts[4] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}};
  const Point3 hex[6] = {{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {2, 2, 0}, {0, 2, 0}, {-1, 1, 0}};
  ASSERT_EQ(zv_entmake_line(pts, L"L", nullptr, 0), 0);
  ASSERT_EQ(zv_entmake_circle(pts[2], 1.5, L"C", nullptr, 0), 0);
  ASSERT_EQ(zv_entmake_solid(pts, 3, L"S", nullptr, 0), 0);
  // PLINETYPE is not set before this call; the first polyline is expected as LWPOLYLINE, and
  // PLINETYPE 0 is set only for the second.
  ASSERT_EQ(zv_entmake_pline(pts, 4, L"P", nullptr, 1, 0), 0);
  const int32_t zero = 0;
  zv_set_var(L"PLINETYPE", ZV_T_SHORT, &zero);
  ASSERT_EQ(zv_entmake_pline(pts, 4, L"P", nullptr, 1, 0), 0);
  ASSERT_EQ(zv_entmake_rectangle(pts[0], 0.0, 4, 3, L"R", nullptr, 0), 0);
  ASSERT_EQ(zv_entmake_pface(hex, 6, L"F", nullptr, 0), 0);
  // A folder of this run's own: test runs of other checkouts share /tmp.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("zv_entmake_ezdxf_" + std::to_string(getpid()));
  // The folder name carries the process id.
  std::filesystem::create_directories(dir);
  const std::string dxf = (dir / "t.dxf").string(), py = (dir / "t.py").string(), out = (dir / "t.txt").string();
  ASSERT_TRUE(arv::host_save_drawing(dxf));
  std::ofstream(py) << "import sys, ezdxf\n"
                       "doc = ezdxf.readfile(sys.argv[1])\n"
                       "a = doc.audit()\n"
                       "for e in a.errors: print('ERROR', e)\n"
                       "for e in doc.modelspace():\n"
                       "    t = e.dxftype()\n"
                       "    if t == 'LWPOLYLINE': print('LW', len(e), e.closed)\n"
                       "    elif t == 'POLYLINE' and e.is_poly_face_mesh: print('PF', len(list(e.faces())))\n"
                       "    elif t == 'POLYLINE': print('PL', len(e.vertices), e.is_closed, e.is_3d_polyline)\n"
                       "    else: print(t)\n"
                       "sys.exit(1 if a.has_errors else 0)\n";
  // The script exits with 1 when the audit finds errors; stderr goes into the same file, so any
  // failure message is printed with it.
  const int rc = std::system(("/usr/bin/python3 " + py + " " + dxf + " > " + out + " 2>&1").c_str());
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  // The folder is removed before the checks, so a failing expectation leaves no files behind.
  std::filesystem::remove_all(dir);
  EXPECT_EQ(rc, 0) << text.str();
  // In model-space order: the rectangle is the closed 3D POLYLINE, and the hexagon's fan gives
  // three faces.
  EXPECT_EQ(text.str(), "LINE\nCIRCLE\nSOLID\nLW 4 True\nPL 4 True False\nPL 4 True True\nPF 3\n");
}

}  // namespace
