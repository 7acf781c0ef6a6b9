// The commands around placed nets, run as a user types them: erasing,
// selecting and copying whole net fields, moving a net's diagonal, the
// executions of nets and bar marks, editing groups, and floor marks.
//
// The fixture lays two fields of three nets each (strips along y = 0 and
// y = 10000) and one net outside any field, with the placement routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "meshes/net_place.h"
#include "net_fixture.h"
#include "zv_block.h"

namespace {

using namespace nettest;

// The source tree (ARV_SOURCE).
std::string scenario_source() {
  const char* s = std::getenv("ARV_SOURCE");
  return s ? s : "";
}

class NetFields : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    for (const char* f : {"QVWVLMRK.dxf", "QVWSTFMK.dxf"})
      fs::copy_file(bewextest::appdir() / f, install_.dir() / f);
    net_.position = 2;
    net_.countV = 1;
    for (double y : {0.0, 10000.0}) {
      Point3 a = {0, y, 0}, b = {12000, y, 0};
      double sizes[2] = {5000, 2150};
      const double laps[2] = {500, 250};
      ASSERT_EQ(wap_net_place_strip(proj_, &net_, &a, &b, 0.0, sizes, laps, 0.0), 0);
    }
    double radius = 0;
    ASSERT_EQ(wap_net_placement_prepare(&radius), 0);
    double sizes[2] = {5000, 2150};
    ASSERT_EQ(wap_net_draw(proj_, &net_, Point3{0, 20000, 0}, 0.0, &radius, sizes, nullptr, 0, field_), 0);
    run(L"_.ZOOM _E\n");
  }
  // The mark blocks: field -> handles, in drawing order ("" for no field).
  static std::map<std::wstring, std::vector<std::wstring>> marksByField() {
    std::map<std::wstring, std::vector<std::wstring>> out;
    for (const Ent& e : of_type(all_entities(), L"INSERT"))
      if (e.block == L"QVWNETDEF") out[group_of(e, WAP_NET_FIELD_STEM)].push_back(handle_of(e.name));
    return out;
  }
  // The handles of the field's marks in the order the fields were laid.
  std::vector<std::vector<std::wstring>> fields() {
    std::vector<std::vector<std::wstring>> out;
    std::vector<std::wstring> order;
    for (const Ent& e : of_type(all_entities(), L"INSERT")) {
      const std::wstring f = group_of(e, WAP_NET_FIELD_STEM);
      if (e.block != L"QVWNETDEF" || f.empty()) continue;
      if (std::find(order.begin(), order.end(), f) == order.end()) order.push_back(f);
    }
    auto by = marksByField();
    for (const std::wstring& f : order) out.push_back(by[f]);
    return out;
  }
  std::wstring loneMark() { return marksByField()[L""].at(0); }
  // The group (by stem) of the mark with that handle.
  static std::wstring groupOfMark(const std::wstring& handle, const std::wstring& stem) {
    for (const Ent& e : of_type(all_entities(), L"INSERT"))
      if (handle_of(e.name) == handle) return group_of(e, stem);
    return L"";
  }
  // The number of entities that belong to the group.
  static size_t inGroup(const std::wstring& group) {
    size_t n = 0;
    for (const Ent& e : all_entities())
      n += std::count(e.groups.begin(), e.groups.end(), group);
    return n;
  }
  // The entities of the nets whose marks are given.
  static size_t ofNets(const std::vector<std::wstring>& marks) {
    size_t n = 0;
    for (const std::wstring& m : marks) n += inGroup(groupOfMark(m, L"NET2"));
    return n;
  }
};

// qvwdelveld with two nets of the first field and the lone net erases the
// first field whole (outlines, diagonals, marks) and nothing else.
TEST_F(NetFields, DeleteErasesTheWholeFieldOnce) {
  const auto f = fields();
  ASSERT_EQ(f.size(), 2u);
  ASSERT_EQ(f[0].size(), 3u);
  const size_t before = all_entities().size(), field = ofNets(f[0]);
  EXPECT_GE(field, 12u);  // outline, two diagonal lines and a mark per net
  run(L"qvwdelveld\n#" + f[0][0] + L"\n#" + f[0][2] + L"\n#" + loneMark() + L"\n\n");
  const auto after = all_entities();
  EXPECT_EQ(after.size(), before - field);
  auto left = fields();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], f[1]);
  EXPECT_EQ(marksByField()[L""].size(), 1u);
  for (const Ent& e : of_type(after, L"LWPOLYLINE")) {
    EXPECT_GE(e.points[0].y, 9999.0);
  }
}

// (qvwselveld) hands the field's entities to LISP and prints their count;
// a net in no field gives an empty set, Esc gives nil.
TEST_F(NetFields, SelectReturnsTheFieldsEntities) {
  const auto f = fields();
  std::wstring out = run(L"(qvwselveld)\n#" + f[1][1] + L"\n\n");
  // Every member of the second field's group.
  const size_t members = inGroup(groupOfMark(f[1][1], WAP_NET_FIELD_STEM));
  EXPECT_TRUE(has(out, L"\n" + std::to_wstring(members) + L" entities found.")) << out;
  EXPECT_TRUE(has(out, L"<Selection set: ")) << out;
  out = run(L"(qvwselveld)\n#" + loneMark() + L"\n\n");
  EXPECT_TRUE(has(out, L"0 entities found.")) << out;
  out = run(L"(qvwselveld)\n^C\n");
  EXPECT_TRUE(has(out, L"\nnil")) << out;
}

// Multiple mode, two rounds and one undo: one copy of the field is left,
// with a field group of its own and a new net group per net; the original
// keeps its groups.
TEST_F(NetFields, CopyTwoRoundsAndOneUndoLeavesOneCopy) {
  const auto f = fields();
  const size_t before = all_entities().size(), netEntities = ofNets(f[0]);
  std::map<std::wstring, std::wstring> groupsBefore;
  for (const Ent& e : all_entities()) groupsBefore[handle_of(e.name)] = e.groups.empty() ? L"" : e.groups[0];
  std::wstring out =
      run(L"qvwcopyveld\n#" + f[0][0] + L"\n#" + f[0][1] + L"\n\nM\n0,0\n0,-20000\n0\n0,-40000\n0\nT\n\n");
  const auto after = all_entities();
  ASSERT_EQ(after.size(), before + netEntities) << out;
  // The old entities kept their groups.
  for (const Ent& e : after) {
    auto it = groupsBefore.find(handle_of(e.name));
    if (it != groupsBefore.end()) {
      EXPECT_EQ(e.groups.empty() ? L"" : e.groups[0], it->second);
    }
  }
  // The copies lie at y = -20000 and form one field of three nets.
  std::vector<Ent> copies;
  for (const Ent& e : after)
    if (groupsBefore.count(handle_of(e.name)) == 0) copies.push_back(e);
  ASSERT_EQ(copies.size(), netEntities);
  const std::wstring field = group_of(copies[0], WAP_NET_FIELD_STEM);
  EXPECT_FALSE(field.empty());
  std::map<std::wstring, int> nets;
  for (const Ent& c : copies) {
    EXPECT_EQ(group_of(c, WAP_NET_FIELD_STEM), field);
    const std::wstring net = group_of(c, L"NET2");
    EXPECT_FALSE(net.empty());
    ++nets[net];
    if (c.type == L"LWPOLYLINE") {
      EXPECT_LT(c.points[0].y, -19000.0);
    }
    for (const std::wstring& g : c.groups) EXPECT_NE(g[0], L'*') << "the host's unnamed group is gone";
  }
  EXPECT_EQ(nets.size(), 3u);
  EXPECT_EQ(fields().size(), 3u);
  // Nothing of the field or nets copied from was renamed.
  EXPECT_EQ(fields()[0], f[0]);
}

// Esc at the angle of the rotate removes the round's copies.
TEST_F(NetFields, CopyCancelledAtTheAngleLeavesNothing) {
  const auto f = fields();
  const size_t before = all_entities().size();
  run(L"qvwcopyveld\n#" + f[1][0] + L"\n\n0,0\n30000,0\n^C\n");
  EXPECT_EQ(all_entities().size(), before);
  EXPECT_EQ(fields().size(), 2u);
}

// qvwmovdiag on the lone net, picked near its lower-left corner: the corner
// moves to the new point, the gap stays a third of the diagonal from the
// far corner, the mark moves into the gap and the outline stays.
TEST_F(NetFields, MoveDiagonalKeepsTheGapAtAThird) {
  auto lone = [&] {
    std::vector<Ent> out;
    for (const Ent& e : all_entities())
      if (!e.groups.empty() && group_of(e, WAP_NET_FIELD_STEM).empty()) out.push_back(e);
    return out;
  };
  std::vector<Point3> outlineBefore;
  for (const Ent& e : lone())
    if (e.type == L"LWPOLYLINE") outlineBefore = e.points;
  run(L"qvwmovdiag\n1000,20430\n-1000,20000\n");
  const Point3 N = {-1000, 20000, 0}, D = {5000, 22150, 0};
  const double len = std::hypot(D.x - N.x, D.y - N.y), ux = (D.x - N.x) / len, uy = (D.y - N.y) / len;
  const double d = len * 2 / 3, r = 4;  // the mesh mark's bubble at DIMSCALE 1
  std::vector<Ent> lines;
  for (const Ent& e : lone()) {
    if (e.type == L"LWPOLYLINE") {
      EXPECT_EQ(e.points.size(), outlineBefore.size());
    }
    if (e.type == L"LINE") lines.push_back(e);
    if (e.type == L"INSERT" && e.block == L"QVWNETDEF") {
      EXPECT_NEAR(e.at.x, N.x + ux * d, 1e-6);
      EXPECT_NEAR(e.at.y, N.y + uy * d, 1e-6);
    }
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(near(lines[0].points[0], N) || near(lines[1].points[0], N));
  bool inner = false, outer = false;
  for (const Ent& l : lines) {
    if (near(l.points[0], N)) inner = near(l.points[1], {N.x + ux * (d - r), N.y + uy * (d - r), 0});
    if (near(l.points[1], D)) outer = near(l.points[0], {N.x + ux * (d + r), N.y + uy * (d + r), 0});
  }
  EXPECT_TRUE(inner);
  EXPECT_TRUE(outer);
  // A line of no net's group is refused with 8/1 and 8/20.
  std::wstring out = run(L"LINE 0,-5000 100,-5000\n\nqvwmovdiag\n50,-5000\n");
  EXPECT_TRUE(has(out, L"hoort niet bij een net")) << out;
}

// qvweditmerk on one net of a field with two bar marks: the field's three
// nets get UITVOEREN, the bar marks UITVOER; the other field and the lone
// net keep theirs. 0 and negative counts are taken.
TEST_F(NetFields, ExecutionsOfFieldNetsAndBarMarks) {
  ASSERT_EQ(zv_block_insert(L"QVWSTFMK", Point3{-3000, 0, 0}, 1, 1, 0), 0);
  EntityName b1, b2;
  zv_entlast(&b1);
  ASSERT_EQ(zv_block_insert(L"QVWSTFMK", Point3{-3000, 2000, 0}, 1, 1, 0), 0);
  zv_entlast(&b2);
  const auto f = fields();
  for (const wchar_t* count : {L"7", L"-2"}) {
    run(std::wstring(L"qvweditmerk\n#") + f[0][1] + L"\n#" + handle_of(b1) + L"\n#" + handle_of(b2) + L"\n\n" +
        count + L"\n");
    for (const Ent& e : of_type(all_entities(), L"INSERT")) {
      const std::wstring h = handle_of(e.name);
      if (e.block == L"QVWSTFMK") {
        EXPECT_EQ(e.att(L"UITVOER"), count);
      }
      if (e.block != L"QVWNETDEF") continue;
      const bool first = std::find(f[0].begin(), f[0].end(), h) != f[0].end();
      EXPECT_EQ(e.att(L"UITVOEREN"), first ? std::wstring(count) : L"1") << h;
    }
  }
  // Enter keeps the first block's count; the lone net alone changes nothing.
  std::wstring out = run(L"qvweditmerk\n#" + loneMark() + L"\n\n");
  EXPECT_FALSE(has(out, L"Aantal uitvoeringen")) << out;
}

// qvweditgroup, option "verPlaatsen": two lines of a bar group move into a
// picked net group, asked per group; yes for the bar group, no for the net
// group leaves them in the net group only. Option "Verwijderen" on one
// group says so.
TEST_F(NetFields, EditGroupMovesABarIntoAPickedGroup) {
  clearDrawing();
  run(L"LINE 0,0 100,0\n\nLINE 0,10 100,10\n\nLINE 0,50 100,50\n\n");
  auto lines = of_type(all_entities(), L"LINE");
  ASSERT_EQ(lines.size(), 3u);
  const std::wstring h1 = handle_of(lines[0].name), h2 = handle_of(lines[1].name), h3 = handle_of(lines[2].name);
  run(L"-GROUP\nC\nQVW1\nstaaf\n#" + h1 + L"\n#" + h2 + L"\n\n-GROUP\nC\nNET1\nnet\n#" + h3 + L"\n\n");
  std::wstring out = run(L"qvweditgroup\n#" + h1 + L"\n\nP\n#" + h3 + L"\nJa\nNee\n");
  EXPECT_TRUE(has(out, L"Verwijderen uit groep QVW1")) << out;
  EXPECT_TRUE(has(out, L"Verwijderen uit groep NET1")) << out;
  for (const Ent& e : of_type(all_entities(), L"LINE"))
    EXPECT_EQ(e.groups, std::vector<std::wstring>{L"NET1"}) << handle_of(e.name);
  // Enter chooses "verPlaatsen"; a second move asks nothing more than the
  // pick and the groups. Removing from the one group names it.
  out = run(L"qvweditgroup\n#" + h1 + L"\n\nV\n");
  EXPECT_TRUE(has(out, L"uit groep NET1 gehaald")) << out;
  for (const Ent& e : of_type(all_entities(), L"LINE")) EXPECT_TRUE(e.groups.empty());
}

// Two floor marks in one run with new values; the next run's dialog shows
// them again; Cancel ends the command.
TEST_F(NetFields, FloorMarksRememberTheirValues) {
  setReal(L"DIMSCALE", 0.0);
  // The first dialog shows the settings file's values.
  std::wstring out = run(L"qvwvloermerk\n@show\n@cancel\n");
  EXPECT_TRUE(has(out, L"1126 edit \"\"")) << out;
  EXPECT_TRUE(has(out, L"1127 edit \"100\"")) << out;
  EXPECT_TRUE(has(out, L"1129 edit \"Peil\"")) << out;
  out = run(
      L"qvwvloermerk\n@set 1126 2e verdieping\n@set 1127 250\n@set 1129 +3.50\n@ok\n100,100\n"
      L"@ok\n200,100\n@cancel\n");
  std::vector<Ent> marks;
  for (const Ent& e : of_type(all_entities(), L"INSERT"))
    if (e.block == L"QVWVLMRK") marks.push_back(e);
  ASSERT_EQ(marks.size(), 2u) << out;
  for (const Ent& m : marks) {
    EXPECT_EQ(m.att(L"VLOERMERK"), L"2e verdieping");
    EXPECT_EQ(m.att(L"VLOERDIKTE"), L"250");
    EXPECT_EQ(m.att(L"VLOERPEIL"), L"+3.50");
    EXPECT_DOUBLE_EQ(m.xs, 10.0);  // DIMSCALE 0 counts as 10
  }
  EXPECT_NEAR(marks[1].at.x, 200, 1e-9);
  // A cancelled point places nothing and the dialog comes back; a level of
  // more than 31 characters keeps 31.
  out = run(L"qvwvloermerk\n@set 1129 " + std::wstring(40, L'7') + L"\n@ok\n^C\n@show\n@cancel\n");
  EXPECT_TRUE(has(out, L"1129 edit \"" + std::wstring(31, L'7') + L"\"")) << out;
  EXPECT_EQ(count(out, L"[dialog 139"), 2);
  out = run(L"qvwvloermerk\n@show\n@cancel\n");
  EXPECT_TRUE(has(out, L"2e verdieping")) << out;
  EXPECT_TRUE(has(out, L"250")) << out;
  EXPECT_TRUE(has(out, L"Arvelon/ZT - Vloermerk (AutoCAD")) << out;
}

}  // namespace

namespace {

// The drawing of examples/bewex-fields.scr is this fixture's drawing, saved
// by the code that lays fields (ARV_MAKE_EXAMPLES=1 writes it again). The
// file in the source tree must open with its two fields of three nets.
TEST_F(NetFields, ExampleDrawingHoldsTwoFields) {
  const fs::path example = fs::path(scenario_source()) / "examples" / "bewex-fields.dxf";
  if (const char* make = std::getenv("ARV_MAKE_EXAMPLES"); make && std::string(make) == "1") {
    ASSERT_TRUE(arv::host_save_drawing(example.string()));
  }
  ASSERT_TRUE(arv::host_open_drawing(example.string()));
  const auto f = fields();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].size(), 3u);
  EXPECT_EQ(f[1].size(), 3u);
  EXPECT_EQ(marksByField()[L""].size(), 1u);
}

}  // namespace
