// EntityRecord on a small drawing: a LINE with XData, polylines, a circle,
// an arc across angle 0 and an insert of a mark block with attributes.
// Loading, typed gets and sets, XData, geometry, attributes and groups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "zv_entrec.h"
#include "zv_values.h"

namespace {

// Wraps acdbEntLast so each SetUp step can name the entity it has just made; the result is
// whatever entity is last in the drawing when called.
EntityName Last() {
  EntityName e;
  acdbEntLast(e.w);
  return e;
}

// The list is released even when acdbEntMake fails, so callers never free it themselves; a failed
// make only shows up as a failed expectation.
void Make(resbuf* list) {
  EXPECT_EQ(acdbEntMake(list), RTNORM);
  acutRelRb(list);
}

// A chain -3 (1001 app) items... for acdbEntMod.
resbuf* XData(const wchar_t* app, resbuf* items) {
  // The -3 marker starts the XData section and the 1001 item names the application; items must
  // already be a terminated chain, because it is linked in as is.
  resbuf* marker = acutNewRb(-3);
  marker->rbnext = acutBuildList(1001, app, 0);
  marker->rbnext->rbnext = items;
  return marker;
}

// Builds one 1004 binary item; bytes must hold at least n bytes, and the malloc'd buffer is handed
// to the resbuf with the rest of the list.
resbuf* Chunk(const char* bytes, short n) {
  resbuf* rb = acutNewRb(1004);
  rb->resval.rbinary.clen = n;
  rb->resval.rbinary.buf = static_cast<char*>(std::malloc(n));
  std::memcpy(rb->resval.rbinary.buf, bytes, n);
  return rb;
}

// Walks to the current tail, so list must not be null; tail is linked, not copied, and its
// ownership passes to list.
void AppendTo(resbuf* list, resbuf* tail) {
  while (list->rbnext) list = list->rbnext;
  list->rbnext = tail;
}

// Sets bit 4 of the layer's 70 flags, the locked bit, on every 70 item of the table record, and
// writes the record back; later modifications of entities on that layer are then refused.
void LockLayer(const wchar_t* name) {
  ads_name ln;
  ASSERT_EQ(acdbTblObjName(L"LAYER", name, ln), RTNORM);
  resbuf* mod = acdbEntGet(ln);
  for (resbuf* rb = mod; rb; rb = rb->rbnext)
    if (rb->restype == 70) rb->resval.rint |= 4;
  ASSERT_EQ(acdbEntMod(mod), RTNORM);
  acutRelRb(mod);
}

// Returns the entity's group 5 handle as text, or an empty string when the list has none; if
// several 5 items appeared, the last would win.
std::wstring Handle(const EntityName& e) {
  resbuf* list = acdbEntGet(e.w);
  std::wstring h;
  for (resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 5) h = rb->resval.rstring;
  acutRelRb(list);
  return h;
}

// Each test starts from a fresh host drawing with the line, the open polyline, the circle, the arc
// and one insert of MERK, in that order, so the insert is the last main entity.
class Record : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::host_start();
    arv::host_new_drawing();
    // Both applications must be registered before any XData naming them can be attached; BEWEX is
    // registered but never put on the line.
    ASSERT_EQ(acdbRegApp(L"QVV"), RTNORM);
    ASSERT_EQ(acdbRegApp(L"BEWEX"), RTNORM);

    // The line runs from (0,0) to (3,4), so its length is 5.
    const double a[3] = {0, 0, 0}, b[3] = {3, 4, 0};
    resbuf* line = acutBuildList(RTDXF0, L"LINE", 8, L"A", 10, a, 11, b, 0);
    // Two chunks: the record reads the first whatever occurrence it is asked.
    AppendTo(line, XData(L"QVV", acutBuildList(1000, L"staaf", 1070, 7, 0)));
    // The chunks follow the QVV items in the same chain, so they belong to QVV's XData.
    AppendTo(line, Chunk("abcd\0\0\0\0", 8));
    AppendTo(line, Chunk("wxyz\0\0\0\0", 8));
    Make(line);
    line_ = Last();

    // Group 90 gives three vertices and 70 flag 0 leaves it open; the first vertex (0,0) is here
    // and (10,0) and (10,10) are appended, giving 20 along and a 50 triangle.
    resbuf* pl = acutBuildList(RTDXF0, L"LWPOLYLINE", 8, L"0", 90, 3, 70, 0, 10, a, 0);
    const double p1[3] = {10, 0, 0}, p2[3] = {10, 10, 0};
    AppendTo(pl, acutBuildList(10, p1, 10, p2, 0));
    Make(pl);
    open_ = Last();

    const double c[3] = {50, 50, 0};
    // Radius 2 gives a circumference and an area of 4 pi each.
    Make(acutBuildList(RTDXF0, L"CIRCLE", 10, c, 40, 2.0, 0));
    circle_ = Last();
    // From 350 to 10 degrees: 20 degrees of arc across angle 0.
    Make(acutBuildList(RTDXF0, L"ARC", 10, c, 40, 10.0, 50, 350 * ZV_PI / 180, 51,
                       10 * ZV_PI / 180, 0));
    // The arc's length is 20 * pi / 180 * 10, about 3.49.
    arc_ = Last();

    // Block MERK: two attributes tagged POS and one AANTAL.
    const double o[3] = {0, 0, 0}, t1[3] = {0, 0, 0}, t2[3] = {0, 5, 0}, t3[3] = {0, 10, 0};
    // Flag 2 on the BLOCK marks a block with attribute definitions; the definitions sit at y 0, 5
    // and 10 from the block origin.
    Make(acutBuildList(RTDXF0, L"BLOCK", 2, L"MERK", 70, 2, 10, o, 0));
    Make(acutBuildList(RTDXF0, L"CIRCLE", 10, o, 40, 1.0, 0));
    Make(acutBuildList(RTDXF0, L"ATTDEF", 10, t1, 40, 2.5, 1, L"12", 3, L"Positie", 2, L"POS",
                       70, 0, 0));
    Make(acutBuildList(RTDXF0, L"ATTDEF", 10, t2, 40, 2.5, 1, L"4", 3, L"Aantal", 2,
                       L"AANTAL", 70, 0, 0));
    Make(acutBuildList(RTDXF0, L"ATTDEF", 10, t3, 40, 2.5, 1, L"12", 3, L"Positie", 2, L"POS",
                       70, 0, 0));
    resbuf* end = acutBuildList(RTDXF0, L"ENDBLK", 0);
    // Completing a block definition answers RTKWORD rather than RTNORM, so this is the expected
    // result.
    EXPECT_EQ(acdbEntMake(end), RTKWORD);
    acutRelRb(end);
    EntityRecord ins;
    // The insert goes at (100,100), so the AANTAL attribute from y 5 lands at y 105.
    ASSERT_EQ(ins.InsertBlock(L"MERK", {100, 100, 0}, 1, 1, 0), 0);
    ins.GetName(insert_);
  }
  void TearDown() override { arv::host_end(); }

  EntityName line_, open_, circle_, arc_, insert_;
};

// ---------------------------------------------------------------------------
// An empty record.

TEST_F(Record, EmptyRecordAnswersWithoutTouchingTheDrawing) {
  // A record never loaded must answer every call with its own failure code and no drawing access.
  EntityRecord r;
  Point3 p{7, 7, 7};
  EXPECT_EQ(r.GetPickPoint(&p), 1);
  EXPECT_STREQ(r.GetType(), L"");
  EXPECT_EQ(r.GetData(), nullptr);
  EXPECT_EQ(r.GetReal(40, &p.x), 1);
  EXPECT_EQ(r.Modify(), 1);
  EXPECT_EQ(r.Redraw(1), -1);
  EXPECT_EQ(r.Highlight(1), -1);
  EXPECT_EQ(r.Copy(nullptr, nullptr, nullptr), -1);
  EXPECT_EQ(r.Move(nullptr, nullptr, L"A"), -1);
  EXPECT_EQ(r.GetXData(L"QVV", 1), nullptr);
  EXPECT_EQ(r.SetXData(nullptr, L"QVV", 0), 1);
  EXPECT_EQ(r.ClearXData(L"QVV"), 0);
  // Filled with a marker value so the check below can see GetName wrote nothing.
  EntityName n{{42, 42}};
  r.GetName(n);
  EXPECT_EQ(n.w[0], 42);  // left alone
  EXPECT_EQ(r.Length(), 0);
}

// ---------------------------------------------------------------------------
// Loading.

TEST_F(Record, LoadingByNameHandleSetLastAndNext) {
  // The constructor argument gives the record its application, used later when reading XData.
  EntityRecord r(L"QVV");
  ASSERT_EQ(r.Load(line_), 0);
  EXPECT_STREQ(r.GetType(), L"LINE");
  EXPECT_STREQ(r.GetLayer(), L"A");
  // The type comparison ignores case.
  EXPECT_EQ(r.IsType(L"line"), 1);

  EntityRecord h;
  ASSERT_EQ(h.LoadHandle(Handle(circle_).c_str()), 0);
  EXPECT_EQ(h.IsType(L"CIRCLE"), 1);
  // A handle no entity of the drawing carries fails with 1 and also empties the record.
  EXPECT_EQ(h.LoadHandle(L"FFFFFF"), 1);
  EXPECT_EQ(h.GetData(), nullptr);

  ads_name ss;
  ASSERT_EQ(acedSSAdd(open_.w, nullptr, ss), RTNORM);
  EntityRecord s;
  // Index 0 is the only member of a one-entity set; index 5 is out of range and empties the
  // record.
  ASSERT_EQ(s.LoadFromSS(ss, 0, L"BEWEX"), 0);
  EXPECT_EQ(s.IsType(L"LWPOLYLINE"), 1);
  EXPECT_EQ(s.LoadFromSS(ss, 5, nullptr), 1);
  EXPECT_EQ(s.GetData(), nullptr);
  acedSSFree(ss);

  EntityRecord last;
  ASSERT_EQ(last.LoadLast(), 0);
  // The insert is the last main entity, and block names compare without case.
  EXPECT_EQ(last.IsBlock(L"merk"), 1);
  EXPECT_STREQ(last.GetBlockName(), L"MERK");

  // Walking off the end of the drawing leaves the record empty.
  EntityRecord walk;
  ASSERT_EQ(walk.Load(arc_), 0);
  // The entity after the arc is the insert.
  EXPECT_EQ(walk.LoadNext(), 0);
  EXPECT_STREQ(walk.GetType(), L"INSERT");
  // After the insert the walk passes through its attributes and the following entities until
  // LoadNext fails.
  while (walk.LoadNext() == 0) {}
  EXPECT_EQ(walk.GetData(), nullptr);
  EXPECT_STREQ(walk.GetType(), L"");
}

TEST_F(Record, PickKeepsThePoint) {
  EntityRecord r;
  // Queues a scripted input line of '#' followed by the circle's handle, so the pick selects the
  // circle without a real pointer.
  arv::input_push_line(L"#" + Handle(circle_));
  ASSERT_EQ(r.Pick(L"Kies een cirkel: "), 0);
  EXPECT_EQ(r.IsType(L"CIRCLE"), 1);
  Point3 p;
  // A successful pick leaves a point to read back, unlike a record loaded by name.
  EXPECT_EQ(r.GetPickPoint(&p), 0);
  // An exhausted script cancels and the record keeps what it had.
  EXPECT_EQ(r.Pick(L"Nog een: "), 2);
  EXPECT_EQ(r.IsType(L"CIRCLE"), 1);
}

// ---------------------------------------------------------------------------
// Typed group values.

TEST_F(Record, TypedGets) {
  EntityRecord r(open_, nullptr);
  Point3 p;
  int32_t i = -1;
  double d = -1;
  // Occurrence 2 of group 10 is the second vertex (10,0).
  EXPECT_EQ(r.GetPoint(10, &p, 2), 0);
  EXPECT_DOUBLE_EQ(p.x, 10);
  EXPECT_EQ(r.GetPoint(10, &p, 0), 0);  // n below 1 is the first
  EXPECT_DOUBLE_EQ(p.x, 0);
  // The polyline has only three vertices, so asking for the fourth fails with 1.
  EXPECT_EQ(r.GetPoint(10, &p, 4), 1);
  EXPECT_EQ(r.GetShort(70, &i), 0);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(r.GetLong(90, &i), 0);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(r.GetReal(8, &d), ZV_ERROR);  // a text is no number
  EntityName owner{{0, 0}};
  // Group 330 is the owner, present on every entity read here, so a non-zero name is expected.
  EXPECT_EQ(r.GetEname(330, &owner), 0);
  EXPECT_NE(owner.w[0], 0);
  wchar_t s[16];
  EXPECT_EQ(r.GetString(8, s), 0);
  EXPECT_STREQ(s, L"0");
  wchar_t tiny[2];
  // The buffer's size limits the copy: LWPOLYLINE is cut to one character plus the terminator.
  EXPECT_EQ(r.GetString(0, tiny), 0);
  EXPECT_STREQ(tiny, L"L");
}

TEST_F(Record, ChunkIsTheFirstWhateverTheOccurrence) {
  EntityRecord r(line_, L"QVV");
  wchar_t out[8];
  // Occurrence 2 is asked, yet the first chunk comes back; out receives the raw bytes, compared
  // bytewise.
  ASSERT_EQ(r.GetString(1004, out, 2), 0);
  EXPECT_EQ(std::memcmp(out, "abcd", 4), 0);
  EntityRecord plain(line_, nullptr);  // without XData: no chunk
  // A failed read writes an empty string into the buffer.
  EXPECT_EQ(plain.GetString(1004, out, 1), 1);
  EXPECT_EQ(out[0], L'\0');
}

TEST_F(Record, SetsReachTheDrawingThroughModify) {
  const double o[3] = {0, 0, 0};
  Make(acutBuildList(RTDXF0, L"POINT", 8, L"NIEUW", 10, o, 0));  // makes the layer
  EntityRecord r(line_, nullptr);
  // Sets only change the record's list; the drawing is untouched until Modify, as the fresh record
  // below shows.
  ASSERT_EQ(r.SetString(8, L"NIEUW"), 0);
  ASSERT_EQ(r.SetPoint(11, {6, 8, 0}), 0);
  // The line has no 62 item, so SetShort fails with 1 instead of adding one.
  ASSERT_EQ(r.SetShort(62, 3), 1);  // no colour item to set
  EntityRecord before(line_, nullptr);
  EXPECT_STREQ(before.GetLayer(), L"A");
  ASSERT_EQ(r.Modify(), 0);
  EntityRecord after(line_, nullptr);
  EXPECT_STREQ(after.GetLayer(), L"NIEUW");
  // The end moved to (6,8), so the length from (0,0) is 10.
  EXPECT_DOUBLE_EQ(after.Length(), 10);

  // Locking the line's layer makes the next Modify fail with 1.
  LockLayer(L"NIEUW");
  ASSERT_EQ(r.SetString(8, L"A"), 0);
  EXPECT_EQ(r.Modify(), 1);
}

// ---------------------------------------------------------------------------
// XData.

TEST_F(Record, XDataGetSetClear) {
  EntityRecord r(line_, L"QVV");
  // With 1 the returned chain starts at the -3 marker; with 0 it starts at the first item after
  // the application name.
  resbuf* all = r.GetXData(nullptr, 1);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->restype, -3);
  zv_relrb(all);
  resbuf* items = r.GetXData(L"QVV", 0);
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->restype, 1000);
  zv_relrb(items);
  // BEWEX is registered but carries no data on the line, so nothing comes back.
  EXPECT_EQ(r.GetXData(L"BEWEX", 1), nullptr);

  // Replacing the record's own application reads the list again.
  resbuf* mine = acutBuildList(1000, L"balk", 0);
  // A null application means the record's own, QVV; its old items, including the chunks, are
  // replaced.
  ASSERT_EQ(r.SetXData(mine, nullptr, 0), 0);
  // The caller keeps and frees its own list, so SetXData must work from a copy or the written
  // data.
  zv_relrb(mine);
  wchar_t s[16];
  ASSERT_EQ(r.GetString(1000, s), 0);
  EXPECT_STREQ(s, L"balk");

  // Clearing with null again uses the record's application; a second clear with nothing left still
  // counts as success.
  ASSERT_EQ(r.ClearXData(nullptr), 0);
  EXPECT_EQ(r.GetXData(nullptr, 1), nullptr);
  EXPECT_EQ(r.GetString(1000, s), 1);
  EXPECT_EQ(r.ClearXData(nullptr), 0);  // nothing left to remove
}

TEST_F(Record, XDataRefusedIsReported) {
  // Attaches QVV XData to the circle directly, before its layer 0 is locked.
  resbuf* list = acdbEntGet(circle_.w);
  AppendTo(list, XData(L"QVV", acutBuildList(1000, L"oud", 0)));
  ASSERT_EQ(acdbEntMod(list), RTNORM);
  acutRelRb(list);
  LockLayer(L"0");
  EntityRecord r(circle_, L"QVV");
  resbuf* items = acutBuildList(1000, L"nieuw", 0);
  // On a locked layer both the set and the clear fail with 1 and the old value stays readable.
  EXPECT_EQ(r.SetXData(items, nullptr, 0), 1);
  zv_relrb(items);
  EXPECT_EQ(r.ClearXData(nullptr), 1);
  wchar_t s[16];
  ASSERT_EQ(r.GetString(1000, s), 0);
  EXPECT_STREQ(s, L"oud");
}

// ---------------------------------------------------------------------------
// Geometry.

TEST_F(Record, LengthPerimeterArea) {
  const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {10, 10, 0}, d[3] = {0, 10, 0};
  // Builds an LWPOLYLINE from the given points with the given 70 flags; flag 1 closes it.
  auto lw = [&](int flags, std::vector<const double*> pts) {
    resbuf* pl = acutBuildList(RTDXF0, L"LWPOLYLINE", 90, static_cast<int>(pts.size()), 70, flags, 0);
    for (const double* p : pts) AppendTo(pl, acutBuildList(10, p, 0));
    Make(pl);
    return Last();
  };
  EntityName closed = lw(1, {a, b, c});
  EntityName square = lw(1, {a, b, c, d});
  EntityName square_cw = lw(1, {d, c, b, a});
  EntityName triangle = lw(1, {a, b, d});
  struct Case {
    const char* name;
    EntityName e;
    // length, perimeter, exact and box are the expected Length, Perimeter, Area(2) and Area(0)
    // results.
    double length, perimeter, exact, box;
  } cases[] = {
      {"line", line_, 5, 0, 0, 0},
      {"open polyline", open_, 20, 20 + std::sqrt(200.0), 50, 100},
      {"closed polyline", closed, 20 + std::sqrt(200.0), 20 + std::sqrt(200.0), 50, 100},
      {"square", square, 40, 40, 100, 100},
      {"square, clockwise", square_cw, 40, 40, 100, 100},
      {"triangle", triangle, 20 + std::sqrt(200.0), 20 + std::sqrt(200.0), 50, 100},
      {"circle", circle_, 4 * ZV_PI, 4 * ZV_PI, 4 * ZV_PI, 4 * ZV_PI},
      {"arc across 0", arc_, 20 * ZV_PI / 180 * 10, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EntityRecord r(k.e, nullptr);
    // All four values are checked to within 1e-9.
    EXPECT_NEAR(r.Length(), k.length, 1e-9);
    EXPECT_NEAR(r.Perimeter(), k.perimeter, 1e-9);
    EXPECT_NEAR(r.Area(2, 0), k.exact, 1e-9);
    EXPECT_NEAR(r.Area(0, 0), k.box, 1e-9);
  }
  // Turned by 45 degrees the triangle's right angle fits a 10 x 10 box
  // along its first edge (mode 1), and a wider one along 45 degrees.
  EntityRecord t(triangle, nullptr);
  EXPECT_NEAR(t.Area(1, 0), 100, 1e-9);
  // At 45 degrees the box spans sqrt(200) along the hypotenuse and sqrt(200)/2 across it, so its
  // area is again 100.
  EXPECT_NEAR(t.Area(0, ZV_PI / 4), std::sqrt(200.0) * std::sqrt(200.0) / 2, 1e-9);
}

TEST_F(Record, VerticesAndLines) {
  EntityRecord r(open_, nullptr);
  Point3* pts = nullptr;
  int32_t n = 0;
  // The vertex array is malloc'd for the caller, who frees it with free.
  ASSERT_EQ(r.GetVertices(&pts, &n, ZvCoords::World), 0);
  ASSERT_EQ(n, 3);
  EXPECT_DOUBLE_EQ(pts[2].y, 10);
  std::free(pts);
  // The same three vertices come back as a resbuf chain of three items.
  resbuf* rb = r.VerticesRb(0);
  int items = 0;
  for (resbuf* x = rb; x; x = x->rbnext) ++items;
  EXPECT_EQ(items, 3);
  zv_relrb(rb);

  EntityRecord l(line_, nullptr);
  // A line has no vertices: -1, and the pointer stays null.
  EXPECT_EQ(l.GetVertices(&pts, &n, ZvCoords::World), -1);
  EXPECT_EQ(pts, nullptr);
  Point3 ends[2];
  // GetLine works for a line, and a circle fails with 1; GetBasePoint on a circle gives its
  // centre.
  ASSERT_EQ(l.GetLine(ends, 0), 0);
  EXPECT_DOUBLE_EQ(ends[1].y, 4);
  rb = l.VerticesRb(0);
  ASSERT_NE(rb, nullptr);
  EXPECT_NE(rb->rbnext, nullptr);
  zv_relrb(rb);
  EntityRecord c(circle_, nullptr);
  EXPECT_EQ(c.GetLine(ends, 0), 1);
  EXPECT_EQ(c.VerticesRb(0), nullptr);
  Point3 centre;
  ASSERT_EQ(c.GetBasePoint(&centre, 0), 0);
  EXPECT_DOUBLE_EQ(centre.x, 50);

  // A classic polyline with one vertex.
  const double v[3] = {1, 1, 0};
  Make(acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 70, 0, 0));
  Make(acutBuildList(RTDXF0, L"VERTEX", 10, v, 0));
  Make(acutBuildList(RTDXF0, L"SEQEND", 0));
  EntityRecord one(Last(), nullptr);
  // A classic polyline with a single vertex fails with -4; free is still called on whatever the
  // pointer holds.
  EXPECT_EQ(one.GetVertices(&pts, &n, ZvCoords::World), -4);
  std::free(pts);

  int32_t seg = 9;
  // (10,5) lies on the second edge, (10,0) to (10,10), so the zero-based segment index is 1.
  EXPECT_EQ(zv_pline_segment_at(open_, {10, 5, 0}, &seg), 0);
  EXPECT_EQ(seg, 1);
  EXPECT_EQ(zv_pline_segment_at(line_, {1, 1, 0}, &seg), -1);
}

TEST_F(Record, UserCoordinates) {
  // Moves the UCS origin to (100,0), the empty answer ending the command; world x then reads 100
  // less.
  ASSERT_EQ(arv::host_run_command(L"UCS", {L"100,0", L""}), RTNORM);
  EntityRecord l(line_, nullptr);
  Point3 p;
  // Mode 1 asks for UCS coordinates: the start (0,0) becomes (-100,0) and the end (3,4) becomes
  // (-97,4).
  ASSERT_EQ(l.GetRefPoint(&p, 1), 0);
  EXPECT_DOUBLE_EQ(p.x, -100);
  Point3 ends[2];
  ASSERT_EQ(l.GetLine(ends, 1), 0);
  EXPECT_DOUBLE_EQ(ends[1].x, -97);
  // A point given in the UCS is stored in world coordinates.
  ASSERT_EQ(l.SetPoint(11, {0, 0, 0}, 1, ZvCoords::Ucs), 0);
  ASSERT_EQ(l.GetPoint(11, &p), 0);
  EXPECT_DOUBLE_EQ(p.x, 100);

  EntityRecord pl(open_, nullptr);
  Point3* pts = nullptr;
  int32_t n = 0;
  // Vertex (10,0) comes back as (-90,0) in the UCS.
  ASSERT_EQ(pl.GetVertices(&pts, &n, ZvCoords::Ucs), 0);
  EXPECT_DOUBLE_EQ(pts[1].x, -90);
  std::free(pts);
  ASSERT_EQ(pl.GetVertices(&pts, &n, ZvCoords::Ucs, ZvVertexThird::Bulge), 0);  // bulges stay as read
  // With the bulge kept as the third value the x comes back as the world value 10, not -90.
  EXPECT_DOUBLE_EQ(pts[1].x, 10);
  std::free(pts);
  int32_t seg = -1;
  // The point is read as UCS, so (-90,5) is world (10,5), on segment 1.
  EXPECT_EQ(zv_pline_segment_at(open_, {-90, 5, 0}, &seg), 0);
  EXPECT_EQ(seg, 1);
}

// ---------------------------------------------------------------------------
// Entity operations.

// Runs the body as a module command does, so that the host commands it
// sends run as a program's (COPY makes one copy).
void (*g_body)() = nullptr;
// A plain function pointer cannot carry state, so the body to run is passed through g_body.
int RunBody(const std::wstring&) {
  g_body();
  return RTNORM;
}
// Registers the body as a command and runs it, so the body runs as that command's code.
void AsCommand(void (*body)()) {
  g_body = body;
  arv::host_register_command(L"ZVTESTBODY", RunBody);
  arv::host_run_command(L"ZVTESTBODY");
}

// Captureless lambdas cannot see the fixture, so the circle's name is handed over in this global.
EntityName g_circle;

TEST_F(Record, CopyAndMove) {
  const double o[3] = {0, 0, 0};
  Make(acutBuildList(RTDXF0, L"POINT", 8, L"KOPIE", 10, o, 0));  // makes the layer
  g_circle = circle_;
  // An ASSERT failing inside the lambda returns from the lambda only.
  AsCommand([] {
    EntityRecord r(g_circle, nullptr);
    // No base point and no target copy on the spot; the layer argument puts the copy on KOPIE.
    ASSERT_EQ(r.Copy(nullptr, nullptr, L"KOPIE"), 0);
    EntityRecord copy;
    ASSERT_EQ(copy.LoadLast(), 0);
    EntityName cn;
    copy.GetName(cn);
    EXPECT_FALSE(zv_ename_equal(cn, g_circle));
    EXPECT_STREQ(copy.GetLayer(), L"KOPIE");
    Point3 c;
    copy.GetRefPoint(&c, 0);
    EXPECT_DOUBLE_EQ(c.x, 50);  // on the spot

    Point3 to{5, 0, 0};
    // With only a target the point is a displacement: centre x 50 plus 5 gives 55.
    ASSERT_EQ(r.Copy(nullptr, &to, nullptr), 0);  // a displacement
    EntityRecord moved_copy;
    moved_copy.LoadLast();
    moved_copy.GetRefPoint(&c, 0);
    EXPECT_DOUBLE_EQ(c.x, 55);

    // Without points only the layer changes.
    EXPECT_EQ(r.Move(nullptr, nullptr, L"KOPIE"), 0);  // only the layer
    EntityRecord again(g_circle, nullptr);
    EXPECT_STREQ(again.GetLayer(), L"KOPIE");
    Point3 from{0, 0, 0};
    // From (0,0) to (5,0) moves the circle by 5, so x goes from 50 to 55.
    ASSERT_EQ(r.Move(&from, &to, nullptr), 0);
    again.Load(g_circle);
    again.GetRefPoint(&c, 0);
    EXPECT_DOUBLE_EQ(c.x, 55);

    // A copy or move onto a locked layer is no success.
    resbuf* slot = acutBuildList(RTDXF0, L"LAYER", 2, L"SLOT", 70, 4, 0);
    ASSERT_EQ(acdbEntMake(slot), RTNORM);
    acutRelRb(slot);
    EXPECT_EQ(r.Copy(nullptr, nullptr, L"SLOT"), 1);
    EntityRecord locked(g_circle, nullptr);
    // A fresh record is used, and the circle must still be on KOPIE afterwards.
    EXPECT_EQ(locked.Move(nullptr, nullptr, L"SLOT"), 1);
    again.Load(g_circle);
    EXPECT_STREQ(again.GetLayer(), L"KOPIE");
  });
}

TEST_F(Record, SelectionSetMembership) {
  EntityRecord r(circle_, nullptr);
  ads_name ss;
  // A null entity makes an empty selection set.
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(r.AddToSS(ss), 0);
  EXPECT_EQ(acedSSMemb(circle_.w, ss), RTNORM);
  EXPECT_EQ(r.RemoveFromSS(ss), 0);
  // Removing an entity that is no longer in the set gives -2.
  EXPECT_EQ(r.RemoveFromSS(ss), -2);
  acedSSFree(ss);
  EntityRecord empty;
  // The set has been freed, but an empty record fails with -1 first.
  EXPECT_EQ(empty.AddToSS(ss), -1);
}

// ---------------------------------------------------------------------------
// Groups.

TEST_F(Record, Groups) {
  EntityRecord r(open_, nullptr);
  // Before the group exists the polyline belongs to none.
  EXPECT_EQ(r.InGroup(L"BALK1"), 0);
  ads_name nod, gdict, g;
  acdbNamedObjDict(nod);
  resbuf* d = acdbDictSearch(nod, L"ACAD_GROUP", 0);
  ASSERT_NE(d, nullptr);
  ads_name_set(d->resval.rlname, gdict);
  acutRelRb(d);
  // The group is named through its 340 items, the polyline and the line.
  resbuf* list = acutBuildList(RTDXF0, L"GROUP", 100, L"AcDbGroup", 300, L"balk", 70, 0, 71, 1,
                               340, open_.w, 340, line_.w, 0);
  ASSERT_EQ(acdbEntMakeX(list, g), RTNORM);
  acutRelRb(list);
  // Listing it under BALK1 in ACAD_GROUP is what makes it a named group.
  ASSERT_EQ(acdbDictAdd(gdict, L"BALK1", g), RTNORM);

  // Reloaded so the record reads the polyline as it is after the group was added.
  r.Load(open_);
  // Group names compare without case.
  EXPECT_EQ(r.InGroup(L"balk1"), 1);
  EXPECT_EQ(r.InGroup(L"BALK2"), 0);
  wchar_t name[ZV_NAME_LEN] = L"";
  EXPECT_EQ(r.GroupName(name, 1, nullptr), 0);
  EXPECT_STREQ(name, L"BALK1");
  EntityName members;
  int32_t count = 0;
  // The selection set of members belongs to the caller, who frees it.
  ASSERT_EQ(r.SelectGroup(&members, &count, 0, name, nullptr), 0);
  EXPECT_EQ(count, 2);
  acedSSFree(members.w);
  EntityRecord c(circle_, nullptr);
  // The circle belongs to no group, so there is nothing to select.
  EXPECT_EQ(c.SelectGroup(&members, &count, 0, nullptr, nullptr), 1);
}

// ---------------------------------------------------------------------------
// Attributes.

TEST_F(Record, AttributesFromTheDrawingAndTheCache) {
  EntityRecord r(insert_, nullptr);
  wchar_t v[ZV_ATT_VALUE_LEN];
  // Without a cache every call reads the drawing.
  ASSERT_EQ(r.GetAttribute(L"pos", v, 2), 0);
  EXPECT_STREQ(v, L"12");
  int32_t i = 0;
  ASSERT_EQ(r.GetAttributeInt(L"AANTAL", &i), 0);
  EXPECT_EQ(i, 4);
  EXPECT_EQ(r.GetAttributeInt(L"AANTAL"), 4);
  EXPECT_EQ(r.GetAttribute(L"GEEN", v), -1);
  i = 99;
  EXPECT_EQ(r.GetAttributeInt(L"GEEN", &i), -1);
  EXPECT_EQ(i, 99);
  Point3 p;
  // Attribute points come only from the cache, so without one the call fails with 1.
  EXPECT_EQ(r.GetAttributePoint(L"POS", &p), 1);  // from the cache only

  // Set without a cache: written at once, both POS attributes.
  ASSERT_EQ(r.SetAttribute(L"Pos", L"13"), 0);
  EXPECT_EQ(r.SetAttribute(L"GEEN", L"x"), -2);
  EntityRecord fresh(insert_, nullptr);
  ASSERT_EQ(fresh.GetAttribute(L"POS", v, 1), 0);
  EXPECT_STREQ(v, L"13");
  ASSERT_EQ(fresh.GetAttribute(L"POS", v, 2), 0);
  EXPECT_STREQ(v, L"13");

  // With a cache: the set stays in memory until written.
  ASSERT_EQ(r.LoadAttributes(), 3);
  // WriteAttributes answers 1 while the cache holds no change.
  EXPECT_EQ(r.WriteAttributes(), 1);  // unchanged
  ASSERT_EQ(r.GetAttributePoint(L"AANTAL", &p), 0);
  EXPECT_DOUBLE_EQ(p.y, 105);
  // The format is applied to the integer: 7 with %03d gives 007.
  ASSERT_EQ(r.SetAttributeInt(L"AANTAL", 7, L"%03d"), 0);
  ASSERT_EQ(r.GetAttribute(L"AANTAL", v), 0);
  EXPECT_STREQ(v, L"007");
  // The drawing still holds 4 until the cache is written.
  fresh.Load(insert_);
  ASSERT_EQ(fresh.GetAttribute(L"AANTAL", v), 0);
  EXPECT_STREQ(v, L"4");
  EXPECT_EQ(r.WriteAttributes(), 0);
  EXPECT_EQ(r.WriteAttributes(), 0);  // still changed: written again
  ASSERT_EQ(fresh.GetAttribute(L"AANTAL", v), 0);
  EXPECT_STREQ(v, L"007");

  // A null format writes 2.5 as 2.500000, which reads back as 2.5.
  ASSERT_EQ(r.SetAttributeReal(L"AANTAL", 2.5, nullptr), 0);
  r.GetAttribute(L"AANTAL", v);
  EXPECT_STREQ(v, L"2.500000");
  double d = 0;
  ASSERT_EQ(r.GetAttributeReal(L"AANTAL", &d), 0);
  EXPECT_DOUBLE_EQ(d, 2.5);
  // A format that does not fit the value is used as it stands, never read
  // past its values.
  ASSERT_EQ(r.SetAttributeInt(L"AANTAL", 7, L"%s stuks"), 0);
  r.GetAttribute(L"AANTAL", v);
  EXPECT_STREQ(v, L"%s stuks");

  int32_t count = 0;
  ZvAttTag* tags = nullptr;
  ZvAttValue* values = nullptr;
  // The tag and value arrays are malloc'd for the caller, in the block's order: POS, AANTAL, POS.
  ASSERT_EQ(r.GetAttributes(&count, &tags, &values), 0);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(tags[1], L"AANTAL");
  EXPECT_STREQ(values[0], L"13");
  std::free(tags);
  std::free(values);
  // Dropping the cache leaves nothing to write, so WriteAttributes answers 1 again.
  r.FreeAttributes();
  EXPECT_EQ(r.WriteAttributes(), 1);
}

TEST_F(Record, AttributesOfOtherEntities) {
  EntityRecord l(line_, nullptr);
  wchar_t v[ZV_ATT_VALUE_LEN] = L"x";
  // On a non-insert the read fails with -1 and clears the buffer.
  EXPECT_EQ(l.GetAttribute(L"POS", v), -1);  // the reader: no insert
  EXPECT_STREQ(v, L"");
  EXPECT_EQ(l.LoadAttributes(), -1);
  EXPECT_EQ(l.SetAttribute(L"POS", L"1"), -1);
  int32_t count = 5;
  ZvAttTag* tags = nullptr;
  ZvAttValue* values = nullptr;
  EXPECT_EQ(l.GetAttributes(&count, &tags, &values), -1);
  // The count is reset to 0 on failure.
  EXPECT_EQ(count, 0);

  // A loaded cache carried by LoadNext onto the insert's first attribute.
  EntityRecord r(insert_, nullptr);
  ASSERT_EQ(r.LoadAttributes(), 3);
  ASSERT_EQ(r.LoadNext(), 0);
  EXPECT_EQ(r.IsType(L"ATTRIB"), 1);
  // The record is now an ATTRIB, so the read from the carried cache answers 1.
  EXPECT_EQ(r.GetAttribute(L"POS", v), 1);
  // Passing the insert's name reloads the record as that insert.
  EXPECT_EQ(r.LoadAttributes(&insert_), 3);

  EntityRecord c(circle_, nullptr);
  // Even a record holding the circle becomes the insert.
  EXPECT_EQ(c.LoadAttributes(&insert_), 3);
  EXPECT_EQ(c.IsType(L"INSERT"), 1);
}

// ---------------------------------------------------------------------------
// Inserting blocks.

TEST_F(Record, InsertBlockScalesFromDimscale) {
  resbuf v;
  v.restype = RTREAL;
  v.rbnext = nullptr;
  v.resval.rreal = 5;
  ASSERT_EQ(acedSetVar(L"DIMSCALE", &v), RTNORM);
  EntityRecord r(L"QVV");
  // An x scale of 0 takes DIMSCALE, 5; the y scale 2 is kept.
  ASSERT_EQ(r.InsertBlock(L"MERK", {0, 0, 0}, 0, 2, 0), 0);
  double xs = 0, ys = 0;
  r.GetReal(41, &xs);
  r.GetReal(42, &ys);
  EXPECT_DOUBLE_EQ(xs, 5);
  EXPECT_DOUBLE_EQ(ys, 2);
  EXPECT_EQ(r.LoadAttributes(), 3);

  // DIMSCALE 0 stands for 10 in symbol sizes.
  v.resval.rreal = 0;
  ASSERT_EQ(acedSetVar(L"DIMSCALE", &v), RTNORM);
  // DIMSCALE 0 gives 10 for both zero scales.
  ASSERT_EQ(r.InsertBlock(L"MERK", {0, 0, 0}, 0, 0, 0), 0);
  r.GetReal(41, &xs);
  r.GetReal(42, &ys);
  EXPECT_DOUBLE_EQ(xs, 10);
  EXPECT_DOUBLE_EQ(ys, 10);

  // No block, no insert: the record keeps the last one.
  EntityName before;
  r.GetName(before);
  // A missing block fails, and the record still names the previous insert.
  EXPECT_NE(r.InsertBlock(L"BESTAATNIET", {0, 0, 0}, 1, 1, 0), 0);
  EntityName after;
  r.GetName(after);
  EXPECT_TRUE(zv_ename_equal(before, after));
}

// The XData chain of a new insert names an application never registered:
// it is registered and the record carries the chain.
TEST_F(Record, InsertBlockRegistersTheChainsApplication) {
  // QVWMERK is not registered in SetUp; InsertBlock has to register it before attaching the chain.
  resbuf* chain = acutBuildList(-3, 1001, L"QVWMERK", 1000, L"MERK_DATA", 0);
  EntityRecord r(L"QVWMERK");
  ASSERT_EQ(r.InsertBlock(L"MERK", {0, 0, 0}, 1, 1, 0, chain), 0);
  // The caller keeps and frees its chain after the insert.
  acutRelRb(chain);
  wchar_t text[16] = L"";
  EXPECT_EQ(r.GetString(1000, text), 0);
  EXPECT_STREQ(text, L"MERK_DATA");
}

}  // namespace
