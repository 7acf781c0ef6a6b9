// The element calculation: section geometry on vertex lists (area, centroid,
// equivalent rectangle, point in contour, layer levels), volume, mass and
// centre of gravity for each kind of void and the density layers, and
// qvaelber as a user drives it (outlines drawn and layers made from the
// dialog, the density dialog's refusals, the result blocks).
#include <cmath>
#include <string>
#include <vector>

#include "app/tek_entry.h"
#include "foundations/element/tek_element.h"
#include "profile_draw_fixture.h"

using namespace gildrumtest;

namespace {

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

// One outline of the test: kind letter, level and corners.
struct Outline {
  char kind;
  double level;
  std::vector<std::pair<double, double>> pts;
};

// A square of side a centred on (cx, cy), counter-clockwise.
Outline square(char kind, double level, double cx, double cy, double a) {
  const double h = a / 2;
  return {kind, level, {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}}};
}

// The vertex list of outlines given in the order M, O, B, S, I, and the
// block sizes.
struct Contours {
  std::vector<ElementVertex> list;
  int32_t sizes[5] = {0, 0, 0, 0, 0};
  int32_t loaded = 0;
  explicit Contours(const std::vector<Outline>& outlines) {
    const std::string kinds = "MOBSI";
    for (const Outline& o : outlines) {
      const size_t first = list.size();
      for (const auto& p : o.pts) list.push_back({p.first, p.second, 0});
      list[first].tag = o.kind;
      list[first + 1].tag = o.level;
      list.back().tag = TEK_ELEMENT_END_MARK;
      ++sizes[kinds.find(o.kind)];
      ++loaded;
    }
  }
};

ElementSection section_of(const Outline& o) {
  Contours c({o});
  ElementSection s{};
  int32_t at = 0;
  tek_polygon_area_centroid(c.list.data(), &at, &s);
  EXPECT_EQ(at, int32_t(o.pts.size()));
  return s;
}

TEST(ElementContours, AreaCentroidAndEquivalentRectangle) {
  struct Case {
    Outline o;
    double area, x, y, w, h;
  } cases[] = {
      {square('M', 0, 500, 500, 1000), 1e6, 500, 500, 1000, 1000},
      {{'M', 0, {{0, 0}, {2000, 0}, {2000, 500}, {0, 500}}}, 1e6, 1000, 250, 2000, 500},
      // Clockwise: the same.
      {{'M', 0, {{0, 500}, {2000, 500}, {2000, 0}, {0, 0}}}, 1e6, 1000, 250, 2000, 500},
      // An L of two squares of 1000: its box is square.
      {{'M', 0, {{0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}}},
       3e6, 2500.0 / 3, 2500.0 / 3, std::sqrt(3e6), std::sqrt(3e6)},
      // No height: no area and no equivalent rectangle.
      {{'M', 0, {{0, 0}, {1000, 0}, {2000, 0}}}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ElementSection s = section_of(c.o);
    EXPECT_NEAR(s.area, c.area, 1e-6) << c.o.pts.size();
    EXPECT_NEAR(s.x, c.x, 1e-6);
    EXPECT_NEAR(s.y, c.y, 1e-6);
    EXPECT_NEAR(s.width, c.w, 1e-6);
    EXPECT_NEAR(s.height, c.h, 1e-6);
  }
}

TEST(ElementContours, PointInContourAndLayerLevels) {
  Contours c({square('O', 0, 0, 0, 1000), square('O', 0, 5000, 0, 1000)});
  const ElementVertex* list = c.list.data();
  EXPECT_EQ(tek_section_contains_point(0, 0, list, 0), 1);
  EXPECT_EQ(tek_section_contains_point(499.9, 499.9, list, 0), 1);
  EXPECT_EQ(tek_section_contains_point(500, 0, list, 0), 0);  // on an edge
  EXPECT_EQ(tek_section_contains_point(600, 0, list, 0), 0);
  EXPECT_EQ(tek_section_contains_point(5000, 0, list, 4), 1);
  EXPECT_EQ(tek_section_contains_point(0, 0, list, 4), 0);
  ZvPointNode one{0, 0, nullptr};
  EXPECT_EQ(zv_point_in_polygon(&one, 0, 0, 1e-6), -1);

  struct Level {
    const wchar_t* name;
    int32_t level;
  } levels[] = {{L"ZVEM200", 200}, {L"ZVEM200A", 200}, {L"ZVEM-50", -50}, {L"ZVEO", 0},
                {L"ZVEO 75", 75},  {L"ZVE", 0}};
  for (const Level& l : levels) EXPECT_EQ(tek_element_layer_level(l.name), l.level) << narrow(l.name);
}

// The calculation with the single density 2400 or the table.
struct Calc {
  int32_t rc;
  ElementResult r;
};
Calc calculate(const std::vector<Outline>& outlines, std::vector<std::pair<double, double>> rows = {},
               double density = 2400) {
  Contours c(outlines);
  ElementMassTable table{};
  for (size_t k = 0; k < rows.size(); ++k) {
    table.level[k] = rows[k].first;
    table.density[k] = rows[k].second;
  }
  Calc out{};
  out.rc = tek_element_calculate(c.list.data(), c.sizes, c.loaded, table, int32_t(rows.size()),
                                 density, &out.r);
  return out;
}

TEST(ElementMass, BodyAndEachKindOfVoid) {
  const Outline body = square('M', 200, 500, 500, 1000);
  const double a = 1e6, v = 200 * a, hole = 200.0 * 200;
  struct Case {
    const char* what;
    std::vector<Outline> outlines;
    double volume;
  } cases[] = {
      {"body", {body}, v},
      {"frustum", {square('M', 0, 0, 0, 2000), square('M', 1000, 0, 0, 1000)}, 7e9 / 3},
      {"open at the bottom", {body, square('O', 100, 500, 500, 200)}, v - hole * 100},
      {"open at the top", {body, square('B', 150, 500, 500, 200)}, v - hole * 50},
      {"through", {body, square('S', 50, 500, 500, 200)}, v - hole * 200},
      {"one internal", {body, square('I', 50, 500, 500, 200)}, v},
      {"two internal", {body, square('I', 50, 500, 500, 200), square('I', 150, 500, 500, 200)},
       v - hole * 100},
      // B above the top adds its slice: nothing clamps voids to the body.
      {"above the top", {body, square('B', 250, 500, 500, 200)}, v + hole * 50},
  };
  for (const Case& c : cases) {
    Calc r = calculate(c.outlines);
    ASSERT_EQ(r.rc, 0) << c.what;
    EXPECT_NEAR(r.r.volume, c.volume, 1e-3 * std::fabs(c.volume) * 1e-6) << c.what;
    EXPECT_NEAR(r.r.mass, 2400 * c.volume, 1e-3 * 2400 * c.volume * 1e-6) << c.what;
  }
  Calc one = calculate({body});
  EXPECT_DOUBLE_EQ(one.r.largestArea, a);
  EXPECT_NEAR(one.r.x, 500, 1e-9);
  EXPECT_NEAR(one.r.y, 500, 1e-9);
  // A void off centre moves the centre away from it.
  Calc off = calculate({body, square('S', 0, 250, 500, 200)});
  EXPECT_NEAR(off.r.x, (500 * a - 250 * hole) / (a - hole), 1e-6);
}

TEST(ElementMass, OverlappingStartersShareASection) {
  // S1 (level 10) and S2 (20) do not hold each other's centroid; S3 (100)
  // lies in both, so it joins both groups.
  Calc r = calculate({square('M', 200, 500, 500, 1000), square('O', 10, 350, 500, 400),
                      square('O', 20, 650, 500, 400), square('O', 100, 500, 500, 100)});
  ASSERT_EQ(r.rc, 0);
  const double step = (1.6e5 + 1e4) / 3 + (400.0 * 100 + 100 * 400) / 6;  // per unit of height
  const double removed = 1.6e5 * 10 + step * 90 + 1.6e5 * 20 + step * 80;
  EXPECT_NEAR(r.r.volume, 2e8 - removed, 1e-3);
}

TEST(ElementMass, DensityLayersInsertSections) {
  const Outline body = square('M', 200, 500, 500, 1000);
  const double a = 1e6, hole = 4e4;
  const std::vector<std::pair<double, double>> two = {{100, 2400}, {200, 1800}};
  struct Case {
    const char* what;
    std::vector<Outline> outlines;
    std::vector<std::pair<double, double>> rows;
    double mass;
  } cases[] = {
      {"two layers", {body}, two, a * 100 * 2400 + a * 100 * 1800},
      // Above the table the last layer's density holds.
      {"body above the layers", {square('M', 300, 500, 500, 1000)}, {{100, 1000}, {200, 2000}},
       a * 100 * 1000 + a * 100 * 2000 + a * 100 * 2000},
      {"open at the bottom", {body, square('O', 150, 500, 500, 200)}, two,
       a * 100 * 4200 - hole * 100 * 2400 - hole * 50 * 1800},
      {"open at the top, cut at 100", {body, square('B', 50, 500, 500, 200)}, two,
       a * 100 * 4200 - hole * 100 * 1800 - hole * 50 * 2400},
      {"internal, cut between", {body, square('I', 50, 500, 500, 200), square('I', 150, 500, 500, 200)},
       two, a * 100 * 4200 - hole * 50 * 2400 - hole * 50 * 1800},
  };
  for (const Case& c : cases) {
    Calc r = calculate(c.outlines, c.rows);
    ASSERT_EQ(r.rc, 0) << c.what;
    EXPECT_NEAR(r.r.mass, c.mass, 1e-6 * c.mass) << c.what;
  }
  // Interpolated: a frustum cut halfway takes each density for its half.
  Calc f = calculate({square('M', 0, 0, 0, 2000), square('M', 200, 0, 0, 1000)}, two);
  const double low = ((4e6 + 2.25e6) / 3 + (2000.0 * 1500 * 2) / 6) * 100;
  const double high = ((2.25e6 + 1e6) / 3 + (1500.0 * 1000 * 2) / 6) * 100;
  EXPECT_NEAR(f.r.mass, low * 2400 + high * 1800, 1e-3 * f.r.mass * 1e-6);
  EXPECT_NEAR(f.r.volume, 2 * 7e9 / 3 / 10, 1e-3);
}

TEST(ElementMass, NoMassAndUnreadOutlinesGiveNoResult) {
  // A single section at level 0 has no height; voids that cancel the body.
  for (const std::vector<Outline>& o :
       {std::vector<Outline>{square('M', 0, 500, 500, 1000)},
        std::vector<Outline>{square('M', 200, 500, 500, 1000), square('S', 0, 500, 500, 1000)}}) {
    Calc r = calculate(o);
    EXPECT_EQ(r.rc, -5);
    EXPECT_FALSE(std::isnan(r.r.x) || std::isnan(r.r.y));
  }
  Contours c({square('M', 200, 500, 500, 1000)});
  c.sizes[1] = 1;  // an O outline was found but not read
  ElementResult r;
  EXPECT_EQ(tek_element_calculate(c.list.data(), c.sizes, c.loaded, ElementMassTable{}, 0, 2400, &r), -4);
  c.sizes[0] = 0;
  EXPECT_EQ(tek_element_calculate(c.list.data(), c.sizes, c.loaded, ElementMassTable{}, 0, 2400, &r), -1);
}

class Element : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    for (const char* b : {"ZWPT", "QVAGEG"})
      fs::copy_file(appdir() / (std::string(b) + ".dxf"), install_.dir() / (std::string(b) + ".dxf"));
  }
  // A closed square polyline of side a from (x, y) on the layer.
  static std::wstring outline(const std::wstring& layer, int x, int y, int a) {
    auto pt = [](int px, int py) { return std::to_wstring(px) + L"," + std::to_wstring(py) + L"\n"; };
    return L"_.LAYER\nM\n" + layer + L"\n\n_.PLINE\n" + pt(x, y) + pt(x + a, y) + pt(x + a, y + a) +
           pt(x, y + a) + L"_C\n";
  }
  static std::vector<Drawn> inserts(const wchar_t* name) {
    std::vector<Drawn> out;
    for (const Drawn& d : drawing_entities())
      if (d.type() == L"INSERT" && d.text(2) == name) out.push_back(d);
    return out;
  }
  // The value of an attribute of the last QVAGEG insert.
  static std::wstring result(const std::wstring& tag) {
    std::wstring value;
    bool inResult = false;
    for (const Drawn& d : drawing_entities()) {
      if (d.type() == L"INSERT") inResult = d.text(2) == L"QVAGEG";
      else if (inResult && d.type() == L"ATTRIB" && d.text(2) == tag) value = d.text(1);
    }
    return value;
  }
};

TEST_F(Element, BodyWithAVoidGivesTheResultBlocks) {
  run(outline(L"ZVEM200", 0, 0, 1000) + outline(L"ZVEO100", 400, 400, 200));
  std::wstring t = run(L"qvaelber\n@press layer_calc\n@check mas_lok_glob 0\n@set mas_mas_0 2400\n@ok\n"
                       L"1500,500\n@ok\n");
  std::vector<Drawn> centre = inserts(L"ZWPT");
  ASSERT_EQ(centre.size(), 1u) << narrow(t);
  EXPECT_NEAR(centre[0].point(10)[0], 500, 1e-6);
  EXPECT_NEAR(centre[0].point(10)[1], 500, 1e-6);
  std::vector<Drawn> res = inserts(L"QVAGEG");
  ASSERT_EQ(res.size(), 1u) << narrow(t);
  EXPECT_DOUBLE_EQ(res[0].point(10)[0], 1500);
  EXPECT_EQ(result(L"GEWICHT"), L" 470.400");
  EXPECT_EQ(result(L"INHOUD"), L"   0.196");
  EXPECT_EQ(result(L"BOPP"), L"   1.000");
  EXPECT_EQ(result(L"AANTAL"), L"1");

  // The same body with density layers 100 at 2400 and 100 at 1800, without
  // the void; the density dialog opens with every row at 0.00.
  run(L"ERASE\n400,500\n\n");
  t = run(L"qvaelber\n@press layer_calc\n@show\n@check mas_lok_glob 1\n@set mas_dkt_0 100\n"
          L"@set mas_mas_0 2400\n@set mas_dkt_1 100\n@set mas_mas_1 1800\n@ok\n1500,2000\n@ok\n");
  EXPECT_TRUE(has(t, L"edit_box mas_mas_0 = \"2400.00\"")) << narrow(t);  // single mode last time
  EXPECT_TRUE(has(t, L"edit_box mas_dkt_0 = \"0.00\""));
  EXPECT_EQ(result(L"GEWICHT"), L" 420.000") << narrow(t);
}

TEST_F(Element, DialogLoopMakesLayersDrawsAndRefuses) {
  std::wstring t = run(
      L"qvaelber\n@show\n"
      // Drawing without element layers draws nothing; the dialog opens again.
      L"@press layer_draw\n"
      L"@check layer_S 1\n@set layer_dikte -5\n@key ENTER\n@ok\n@show\n"
      L"@set layer_dikte 0\n@key ENTER\n@press layer_add\n"
      // Reopened with ZVES0 made and listed; adding it again does nothing.
      L"@show\n@press layer_add\n@pick layer_list 0\n@press layer_draw\n0,0\n1000,0\n1000,1000\n\n"
      L"@press layer_calc\n@set mas_dkt_0 -1\n@key ENTER\n@ok\n@show\n@cancel\n@cancel\n");
  EXPECT_TRUE(has(t, L"text layer_old = \"Laag : \"")) << narrow(t);
  EXPECT_TRUE(has(t, L"Een niveau kan niet negatief zijn.")) << narrow(t);
  EXPECT_TRUE(has(t, L"layer_dikte = \"-5\" (focus)")) << narrow(t);
  EXPECT_TRUE(has(t, L"text layer_new = \"Laag : ZVES200\"")) << narrow(t);
  EXPECT_TRUE(has(t, L"text layer_new = \"Laag : ZVES0\"")) << narrow(t);
  EXPECT_TRUE(has(t, L"[\"ZVES0\"]")) << narrow(t);
  EXPECT_TRUE(has(t, L"Geen negatief getal!")) << narrow(t);
  EXPECT_TRUE(has(t, L"mas_dkt_0 = \"-1\" (focus)")) << narrow(t);
  EXPECT_EQ(count(t, L"(qva_bereken_element)]"), 5) << narrow(t);
  std::vector<Drawn> plines;
  for (const Drawn& d : drawing_entities())
    if (d.type() == L"LWPOLYLINE" || d.type() == L"POLYLINE") plines.push_back(d);
  ASSERT_EQ(plines.size(), 1u) << narrow(t);
  EXPECT_EQ(plines[0].layer(), L"ZVES0");
  EXPECT_EQ(int(plines[0].real(70)) & 1, 1);
  EXPECT_TRUE(inserts(L"ZWPT").empty());
}

TEST_F(Element, WithoutBodyOrWithAShortOutlineNothingIsDrawn) {
  std::wstring t = run(L"qvaelber\n@press layer_calc\n@check mas_lok_glob 0\n@set mas_mas_0 2400\n@ok\n"
                       L"@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"Er zijn geen doorsneden van het element")) << narrow(t);
  // A two-point outline on a body layer stops the calculation.
  run(outline(L"ZVEM200", 0, 0, 1000) + L"_.LAYER\nM\nZVEM300\n\n_.PLINE\n0,0\n500,0\n\n");
  t = run(L"qvaelber\n@press layer_calc\n@check mas_lok_glob 0\n@set mas_mas_0 2400\n@ok\n@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"Niet alle polylines verwerkt?")) << narrow(t);
  // A single density of 0: no calculation.
  t = run(L"qvaelber\n@press layer_calc\n@check mas_lok_glob 0\n@set mas_mas_0 0\n@ok\n@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"Massa bijna nul, dus geen berekening!")) << narrow(t);
  EXPECT_TRUE(inserts(L"ZWPT").empty());
}

}  // namespace
