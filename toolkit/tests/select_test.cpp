// Picking and selection on a small drawing: the pick loop's answers
// (picked, missed, Enter, Esc, keyword, an exhausted script), selection
// sets with filters, the entities made since a marker, the editing
// commands on sets and single entities, trimming, erasing, the pick-box
// object snap and getxd.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "arx/acedads.h"
#include "arx/aced_input.h"
#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "platform/hostapi.h"
#include "platform/session.h"
#include "zv_block.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

// Runs at load time, before any test, so every test sees ZV_DEBUG set to 1; the bool exists only
// to trigger the lambda.
const bool kDebugToCommandLine = [] {
  setenv("ZV_DEBUG", "1", 1);
  return true;
}();

// Block fixtures come from ARV_SOURCE when it is set, otherwise from this source file's folder.
std::string FixtureDir() {
  if (const char* src = std::getenv("ARV_SOURCE")) return std::string(src) + "/toolkit/tests/fixtures/blocks";
  return (std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/'))) + "/fixtures/blocks";
}

class Selection : public ::testing::Test {
 protected:
  // The support folder is added before the drawing opens, so block names such as kader and qvwmerk
  // resolve.
  void SetUp() override {
    arv::host_start();
    arv::host_add_support_folder(FixtureDir());
    arv::host_new_drawing();
  }
  void TearDown() override {
    // Every test must free each selection set it got; one left open fails here.
    EXPECT_EQ(arv::selection_sets_open(), 0);
    arv::host_end();
  }
  static EntityName Line(double x0, double y0, double x1, double y1) {
    zv_entmake_line_2p(Point3{x0, y0, 0}, Point3{x1, y1, 0}, L"0", nullptr, 0);
    EntityName e;
    acdbEntLast(e.w);
    return e;
  }
  // Returns -1e9 in each coordinate when the entity has no such group.
  static Point3 Pt(const EntityName& e, int code) {
    resbuf* l = acdbEntGet(e.w);
    Point3 p{-1e9, -1e9, -1e9};
    zv_rb_get(l, code, ZV_T_POINT3, &p, 1);
    acutRelRb(l);
    return p;
  }
  static int32_t Count(const wchar_t* type) {
    resbuf* f = acutBuildList(RTDXF0, type, 0);
    EntityName ss;
    int32_t n = 0;
    // The set is freed only on result 0; otherwise n stays at the count the call left.
    if (zv_ssget(L"X", nullptr, nullptr, f, &ss, &n) == 0) acedSSFree(ss.w);
    acutRelRb(f);
    return n;
  }
};

void ExpectPt(const Point3& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-6);
  EXPECT_NEAR(p.y, y, 1e-6);
}

// Result codes: 0 picked, 1 Enter, 2 Esc, an exhausted script or a miss followed by nothing, 3 a
// keyword.
TEST_F(Selection, EntselAnswers) {
  const EntityName line = Line(0, 0, 10, 0);
  struct Case {
    const wchar_t* script;
    const wchar_t* keywords;
    int32_t result;
  } cases[] = {{L"5,0\n", nullptr, 0},
               {L"500,500\n5,0\n", nullptr, 0},  // a miss asks again
               {L"\n", nullptr, 1},
               {L"^C\n", nullptr, 2},
               {L"", nullptr, 2},  // an exhausted script ends the pick
               {L"500,500\n", nullptr, 2},
               {L"Stop\n", L"Stop", 3}};
  for (const Case& c : cases) {
    arv::input_clear();
    arv::input_push_text(c.script);
    arv::transcript_clear();
    EntityName got{{0, 0}};
    Point3 at{};
    EXPECT_EQ(zv_entsel(L"Kies: ", &got, &at, c.keywords), c.result) << c.script;
    if (c.result == 0) {
      EXPECT_TRUE(zv_ename_equal(got, line));
      ExpectPt(at, 5, 0);
    }
    // The retry message appears exactly when the script contains the missing point.
    const bool missed = std::wstring(c.script).find(L"500,500") != std::wstring::npos;
    EXPECT_EQ(arv::transcript_text().find(L"Niets geselecteerd, nogmaals...") != std::wstring::npos, missed)
        << c.script;
  }
}

TEST_F(Selection, NestedPickReachesIntoBlocks) {
  ASSERT_EQ(zv_block_insert(L"kader", Point3{50, 0, 0}, 1, 1, 0), 0);
  // The first point misses; the second lands on the circle inside the kader reference at (50,0).
  arv::input_push_text(L"500,500\n55,0\n");
  EntityName got{{0, 0}};
  Point3 at{};
  double xf[4][4];
  resbuf* stack = nullptr;
  ASSERT_EQ(zv_nentselp(L"Kies: ", &got, &at, 0, xf, &stack), 0);
  resbuf* l = acdbEntGet(got.w);
  wchar_t t[16] = L"";
  zv_rb_get(l, 0, ZV_T_STRING, t, 1);
  EXPECT_STREQ(t, L"CIRCLE");
  acutRelRb(l);
  // Row 0, column 3 of the matrix is the x translation of the insert point.
  EXPECT_NEAR(xf[0][3], 50, 1e-9);
  ASSERT_NE(stack, nullptr);  // the insert that holds it
  acutRelRb(stack);
  // The caller's own point: a miss ends at once.
  Point3 away{500, 500, 0};
  // With flag 1 and the caller's own point, a miss returns -1 without prompting.
  EXPECT_EQ(zv_nentselp(L"Kies: ", &got, &away, 1, nullptr, nullptr), -1);
  arv::input_push_text(L"\n");
  // Enter gives 1. The next call has no input left and gives 2.
  EXPECT_EQ(zv_nentselp(L"Kies: ", &got, nullptr, 0, nullptr, nullptr), 1);
  EXPECT_EQ(zv_nentselp(L"Kies: ", &got, nullptr, 0, nullptr, nullptr), 2);
}

TEST_F(Selection, SsgetResults) {
  Line(0, 0, 10, 0);
  zv_entmake_circle(Point3{20, 0, 0}, 1, L"0", nullptr, 0);
  EntityName ss;
  int32_t n = 7;
  const Point3 a{100, 100, 0}, b{200, 200, 0};
  // An empty window returns 1 and resets n from 7 to 0.
  EXPECT_EQ(zv_ssget(L"W", &a, &b, nullptr, &ss, &n), 1);  // nothing in the window
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Count(L"CIRCLE"), 1);
  EXPECT_EQ(Count(L"LINE"), 1);
  const Point3 c{-1, -1, 0}, d{11, 1, 0};
  ASSERT_EQ(zv_ssget(L"W", &c, &d, nullptr, &ss, &n), 0);
  EXPECT_EQ(n, 1);
  acedSSFree(ss.w);
  arv::input_clear();
  arv::input_push_text(L"^C\n");
  EXPECT_EQ(zv_ssget(nullptr, nullptr, nullptr, nullptr, &ss, &n), 2);
}

// Polyline vertices and attributes are no entities of their own.
TEST_F(Selection, InsertsByBlockNamesLayerAndMoreGroups) {
  ASSERT_EQ(zv_block_insert(L"kader", Point3{0, 0, 0}, 1, 1, 0, nullptr), 0);
  zv_layer_make(L"MERKEN");
  zv_set_var(L"CLAYER", ZV_T_STRING, L"MERKEN");
  ASSERT_EQ(zv_block_insert(L"qvwmerk", Point3{10, 0, 0}, 1, 1, 0, nullptr), 0);
  Line(0, 0, 5, 5);
  // Group 67 is 1 for paper space and 0 for model space. Both inserts are in model space, so paper
  // finds none.
  resbuf* paper = acutBuildList(67, 1, 0);
  resbuf* model = acutBuildList(67, 0, 0);
  struct Case {
    const wchar_t* names;
    const wchar_t* layer;
    const resbuf* more;
    int32_t result, count;
  } cases[] = {
      {L"KADER", nullptr, nullptr, 0, 1},
      {L"KADER,QVWMERK", nullptr, nullptr, 0, 2},
      {L"Q*", nullptr, nullptr, 0, 1},
      {nullptr, nullptr, nullptr, 0, 2},  // every reference, never the line
      {nullptr, L"MERKEN", nullptr, 0, 1},
      {L"KADER", L"MERKEN", nullptr, 1, 0},
      {L"KADER,QVWMERK", L"MER*", model, 0, 1},
      {L"KADER,QVWMERK", nullptr, paper, 1, 0},
  };
  for (const Case& c : cases) {
    EntityName ss;
    int32_t n = -1;
    EXPECT_EQ(zv_ssget_inserts(L"X", c.names, c.layer, c.more, &ss, &n), c.result) << (c.names ? c.names : L"-");
    EXPECT_EQ(n, c.count) << (c.names ? c.names : L"-");
    if (n > 0) acedSSFree(ss.w);
  }
  // The caller's groups come back as they were lent.
  EXPECT_EQ(paper->rbnext, nullptr);
  EXPECT_EQ(model->rbnext, nullptr);
  acutRelRb(paper);
  acutRelRb(model);
}

TEST_F(Selection, SinceMarkerCollectsMainEntities) {
  EntityName marker;
  zv_entlast(&marker);
  // In an empty drawing the last entity is none, and since-none with nothing drawn gives 2.
  EXPECT_TRUE(zv_ename_is_none(marker));
  EntityName ss;
  int32_t n = 0;
  EXPECT_EQ(zv_ss_since(marker, &ss, &n), 2);  // nothing drawn yet

  const int32_t zero = 0;
  // PLINETYPE 0 makes a polyline with vertex sub-entities. The count of 2 is the polyline and the
  // insert, not its vertices or the insert's attributes.
  zv_set_var(L"PLINETYPE", ZV_T_SHORT, &zero);
  const Point3 pts[3] = {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}};
  ASSERT_EQ(zv_entmake_pline(pts, 3, L"0", nullptr, 0, 0), 0);
  ASSERT_EQ(zv_block_insert(L"qvwmerk", Point3{20, 0, 0}, 1, 1, 0), 0);
  ASSERT_EQ(zv_ss_since(marker, &ss, &n), 0);
  EXPECT_EQ(n, 2);
  acedSSFree(ss.w);

  // A complex marker stands for itself with its sub-entities.
  EntityName pline;
  // A null start returns the first entity, the polyline.
  acdbEntNext(nullptr, pline.w);
  ASSERT_EQ(zv_ss_since(pline, &ss, &n), 0);
  EXPECT_EQ(n, 1);
  ads_name only;
  acedSSName(ss.w, 0, only);
  resbuf* l = acdbEntGet(only);
  wchar_t t[16] = L"";
  zv_rb_get(l, 0, ZV_T_STRING, t, 1);
  EXPECT_STREQ(t, L"INSERT");
  acutRelRb(l);
  acedSSFree(ss.w);
  EntityName last;
  zv_entlast(&last);
  // Nothing follows the last entity, so the result is 2; a null count pointer is allowed.
  EXPECT_EQ(zv_ss_since(last, &ss, nullptr), 2);
}

TEST_F(Selection, EditingCommandsOnSetsAndEntities) {
  const EntityName line = Line(0, 0, 10, 0);
  EntityName ss;
  acedSSAdd(line.w, nullptr, ss.w);
  // Moving by (5,5) takes the start from (0,0) to (5,5) and the end to (15,5).
  EXPECT_EQ(zv_move(ss, Point3{0, 0, 0}, Point3{5, 5, 0}), 0);
  ExpectPt(Pt(line, 10), 5, 5);
  acedSSFree(ss.w);
  // COPY makes one copy when a command of a module runs it, as here.
  static EntityName s_line;
  // Statics let the captureless command lambda reach the line and report its result.
  static int32_t s_result;
  s_line = line;
  s_result = -1;
  arv::host_register_command(L"T4COPY", [](const std::wstring&) -> int {
    s_result = zv_copy(s_line, Point3{0, 0, 0}, Point3{0, 10, 0});
    return RTNORM;
  });
  EXPECT_EQ(arv::host_run_command(L"T4COPY"), RTNORM);
  EXPECT_EQ(s_result, 0);
  EXPECT_EQ(Count(L"LINE"), 2);
  // AUNITS 3 sets radians, so pi/2 turns the end (15,5) about (5,5) to (5,15). Scaling by 2 then
  // takes it to (5,25).
  zv_set_var(L"AUNITS", ZV_T_SHORT, std::initializer_list<int32_t>{3}.begin());
  EXPECT_EQ(zv_rotate(line, Point3{5, 5, 0}, ZV_PI / 2), 0);
  ExpectPt(Pt(line, 11), 5, 15);
  EXPECT_EQ(zv_scale(line, Point3{5, 5, 0}, 2.0), 0);
  ExpectPt(Pt(line, 11), 5, 25);
  const EntityName gone{{12345, 678}};
  // A name of no entity returns 1.
  EXPECT_EQ(zv_move(gone, Point3{0, 0, 0}, Point3{1, 1, 0}), 1);
}

TEST_F(Selection, TrimAtAnEdge) {
  const EntityName edge = Line(5, -5, 5, 5);
  const EntityName a = Line(0, 0, 10, 0);
  // Another line through the pick point, made later: the pick list names
  // the entity, so the point alone does not decide which one is trimmed.
  const EntityName c = Line(8, -1, 8, 1);
  // Picked at (8,0) to the right of the edge x=5, the end (10,0) becomes (5,0); line c, also
  // through the pick point, keeps its start.
  EXPECT_EQ(zv_trim_entity(edge, &a, Point3{8, 0, 0}), RTNORM);
  ExpectPt(Pt(a, 11), 5, 0);
  ExpectPt(Pt(c, 10), 8, -1);
  const EntityName b = Line(0, 2, 10, 2);
  // With no pick list, the point decides: b is picked at x 2, so its start moves from (0,2) to
  // (5,2).
  EXPECT_EQ(zv_trim_entity(edge, nullptr, Point3{2, 2, 0}), RTNORM);
  ExpectPt(Pt(b, 10), 5, 2);
}

TEST_F(Selection, EraseSet) {
  Line(0, 0, 1, 0);
  Line(0, 1, 1, 1);
  EntityName ss;
  int32_t n = 0;
  resbuf* f = acutBuildList(RTDXF0, L"LINE", 0);
  ASSERT_EQ(zv_ssget(L"X", nullptr, nullptr, f, &ss, &n), 0);
  acutRelRb(f);
  EXPECT_EQ(zv_erase(ss), 0);
  acedSSFree(ss.w);
  EXPECT_EQ(Count(L"LINE"), 0);
  // Erasing an already freed set returns 1.
  EXPECT_EQ(zv_erase(ss), 1);  // a freed set
}

TEST_F(Selection, OsnapWithPickboxRestoresAperture) {
  Line(0, 0, 10, 0);
  int32_t before = 0, after = 0;
  zv_get_var(L"APERTURE", ZV_T_SHORT, &before);
  Point3 snapped{};
  // Snapping to the end at (0.01,0.01) gives (0,0), and APERTURE is afterwards as before.
  EXPECT_EQ(zv_osnap_pickbox(Point3{0.01, 0.01, 0}, L"_END", &snapped), RTNORM);
  ExpectPt(snapped, 0, 0);
  zv_get_var(L"APERTURE", ZV_T_SHORT, &after);
  EXPECT_EQ(after, before);
}

TEST_F(Selection, GetxdDumpsThePickedObject) {
  Line(0, 0, 10, 0);
  arv::input_push_text(L"5,0\n");
  arv::transcript_clear();
  // getxd prompts, picks at (5,0) and prints the line's list. Enter then gives 1, and no input
  // gives 2.
  EXPECT_EQ(getxd(), 0);
  EXPECT_NE(arv::transcript_text().find(L"Selecteer een object : "), std::wstring::npos);
  EXPECT_NE(arv::transcript_text().find(L"( 0 . \"LINE\")"), std::wstring::npos);
  arv::input_push_text(L"\n");
  EXPECT_EQ(getxd(), 1);
  EXPECT_EQ(getxd(), 2);  // nothing left to answer
}

}  // namespace
