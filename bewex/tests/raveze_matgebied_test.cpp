// Roll-mat areas: qvwmkrolmat drawing a mat inside a laying area (outline,
// first-bar line, laying line with its arrowhead, ZVMATGEB and group), the
// laying edge checked against the laying direction, a cancel leaving no
// trace, mats edited together keeping their numbers, a mat that cannot be
// redrawn keeping its symbol, qvwleggebied turning the mats inside a
// changed laying area, the weight against the reinforcement area that
// holds the mat, the offset check of the dialog, and the name template.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "arx/dbads.h"
#include "raveze/areas/matgebied_dlg.h"
#include "raveze/areas/wap_matgebied.h"
#include "raveze_area_fixture.h"
#include "zv_dict.h"
#include "zv_entrec.h"
#include "zv_group.h"
#include "zv_values.h"

namespace {

using namespace areatest;

// One entity of the drawing as the tests look at it.
struct Ent {
  std::wstring handle, type, layer, block;
  std::vector<Point3> points;  // vertices, or the insertion point
  std::vector<double> startWidths;
  double constWidth = 0, rotation = 0;
};

class MatAreas : public AreaSession {
 protected:
  // Settings edits: (pattern, replacement) applied to the installed file.
  virtual std::vector<std::pair<std::string, std::string>> edits() { return {}; }
  std::string settings(std::string ini) override {
    for (const auto& [from, to] : edits()) ini = std::regex_replace(ini, std::regex(from), to);
    return ini;
  }

  // A new bottom laying area (0,0)-(6000,3000) with its block at 5500,2500.
  std::wstring laying() { return run(L"qvwleggebied\n\n0,0\n6000,3000\n\n\n@ok\n5500,2500\n"); }
  // A new mat from two corners, the laying edge picked at `edge`.
  std::wstring mat(const std::wstring& a, const std::wstring& b, const std::wstring& edge,
                   const std::wstring& dialog = L"") {
    return run(L"qvwmkrolmat\n\n" + a + L"\n" + b + L"\n\n\n" + dialog + L"@ok\n" + edge + L"\n");
  }

  static std::vector<Ent> all() {
    std::vector<Ent> out;
    for_each_selected(acutBuildList(8, L"*", 0), [&](EntityRecord& rec) {
      Ent e;
      e.handle = handle_of(rec);
      e.type = rec.GetType();
      e.layer = rec.GetLayer();
      if (e.type == L"INSERT") {
        e.block = rec.GetBlockName();
        Point3 p{};
        rec.GetRefPoint(&p, 0);
        e.points.push_back(p);
        rec.GetReal(50, &e.rotation);
      } else if (e.type == L"LWPOLYLINE") {
        Point3* pts = nullptr;
        int32_t n = 0;
        rec.GetVertices(&pts, &n, ZvCoords::World);
        e.points.assign(pts, pts + n);
        std::free(pts);
        for (int32_t i = 1; i <= n; ++i) {
          double w = -1;
          if (rec.GetReal(40, &w, i) == 0) e.startWidths.push_back(w);
        }
        rec.GetReal(43, &e.constWidth);
      }
      out.push_back(e);
    });
    return out;
  }
  static std::vector<Ent> of(const std::vector<Ent>& ents, const std::wstring& type,
                             const std::wstring& block = L"") {
    std::vector<Ent> out;
    for (const Ent& e : ents)
      if (e.type == type && e.block == block) out.push_back(e);
    return out;
  }
  static std::vector<std::wstring> links(const wchar_t* key) {
    std::vector<std::wstring> out;
    resbuf* chain = nullptr;
    if (CZvDrawingData::ReadChain(key, &chain) == 0)
      for (resbuf* r = chain; r; r = r->rbnext)
        if (r->restype == 1) out.push_back(r->resval.rstring);
    acutRelRb(chain);
    return out;
  }
  // The members of the group holding the entity.
  static std::vector<std::wstring> group_of(const std::wstring& handle) {
    std::vector<std::wstring> out;
    EntityRecord rec;
    if (rec.LoadHandle(handle.c_str()) != 0) return out;
    EntityName ss{};
    rec.GetName(ss);
    int32_t n = 0;
    wchar_t name[ZV_NAME_LEN] = L"";
    if (zv_group_find(&ss, &n, ZV_GROUP_MEMBERS, name, nullptr) != 0) return out;
    for (int32_t i = 0; i < n; ++i) {
      EntityRecord m;
      m.LoadFromSS(ss, i);
      out.push_back(handle_of(m));
    }
    acedSSFree(ss.w);
    return out;
  }
};

void expect_point(const Point3& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-6);
  EXPECT_NEAR(p.y, y, 1e-6);
}

// A mat inside a bottom laying area: no top laying area, so the mat goes
// to the bottom; every part on the bottom main mat layer, in one group,
// and the link pair stored.
TEST_F(MatAreas, NewMatInsideLayingArea) {
  laying();
  std::wstring t = mat(L"500,500", L"3500,1700", L"2000,500", L"@show\n");
  EXPECT_TRUE(has(t, L"1256 edit \"M1-O1\"")) << t;
  EXPECT_TRUE(has(t, L"1216 radio \"Onder HW\" = 1")) << t;
  auto ents = all();
  auto plines = of(ents, L"LWPOLYLINE");
  auto mats = of(ents, L"INSERT", L"ZVMATGEB");
  ASSERT_EQ(plines.size(), 4u);  // laying outline, mat outline, first bar, laying line
  ASSERT_EQ(mats.size(), 1u);
  const Ent &outline = plines[1], &bar = plines[2], &line = plines[3];
  for (const Ent* e : {&outline, &bar, &line, static_cast<const Ent*>(&mats[0])})
    EXPECT_EQ(e->layer, L"RAV_MATGEBIED_ONDER_HW") << e->handle;
  ASSERT_EQ(bar.points.size(), 2u);
  expect_point(bar.points[0], 500, 500);
  expect_point(bar.points[1], 3500, 500);
  EXPECT_DOUBLE_EQ(bar.constWidth, 5.0);
  // Corner to corner, the arrowhead's base (20 wide) 40 before the middle.
  ASSERT_EQ(line.points.size(), 4u);
  expect_point(line.points[0], 500, 500);
  expect_point(line.points[2], 2000, 1100);
  expect_point(line.points[3], 3500, 1700);
  ASSERT_EQ(line.startWidths.size(), 4u);
  EXPECT_DOUBLE_EQ(line.startWidths[1], 20.0);
  EXPECT_NEAR(std::hypot(line.points[2].x - line.points[1].x, line.points[2].y - line.points[1].y),
              40.0, 1e-6);
  // The block at a quarter of the line.
  expect_point(mats[0].points[0], 1250, 800);
  EXPECT_NEAR(mats[0].rotation, 0.0, 1e-9);
  const std::wstring& h = mats[0].handle;
  EXPECT_EQ(attribute(h, L"UNIEK_VOLGNR"), L"1");
  EXPECT_EQ(attribute(h, L"VOLGNR"), L"1");
  EXPECT_EQ(attribute(h, L"NAAM"), L"M1-O1");
  EXPECT_EQ(attribute(h, L"OFFSET"), L"100");
  EXPECT_EQ(attribute(h, L"OFFSET_LINKS"), L"1");
  EXPECT_EQ(attribute(h, L"RR_ONAFH"), L"0");
  EXPECT_EQ(attribute(h, L"WAPVLAGO"), L"V");
  EXPECT_EQ(attribute(h, L"WAPVLAGB"), L"");
  auto members = group_of(h);
  std::sort(members.begin(), members.end());
  std::vector<std::wstring> four = {outline.handle, bar.handle, line.handle, h};
  std::sort(four.begin(), four.end());
  EXPECT_EQ(members, four);
  EXPECT_EQ(links(L"RAVEZE_Matgebied"), (std::vector<std::wstring>{h, outline.handle}));
  // The next mat is proposed the next numbers.
  t = mat(L"4000,500", L"5500,1700", L"4500,500", L"@show\n");
  EXPECT_TRUE(has(t, L"1254 edit \"2\"")) << t;
  EXPECT_TRUE(has(t, L"1256 edit \"M2-O1\"")) << t;
}

// An edge at right angles to the laying direction is refused; cancelling
// the question then erases what the command drew and leaves the current
// layer as it was.
TEST_F(MatAreas, EdgeAcrossTheLayingDirectionAndCancel) {
  laying();
  run(L"CLAYER\n0\n");
  auto before = all().size();
  std::wstring t = run(L"qvwmkrolmat\n\n500,500\n3500,1700\n\n\n@ok\n3500,1000\n@ok\n^C\n");
  EXPECT_TRUE(has(t, L"Deze rand loopt niet in de richting van de hoofdwapening.")) << t;
  EXPECT_TRUE(has(t, L"Wijs een rand aan die in de legrichting loopt.")) << t;
  EXPECT_EQ(all().size(), before);
  EXPECT_TRUE(links(L"RAVEZE_Matgebied").empty());
  wchar_t layer[ZV_NAME_LEN] = L"";
  zv_get_var(L"CLAYER", ZV_T_STRING, layer);
  EXPECT_STREQ(layer, L"0");
  // A point off the outline is refused with its own message.
  t = run(L"qvwmkrolmat\n\n500,500\n3500,1700\n\n\n@ok\n2000,900\n@ok\n2000,500\n");
  EXPECT_TRUE(has(t, L"Het punt ligt niet op de omtrek van het matgebied.")) << t;
  EXPECT_EQ(of(all(), L"INSERT", L"ZVMATGEB").size(), 1u);
}

// An edge at 179.5 degrees runs in a laying direction of 0 (the other
// sense, within the tolerance); one at 15 degrees does not.
TEST_F(MatAreas, EdgeWithinTheToleranceEitherSense) {
  laying();
  run(L"PLINE\n500,500\n3500,473.82\n3500,1700\n500,1700\nC\n"
      L"PLINE\n4000,500\n5500,901.92\n5500,2000\n4000,2000\nC\n");
  std::wstring t = run(L"qvwmkrolmat\n\nPolylijn\n2000,486.91\n\n@ok\n2000,486.91\n");
  EXPECT_FALSE(has(t, L"Deze rand loopt niet")) << t;
  EXPECT_EQ(of(all(), L"INSERT", L"ZVMATGEB").size(), 1u) << t;
  t = run(L"qvwmkrolmat\n\nPolylijn\n4750,700.96\n\n@ok\n4750,700.96\n@ok\n^C\n");
  EXPECT_TRUE(has(t, L"Deze rand loopt niet in de richting van de hoofdwapening.")) << t;
  EXPECT_EQ(of(all(), L"INSERT", L"ZVMATGEB").size(), 1u);
}

// The laying area's direction becomes 90: the mat inside it gets a new
// insert turned by 90 degrees with the same attributes, its pair follows,
// and the group still holds four members.
TEST_F(MatAreas, LayingDirectionTurnsTheMatBlock) {
  laying();
  mat(L"500,500", L"3500,1700", L"2000,500");
  auto mats = of(all(), L"INSERT", L"ZVMATGEB");
  ASSERT_EQ(mats.size(), 1u);
  std::wstring old = mats[0].handle;
  auto layingBlock = of(all(), L"INSERT", L"ZVLEGGEB")[0].handle;
  run(L"qvwleggebied\n#" + layingBlock + L"\n\n@set 1229 90\n@ok\n");
  mats = of(all(), L"INSERT", L"ZVMATGEB");
  ASSERT_EQ(mats.size(), 1u);
  EXPECT_NE(mats[0].handle, old);
  EXPECT_NEAR(mats[0].rotation, M_PI / 2, 1e-9);
  EXPECT_EQ(attribute(mats[0].handle, L"NAAM"), L"M1-O1");
  EXPECT_EQ(attribute(mats[0].handle, L"WAPVLAGO"), L"V");
  auto pairs = links(L"RAVEZE_Matgebied");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0], mats[0].handle);
  EXPECT_EQ(group_of(mats[0].handle).size(), 4u);
  EXPECT_EQ(of(all(), L"LWPOLYLINE").size(), 4u);  // the old laying line went
}

// Two mats edited together keep their own numbers and names and take the
// offset and the roll switch (two arrows now).
TEST_F(MatAreas, MatsEditedTogetherKeepTheirNumbers) {
  laying();
  mat(L"500,500", L"3500,1700", L"2000,500");
  mat(L"4000,500", L"5500,1700", L"4500,500");
  auto mats = of(all(), L"INSERT", L"ZVMATGEB");
  ASSERT_EQ(mats.size(), 2u);
  run(L"PICKSTYLE\n0\n");
  std::wstring t = run(L"qvwmkrolmat\n#" + mats[0].handle + L"\n#" + mats[1].handle +
                       L"\n\n@set 1257 200\n@check 1259 1\n@ok\n");
  mats = of(all(), L"INSERT", L"ZVMATGEB");
  ASSERT_EQ(mats.size(), 2u) << t;
  for (int i = 0; i < 2; ++i) {
    std::wstring n = std::to_wstring(i + 1);
    EXPECT_EQ(attribute(mats[i].handle, L"UNIEK_VOLGNR"), n);
    EXPECT_EQ(attribute(mats[i].handle, L"VOLGNR"), n);
    EXPECT_EQ(attribute(mats[i].handle, L"NAAM"), L"M" + n + L"-O1");
    EXPECT_EQ(attribute(mats[i].handle, L"OFFSET"), L"200");
    EXPECT_EQ(attribute(mats[i].handle, L"RR_ONAFH"), L"1");
  }
  int twoArrows = 0;
  for (const Ent& e : of(all(), L"LWPOLYLINE"))
    if (e.points.size() == 6) ++twoArrows;
  EXPECT_EQ(twoArrows, 2);
  // A second redraw replaces the two-arrow lines, which run back over
  // themselves where the heads meet: the laying outline and three
  // polylines per mat stay.
  mats = of(all(), L"INSERT", L"ZVMATGEB");
  run(L"qvwmkrolmat\n#" + mats[0].handle + L"\n#" + mats[1].handle + L"\n\n@set 1257 300\n@ok\n");
  EXPECT_EQ(of(all(), L"LWPOLYLINE").size(), 7u);
  EXPECT_EQ(attribute(of(all(), L"INSERT", L"ZVMATGEB")[1].handle, L"OFFSET"), L"300");
}

// A mat whose group lost its first-bar line cannot be redrawn: its old
// laying line and insert stay (with the new data) and the message names it.
TEST_F(MatAreas, MatWithoutFirstBarKeepsItsSymbol) {
  laying();
  mat(L"500,500", L"3500,1700", L"2000,500");
  auto ents = all();
  auto mats = of(ents, L"INSERT", L"ZVMATGEB");
  ASSERT_EQ(mats.size(), 1u);
  for (const Ent& e : of(ents, L"LWPOLYLINE"))
    if (e.points.size() == 2) {
      EntityRecord bar;
      bar.LoadHandle(e.handle.c_str());
      EntityName ent{};
      bar.GetName(ent);
      ASSERT_EQ(zv_group_edit(nullptr, &ent, 0), 0);
    }
  run(L"PICKSTYLE\n0\n");
  std::wstring t = run(L"qvwmkrolmat\n#" + mats[0].handle + L"\n\n@set 1257 300\n@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"Mat M1-O1 is niet bijgewerkt")) << t;
  auto after = of(all(), L"INSERT", L"ZVMATGEB");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].handle, mats[0].handle);
  EXPECT_EQ(attribute(after[0].handle, L"OFFSET"), L"300");
  EXPECT_EQ(of(all(), L"LWPOLYLINE").size(), 4u);  // the old laying line stays
}

// A mat whose laying area is gone cannot be redrawn either: it keeps its
// insert and laying line, and goes to the top side the dialog switched it
// to, with its outline and first-bar line.
TEST_F(MatAreas, MatWithoutLayingAreaKeepsItsSymbol) {
  laying();
  mat(L"500,500", L"3500,1700", L"2000,500");
  auto mats = of(all(), L"INSERT", L"ZVMATGEB");
  ASSERT_EQ(mats.size(), 1u);
  EntityRecord block;
  block.LoadHandle(of(all(), L"INSERT", L"ZVLEGGEB")[0].handle.c_str());
  block.Erase();
  run(L"PICKSTYLE\n0\n");
  std::wstring t = run(L"qvwmkrolmat\n#" + mats[0].handle + L"\n\n@ok\n@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"Onder het eerste punt van het matgebied ligt geen leggebied.")) << t;
  EXPECT_TRUE(has(t, L"Mat M1-B1 is niet bijgewerkt")) << t;
  auto ents = all();
  auto after = of(ents, L"INSERT", L"ZVMATGEB");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].handle, mats[0].handle);
  EXPECT_EQ(attribute(after[0].handle, L"NAAM"), L"M1-B1");
  auto plines = of(ents, L"LWPOLYLINE");
  ASSERT_EQ(plines.size(), 4u);
  for (size_t i = 1; i < plines.size(); ++i) EXPECT_EQ(plines[i].layer, L"RAV_MATGEBIED_BOVEN_HW");
  EXPECT_EQ(after[0].layer, L"RAV_MATGEBIED_BOVEN_HW");
}

// Cancel at the offset warning keeps the dialog open on the offset; OK
// clamps it to the smallest offset.
TEST_F(MatAreas, OffsetWarningCancelKeepsTheDialog) {
  laying();
  std::wstring t = run(L"qvwmkrolmat\n\n500,500\n3500,1700\n\n\n@set 1257 20\n@ok\n@cancel\n@show\n"
                       L"@ok\n@ok\n2000,500\n");
  EXPECT_TRUE(has(t, L"Kleinste offset: 25.0")) << t;
  EXPECT_TRUE(has(t, L"1257 edit \"20\" (focus)")) << t;
  auto mats = of(all(), L"INSERT", L"ZVMATGEB");
  ASSERT_EQ(mats.size(), 1u);
  EXPECT_EQ(attribute(mats[0].handle, L"OFFSET"), L"25");
}

// The weight estimate takes the reinforcement area holding the mat, not
// the largest one of the layer: 10 mm at 150 (523.6 mm2/m) over 3.6 m2 at
// 7800 kg/m3 is 14.7 kg, above a project maximum of 10.
class MatWeight : public MatAreas {
 protected:
  std::vector<std::pair<std::string, std::string>> edits() override {
    return {{"MaxMatgewicht=[^\r]*", "MaxMatgewicht=ZVSTEMPEL,MAXGEWICHT,10"}};
  }
  std::wstring reinforcement(const std::wstring& a, const std::wstring& b,
                             const std::wstring& section, const std::wstring& at) {
    return run(L"qvwwapgebied\n\n" + a + L"\n" + b + L"\n\n\n@set 1247 " + section +
               L"\n@check 1237 0\n@check 1225\n@ok\n" + at + L"\n");
  }
};

TEST_F(MatWeight, WeightOfTheAreaHoldingTheMat) {
  laying();
  reinforcement(L"0,0", L"4000,2000", L"10-150", L"3800,1800");
  reinforcement(L"10000,0", L"30000,20000", L"12-100", L"20000,10000");
  std::wstring t = mat(L"500,500", L"3500,1700", L"2000,500");
  EXPECT_TRUE(has(t, L"De mat is zwaarder dan het grootste matgewicht van het project.")) << t;
  EXPECT_TRUE(has(t, L"Geschat gewicht: 14.7 kg")) << t;
  // Outside every reinforcement area: no weight, no warning.
  t = mat(L"4500,500", L"5500,1700", L"5000,500");
  EXPECT_FALSE(has(t, L"zwaarder")) << t;
}

// A new mat starts from Band_offset in drawing units.
class MatAreasInCm : public MatAreas {
 protected:
  std::vector<std::pair<std::string, std::string>> edits() override {
    return {{"Eenheid=[^\r]*", "Eenheid=0.1"}};
  }
};

TEST_F(MatAreasInCm, DefaultsTakeTheUnitFactor) {
  CMatGebied area;
  area.m_offset = 0;
  area.LoadDefaults();
  EXPECT_NEAR(area.m_offset, 10.0, 1e-9);  // Band_offset 100 mm
  EXPECT_STREQ(wap_mat_offset_format(), L"%.1lf");
}

// The name template: every placeholder, the position trimmed, the layer by
// the direction, and the result cut to 16 characters.
class MatNames : public MatAreas {
 protected:
  std::vector<std::pair<std::string, std::string>> edits() override {
    return {{"MatNaamFormaat=[^\r]*", "MatNaamFormaat=<PROJNUM>/<VOLGNUM>.<MERKNUM><WAPPOSITIE><WAPLAAG><VERDIEPING>"},
            {"BovenWapSuffix=[^\r]*", "BovenWapSuffix= B "}};
  }
};

TEST_F(MatNames, TemplateFilled) {
  struct Case {
    uint32_t flags;
    const wchar_t* storey;
    const wchar_t* name;
  } cases[] = {
      {6, L"K", L"7/3.4B1K"},
      {10, L"K", L"7/3.4B2K"},
      {5, L"K", L"7/3.4O1K"},
      {5, L"Eerste verdieping", L"7/3.4O1Eerste ve"},
  };
  for (const Case& c : cases) {
    wchar_t name[WAP_AREA_TEXT_LEN];
    wap_mat_name_build(3, 4, c.flags, 1, 2, c.storey, 7.0, 9.0, name);
    EXPECT_STREQ(name, c.name) << c.flags;
  }
}

}  // namespace
