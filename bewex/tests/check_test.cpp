// The reinforcement check: measuring drawn bars (positions, directions,
// mirroring, lead-ins, short ends, weights), the mark check with its
// corrections, error codes and merged bar list, the stirrup zones, the mesh
// check, the driver's flags and occasions, the group clean-up and the
// pruning of the mark registries.
#include <cmath>
#include <filesystem>
#include <map>

#include "bars/wap_check.h"
#include "bars_fixture.h"
#include "beams/wap_element.h"
#include "shell/wap_settings.h"
#include "zv_block.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_ini.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

using namespace barstest;

// ---------------------------------------------------------------------------
// Building blocks of the fixtures.

// A mark insert with the attributes (tag, value) set.
EntityName make_mark(const wchar_t* block, XY at,
                     const std::vector<std::pair<std::wstring, std::wstring>>& atts) {
  EXPECT_EQ(zv_block_insert(block, Point3{at.x, at.y, 0}, 1, 1, 0), 0);
  EntityName e;
  zv_entlast(&e);
  EntityRecord r(e, nullptr);
  r.LoadAttributes();
  for (const auto& a : atts) r.SetAttribute(a.first.c_str(), a.second.c_str());
  r.WriteAttributes();
  return e;
}

// The attributes of an insert by tag.
std::map<std::wstring, std::wstring> atts_of(const EntityName& e) {
  ads_name en;
  zv_ename_to_ads(e, en);
  std::map<std::wstring, std::wstring> out;
  for (const auto& a : read_ent(en).atts) out[a.first] = a.second;
  return out;
}

// The record of a polyline measured by wap_staaf_evaluate.
BarRecord evaluate(const EntityName& e, int* rc = nullptr) {
  BarRecord r{};
  r.singleSegment = 777;
  EntityRecord rec(e, nullptr);
  const int result = wap_staaf_evaluate(rec, &r);
  if (rc) *rc = result;
  return r;
}

class CheckTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    zv_block_define_empty(L"QVWNETDEF", nullptr);
  }
  void TearDown() override {
    BarTest::TearDown();
  }
  static void set_auto(int32_t bits) {
    ASSERT_EQ(zv_set_ini(wap_settings_ini(), L"Algemeen", L"AutoWapControle", ZV_T_SHORT, &bits), 0);
  }
  // Every mark insert of the drawing as a set; the caller frees it.
  static EntityName all_marks(int32_t* n) {
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"QVWSTFMK,QVWSTFMK2", 0);
    EntityName ss;
    EXPECT_EQ(zv_ssget(L"X", nullptr, nullptr, filter, &ss, n), 0);
    acutRelRb(filter);
    return ss;
  }
  static void free_set(const EntityName& ss) {
    ads_name s;
    zv_ename_to_ads(ss, s);
    acedSSFree(s);
  }
  static int count_type(const std::wstring& type, const std::wstring& layer = L"") {
    int n = 0;
    for (const Ent& e : all_entities()) n += e.type == type && (layer.empty() || e.layer == layer);
    return n;
  }
};

// ---------------------------------------------------------------------------
// Measuring a drawn bar.

struct EvalCase {
  const char* name;
  std::vector<XY> pts;
  double elevation;
  std::vector<double> segments, angles;
  double total, extent;
};

// Points turned by a degrees about the origin, then moved.
std::vector<XY> placed(std::vector<XY> p, double a, double dx, double dy, bool mirror, bool reverse) {
  const double r = a * M_PI / 180;
  for (XY& q : p) {
    if (mirror) q.x = -q.x;
    q = {q.x * std::cos(r) - q.y * std::sin(r) + dx, q.x * std::sin(r) + q.y * std::cos(r) + dy};
  }
  if (reverse) std::reverse(p.begin(), p.end());
  return p;
}

TEST_F(CheckTest, EvaluationCases) {
  const std::vector<XY> u = {{0, 300}, {0, 0}, {1000, 0}, {1000, 300}};
  const std::vector<XY> uLead = {{1, 300}, {0, 300}, {0, 0}, {1000, 0}, {1000, 300}};
  const std::vector<double> uSeg = {300, 1000, 300}, uAng = {270, 270};
  const EvalCase cases[] = {
      {"U as drawn", u, 0, uSeg, uAng, 1600, 1000},
      {"U with its lead-in", uLead, 0, uSeg, uAng, 1600, 1000},
      {"U turned and moved", placed(u, 37, 5000, -200, false, false), 0, uSeg, uAng, 1600, 1000},
      {"U legs down, reversed", placed(u, 180, 10, 10, false, true), 0, uSeg, uAng, 1600, 1000},
      {"U mirrored and turned", placed(uLead, 123, -50, 70, true, false), 0, uSeg, uAng, 1600, 1000},
      {"U at an elevation", u, 500, uSeg, uAng, 1600, 1000},
      {"L reversed", {{0, 0}, {1000, 0}, {1000, 300}}, 0, {300, 1000}, {270}, 1300, 1000},
      {"L with a 1.2 end", {{0, 0}, {1000, 0}, {1000, 1.2}}, 0, {1.2, 1000}, {270}, 1000, 1000},
      {"two vertices", {{5, 5}, {5, 2005}}, 0, {2000}, {}, 2000, 2000},
      {"straight with lead-in", {{0, 1001}, {0, 1000}, {1000, 1000}}, 0, {1000}, {}, 1000, 1000},
      {"only 1-unit pieces", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0, {1}, {}, 0, 1},
      {"Z", {{0, 300}, {0, 0}, {1000, 0}, {1000, -300}}, 0, uSeg, {270, 90}, 1600, 1000},
  };
  for (const EvalCase& c : cases) {
    SCOPED_TRACE(c.name);
    arv::host_new_drawing();
    int rc = -1;
    BarRecord r = evaluate(make_pline(c.pts, true, c.elevation), &rc);
    ASSERT_EQ(rc, 0);
    for (size_t i = 0; i < WAP_BAR_SEGMENTS; ++i) {
      EXPECT_NEAR(r.segmentLengths[i], i < c.segments.size() ? c.segments[i] : 0.0, 1e-3) << i;
      EXPECT_NEAR(r.angles[i], i < c.angles.size() ? c.angles[i] : 0.0, 1e-3) << i;
    }
    EXPECT_EQ(r.vertexCount, c.segments.size() + 1);
    EXPECT_NEAR(r.totalLength, c.total, 1e-3);
    EXPECT_NEAR(r.extent, c.extent, 1e-3);
    EXPECT_DOUBLE_EQ(r.density, 7800.0);
    EXPECT_DOUBLE_EQ(r.singleSegment, c.pts.size() == 2 ? 2000.0 : 777.0);
    double miny = 1e9;
    for (uint32_t i = 0; i < r.vertexCount; ++i) {
      miny = std::fmin(miny, r.vertices[i].y);
      EXPECT_EQ(r.vertices[i].z, 0.0);
    }
    EXPECT_EQ(miny, 0.0);
    if (c.segments == uSeg && c.angles == uAng) {
      // Legs up from the base on Y = 0.
      const XY want[4] = {{0, 300}, {0, 0}, {1000, 0}, {1000, 300}};
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(r.vertices[i].x, want[i].x, 1e-3) << i;
        EXPECT_NEAR(r.vertices[i].y, want[i].y, 1e-3) << i;
      }
    }
    std::free(r.vertices);
  }
  // Not a polyline: the reader's status, the arrays cleared.
  const Point3 line[2] = {{0, 0, 0}, {10, 0, 0}};
  zv_entmake_line(line, nullptr, nullptr, 0);
  EntityName e;
  zv_entlast(&e);
  int rc = 0;
  BarRecord r = evaluate(e, &rc);
  EXPECT_NE(rc, 0);
  EXPECT_EQ(r.vertices, nullptr);
}

TEST(CheckWeight, OneAndAll) {
  BarRecord r{};
  r.totalLength = 1000;
  r.DIAMETER = 12;
  r.density = 7850;
  r.AANTAL = 10;
  r.UITVOER = 2;
  const double all = wap_staaf_weight(&r);
  EXPECT_NEAR(r.weightOne, 0.888, 5e-4);
  EXPECT_NEAR(r.weightAll, 17.76, 5e-3);
  EXPECT_DOUBLE_EQ(all, r.weightAll);
}

// ---------------------------------------------------------------------------
// The mark check.

// A bar set as the bar drawing makes it: U bars 300/1000/300, diameter 12,
// spacing 200 over a zone 2000 wide (count 11).
class MarkCheck : public CheckTest {
 protected:
  EntityName drawn_set(double x0) {
    BarDefinition d = shape(L"21_U");
    d.corner1 = {x0, 0, 3000};
    d.corner2 = {x0 + 3000, 2000, 2000};
    EntityName before;
    zv_entlast(&before);
    EXPECT_EQ(wap_staaf_draw(&d), 0);
    EntityName ss;
    int32_t n = 0;
    zv_ss_since(before, &ss, &n);
    ads_name s, en;
    zv_ename_to_ads(ss, s);
    EntityName mark{};
    for (int32_t i = 0; i < n; ++i) {
      acedSSName(s, i, en);
      EntityName e;
      zv_ename_from_ads(e, en);
      EntityRecord r(e, nullptr);
      if (r.IsType(L"INSERT") && r.IsBlock(L"QVWSTFMK")) mark = e;
    }
    acedSSFree(s);
    return mark;
  }
  static void tamper(const EntityName& mark, const wchar_t* tag, const wchar_t* value) {
    EntityRecord r(mark, nullptr);
    r.SetAttribute(tag, value);
  }
};

// Corrections of LENGTE and AANTAL; the three error codes with their
// markers, box and report; a second run changes nothing.
TEST_F(MarkCheck, CommandCorrectsAndFlags) {
  const EntityName good = drawn_set(0);
  tamper(good, L"AANTAL", L"3");
  tamper(good, L"LENGTE", L"5");
  // 001: a spacing but no distribution line in the group.
  const EntityName bar1 = make_pline({{0, 5000}, {1000, 5000}}, true);
  const EntityName m1 = make_mark(L"QVWSTFMK", {500, 5000}, {{L"AANTAL", L"4"}, {L"AFSTAND", L"100"}});
  group_of({bar1, m1});
  // 002: in no group.
  make_mark(L"QVWSTFMK", {500, 6000}, {{L"AANTAL", L"1"}});
  // 003: a distribution line without readable vertices.
  const EntityName bar3 = make_pline({{0, 7000}, {1000, 7000}}, true);
  resbuf* l = acutBuildList(RTDXF0, L"LWPOLYLINE", 8, L"WAP25", 90, 1, 70, 0, 0);
  const double p[3] = {0, 7000, 0};
  resbuf* t = l;
  while (t->rbnext) t = t->rbnext;
  t->rbnext = acutBuildList(10, p, 0);
  ASSERT_EQ(acdbEntMake(l), RTNORM);
  acutRelRb(l);
  EntityName line3;
  zv_entlast(&line3);
  const EntityName m3 = make_mark(L"QVWSTFMK", {500, 7000}, {{L"AANTAL", L"4"}, {L"AFSTAND", L"100"}, {L"LENGTE", L"1"}});
  group_of({bar3, line3, m3});

  const std::wstring out = run(L"qvwcheckwap\n");
  EXPECT_EQ(atts_of(good)[L"AANTAL"], L"11") << out;
  EXPECT_EQ(atts_of(good)[L"LENGTE"], L"1600");
  // The 003 mark keeps its count but gets its length.
  EXPECT_EQ(atts_of(m3)[L"AANTAL"], L"4");
  EXPECT_EQ(atts_of(m3)[L"LENGTE"], L"1000");
  EXPECT_EQ(count_type(L"LINE", L"QVW_ERROR"), 3) << out;
  EXPECT_EQ(count_type(L"TEXT", L"QVW_ERROR"), 3) << out;
  EXPECT_TRUE(has(out, L"De wapeningscontrole heeft fouten gevonden.")) << out;
  EXPECT_TRUE(has(out, L"Aantal fouten: 3")) << out;
  EXPECT_TRUE(has(out, L"001 = het merk heeft een h.o.h.-afstand")) << out;
  EXPECT_TRUE(has(out, L"003 = de verdeellijn")) << out;
  // The markers form one group whose name has the stem QVW_ERROR.
  EntityName lastText;
  zv_entlast(&lastText);
  wchar_t gname[ZV_NAME_LEN] = L"";
  EntityRecord lr(lastText, nullptr);
  ASSERT_EQ(lr.GroupName(gname, 1, nullptr), 0);
  EXPECT_EQ(std::wstring(gname).rfind(L"QVW_ERROR", 0), 0u) << gname;
  EntityName members = lastText;
  int32_t n = 0;
  ASSERT_EQ(zv_group_find(&members, &n, ZV_GROUP_MEMBERS | ZV_GROUP_CACHE_LOAD | ZV_GROUP_CACHE_DROP,
                          nullptr, nullptr), 0);
  EXPECT_EQ(n, 6);
  free_set(members);

  // A second run changes no attribute.
  std::vector<std::map<std::wstring, std::wstring>> before;
  for (const EntityName& m : {good, m1, m3}) before.push_back(atts_of(m));
  run(L"qvwcheckwap\n");
  int i = 0;
  for (const EntityName& m : {good, m1, m3}) EXPECT_EQ(atts_of(m), before[size_t(i++)]);
}

// Under a moved and turned UCS a marker still runs from the drawing's
// origin to the faulty mark, and its code stands at the mark, upright in
// the UCS.
TEST_F(MarkCheck, MarkerUnderMovedAndTurnedUcs) {
  make_mark(L"QVWSTFMK", {500, 6000}, {{L"AANTAL", L"1"}});
  const std::wstring out = run(L"UCS\n1000,500\n\nUCS\nZ\n30\nqvwcheckwap\n");
  int lines = 0, texts = 0;
  for (const Ent& e : all_entities()) {
    if (e.layer != L"QVW_ERROR") continue;
    if (e.type == L"LINE") {
      ++lines;
      ASSERT_EQ(e.vertices.size(), 2u);
      EXPECT_NEAR(e.vertices[0].x, 0, 1e-6);
      EXPECT_NEAR(e.vertices[0].y, 0, 1e-6);
      EXPECT_NEAR(e.vertices[1].x, 500, 1e-6);
      EXPECT_NEAR(e.vertices[1].y, 6000, 1e-6);
    }
    if (e.type == L"TEXT") {
      ++texts;
      EXPECT_NEAR(e.at.x, 500, 1e-6) << out;
      EXPECT_NEAR(e.at.y, 6000, 1e-6) << out;
      EXPECT_NEAR(e.rot, M_PI / 6, 1e-9);
    }
  }
  EXPECT_EQ(lines, 1) << out;
  EXPECT_EQ(texts, 1) << out;
}

// Marks whose numbers another program or a hand edit left unusable are
// named by their handle and left as they are, without a marker; the
// marks after them are still checked. (Counts whose product overflowed
// and a tiny spacing once ended the check in undefined arithmetic.)
TEST_F(MarkCheck, UnusableNumbersAreNamedAndLeftAlone) {
  struct Case {
    const wchar_t* tag;
    const wchar_t* value;
  } cases[] = {{L"AANTAL", L"-1"},          {L"AANTAL", L"1000000000"}, {L"AANTAL", L"99999999999999999999"},
               {L"UITVOER", L"1000000000"}, {L"DIAMETER", L"nan"},      {L"DIAMETER", L"-12"},
               {L"AFSTAND", L"inf"},        {L"AFSTAND", L"1e-5"},    {L"LENGTE", L"1e308"}};
  std::vector<EntityName> marks;
  double x = 0;
  for (const Case& c : cases) {
    marks.push_back(drawn_set(x));
    tamper(marks.back(), c.tag, c.value);
    x += 4000;
  }
  const EntityName good = drawn_set(x);
  tamper(good, L"AANTAL", L"3");
  const std::wstring out = run(L"qvwcheckwap\n");
  for (size_t i = 0; i < marks.size(); ++i) {
    EntityRecord r(marks[i], nullptr);
    wchar_t handle[32] = L"";
    r.GetString(5, handle);
    EXPECT_TRUE(has(out, L"Staafmerk " + std::wstring(handle) + L" heeft onbruikbare getallen"))
        << cases[i].tag << L"=" << cases[i].value << L"\n" << out;
    EXPECT_EQ(atts_of(marks[i])[cases[i].tag], cases[i].value);
  }
  EXPECT_EQ(count_type(L"LINE", L"QVW_ERROR"), 0) << out;
  EXPECT_EQ(atts_of(good)[L"AANTAL"], L"11") << out;
}

// A bar whose record another program or a hand edit left malformed (a
// real where the type text belongs, no closing brace) is named by its
// handle and its mark left as it is: neither dropped in silence nor taken
// for a good bar. The marks after it are still checked.
TEST_F(MarkCheck, MalformedBarRecordsAreNamedAndLeftAlone) {
  std::vector<std::wstring> marks;
  for (int kind = 0; kind < 3; ++kind) {
    const EntityName mark = drawn_set(4000.0 * kind);
    tamper(mark, L"AANTAL", L"3");
    EntityRecord r(mark, nullptr);
    wchar_t handle[32] = L"";
    r.GetString(5, handle);
    marks.push_back(handle);
  }
  const std::wstring bars[2] = {spoil_bar_record(0, 0), spoil_bar_record(1, 1)};
  ASSERT_TRUE(reopen_with_open_records(install_.dir()));
  const std::wstring out = run(L"qvwcheckwap\n");
  for (int kind = 0; kind < 2; ++kind) {
    EXPECT_TRUE(has(out, L"Staaf " + bars[kind] + L" heeft een onleesbaar staafrecord (QVV); het merk is niet "
                         L"gecontroleerd."))
        << kind << L"\n" << out;
    EXPECT_EQ(atts_of(by_handle(marks[size_t(kind)]))[L"AANTAL"], L"3") << kind;
  }
  EXPECT_EQ(count_type(L"LINE", L"QVW_ERROR"), 0) << out;
  EXPECT_EQ(atts_of(by_handle(marks[2]))[L"AANTAL"], L"11") << out;
}

// Saving with AutoWapControle bit 1 corrects silently and draws nothing;
// bit 1 off leaves the marks alone.
TEST_F(MarkCheck, SaveCorrectsSilently) {
  const EntityName good = drawn_set(0);
  tamper(good, L"AANTAL", L"3");
  make_mark(L"QVWSTFMK", {500, 6000}, {{L"AANTAL", L"1"}});
  const size_t entities = all_entities().size();
  const fs::path out = install_.dir() / "saved.dxf";
  set_auto(0);
  ASSERT_TRUE(arv::host_save_drawing(out.string(), nullptr));
  EXPECT_EQ(atts_of(good)[L"AANTAL"], L"3");
  set_auto(1);
  ASSERT_TRUE(arv::host_save_drawing(out.string(), nullptr));
  const std::wstring t = fresh();
  EXPECT_EQ(atts_of(good)[L"AANTAL"], L"11");
  EXPECT_EQ(all_entities().size(), entities);
  EXPECT_FALSE(has(t, L"fouten")) << t;
  // The saved file holds the correction made while saving.
  EXPECT_NE(install_.read("saved.dxf").find("\n11\r\n"), std::string::npos);
}

// A mark on a locked layer is corrected all the same and its layer is
// locked again afterwards.
TEST_F(MarkCheck, LockedLayersAreCorrected) {
  const EntityName good = drawn_set(0);
  tamper(good, L"AANTAL", L"3");
  run(L"-LAYER LO TXT25\n\n");
  run(L"qvwcheckwap\n");
  EXPECT_EQ(atts_of(good)[L"AANTAL"], L"11");
  resbuf* l = acdbTblSearch(L"LAYER", L"TXT25", 0);
  int flags = 0;
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 70) flags = r->resval.rint;
  acutRelRb(l);
  EXPECT_NE(flags & 4, 0);
}

// The count from the strip width W: across a 1-unit first segment, else
// first to last vertex; lines shorter than 1 are passed over.
TEST_F(MarkCheck, CountFromTheStripWidth) {
  struct Case {
    const char* name;
    std::vector<std::vector<XY>> lines;  // in member order, before the mark
    const wchar_t* spacing;
    const wchar_t* count;
  } cases[] = {
      {"across a lead-in", {{{0, 0}, {1, 0}, {500, 3000}}}, L"150", L"21"},
      {"rounded half up", {{{0, 0}, {0, 3000}}}, L"200", L"16"},
      {"short line skipped", {{{0, 0}, {0.5, 0}}, {{0, 0}, {0, 1000}}}, L"100", L"11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arv::host_new_drawing();
    std::vector<EntityName> members{make_pline({{0, 0}, {1000, 0}}, true)};
    for (const auto& l : c.lines) members.push_back(make_pline(l, false));
    const EntityName m = make_mark(L"QVWSTFMK", {0, 0}, {{L"AANTAL", L"1"}, {L"AFSTAND", c.spacing}});
    members.push_back(m);
    group_of(members);
    int32_t n = 0;
    const EntityName ss = all_marks(&n);
    wap_check_bar_marks(ss, &n, nullptr, nullptr, WAP_REPORT_SILENT);
    free_set(ss);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(atts_of(m)[L"AANTAL"], c.count);
  }
}

// The list: equal bars of one MERK merged with summed counts, another
// diameter apart; position digit 2 doubles and the shape code is cut; the
// record holds the corrected count; failed marks leave the set.
TEST_F(MarkCheck, ListMergesEqualBars) {
  auto set_of = [&](double y, const wchar_t* merk, const wchar_t* dia, const wchar_t* vorm,
                    const wchar_t* aantal, bool line) {
    std::vector<EntityName> m{make_pline({{0, y}, {0, y + 300}, {1000, y + 300}}, true)};
    if (line) m.push_back(make_pline({{0, y}, {0, y + 1000}}, false));
    m.push_back(make_mark(L"QVWSTFMK", {0, y},
                          {{L"MERK", merk}, {L"DIAMETER", dia}, {L"VORMCODE", vorm}, {L"AANTAL", aantal},
                           {L"UITVOER", L"0"}, {L"AFSTAND", line ? L"100" : L""}}));
    group_of(m);
  };
  set_of(0, L"A", L"12", L"11_Haaks#001", L"5", false);
  set_of(5000, L"a", L"12", L"11_haaks#001", L"7", false);
  set_of(10000, L"A", L"16", L"11_Haaks#001", L"2", false);
  set_of(15000, L"B", L"10", L"07_Recht#021", L"4", true);  // corrected to 11, doubled
  make_mark(L"QVWSTFMK", {0, 20000}, {{L"MERK", L"C"}});     // 002
  int32_t n = 0;
  const EntityName ss = all_marks(&n);
  ASSERT_EQ(n, 5);
  BarRecord* list = reinterpret_cast<BarRecord*>(1);
  int32_t count = 99;
  wap_check_bar_marks(ss, &n, &list, &count, WAP_REPORT_SILENT);
  int32_t left = 0;
  ads_name s;
  zv_ename_to_ads(ss, s);
  acedSSLength(s, &left);
  free_set(ss);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(left, 4);
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(list[0].MERK, L"A");
  EXPECT_EQ(list[0].AANTAL, 12);
  EXPECT_EQ(list[0].totalCount, 12);
  EXPECT_EQ(list[0].UITVOER, 1);
  EXPECT_STREQ(list[0].VORMCODE, L"11");
  EXPECT_DOUBLE_EQ(list[1].DIAMETER, 16);
  EXPECT_STREQ(list[2].VORMCODE, L"07");
  EXPECT_EQ(list[2].AANTAL, 22);
  EXPECT_NEAR(list[2].weightAll, list[2].weightOne * 22, 1e-9);
  EXPECT_GT(list[2].weightOne, 0.0);
  wap_bar_records_free(list, count);
}

// Equal bars of one mark executed different numbers of times: the merged
// record counts and weighs every bar drawn (41 + 2 x 14 = 69 U bars of
// 1500 mm, 12 mm, at 7800 kg/m3: 91.30 kg), whichever set is executed twice.
TEST_F(MarkCheck, MergedExecutionsWeighEveryBar) {
  struct Case {
    const char* name;
    const wchar_t* uitvoer41;
    const wchar_t* uitvoer14;
    int32_t bars;
    double kg;
  } cases[] = {{"second set twice", L"1", L"2", 69, 91.30}, {"first set twice", L"2", L"1", 96, 127.03}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arv::host_new_drawing();
    double density = 7800;
    ASSERT_EQ(zv_set_ini(wap_settings_ini(), L"Algemeen", L"SoortelijkGewichtWapStaal", ZV_T_REAL, &density), 0);
    auto set_of = [&](double y, const wchar_t* aantal, const wchar_t* uitvoer) {
      group_of({make_pline({{0, y}, {0, y + 250}, {1000, y + 250}, {1000, y}}, true),
                make_mark(L"QVWSTFMK", {0, y},
                          {{L"MERK", L"1"}, {L"DIAMETER", L"12"}, {L"VORMCODE", L"21_U#001"}, {L"AANTAL", aantal},
                           {L"UITVOER", uitvoer}})});
    };
    set_of(0, L"41", c.uitvoer41);
    set_of(5000, L"14", c.uitvoer14);
    int32_t n = 0;
    const EntityName ss = all_marks(&n);
    BarRecord* list = nullptr;
    int32_t count = 0;
    wap_check_bar_marks(ss, &n, &list, &count, WAP_REPORT_SILENT);
    free_set(ss);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(list[0].totalCount, c.bars);
    EXPECT_NEAR(list[0].totalLength * list[0].totalCount, 1500.0 * c.bars, 1e-6);
    EXPECT_NEAR(list[0].weightAll, c.kg, 0.005);
    EXPECT_NEAR(list[0].weightAll, list[0].weightOne * c.bars, 1e-9);
    wap_bar_records_free(list, count);
  }
}

// Beam marks (QVWSTFMK2) get their text from the templates; additional
// bars from BijlegWapTekstFormat. An anonymous group is replaced by a
// named one.
TEST_F(MarkCheck, BeamTextsAndAnonymousGroups) {
  const EntityName bar = make_pline({{0, 0}, {2400, 0}}, true);
  wap_element_xdata_set(bar, wap_element_bar(WAP_ELEMENT_BEAM, WAP_ROLE_MAIN));
  const EntityName m = make_mark(L"QVWSTFMK2", {0, 0},
                                 {{L"TEKST", L"oud"}, {L"AANTAL", L"3"}, {L"DIAMETER", L"12"}, {L"MERK", L"B1"}});
  group_of({bar, m});
  const EntityName bar2 = make_pline({{0, 1000}, {1800, 1000}}, true);
  wap_element_xdata_set(bar2, wap_element_bar(WAP_ELEMENT_COLUMN, WAP_ROLE_ADDITIONAL));
  const EntityName m2 = make_mark(L"QVWSTFMK2", {0, 1000}, {{L"TEKST", L"x"}, {L"AANTAL", L"2"}, {L"DIAMETER", L"16"}});
  ASSERT_EQ(acedCommandS(RTSTR, L"_.-GROUP", RTSTR, L"_C", RTSTR, L"*", RTSTR, L"", RTENAME, bar2.w,
                         RTENAME, m2.w, RTSTR, L"", 0), RTNORM);
  int32_t n = 0;
  const EntityName ss = all_marks(&n);
  wap_check_bar_marks(ss, &n, nullptr, nullptr, WAP_REPORT_SILENT);
  free_set(ss);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(atts_of(m)[L"TEKST"], L"3%%c12-2400");
  EXPECT_EQ(atts_of(m)[L"LENGTE"], L"2400");
  EXPECT_EQ(atts_of(m2)[L"TEKST"], L"2%%c16-1800 bijleg");
  EntityRecord r(m2, nullptr);
  wchar_t g[ZV_NAME_LEN] = L"";
  ASSERT_EQ(r.GroupName(g, 1, nullptr), 0);
  EXPECT_EQ(std::wstring(g).rfind(L"QVW", 0), 0u) << g;
}

// ---------------------------------------------------------------------------
// Stirrup zones.

class StirrupCheck : public CheckTest {
 protected:
  // Stirrups at the positions along X, an end polyline, the direction
  // line and marks at the given X with their spacings.
  std::vector<EntityName> group(const std::vector<double>& stirrups, double end,
                                const std::vector<std::pair<double, const wchar_t*>>& marks) {
    std::vector<EntityName> members;
    for (double x : stirrups) {
      const EntityName s = make_pline({{x, 0}, {x, 300}}, true);
      wap_element_xdata_set(s, wap_element_stirrup(25, 25, 2));
      members.push_back(s);
    }
    std::vector<EntityName> out;
    for (const auto& m : marks) {
      out.push_back(make_mark(L"QVWSTFMK2", {m.first, -200},
                              {{L"AANTAL", L"1"}, {L"AFSTAND", m.second}, {L"DIAMETER", L"8"}}));
      members.push_back(out.back());
    }
    const Point3 line[2] = {{0, 400, 0}, {end, 400, 0}};
    zv_entmake_line(line, nullptr, nullptr, 0);
    EntityName l;
    zv_entlast(&l);
    members.push_back(l);
    members.push_back(make_pline({{end, 0}, {end, 300}}, false));
    name_ = group_of(members);
    return out;
  }
  void check() {
    int32_t n = 0;
    const EntityName ss = all_marks(&n);
    wap_check_bar_marks(ss, &n, nullptr, nullptr, WAP_REPORT_SILENT);
    free_set(ss);
  }
  // The marks of the group by X: (X, AANTAL, TEKST).
  std::vector<std::tuple<double, std::wstring, std::wstring>> marks() {
    std::vector<std::tuple<double, std::wstring, std::wstring>> out;
    for (const Ent& e : all_entities())
      if (e.type == L"INSERT") {
        std::map<std::wstring, std::wstring> a(e.atts.begin(), e.atts.end());
        out.push_back({e.at.x, a[L"AANTAL"], a[L"TEKST"]});
      }
    std::sort(out.begin(), out.end());
    return out;
  }
  int32_t members() {
    EntityName set;
    int32_t n = 0;
    wchar_t name[ZV_NAME_LEN];
    wcscpy(name, name_.c_str());
    if (zv_group_find(&set, &n, ZV_GROUP_NAMED, name, nullptr) != 0) return -1;
    free_set(set);
    return n;
  }
  std::wstring name_;
};

TEST_F(StirrupCheck, ZoneCounts) {
  group({0, 1000, 2500}, 4000, {{500, L"100"}, {1500, L"150"}, {3000, L"200"}});
  check();
  const auto m = marks();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(std::get<1>(m[0]), L"10");
  EXPECT_EQ(std::get<1>(m[1]), L"10");
  EXPECT_EQ(std::get<1>(m[2]), L"8");
  EXPECT_EQ(std::get<2>(m[0]), L"10x h.o.h. 100");
  EXPECT_EQ(std::get<2>(m[2]), L"7x h.o.h. 200");
}

// A zone without a mark gets a copy of the first mark, which joins the
// group: a second check adds no further copy and flags nothing.
TEST_F(StirrupCheck, MissingMarksAreCopiedIntoTheGroup) {
  struct Case {
    const char* name;
    double a, b, copyAt;
  } cases[] = {{"last zone", 500, 1500, 3250}, {"middle zone", 500, 3000, 1750}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arv::host_new_drawing();
    group({0, 1000, 2500}, 4000, {{c.a, L"100"}, {c.b, L"100"}});
    const int32_t before = members();
    check();
    auto m = marks();
    ASSERT_EQ(m.size(), 3u);
    bool found = false;
    for (const auto& t : m) found = found || std::fabs(std::get<0>(t) - c.copyAt) < 1e-6;
    EXPECT_TRUE(found);
    EXPECT_EQ(members(), before + 1);
    for (const auto& t : m) EXPECT_NE(std::get<1>(t), L"1");
    const auto first = marks();
    check();
    EXPECT_EQ(marks(), first);
    EXPECT_EQ(members(), before + 1);
  }
}

// A zone whose spacing is 0 keeps its mark as it is.
TEST_F(StirrupCheck, ZeroSpacingIsLeftAlone) {
  group({0, 1000}, 2000, {{500, L"0"}, {1500, L"100"}});
  check();
  const auto m = marks();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(std::get<1>(m[0]), L"1");
  EXPECT_EQ(std::get<1>(m[1]), L"11");
}

// Stirrups as the beam and column drawings make them: only the first
// stirrup of each run carries the records; the others and the closing
// stirrup (with its lap leg) are plain polylines. The list counts every
// zone's stirrups, however often the schedule checks, and a zone whose mark
// the check copies is counted too.
TEST_F(StirrupCheck, ListCountsEveryZone) {
  struct Case {
    const char* name;
    std::vector<double> marks;  // X of the marks; spacings 100, 150, 100
    int checks;                 // silent checks before the listing one
  } cases[] = {{"a mark per zone", {100, 900, 3500}, 0},
               {"a mark per zone, checked first", {100, 900, 3500}, 1},
               {"last zone without a mark", {100, 900}, 1},
               {"last zone without a mark, listed at once", {100, 900}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arv::host_new_drawing();
    // Zones: 0 to 400 at 100 (4), 400 to 3400 at 150 (20), 3400 to 3800
    // at 100 (4 + the closing stirrup).
    const std::vector<std::pair<double, double>> runs = {{0, 100}, {400, 150}, {3400, 100}};
    std::vector<EntityName> members;
    auto stirrup = [&](double x, bool first) {
      const EntityName s = make_pline({{x + 50, 0}, {x, 0}, {x, 300}, {x + 1, 300}}, first);
      if (first) wap_element_xdata_set(s, wap_element_stirrup(25, 25, 2));
      members.push_back(s);
    };
    for (size_t r = 0; r < runs.size(); ++r) {
      const double to = r + 1 < runs.size() ? runs[r + 1].first : 3800;
      for (double x = runs[r].first; x < to - 1e-6; x += runs[r].second) stirrup(x, x == runs[r].first);
    }
    stirrup(3800, false);
    const wchar_t* spacing[3] = {L"100", L"150", L"100"};
    for (size_t k = 0; k < c.marks.size(); ++k)
      members.push_back(make_mark(L"QVWSTFMK2", {c.marks[k], -200},
                                  {{L"MERK", L"3"}, {L"AANTAL", L"1"}, {L"AFSTAND", spacing[k]},
                                   {L"DIAMETER", L"10"}, {L"VORMCODE", L"31_Beugel#001"}}));
    const Point3 line[2] = {{0, 400, 0}, {3800, 400, 0}};
    zv_entmake_line(line, nullptr, nullptr, 0);
    EntityName l;
    zv_entlast(&l);
    members.push_back(l);
    group_of(members);

    int32_t n = 0;
    const EntityName ss = all_marks(&n);
    for (int i = 0; i < c.checks; ++i) wap_check_bar_marks(ss, &n, nullptr, nullptr, WAP_REPORT_SILENT);
    BarRecord* list = nullptr;
    int32_t count = 0;
    wap_check_bar_marks(ss, &n, &list, &count, WAP_REPORT_BOX);
    free_set(ss);
    EXPECT_EQ(n, 3);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(list[0].AANTAL, 4 + 20 + 5);
    EXPECT_EQ(list[0].totalCount, 29);
    EXPECT_NEAR(list[0].weightAll, list[0].weightOne * 29, 1e-9);
    wap_bar_records_free(list, count);
    std::vector<std::wstring> counts;
    for (const auto& m : marks()) counts.push_back(std::get<1>(m));
    EXPECT_EQ(counts, (std::vector<std::wstring>{L"4", L"20", L"5"}));
  }
}

// ---------------------------------------------------------------------------
// The mesh check.

TEST_F(CheckTest, MeshRegrouping) {
  auto mesh = [](double x) {
    EXPECT_EQ(zv_block_insert(L"QVWNETDEF", Point3{x, 0, 0}, 1, 1, 0), 0);
    EntityName e;
    zv_entlast(&e);
    return e;
  };
  auto anonymous = [](const EntityName& e) {
    EXPECT_EQ(acedCommandS(RTSTR, L"_.-GROUP", RTSTR, L"_C", RTSTR, L"*", RTSTR, L"", RTENAME, e.w,
                           RTSTR, L"", 0), RTNORM);
  };
  auto group_name = [](const EntityName& e) {
    EntityRecord r(e, nullptr);
    wchar_t g[ZV_NAME_LEN] = L"";
    r.GroupName(g, 1, nullptr);
    return std::wstring(g);
  };
  auto check = [&](int mode) {
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"QVWNETDEF", 0);
    EntityName ss;
    int32_t n = 0;
    zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n);
    acutRelRb(filter);
    wap_check_nets(ss, n, mode);
    free_set(ss);
  };
  // Two in anonymous groups, one named, one in none.
  const EntityName a = mesh(0), b = mesh(100), c = mesh(200), d = mesh(300);
  anonymous(a);
  anonymous(b);
  group_of({c}, L"NET");
  fresh();
  check(WAP_REPORT_MARKERS);
  const std::wstring t = fresh();
  for (const EntityName& e : {a, b}) EXPECT_EQ(group_name(e).rfind(L"NET", 0), 0u) << group_name(e);
  // Both regrouped meshes form one field group, made unselectable.
  EntityRecord ra(a, nullptr);
  wchar_t field[ZV_NAME_LEN] = L"";
  ASSERT_EQ(ra.GroupName(field, 2, nullptr), 0);
  EXPECT_EQ(std::wstring(field).rfind(L"QVWNETVELD", 0), 0u) << field;
  EXPECT_TRUE(ra.InGroup(field));
  EXPECT_TRUE(has(t, L"This group is SELECTABLE")) << t;
  EXPECT_TRUE(has(t, L"101 = het net hoort bij geen benoemde groep")) << t;
  EXPECT_EQ(count_type(L"LINE", L"QVW_ERROR"), 1);
  EXPECT_EQ(group_name(d), L"");
  // One regrouped mesh: its NET group but no field group; report mode 2
  // shows the box for the mesh in no group and draws nothing.
  arv::host_new_drawing();
  zv_block_define_empty(L"QVWNETDEF", nullptr);
  const EntityName e = mesh(0);
  anonymous(e);
  mesh(100);
  fresh();
  check(WAP_REPORT_BOX);
  const std::wstring t2 = fresh();
  EXPECT_EQ(group_name(e).rfind(L"NET", 0), 0u);
  EntityRecord re(e, nullptr);
  wchar_t second[ZV_NAME_LEN] = L"";
  EXPECT_NE(re.GroupName(second, 2, nullptr), 0) << second;
  EXPECT_TRUE(has(t2, L"Start QVWCHECKWAP")) << t2;
  EXPECT_EQ(count_type(L"LINE"), 0);
}

// ---------------------------------------------------------------------------
// Driver, occasions and clean-up.

TEST_F(CheckTest, OccasionBits) {
  struct Case {
    int32_t value;
    uint32_t mask;
    int enabled;
  } cases[] = {{3, 1, 1}, {3, 4, 0}, {3, 3, 1}, {20, 16, 1}, {20, 20, 1}, {20, 32, 0}, {0, 1, 0}};
  for (const Case& c : cases) {
    set_auto(c.value);
    EXPECT_EQ(wap_auto_check_enabled(c.mask), c.enabled) << c.value << " " << c.mask;
  }
  // A missing value reads as 0.
  zv_del_ini(wap_settings_ini(), L"Algemeen", L"AutoWapControle");
  EXPECT_EQ(wap_auto_check_enabled(1), 0);
}

// Flags 48: silent (16 wins over 32); flags 33 shows the box; the result
// is the last selection's.
TEST_F(CheckTest, FlagCombinations) {
  make_mark(L"QVWSTFMK", {0, 0}, {{L"AANTAL", L"1"}});  // 002
  fresh();
  EXPECT_EQ(wap_check_reinforcement(WAP_CHECK_BARS | WAP_CHECK_SILENT | WAP_CHECK_BOX), 0);
  std::wstring t = fresh();
  EXPECT_FALSE(has(t, L"fouten")) << t;
  EXPECT_EQ(wap_check_reinforcement(WAP_CHECK_BARS | WAP_CHECK_BOX), 0);
  t = fresh();
  EXPECT_TRUE(has(t, L"De wapeningscontrole heeft fouten gevonden")) << t;
  EXPECT_EQ(count_type(L"LINE"), 0);
  EXPECT_EQ(wap_check_reinforcement(WAP_CHECK_NETS | WAP_CHECK_SILENT), 1);
  EXPECT_EQ(wap_check_reinforcement(WAP_CHECK_PRUNE_BARS | WAP_CHECK_SILENT), 0);
}

// qvwstaafins runs the check at its start with bit 4 (flags 17) and not
// with AutoWapControle 3.
TEST_F(CheckTest, BarInsertionOccasion) {
  const EntityName bar = make_pline({{0, 0}, {1000, 0}}, true);
  const EntityName m = make_mark(L"QVWSTFMK", {0, 0}, {{L"LENGTE", L"1"}});
  group_of({bar, m});
  set_auto(3);
  run(L"qvwstaafins\n^C\n");
  EXPECT_EQ(atts_of(m)[L"LENGTE"], L"1");
  set_auto(4);
  run(L"qvwstaafins\n^C\n");
  EXPECT_EQ(atts_of(m)[L"LENGTE"], L"1000");
}

// Empty named groups are exploded when bit 32 and OpschonenGroups are on;
// anonymous groups stay.
TEST_F(CheckTest, GroupCleanUp) {
  const EntityName a = make_pline({{0, 0}, {10, 0}}, false);
  const EntityName b = make_pline({{0, 10}, {10, 10}}, false);
  const std::wstring named = group_of({a});
  ASSERT_EQ(acedCommandS(RTSTR, L"_.-GROUP", RTSTR, L"_C", RTSTR, L"*", RTSTR, L"", RTENAME, b.w,
                         RTSTR, L"", 0), RTNORM);
  // Both groups lose their only member.
  ASSERT_EQ(zv_group_edit(named.c_str(), &a, 0), 0);
  ASSERT_EQ(zv_group_edit(L"*A1", &b, 0), 0);
  int32_t on = 1;
  zv_set_ini(wap_settings_ini(), L"Algemeen", L"OpschonenGroups", ZV_T_SHORT, &on);
  set_auto(16);
  wap_check_reinforcement(WAP_CHECK_SILENT);
  EXPECT_TRUE(zv_group_exists(named.c_str()));
  set_auto(32);
  wap_check_reinforcement(WAP_CHECK_SILENT);
  EXPECT_FALSE(zv_group_exists(named.c_str()));
  EXPECT_TRUE(zv_group_exists(L"*A1"));
}

// ---------------------------------------------------------------------------
// Pruning the mark registries of PROJDATA.INI.

class PruneTest : public CheckTest {
 protected:
  void SetUp() override {
    CheckTest::SetUp();
    drawing_ = ProjectFolder::drawing();
  }
  std::string projdata() const { return project_.read("PROJDATA.INI"); }
  ProjectFolder project_{install_.dir()};
  std::string drawing_;
};

TEST_F(PruneTest, MarksNoBlockCarriesAreRemoved) {
  install_.write("project/PROJDATA.INI",
                 "[Tekening: " + drawing_ + "]\r\nA=10#1000#1000#0\r\nB=12#900#900#0\r\nC=8#5#5#0\r\n"
                 "[Tekening: Ander.dwg]\r\nC=1#1#1#0\r\n"
                 "[NetMerkNamen: " + drawing_ + "]\r\nN1=k1\r\nN2=k2\r\n"
                 "[NetMerkIDs: " + drawing_ + "]\r\nk1=N1\r\nx=N2\r\nk2=N2\r\n");
  make_mark(L"QVWSTFMK", {0, 0}, {{L"MERK", L"A"}});
  make_mark(L"QVWSTFMK", {0, 100}, {{L"MERK", L"b"}});
  ASSERT_EQ(zv_block_insert(L"QVWNETDEF", Point3{0, 500, 0}, 1, 1, 0), 0);
  fresh();
  wap_prune_mark_registry(WAP_CHECK_PRUNE_BARS);
  std::wstring t = fresh();
  EXPECT_TRUE(has(t, L"2 staafmerkblok(ken) gevonden")) << t;
  std::string p = projdata();
  EXPECT_NE(p.find("A=10#1000#1000#0"), std::string::npos) << p;
  EXPECT_NE(p.find("B=12#900#900#0"), std::string::npos) << p;
  EXPECT_EQ(p.find("C=8#5#5#0"), std::string::npos) << p;
  EXPECT_NE(p.find("C=1#1#1#0"), std::string::npos) << p;  // another drawing's
  // Meshes: the insert carries no MERKNAAM, so every mesh mark goes, by
  // name in the first section and by value in the second.
  wap_prune_mark_registry(WAP_CHECK_PRUNE_BARS | WAP_CHECK_PRUNE_NETS);
  t = fresh();
  EXPECT_TRUE(has(t, L"2 staafmerkblok(ken) en 1 netblok(ken)")) << t;
  p = projdata();
  EXPECT_EQ(p.find("N1=k1"), std::string::npos) << p;
  EXPECT_EQ(p.find("x=N2"), std::string::npos) << p;
  // Silent: nothing printed; no blocks at all: 8/17.
  wap_prune_mark_registry(WAP_CHECK_PRUNE_BARS | WAP_CHECK_SILENT);
  EXPECT_EQ(fresh(), L"");
  arv::host_new_drawing();
  wap_prune_mark_registry(WAP_CHECK_PRUNE_BARS);
  EXPECT_TRUE(has(fresh(), L"geen merkblokken gevonden"));
}

// Without a project file there is nothing to prune and no file is made.
TEST_F(PruneTest, NoProjectFileIsMade) {
  make_mark(L"QVWSTFMK", {0, 0}, {{L"MERK", L"A"}});
  EXPECT_EQ(wap_prune_mark_registry(WAP_CHECK_PRUNE_BARS | WAP_CHECK_SILENT), 1);
  EXPECT_FALSE(fs::exists(project_.dir() / "PROJDATA.INI"));
}


// ---------------------------------------------------------------------------
// The fixture drawings: beam, column and stirrup groups of QVWSTFMK2 marks,
// and meshes in a named group, an anonymous group and none.

class FixtureCheck : public CheckTest {
 protected:
  void open(const char* name) {
    const fs::path p = fs::path(std::getenv("ARV_SOURCE")) / "bewex/tests/fixtures" / name;
    std::wstring error;
    ASSERT_NE(arv::host_open_drawing(p.string(), &error), nullptr) << error;
    fresh();
  }
  static std::map<std::wstring, std::wstring> mark_by(const std::wstring& tag, const std::wstring& value) {
    for (const Ent& e : all_entities()) {
      std::map<std::wstring, std::wstring> a(e.atts.begin(), e.atts.end());
      if (e.type == L"INSERT" && a[tag] == value) return a;
    }
    return {};
  }
};

TEST_F(FixtureCheck, BeamColumnAndStirrupGroups) {
  open("check_beams.dxf");
  const std::wstring t = run(L"qvwcheckwap\n");
  EXPECT_FALSE(has(t, L"fouten")) << t;
  EXPECT_EQ(mark_by(L"MERK", L"B1")[L"TEKST"], L"3%%c12-2400");
  EXPECT_EQ(mark_by(L"MERK", L"B1")[L"LENGTE"], L"2400");
  EXPECT_EQ(mark_by(L"MERK", L"K1")[L"TEKST"], L"2%%c16-1800 bijleg");
  // The stirrup zones: the last one got a copy of the first mark.
  EXPECT_EQ(mark_by(L"TEKST", L"10x h.o.h. 100")[L"AANTAL"], L"10");
  EXPECT_EQ(mark_by(L"TEKST", L"10x h.o.h. 150")[L"AANTAL"], L"10");
  EXPECT_EQ(mark_by(L"TEKST", L"15x h.o.h. 100")[L"AANTAL"], L"16");
  const size_t n = all_entities().size();
  run(L"qvwcheckwap\n");
  EXPECT_EQ(all_entities().size(), n);
}

TEST_F(FixtureCheck, MeshGroups) {
  open("check_nets.dxf");
  const std::wstring t = run(L"qvwcheckwap\n");
  EXPECT_TRUE(has(t, L"101 = het net")) << t;
  EXPECT_EQ(count_type(L"TEXT", L"QVW_ERROR"), 1);
  int inNet = 0;
  resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 2, L"QVWNETDEF", 0);
  EntityName ss;
  int32_t n = 0;
  ASSERT_EQ(zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n), 0);
  acutRelRb(filter);
  ads_name s, en;
  zv_ename_to_ads(ss, s);
  for (int32_t i = 0; i < n; ++i) {
    acedSSName(s, i, en);
    EntityName e;
    zv_ename_from_ads(e, en);
    EntityRecord r(e, nullptr);
    wchar_t g[ZV_NAME_LEN] = L"";
    if (r.GroupName(g, 1, nullptr) == 0 && std::wstring(g).rfind(L"NET", 0) == 0) ++inNet;
  }
  acedSSFree(s);
  EXPECT_EQ(inNet, 2);
}

// ---------------------------------------------------------------------------
// The rebuild of the extended bar records (qvwqvvcnvrt).

class ConvertTest : public CheckTest {
 protected:
  // A bar on VPUWPS from (1000,0) to (3000,0), its mark 300 to the left
  // and a help line on VPUWPH across it at X 2000; with or without mark
  // and help line, grouped unless loose.
  EntityName bar_set(double y, bool mark, bool line, bool loose = false) {
    const EntityName bar = make_pline({{1000, y}, {3000, y}}, true, 0.0, L"VPUWPS");
    std::vector<EntityName> members{bar};
    if (mark)
      members.push_back(make_mark(L"QVWSTFMK", {700, y},
                                  {{L"AANTAL", L"7"}, {L"DIAMETER", L"12"}, {L"VORMCODE", L"21_U#013"}}));
    if (line) members.push_back(make_pline({{2000, y - 500}, {2000, y + 1500}}, false, 0.0, L"VPUWPH"));
    if (!loose) group_of(members);
    return bar;
  }
  static void set_record(const EntityName& bar, int form) {
    resbuf* items = acutBuildList(1002, L"{", 1000, L"STAAF_WAPENING", 1040, 1.0, 1070, 1, 1070, 0,
                                  1070, 0, 1040, 0.0, 1070, form, 1002, L"}", 0);
    EntityRecord r(bar, WAP_BAR_APP);
    ASSERT_EQ(r.SetXData(items, WAP_BAR_APP, 0), 0);
    acutRelRb(items);
  }
  // The bar record's items as (code, value) texts.
  static std::vector<std::pair<int, std::wstring>> record(const EntityName& bar) {
    std::vector<std::pair<int, std::wstring>> out;
    resbuf* items = zv_xdata_get(bar, WAP_BAR_APP, 0);
    for (resbuf* r = items; r; r = r->rbnext) {
      if (r->restype == 1040) out.push_back({1040, std::to_wstring(std::lround(r->resval.rreal * 1000))});
      else if (r->restype == 1070) out.push_back({1070, std::to_wstring(r->resval.rint)});
      else out.push_back({r->restype, r->resval.rstring});
    }
    acutRelRb(items);
    return out;
  }
};

TEST_F(ConvertTest, RebuildsTheExtendedRecord) {
  const EntityName shortRecord = bar_set(0, true, true);
  const EntityName form6 = bar_set(5000, true, true);
  set_record(form6, 6);
  const EntityName form5 = bar_set(10000, true, true);
  set_record(form5, 5);
  const EntityName noMark = bar_set(15000, false, true);
  const EntityName loose = bar_set(20000, true, true, true);
  const auto before5 = record(form5), beforeNoMark = record(noMark), beforeLoose = record(loose);
  run(L"(qvwqvvcnvrt)\n");
  // Extent 2000, help line 2000, c 1000 to the help line, b 500 along it,
  // a -300 to the mark (it lies the other way), rotation 0; in thousandths.
  const std::vector<std::pair<int, std::wstring>> want = {
      {1002, L"{"},     {1000, L"STAAF_WAPENING"}, {1040, L"1000"},    {1070, L"1"},
      {1070, L"3"},     {1070, L"7"},              {1040, L"12000"},   {1070, L"6"},
      {1040, L"2000000"}, {1040, L"2000000"},      {1040, L"2000000"}, {1040, L"1000000"},
      {1040, L"500000"}, {1040, L"-300000"},       {1040, L"0"},       {1040, L"0"},
      {1002, L"}"}};
  EXPECT_EQ(record(shortRecord), want);
  EXPECT_EQ(record(form6), want);
  EXPECT_EQ(record(form5), before5);
  EXPECT_EQ(record(noMark), beforeNoMark);
  EXPECT_EQ(record(loose), beforeLoose);
}

// A help line whose first segment is 1.0 long is measured across the
// strip, as the check measures a distribution line.
TEST_F(ConvertTest, HelpLineAcrossTheStrip) {
  const EntityName bar = make_pline({{1000, 0}, {3000, 0}}, true, 0.0, L"VPUWPS");
  const EntityName mark = make_mark(L"QVWSTFMK", {1500, 0}, {{L"AANTAL", L"2"}, {L"VORMCODE", L"07_Recht#001"}});
  const EntityName line = make_pline({{2000, -500}, {2001, -500}, {2500, 2500}}, false, 0.0, L"VPUWPH");
  group_of({bar, mark, line});
  run(L"(qvwqvvcnvrt)\n");
  const auto r = record(bar);
  ASSERT_EQ(r.size(), 17u);
  EXPECT_EQ(r[10].second, L"3000000");  // L across the strip
  EXPECT_EQ(r[13].second, L"500000");   // a: the mark lies along the direction
  EXPECT_EQ(r[4].second, L"1");         // symbol 1
}

}  // namespace
