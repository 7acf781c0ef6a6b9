// Polyline vertex lists, records, orientation, in-place edits (reverse,
// clean, start corner), offsets and joins, segment hits and crossings, on
// small polylines of both forms in a fresh drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "arx/dbads.h"
#include "platform/hostapi.h"
#include "zv_extents.h"
#include "zv_pline.h"
#include "zv_values.h"

namespace {

// One vertex of a fixture polyline.
struct V {
  // Coordinates in the drawing's plane; MakePline supplies the elevation separately, either as the
  // light form's group 38 or as each classic vertex's z.
  double x, y;
  double b = 0;   // bulge
  double w0 = 0;  // start width
  double w1 = 0;  // end width
};

// kLight builds one LWPOLYLINE list, while kHeavy builds a classic POLYLINE header followed by one
// VERTEX list per vertex and a closing SEQEND.
enum Form { kLight, kHeavy };

// Appends rb to a list tracked by its head and tail; while tail is still null, rb becomes the
// head, so both pointers must start out null together.
void Add(resbuf*& head, resbuf*& tail, resbuf* rb) {
  if (tail) tail->rbnext = rb; else head = rb;
  tail = rb;
}
// Each of these helpers allocates one result buffer with acutNewRb and fills the union member that
// matches the kind of its group code; callers chain the buffers with Add.
resbuf* Real(int code, double v) { resbuf* rb = acutNewRb(code); rb->resval.rreal = v; return rb; }
resbuf* Pt(int code, double x, double y, double z = 0) {
  resbuf* rb = acutNewRb(code);
  rb->resval.rpoint[0] = x; rb->resval.rpoint[1] = y; rb->resval.rpoint[2] = z;
  return rb;
}
// The value is narrowed to a short because rint is a short.
resbuf* Short(int code, int v) { resbuf* rb = acutNewRb(code); rb->resval.rint = static_cast<short>(v); return rb; }
resbuf* Text(int code, const wchar_t* s) {
  resbuf* rb = acutNewRb(code);
  // The buffer holds the string plus its terminator, which is why one is added to the length
  // before scaling by the character size.
  rb->resval.rstring = static_cast<ACHAR*>(std::malloc((std::wcslen(s) + 1) * sizeof(ACHAR)));
  std::wcscpy(rb->resval.rstring, s);
  return rb;
}

// The list is released whether or not acdbEntMake succeeds, so the caller must not touch it
// afterwards; only RTNORM counts as success.
bool Make(resbuf* list) {
  int rc = acdbEntMake(list);
  acutRelRb(list);
  return rc == RTNORM;
}

// Makes a polyline of the form through the vertices and returns its name.
EntityName MakePline(Form form, const std::vector<V>& v, int flags, double elev = 0) {
  // Head and tail of the list under construction; Add needs both to start out null.
  resbuf *h = nullptr, *t = nullptr;
  // Light form: vertex count (90), flags (70) and elevation (38) come first, then each vertex as a
  // point (10), start width (40), end width (41) and bulge (42), in that order.
  if (form == kLight) {
    Add(h, t, Text(0, L"LWPOLYLINE"));
    Add(h, t, Text(8, L"0"));
    resbuf* n = acutNewRb(90);
    // The vertex count goes into the 32-bit rlong member, since group 90 is a long.
    n->resval.rlong = static_cast<int32_t>(v.size());
    Add(h, t, n);
    Add(h, t, Short(70, flags));
    Add(h, t, Real(38, elev));
    for (const V& x : v) {
      Add(h, t, Pt(10, x.x, x.y));
      Add(h, t, Real(40, x.w0));
      Add(h, t, Real(41, x.w1));
      Add(h, t, Real(42, x.b));
    }
    EXPECT_TRUE(Make(h));
  } else {
    // Classic form: group 66 set to 1 tells acdbEntMake that vertices follow, and the header's
    // point carries the elevation in its z.
    Add(h, t, Text(0, L"POLYLINE"));
    Add(h, t, Text(8, L"0"));
    Add(h, t, Short(66, 1));
    Add(h, t, Pt(10, 0, 0, elev));
    Add(h, t, Short(70, flags));
    // The header is made first; the VERTEX lists and the SEQEND that follow are separate calls
    // that complete the same entity.
    EXPECT_TRUE(Make(h));
    for (const V& x : v) {
      resbuf *vh = nullptr, *vt = nullptr;
      Add(vh, vt, Text(0, L"VERTEX"));
      Add(vh, vt, Text(8, L"0"));
      Add(vh, vt, Pt(10, x.x, x.y, elev));
      Add(vh, vt, Real(40, x.w0));
      Add(vh, vt, Real(41, x.w1));
      Add(vh, vt, Real(42, x.b));
      EXPECT_TRUE(Make(vh));
    }
    // The SEQEND ends the vertex sequence; until it is made, the classic polyline is incomplete.
    EXPECT_TRUE(Make(acutBuildList(RTDXF0, L"SEQEND", 8, L"0", 0)));
  }
  EntityName e;
  // The polyline is taken to be the last main entity, which for the classic form means the header
  // and not its VERTEX or SEQEND subentities.
  acdbEntLast(e.w);
  return e;
}

// The vertices with bulges and widths as the records give them.
std::vector<V> Read(const EntityName& e) {
  resbuf** recs = nullptr;
  int32_t n = 0;
  std::vector<V> out;
  // On any failure the result is empty, so ExpectVertices then fails on the size check instead of
  // on a field.
  if (zv_pline_records(e, &recs, &n) != 0) return out;
  // Records come shaped as header, vertices, SEQEND for both forms (see RecordsOfBothForms), so
  // only indices 1 to n-2 are read; a polyline with two vertices gives n = 4 and reads indices 1
  // and 2.
  for (int32_t i = 1; i + 1 < n; ++i) {
    // Widths and bulge keep their zero defaults, so a record without groups 40, 41 or 42 reads as
    // zero.
    V x{0, 0};
    for (resbuf* rb = recs[i]; rb; rb = rb->rbnext) {
      if (rb->restype == 10) { x.x = rb->resval.rpoint[0]; x.y = rb->resval.rpoint[1]; }
      if (rb->restype == 40) x.w0 = rb->resval.rreal;
      if (rb->restype == 41) x.w1 = rb->resval.rreal;
      if (rb->restype == 42) x.b = rb->resval.rreal;
    }
    out.push_back(x);
  }
  zv_pline_records_free(recs, n);
  return out;
}

// Returns the string of the first group 0, or a literal when there is none, so EXPECT_STREQ gets a
// string rather than a null pointer.
const wchar_t* Text0(const resbuf* list) {
  for (; list; list = list->rbnext)
    if (list->restype == 0) return list->resval.rstring;
  return L"";
}

// Gives the entity the XData (1001 app) (1000 value).
void AttachXData(const EntityName& e, const wchar_t* app, const wchar_t* value) {
  // Fetches the entity, appends the XData marker (-3) and then the app name and value at the end
  // of the list, and writes it back; the app must be registered first, as the tests do with
  // acdbRegApp.
  resbuf* list = acdbEntGet(e.w);
  resbuf* last = list;
  while (last->rbnext) last = last->rbnext;
  last->rbnext = acutNewRb(-3);
  last->rbnext->rbnext = acutBuildList(1001, app, 1000, value, 0);
  ASSERT_EQ(acdbEntMod(list), RTNORM);
  acutRelRb(list);
}

// Returns the first string value held under the group code, or an empty string when none is found;
// the tests use 5 for the handle and 0 for the entity type.
std::wstring Str(const EntityName& e, int code) {
  resbuf* list = acdbEntGet(e.w);
  std::wstring s;
  for (resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code && rb->resval.rstring) { s = rb->resval.rstring; break; }
  acutRelRb(list);
  return s;
}

void ExpectVertices(const std::vector<V>& got, const std::vector<V>& want) {
  // ASSERT stops the comparison before indexing when the counts differ.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
    EXPECT_NEAR(got[i].b, want[i].b, 1e-9);
    EXPECT_NEAR(got[i].w0, want[i].w0, 1e-9);
    EXPECT_NEAR(got[i].w1, want[i].w1, 1e-9);
  }
}

// Only x and y are compared, so the z values of offset results go unchecked.
void ExpectPoints(const Point3* got, int32_t n, const std::vector<Point3>& want) {
  ASSERT_EQ(n, static_cast<int32_t>(want.size()));
  for (int32_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
  }
}

// A group named `name` holding the entity, made through the data interface.
void MakeGroup(const wchar_t* name, const EntityName& member) {
  // Finds the ACAD_GROUP dictionary in the named object dictionary, makes a non-graphical GROUP
  // object with acdbEntMakeX that names the member under 340, and files it in the dictionary under
  // `name`.
  ads_name nod, gdict, g;
  acdbNamedObjDict(nod);
  resbuf* d = acdbDictSearch(nod, L"ACAD_GROUP", 0);
  ASSERT_NE(d, nullptr);
  ads_name_set(d->resval.rlname, gdict);
  acutRelRb(d);
  resbuf* list = acutBuildList(RTDXF0, L"GROUP", 100, L"AcDbGroup", 300, L"", 70, 0, 71, 1, 340,
                               member.w, 0);
  ASSERT_EQ(acdbEntMakeX(list, g), RTNORM);
  acutRelRb(list);
  ASSERT_EQ(acdbDictAdd(gdict, name, g), RTNORM);
}

// True when the group `name` lists the entity as a member.
bool InGroup(const wchar_t* name, const EntityName& e) {
  // Repeats MakeGroup's dictionary lookup, then scans every 340 item of the group, comparing both
  // words of the entity name.
  ads_name nod, gdict;
  acdbNamedObjDict(nod);
  resbuf* d = acdbDictSearch(nod, L"ACAD_GROUP", 0);
  ads_name_set(d->resval.rlname, gdict);
  acutRelRb(d);
  resbuf* g = acdbDictSearch(gdict, name, 0);
  bool found = false;
  for (resbuf* rb = g; rb; rb = rb->rbnext)
    if (rb->restype == 340 && rb->resval.rlname[0] == e.w[0] && rb->resval.rlname[1] == e.w[1])
      found = true;
  acutRelRb(g);
  return found;
}

// Each test runs on both forms, with a started host and a fresh drawing, and ends the host
// afterwards; type() is the entity type that each form must still have after an edit.
class Pline : public ::testing::TestWithParam<Form> {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
  }
  void TearDown() override { arv::host_end(); }
  Form form() const { return GetParam(); }
  const wchar_t* type() const { return form() == kLight ? L"LWPOLYLINE" : L"POLYLINE"; }
};

// Same setup and teardown as Pline, for tests that use a single form or no polyline at all.
class PlineDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
  }
  void TearDown() override { arv::host_end(); }
};

// ---------------------------------------------------------------------------
// Reading.

TEST_P(Pline, VerticesByMode) {
  // Bulges 0.5, 0 and -0.25 at elevation 3; the modes below decide which of these values lands in
  // each point's z.
  EntityName e = MakePline(form(), {{0, 0, 0.5}, {10, 0}, {10, 10, -0.25}}, 0, 3.0);
  struct Case {
    int32_t mode;
    double third[3];
  } cases[] = {
      {ZV_VERTEX_BULGE, {0.5, 0, -0.25}},
      {ZV_VERTEX_FLAT, {0, 0, 0}},
      {ZV_VERTEX_Z, {3, 3, 3}},
      {7, {3, 3, 3}},  // any other mode reads z
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Point3* pts = nullptr;
    // n works as an input and an output: it carries the mode in and the vertex count out.
    int32_t n = c.mode;
    ASSERT_EQ(zv_pline_vertices(e, &pts, &n), 0);
    ASSERT_EQ(n, 3);
    // ZV_VERTEX_BULGE puts each vertex's bulge in z, ZV_VERTEX_FLAT puts zero, and the other modes
    // put the elevation.
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(pts[i].z, c.third[i]);
    EXPECT_DOUBLE_EQ(pts[2].x, 10);
    std::free(pts);
  }
  EXPECT_EQ(zv_pline_flags(e), 0);
}

TEST_P(Pline, SingleVertexAndOtherEntities) {
  EntityName one = MakePline(form(), {{4, 5}}, 0);
  Point3* pts = nullptr;
  int32_t n = 0;
  // A single vertex gives -4, yet the point array and the count are still filled in, so the caller
  // must free the points even on this code.
  EXPECT_EQ(zv_pline_vertices(one, &pts, &n), -4);
  ASSERT_NE(pts, nullptr);  // handed out all the same
  EXPECT_EQ(n, 1);
  EXPECT_DOUBLE_EQ(pts[0].y, 5);
  std::free(pts);
  EXPECT_EQ(zv_pline_to_rb(one, 0), nullptr);

  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
  ASSERT_TRUE(Make(acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0)));
  EntityName line;
  acdbEntLast(line.w);
  n = 0;
  // A LINE gives -1 and leaves the output pointer null; the same holds for records, while the
  // flags come back as -1.
  EXPECT_EQ(zv_pline_vertices(line, &pts, &n), -1);
  EXPECT_EQ(pts, nullptr);
  resbuf** recs = nullptr;
  EXPECT_EQ(zv_pline_records(line, &recs, &n), -1);
  EXPECT_EQ(recs, nullptr);
  EXPECT_EQ(zv_pline_flags(line), -1);
  // A zero entity name gives 1 from zv_pline_records, not the -1 of a wrong entity type.
  EntityName gone{{0, 0}};
  EXPECT_EQ(zv_pline_records(gone, &recs, &n), 1);
}

TEST_P(Pline, RecordsOfBothForms) {
  // The app has to be registered before AttachXData can file data under it.
  ASSERT_EQ(acdbRegApp(L"QVV"), RTNORM);
  EntityName e = MakePline(form(), {{0, 0, 0.5, 1, 2}, {10, 0}}, 1);
  AttachXData(e, L"QVV", L"staaf");
  resbuf** recs = nullptr;
  int32_t n = 0;
  ASSERT_EQ(zv_pline_records(e, &recs, &n), 0);
  // Two vertices give four records, header, two VERTEX and SEQEND, for either form; recs[2] is the
  // second vertex.
  ASSERT_EQ(n, 4);
  // A light polyline is also handed out in the classic record shape, starting with a POLYLINE
  // header.
  EXPECT_STREQ(Text0(recs[0]), L"POLYLINE");
  EXPECT_STREQ(Text0(recs[1]), L"VERTEX");
  EXPECT_STREQ(Text0(recs[3]), L"SEQEND");
  // No entity-name items, so the lists can be made again; the header
  // carries the flags and the XData.
  bool name_item = false, xdata = false;
  int flags = -1;
  for (int32_t i = 0; i < n; ++i)
    for (resbuf* rb = recs[i]; rb; rb = rb->rbnext) {
      name_item = name_item || rb->restype == -1;
      // Only the header, index 0, is checked for the flags and the XData value.
      if (i == 0 && rb->restype == 70) flags = rb->resval.rint;
      if (i == 0 && rb->restype == 1000) xdata = std::wcscmp(rb->resval.rstring, L"staaf") == 0;
    }
  EXPECT_FALSE(name_item);
  EXPECT_EQ(flags, 1);
  EXPECT_TRUE(xdata);
  zv_pline_records_free(recs, n);
  // The first vertex's bulge and widths survive a round trip through the records.
  ExpectVertices(Read(e), {{0, 0, 0.5, 1, 2}, {10, 0}});
}

TEST(PointLists, ToResultList) {
  // A null array and a single point both give a null list; three points are needed below to get
  // one.
  EXPECT_EQ(zv_points_to_rb(nullptr, 3, 0), nullptr);
  Point3 one[1] = {{1, 2, 3}};
  EXPECT_EQ(zv_points_to_rb(one, 1, 0), nullptr);
  Point3 pts[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  resbuf* rb = zv_points_to_rb(pts, 3, 0);
  int i = 0;
  for (resbuf* r = rb; r; r = r->rbnext, ++i) {
    EXPECT_EQ(r->restype, RT3DPOINT);
    EXPECT_DOUBLE_EQ(r->resval.rpoint[2], pts[i].z);
  }
  EXPECT_EQ(i, 3);
  EXPECT_DOUBLE_EQ(pts[0].x, 1);
  zv_relrb(rb);
}

TEST(PointLists, Orientation) {
  std::vector<Point3> ccw = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  std::vector<Point3> cw(ccw.rbegin(), ccw.rend());
  // A repeated first point at the end does not change the result.
  std::vector<Point3> closed = ccw;
  closed.push_back(ccw[0]);
  std::vector<Point3> flat = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
  struct Case {
    const char* name;
    const Point3* pts;
    int32_t n;
    int32_t want;
  } cases[] = {
      {"ccw", ccw.data(), 4, ZV_CCW},
      {"cw", cw.data(), 4, ZV_CW},
      {"repeated end", closed.data(), 5, ZV_CCW},
      {"collinear", flat.data(), 3, ZV_CW},
      {"two points", ccw.data(), 2, -2},
      {"null", nullptr, 4, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(zv_points_orientation(c.pts, c.n), c.want) << c.name;

  std::vector<Point3> work = {{0, 0, 0.1}, {10, 0, 0.2}, {10, 10, 0.3}};
  // The returned value is the previous orientation: the ccw triangle is reversed, so (10,10,0.3)
  // moves to the front and ZV_CCW comes back.
  EXPECT_EQ(zv_points_set_orientation(work.data(), 3, ZV_CW), ZV_CCW);
  EXPECT_DOUBLE_EQ(work[0].x, 10);
  EXPECT_DOUBLE_EQ(work[0].z, 0.3);  // third values go with their points
  // Already clockwise, the points stay in place and ZV_CW comes back.
  EXPECT_EQ(zv_points_set_orientation(work.data(), 3, ZV_CW), ZV_CW);
  EXPECT_DOUBLE_EQ(work[0].x, 10);
}

// ---------------------------------------------------------------------------
// Editing in place.

TEST_P(Pline, ReverseMovesSegmentDataAndKeepsTheEntity) {
  // Open: an arc on the first segment, a tapering last segment.
  EntityName e = MakePline(form(), {{0, 0, 0.4}, {10, 0, 0, 1, 2}, {10, 10}}, 0);
  // A group membership and a handle are recorded so the test can check that the edit changes the
  // entity in place.
  MakeGroup(L"G1", e);
  std::wstring handle = Str(e, 5);
  EntityName before = e;
  ASSERT_EQ(zv_pline_reverse(e), 0);
  EXPECT_TRUE(zv_ename_equal(e, before));
  EXPECT_EQ(Str(e, 5), handle);
  EXPECT_EQ(Str(e, 0), type());
  EXPECT_TRUE(InGroup(L"G1", e));
  // Segment data moves with its segment and flips direction: the 0.4 arc on (0,0)->(10,0) becomes
  // -0.4 on (10,0)->(0,0), and the 1->2 taper on (10,0)->(10,10) becomes 2->1 starting at (10,10).
  ExpectVertices(Read(e), {{10, 10, 0, 2, 1}, {10, 0, -0.4}, {0, 0}});
}

TEST_P(Pline, ReverseClosedWithArcOnClosingSegment) {
  // The 0.5 bulge on the last vertex belongs to the closing segment (0,10)->(0,0).
  EntityName e = MakePline(form(), {{0, 0}, {10, 0}, {10, 10}, {0, 10, 0.5}}, 1);
  ASSERT_EQ(zv_pline_reverse(e), 0);
  // The closing arc (0,10)->(0,0) now runs (0,0)->(0,10) from the last vertex.
  ExpectVertices(Read(e), {{0, 10}, {10, 10}, {10, 0}, {0, 0, -0.5}});
  // A second reverse restores the original list exactly.
  ASSERT_EQ(zv_pline_reverse(e), 0);
  ExpectVertices(Read(e), {{0, 0}, {10, 0}, {10, 10}, {0, 10, 0.5}});
}

TEST_P(Pline, SetOrientation) {
  // This square runs up, across and down, which is clockwise.
  EntityName e = MakePline(form(), {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1);
  EXPECT_EQ(zv_pline_orientation(e), ZV_CW);
  // A change of orientation gives ZV_CW + 1, while a polyline that already has the asked
  // orientation gives that orientation back.
  EXPECT_EQ(zv_pline_set_orientation(e, ZV_CCW), ZV_CW + 1);
  EXPECT_EQ(zv_pline_orientation(e), ZV_CCW);
  EXPECT_EQ(zv_pline_set_orientation(e, ZV_CCW), ZV_CCW);
}

TEST_P(Pline, Clean) {
  struct Case {
    const char* name;
    std::vector<V> in;
    int flags;
    int32_t orientation, ignore_bulges, ignore_widths;
    std::vector<V> want;
  } cases[] = {
      {"collinear middle", {{0, 0}, {5, 0}, {10, 0}, {10, 10}}, 0, 0, 0, 0,
       {{0, 0}, {10, 0}, {10, 10}}},
      {"bulge kept", {{0, 0}, {5, 0, 0.3}, {10, 0}, {10, 10}}, 0, 0, 0, 0,
       {{0, 0}, {5, 0, 0.3}, {10, 0}, {10, 10}}},
      {"bulge ignored", {{0, 0}, {5, 0, 0.3}, {10, 0}, {10, 10}}, 0, 0, 1, 0,
       {{0, 0}, {10, 0}, {10, 10}}},
      {"equal widths", {{0, 0, 0, 1, 1}, {5, 0, 0, 1, 1}, {10, 0}}, 0, 0, 0, 0,
       {{0, 0, 0, 1, 1}, {10, 0}}},
      {"taper kept", {{0, 0, 0, 1, 1}, {5, 0, 0, 1, 2}, {10, 0}}, 0, 0, 0, 0,
       {{0, 0, 0, 1, 1}, {5, 0, 0, 1, 2}, {10, 0}}},
      {"taper ignored", {{0, 0, 0, 1, 1}, {5, 0, 0, 1, 2}, {10, 0}}, 0, 0, 0, 1,
       {{0, 0, 0, 1, 1}, {10, 0}}},
      {"duplicate", {{0, 0}, {10, 0}, {10, 0.01}, {10, 10}}, 0, 0, 0, 0,
       {{0, 0}, {10, 0}, {10, 10}}},
      {"closed, repeated end", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1, 0, 0, 0,
       {{10, 0}, {10, 10}, {0, 10}, {0, 0}}},
      {"closed, corner on an edge", {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1, 0, 0, 0,
       {{10, 0}, {10, 10}, {0, 10}, {0, 0}}},
      {"open, ends meet", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 0, 0, 0, 0,
       {{10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}}},
      {"to counter-clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1, ZV_CCW, 0, 0,
       {{10, 0}, {10, 10}, {0, 10}, {0, 0}}},
      {"two vertices", {{0, 0}, {0, 0}}, 0, 0, 0, 0, {{0, 0}, {0, 0}}},
      {"one vertex stays", {{3, 3}}, 0, 0, 0, 0, {{3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntityName e = MakePline(form(), c.in, c.flags);
    const ZvCleanBulges bulges = c.ignore_bulges ? ZvCleanBulges::Ignore : ZvCleanBulges::Keep;
    const ZvCleanWidths widths = c.ignore_widths ? ZvCleanWidths::Ignore : ZvCleanWidths::Keep;
    ASSERT_EQ(zv_pline_clean(e, c.orientation, bulges, widths), 0);
    EXPECT_EQ(Str(e, 0), type());
    ExpectVertices(Read(e), c.want);
    EXPECT_EQ(zv_pline_flags(e), c.flags);
  }
}

TEST_P(Pline, CleanKeepsHandleAndGroups) {
  ASSERT_EQ(acdbRegApp(L"BEWEX"), RTNORM);
  EntityName e = MakePline(form(), {{0, 0}, {5, 0}, {10, 0}, {10, 10}}, 0);
  MakeGroup(L"BALK", e);
  AttachXData(e, L"BEWEX", L"BALK_WAPENING");
  std::wstring handle = Str(e, 5);
  ASSERT_EQ(zv_pline_clean(e, 0, ZvCleanBulges::Keep, ZvCleanWidths::Keep), 0);
  EXPECT_TRUE(InGroup(L"BALK", e));
  // acdbEntGetX returns the XData only for the apps named in this list.
  resbuf* apps = acutBuildList(RTSTR, L"BEWEX", 0);
  resbuf* list = acdbEntGetX(e.w, apps);
  bool xdata = false;
  for (resbuf* rb = list; rb; rb = rb->rbnext)
    xdata = xdata || (rb->restype == 1000 && std::wcscmp(rb->resval.rstring, L"BALK_WAPENING") == 0);
  EXPECT_TRUE(xdata);
  acutRelRb(list);
  acutRelRb(apps);
  ExpectVertices(Read(e), {{0, 0}, {10, 0}, {10, 10}});
  // Both forms keep their handle: a classic one loses its vertices in place.
  EXPECT_EQ(Str(e, 5), handle);
  // Nothing of the old one is left to find.
  int polylines = 0;
  ads_name cur, next;
  for (int rc = acdbEntNext(nullptr, cur); rc == RTNORM; rc = acdbEntNext(cur, next), ads_name_set(next, cur)) {
    EntityName n{{cur[0], cur[1]}};
    polylines += Str(n, 0) == type();
  }
  EXPECT_EQ(polylines, 1);
}

TEST_P(Pline, StartCorner) {
  struct Case {
    const char* name;
    std::vector<V> in;
    int flags;
    int32_t mode;
    std::vector<V> want;
  } cases[] = {
      {"top right", {{0, 0}, {10, 0}, {10, 5, 0.2}, {0, 5}}, 1, PT_TOP_RIGHT,
       {{10, 5, 0.2}, {0, 5}, {0, 0}, {10, 0}}},
      {"top left", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, 1, PT_TOP_LEFT,
       {{0, 5}, {0, 0}, {10, 0}, {10, 5}}},
      {"already there", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, 1, PT_BOTTOM_LEFT,
       {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
      {"unknown mode", {{10, 0}, {10, 5}, {0, 5}, {0, 0}}, 1, 42,
       {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
      {"closed by end vertex", {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}, 0, PT_BOTTOM_RIGHT,
       {{10, 0}, {10, 5}, {0, 5}, {0, 0}, {10, 0}}},
      // Flagged closed and ending on its first vertex: the repeat stays at
      // the end, never a zero-length segment inside the outline.
      {"flagged closed with end vertex", {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}, 1,
       PT_TOP_RIGHT, {{10, 5}, {0, 5}, {0, 0}, {10, 0}, {10, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntityName e = MakePline(form(), c.in, c.flags);
    std::wstring handle = Str(e, 5);
    ASSERT_EQ(zv_pline_start_corner(e, c.mode), 0);
    EXPECT_EQ(Str(e, 5), handle);
    ExpectVertices(Read(e), c.want);
  }
  EntityName open = MakePline(form(), {{0, 0}, {10, 0}, {10, 5}}, 0);
  // An open polyline whose ends differ gives -3 and is left unchanged.
  EXPECT_EQ(zv_pline_start_corner(open, PT_TOP_RIGHT), -3);
  ExpectVertices(Read(open), {{0, 0}, {10, 0}, {10, 5}});
  // The corners are the UCS's: turned a quarter, its bottom left is the
  // world's bottom right.
  arv::host_run_script(L"UCS Z 90\n");
  EntityName turned = MakePline(form(), {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, 1);
  ASSERT_EQ(zv_pline_start_corner(turned, PT_BOTTOM_LEFT), 0);
  // With the UCS turned 90 degrees, the vertex at world (10,0) becomes the start.
  ExpectVertices(Read(turned), {{10, 0}, {10, 5}, {0, 5}, {0, 0}});
}

TEST_P(Pline, EditsRefuseMeshesAndLockedLayers) {
  if (form() == kHeavy) {
    // A classic polyline with flag 16 is refused with -2 by each of the three edits.
    EntityName mesh = MakePline(form(), {{0, 0}, {10, 0}, {10, 10}}, 16);
    EXPECT_EQ(zv_pline_reverse(mesh), -2);
    EXPECT_EQ(zv_pline_clean(mesh, 0, ZvCleanBulges::Keep, ZvCleanWidths::Keep), -2);
    EXPECT_EQ(zv_pline_start_corner(mesh, PT_TOP_RIGHT), -2);
  }
  EntityName e = MakePline(form(), {{0, 0, 0.5}, {10, 0}, {10, 10}}, 0);
  // Lock layer 0 (table records are changed through their entity name).
  ads_name ln;
  ASSERT_EQ(acdbTblObjName(L"LAYER", L"0", ln), RTNORM);
  resbuf* mod = acdbEntGet(ln);
  for (resbuf* rb = mod; rb; rb = rb->rbnext)
    if (rb->restype == 70) rb->resval.rint |= 4;
  ASSERT_EQ(acdbEntMod(mod), RTNORM);
  acutRelRb(mod);
  // On the locked layer the reverse gives ZV_ERROR and the vertices keep their order.
  EXPECT_EQ(zv_pline_reverse(e), ZV_ERROR);
  ExpectVertices(Read(e), {{0, 0, 0.5}, {10, 0}, {10, 10}});
  // A clean that would drop a vertex is refused before anything changes.
  EntityName c = MakePline(form(), {{0, 0}, {5, 0}, {10, 0}, {10, 10}}, 0);
  EXPECT_EQ(zv_pline_clean(c, 0, ZvCleanBulges::Keep, ZvCleanWidths::Keep), ZV_ERROR);
  ExpectVertices(Read(c), {{0, 0}, {5, 0}, {10, 0}, {10, 10}});
}

// Test names end in Light or Heavy according to the form.
INSTANTIATE_TEST_SUITE_P(BothForms, Pline, ::testing::Values(kLight, kHeavy),
                         [](const ::testing::TestParamInfo<Form>& i) {
                           return std::string(i.param == kLight ? "Light" : "Heavy");
                         });

// ---------------------------------------------------------------------------
// Offsets and joins.

TEST(Offsets, PointList) {
  struct Case {
    const char* name;
    std::vector<Point3> in;
    int32_t side, flags;
    std::vector<Point3> want;
  } cases[] = {
      {"closed, left", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, ZV_LEFT, 0,
       {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}, {1, 1, 0}}},
      {"closed, right", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, ZV_RIGHT, 0,
       {{-1, -1, 0}, {11, -1, 0}, {11, 11, 0}, {-1, 11, 0}, {-1, -1, 0}}},
      {"closed by flag 8", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, ZV_LEFT,
       ZV_OFFSET_CLOSE, {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}, {1, 1, 0}}},
      {"open corner", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, ZV_LEFT, 0,
       {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}}},
      {"collinear joint dropped", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, ZV_RIGHT, 0,
       {{0, -1, 0}, {10, -1, 0}}},
      {"one segment", {{0, 0, 0}, {0, 10, 0}}, ZV_LEFT, 0, {{-1, 0, 0}, {-1, 10, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t n = static_cast<int32_t>(c.in.size());
    Point3* pts = static_cast<Point3*>(std::malloc(n * sizeof(Point3)));
    std::memcpy(pts, c.in.data(), n * sizeof(Point3));
    ASSERT_EQ(zv_pline_offset(nullptr, 1.0, c.side, &pts, &n,
                              ZV_OFFSET_POINTS | ZV_OFFSET_RETURN | c.flags),
              0);
    ExpectPoints(pts, n, c.want);
    std::free(pts);
  }
}

TEST(Offsets, PointListErrors) {
  // Failures free the caller's array and set the pointer to null, so the test allocates each input
  // anew.
  Point3* one = static_cast<Point3*>(std::malloc(sizeof(Point3)));
  one[0] = {1, 1, 0};
  int32_t n = 1;
  EXPECT_EQ(zv_pline_offset(nullptr, 1.0, ZV_LEFT, &one, &n, ZV_OFFSET_POINTS | ZV_OFFSET_RETURN), -1);
  EXPECT_EQ(one, nullptr);  // freed, not left dangling
  Point3* same = static_cast<Point3*>(std::malloc(3 * sizeof(Point3)));
  same[0] = {1, 1, 0};
  same[1] = {1.01, 1, 0};
  same[2] = {1, 1.02, 0};
  n = 3;
  // Points within about 0.02 of each other give -3.
  EXPECT_EQ(zv_pline_offset(nullptr, 1.0, ZV_LEFT, &same, &n, ZV_OFFSET_POINTS | ZV_OFFSET_RETURN), -3);
  EXPECT_EQ(same, nullptr);
}

TEST_F(PlineDrawing, OffsetEntityAndDraw) {
  EntityName e = MakePline(kLight, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1);
  Point3* pts = nullptr;
  int32_t n = 0;
  // ZV_OFFSET_DRAW adds the offset as a new entity, and ZV_OFFSET_RETURN also hands its points
  // back.
  ASSERT_EQ(zv_pline_offset(e, 2.0, ZV_LEFT, &pts, &n, ZV_OFFSET_RETURN | ZV_OFFSET_DRAW), 0);
  // Closed by its flag: no closing repeat.
  ExpectPoints(pts, n, {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 8, 0}});
  std::free(pts);
  EntityName drawn;
  acdbEntLast(drawn.w);
  EXPECT_FALSE(zv_ename_equal(drawn, e));
  // The drawn offset keeps the closed flag and the same four vertices.
  EXPECT_EQ(zv_pline_flags(drawn), 1);
  Point3* back = nullptr;
  int32_t nb = 0;
  ASSERT_EQ(zv_pline_vertices(drawn, &back, &nb), 0);
  ExpectPoints(back, nb, {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 8, 0}});
  std::free(back);

  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
  ASSERT_TRUE(Make(acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0)));
  EntityName line;
  acdbEntLast(line.w);
  // A LINE entity gives -2.
  EXPECT_EQ(zv_pline_offset(line, 1.0, ZV_LEFT, &pts, &n, ZV_OFFSET_RETURN), -2);
}

// Every failure of an entity's offset hands out null and 0, whatever the
// caller's variables held before (a caller that frees the result on any
// answer must not free its own stale pointer).
TEST_F(PlineDrawing, OffsetFailuresHandOutNothing) {
  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
  ASSERT_TRUE(Make(acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0)));
  EntityName line;
  acdbEntLast(line.w);
  EntityName erased = MakePline(kLight, {{0, 0}, {10, 0}}, 0);
  ASSERT_EQ(acdbEntDel(erased.w), RTNORM);
  const struct {
    const EntityName* ent;
    const char* what;
  } cases[] = {{nullptr, "no entity"}, {&line, "not a polyline"}, {&erased, "erased"}};
  for (const auto& c : cases) {
    Point3 stale{};
    // The pointer starts out non-null and the count at 7, so the checks below prove that both are
    // overwritten.
    Point3* pts = &stale;
    int32_t n = 7;
    EXPECT_NE(zv_pline_offset(c.ent, 1.0, ZV_LEFT, &pts, &n, ZV_OFFSET_RETURN), 0) << c.what;
    EXPECT_EQ(pts, nullptr) << c.what;
    EXPECT_EQ(n, 0) << c.what;
  }
}

TEST(Offsets, JoinSteps) {
  // Two parallel segments with a step between them keep the step.
  Point3 in[4] = {{0, 0, 0}, {5, 0, 0}, {5, 1, 0}, {10, 1, 0}};
  Point3* pts = static_cast<Point3*>(std::malloc(sizeof in));
  std::memcpy(pts, in, sizeof in);
  int32_t n = 4;
  ASSERT_EQ(zv_offset_join(&pts, &n, 0), 0);
  ExpectPoints(pts, n, {{0, 0, 0}, {5, 0, 0}, {5, 1, 0}, {10, 1, 0}});
  std::free(pts);

  Point3* tiny = static_cast<Point3*>(std::malloc(2 * sizeof(Point3)));
  tiny[0] = tiny[1] = {1, 1, 0};
  n = 2;
  // Two coincident points give 1, with the array freed and the pointer and count cleared.
  EXPECT_EQ(zv_offset_join(&tiny, &n, 1), 1);
  EXPECT_EQ(tiny, nullptr);
  EXPECT_EQ(n, 0);
}

// ---------------------------------------------------------------------------
// Hit tests.

TEST(HitTests, SegmentAt) {
  // (0,0)-(10,0) straight, (10,0)-(10,10) straight, (10,10)-(0,10) a
  // half circle bulging away from the square (centre (5,10), radius 5).
  Point3 pts[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 1}, {0, 10, 0}};
  struct Case {
    const char* name;
    Point3 p;
    int32_t closed;
    int32_t rc, index;
  } cases[] = {
      {"middle of the second", {10, 5, 0}, 0, 0, 1},
      {"first", {3, 0, 0}, 0, 0, 0},
      {"on the arc", {5, 15, 0}, 0, 0, 2},
      {"rest of the arc's circle", {5, 5, 0}, 0, 1, -1},
      {"behind the start", {-5, 0, 0}, 0, 1, -1},
      {"beyond the open end", {-3, 10, 0}, 0, 1, -1},
      {"closing segment", {0, 4, 0}, 1, 0, 3},
      {"closing segment of an open list", {0, 4, 0}, 0, 1, -1},
  };
  for (const Case& c : cases) {
    // The index starts at 99 so that a returned -1 shows it was actually written.
    int32_t idx = 99;
    EXPECT_EQ(zv_points_segment_at(pts, 4, c.p, &idx, c.closed), c.rc) << c.name;
    EXPECT_EQ(idx, c.index) << c.name;
  }
}

TEST_F(PlineDrawing, IntersLine) {
  Point3 sq[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  Point3 across[2] = {{-5, 5, 0}, {15, 5, 0}};
  Point3* out = nullptr;
  int32_t n = 0;
  // The crossing segment is passed as a two-point list with a count of 1, and gives the left and
  // right edges at y = 5.
  ASSERT_EQ(zv_points_inters_line(sq, 4, across, 1, &out, &n), 0);
  ExpectPoints(out, n, {{0, 5, 0}, {10, 5, 0}});
  std::free(out);

  // Through two corners: each corner once, though two edges meet there.
  ASSERT_EQ(zv_points_inters_2p(sq, 4, {-5, -5, 0}, {15, 15, 0}, &out, &n), 0);
  ExpectPoints(out, n, {{0, 0, 0}, {10, 10, 0}});
  std::free(out);
  // Counting only: every crossing counts.
  ASSERT_EQ(zv_points_inters_2p(sq, 4, {-5, -5, 0}, {15, 15, 0}, nullptr, &n), 0);
  // Without an output array only the count is produced, and each corner counts once per edge that
  // meets there, giving 4 rather than 2.
  EXPECT_EQ(n, 4);

  // A line that misses the square gives 1 and a null output; a null list gives 3, and a count of 0
  // for the second list gives 1.
  EXPECT_EQ(zv_points_inters_2p(sq, 4, {20, 0, 0}, {20, 10, 0}, &out, &n), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(zv_points_inters_line(nullptr, 4, nullptr, 1, &out, &n), 3);
  EXPECT_EQ(zv_points_inters_line(sq, 4, across, 0, &out, &n), 1);
}

TEST_F(PlineDrawing, ExtentsOfATurnedPolyline) {
  EntityName e = MakePline(kLight, {{0, 0}, {10, 0}, {10, 2}, {0, 2}}, 1);
  Extents box;
  // Turned a quarter turn, the 10 x 2 outline measures 2 wide and 10 deep.
  box.AddPline(e, 0, ZV_PI / 2);
  double w = 0, d = 0;
  box.Size(&w, &d, nullptr);
  EXPECT_NEAR(w, 2, 1e-9);
  EXPECT_NEAR(d, 10, 1e-9);

  Extents plain;
  plain.AddPline(e, 0, 0);
  EXPECT_DOUBLE_EQ(plain.maxx, 10);
  const double a[3] = {0, 0, 0}, b[3] = {50, 50, 0};
  ASSERT_TRUE(Make(acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0)));
  EntityName line;
  acdbEntLast(line.w);
  // Adding a LINE leaves the box unchanged, still ending at maxx = 10.
  plain.AddPline(line, 0, 0);  // not a polyline: the box stays
  EXPECT_DOUBLE_EQ(plain.maxx, 10);
}

}  // namespace
