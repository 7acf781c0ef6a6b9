// Pile frames and what the pile commands read from them: the type list of
// a frame (whole groups, older groups of three, lists that end early), the
// lookup of the smallest frame around a pile that lists its type,
// qvapaalinfo showing a pile's data from its frame or from the pile itself,
// and qvaplkader and qvaswplkader drawing frames, editing their lists and
// switching their edges.
#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "app/tek_entry.h"
#include "foundations/tek_piles.h"
#include "profile_draw_fixture.h"
#include "zv_entity.h"
#include "zv_entmake.h"
#include "zv_select.h"
#include "zv_values.h"

using namespace gildrumtest;

namespace {

std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

class PileFrames : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  void prepare() override {
    for (const char* b : {"PAAL1", "PAAL2"})
      fs::copy_file(appdir() / (std::string(b) + ".dxf"), install_.dir() / (std::string(b) + ".dxf"));
    if (!userSettings_.empty()) install_.write(kUserFile, userSettings_);
  }
  // A square frame from (x0, y0) to (x1, y1) listing the groups given as
  // items (each group: marker, type, level, length, pmax).
  static void frame(double x0, double y0, double x1, double y1, std::vector<std::wstring> items) {
    zv_regapp(TEK_PILE_FRAME_APP);
    resbuf* xd = acutBuildList(-3, 1001, TEK_PILE_FRAME_APP, 0);
    resbuf* end = xd->rbnext;
    for (const std::wstring& s : items) {
      end->rbnext = acutBuildList(1000, s.c_str(), 0);
      end = end->rbnext;
    }
    const Point3 pts[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    ASSERT_EQ(zv_entmake_pface(pts, 4, L"PAALKAD", xd, 0), 0);
    acutRelRb(xd);
  }
  // One pile of the type at (x, y) with its own number and data.
  std::wstring pile(const wchar_t* type, const wchar_t* at, const wchar_t* number,
                    const wchar_t* level, const wchar_t* length, const wchar_t* pmax) {
    return run(std::wstring(L"qvapaalin\n@set paal_naam ") + type + L"\n@set nummer " + number +
               L"\n@set inhei_nivo " + level + L"\n@set lengte " + length + L"\n@set pmax " + pmax +
               L"\n@check enkel 1\n@ok\n" + at + L"\n");
  }
  std::string userSettings_;
};

// The drawn frames with their groups and, per frame, the edge indices of
// its face records (negative: hidden).
struct FrameSeen {
  Drawn d;
  std::vector<double> edges;
};
std::vector<FrameSeen> frames() {
  std::vector<FrameSeen> out;
  for (const Drawn& d : drawing_entities(TEK_PILE_FRAME_APP)) {
    if (d.type() == L"POLYLINE") out.push_back({d, {}});
    else if (d.type() == L"VERTEX" && !out.empty() && int(d.real(70)) == 128)
      for (int code : {71, 72, 73})
        if (d.count(code)) out.back().edges.push_back(d.real(code));
  }
  return out;
}
int hidden(const FrameSeen& f) {
  int n = 0;
  for (double e : f.edges) n += e < 0;
  return n;
}

resbuf* strings(std::initializer_list<const wchar_t*> items) {
  resbuf* head = nullptr;
  resbuf* end = nullptr;
  for (const wchar_t* s : items) {
    resbuf* rb = acutBuildList(1000, s, 0);
    (end ? end->rbnext : head) = rb;
    end = rb;
  }
  return head;
}

TEST(PileFrameList, GroupsAreReadWholeOrTheReadingSaysWhereItStopped) {
  struct Case {
    std::initializer_list<const wchar_t*> items;
    int32_t rc;
    std::vector<std::wstring> types;  // type|level|length|pmax
  } cases[] = {
      {{L"QVA_4.50", L"PAAL1", L"-12", L"18000", L"900", L"QVA_4.50", L"PAAL2", L"-", L"-", L"-"},
       0, {L"PAAL1|-12|18000|900", L"PAAL2|-|-|-"}},
      // An older frame: groups of three without marker or pmax.
      {{L"PAAL1", L"-12", L"18000", L"PAAL3", L"-14", L"20000"},
       0, {L"PAAL1|-12|18000|", L"PAAL3|-14|20000|"}},
      // Ends inside a group: the groups before it stay.
      {{L"QVA_4.50", L"PAAL1", L"-12", L"18000", L"900", L"QVA_4.50", L"PAAL2", L"-"},
       1, {L"PAAL1|-12|18000|900"}},
      {{}, 0, {}},
  };
  for (const Case& c : cases) {
    resbuf* items = strings(c.items);
    PileTypeRecord* recs = nullptr;
    int32_t n = -1;
    EXPECT_EQ(tek_read_pile_types(items, &recs, &n), c.rc);
    std::vector<std::wstring> got;
    for (int32_t i = 0; i < n; ++i)
      got.push_back(std::wstring(recs[i].type) + L"|" + recs[i].level + L"|" + recs[i].length +
                    L"|" + recs[i].pmax);
    EXPECT_EQ(got, c.types);
    free(recs);
    if (items) acutRelRb(items);
  }
  // Another item than a 1000 string stops the reading; a chain from -3 on
  // is read from behind the application name.
  resbuf* chain = acutBuildList(-3, 1001, TEK_PILE_FRAME_APP, 1000, L"PAAL1", 1000, L"-1", 1000,
                                L"9", 1070, short(3), 0);
  PileTypeRecord* recs = nullptr;
  int32_t n = 0;
  EXPECT_EQ(tek_read_pile_types(chain, &recs, &n), 1);
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(recs[0].type, L"PAAL1");
  // Written back, a list holds each record in five items.
  resbuf* built = nullptr;
  tek_build_pile_type_xdata(recs, n, &built);
  PileTypeRecord* again = nullptr;
  int32_t m = 0;
  EXPECT_EQ(tek_read_pile_types(built, &again, &m), 0);
  ASSERT_EQ(m, 1);
  EXPECT_STREQ(again[0].length, L"9");
  int items = 0;
  for (resbuf* rb = built; rb; rb = rb->rbnext) ++items;
  EXPECT_EQ(items, 5);
  free(recs);
  free(again);
  acutRelRb(chain);
  acutRelRb(built);
}

TEST_F(PileFrames, LookupTakesTheSmallestFrameThatListsTheType) {
  frame(-1000, -1000, 5000, 5000,
        {L"QVA_4.50", L"PAAL1", L"-20", L"25000", L"1500", L"QVA_4.50", L"PAAL2", L"-21", L"26000",
         L"1600"});
  frame(-100, -100, 1000, 1000, {L"QVA_4.50", L"PAAL1", L"-12", L"18000", L"900"});
  // A frame whose list ends inside a group lists no type.
  frame(-50, -50, 500, 500, {L"QVA_4.50", L"PAAL1", L"-1"});
  struct Case {
    Point3 at;
    const wchar_t* type;
    int32_t rc;
    const wchar_t* level;
  } cases[] = {
      {{0, 0, 0}, L"PAAL1", 0, L"-12"},
      {{0, 0, 0}, L"PAAL2", 0, L"-21"},       // only the larger frame lists it
      {{1000, 500, 0}, L"PAAL1", 0, L"-12"},  // on the outline counts as inside
      {{3000, 3000, 0}, L"PAAL1", 0, L"-20"},
      {{9000, 0, 0}, L"PAAL1", 1, nullptr},
      {{0, 0, 0}, L"PAAL7", 1, nullptr},
  };
  for (const Case& c : cases) {
    PileFrame f{};
    ASSERT_EQ(tek_find_pile_frame(&f, c.at, nullptr, c.type), c.rc) << c.at.x << narrow(c.type);
    if (c.rc != 0) continue;
    PileTypeRecord r{};
    wcscpy(r.type, c.type);
    ASSERT_EQ(tek_pile_frame_values(f, &r), 0);
    EXPECT_STREQ(r.level, c.level) << c.at.x << narrow(c.type);
  }
  // Without a type: the smallest around the point, whatever it lists.
  PileFrame f{};
  ASSERT_EQ(tek_find_pile_frame(&f, Point3{0, 0, 0}, nullptr, nullptr), 0);
  PileTypeRecord r{};
  wcscpy(r.type, L"PAAL1");
  EXPECT_EQ(tek_pile_frame_values(f, &r), 1);
}

TEST_F(PileFrames, InformationFromTheFrameOrFromThePile) {
  frame(-100, -100, 1000, 1000, {L"QVA_4.50", L"PAAL1", L"-12", L"18000", L"900"});
  pile(L"PAAL1", L"0,0", L"4", L"-3", L"9000", L"500");
  pile(L"PAAL2", L"500,500", L"5", L"-4", L"9500", L"600");  // frame does not list PAAL2
  pile(L"PAAL1", L"3000,0", L"6", L"-5", L"9900", L"700");   // outside every frame
  std::wstring t = run(L"qvapaalinfo\nALL\n\n@ok\n@ok\n@ok\n");
  EXPECT_TRUE(has(t, L"[Dialog \"Paalinformatie\" (qva_paal_informatie)]")) << narrow(t);
  EXPECT_TRUE(has(t, L"text paal_nr = \"Paalnummer: 4\"")) << narrow(t);
  EXPECT_TRUE(has(t, L"text inheinivo = \"Inheiniveau: -12\"")) << narrow(t);
  EXPECT_TRUE(has(t, L"text pmax = \"Pmax:       900\"")) << narrow(t);
  EXPECT_TRUE(has(t, L"text bron = \"Bron:       Paalkader\"")) << narrow(t);
  EXPECT_FALSE(has(t, L"Inheiniveau: -3\"")) << narrow(t);
  EXPECT_TRUE(has(t, L"text inheinivo = \"Inheiniveau: -4\"")) << narrow(t);
  EXPECT_TRUE(has(t, L"text lengte = \"Lengte:     9900\"")) << narrow(t);
  EXPECT_EQ(count(t, L"text bron = \"Bron:       Paal\""), 2) << narrow(t);
  // Cancel on the first pile: no further dialog.
  t = run(L"qvapaalinfo\nALL\n\n@cancel\n");
  EXPECT_EQ(count(t, L"(qva_paal_informatie)]"), 1) << narrow(t);
}

class PileFramesOff : public PileFrames {
 protected:
  void prepare() override {
    userSettings_ = "[Palen]\r\nGebruikPaalkaders=0\r\n";
    PileFrames::prepare();
  }
};

TEST_F(PileFramesOff, InformationAlwaysFromThePile) {
  frame(-100, -100, 1000, 1000, {L"QVA_4.50", L"PAAL1", L"-12", L"18000", L"900"});
  pile(L"PAAL1", L"0,0", L"4", L"-3", L"9000", L"500");
  std::wstring t = run(L"qvapaalinfo\nALL\n\n@ok\n");
  EXPECT_TRUE(has(t, L"text inheinivo = \"Inheiniveau: -3\"")) << narrow(t);
  EXPECT_TRUE(has(t, L"text bron = \"Bron:       Paal\"")) << narrow(t);
}

TEST_F(PileFrames, NewFrameWithItsListAndTheTypesAddedUpdatedAndRemoved) {
  std::wstring t = run(
      L"qvaplkader\n0,0\n1000,0\n1000,800\n0,800\n\n"
      L"@set cur_paal paal1\n@press add\n"             // upper case, "-" for the empty fields
      L"@set lengte 18000\n@press add\n"               // the same record again
      L"@set cur_paal PAALLANGENAAM12\n@press add\n"  // longer than ten characters
      L"@set cur_paal PAALLANGENAAM12\n@press delete\n@ok\n");
  std::vector<FrameSeen> f = frames();
  ASSERT_EQ(f.size(), 1u) << narrow(t);
  EXPECT_EQ(f[0].d.real(70), 64);
  EXPECT_EQ(f[0].d.layer(), L"PAALKAD");
  EXPECT_EQ(f[0].d.text(1001), TEK_PILE_FRAME_APP);
  std::vector<std::wstring> items;
  for (int i = 0; i < f[0].d.count(1000); ++i) items.push_back(f[0].d.text(1000, i));
  EXPECT_EQ(items, (std::vector<std::wstring>{L"QVA_4.50", L"PAAL1", L"-", L"18000", L"-"}));
  // The temporary segment lines are gone.
  for (const Drawn& d : drawing_entities()) EXPECT_NE(d.type(), L"LINE");
  // The frame is found around a point inside it.
  PileFrame found{};
  EXPECT_EQ(tek_find_pile_frame(&found, Point3{500, 400, 0}, nullptr, L"PAAL1"), 0);

  // Two points are no frame; a list left empty cannot be confirmed.
  t = run(L"qvaplkader\n0,0\n1000,0\n\n");
  EXPECT_TRUE(has(t, L"Een paalkader heeft minstens drie punten.")) << narrow(t);
  t = run(L"qvaplkader\n0,0\n1000,0\n500,500\n\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"Het paalkader heeft nog geen paaltypen.")) << narrow(t);
  EXPECT_EQ(frames().size(), 1u);
}

TEST_F(PileFrames, ExistingFrameListIsReplaced) {
  frame(0, 0, 1000, 1000, {L"QVA_4.50", L"PAAL1", L"-12", L"18000", L"900"});
  std::wstring t = run(L"qvaplkader\n\n500,0\n@set cur_paal PAAL2\n@set inheinivo -4\n"
                       L"@press add\n@ok\n");
  EXPECT_TRUE(has(t, L"list_box paal_list")) << narrow(t);
  std::vector<FrameSeen> f = frames();
  ASSERT_EQ(f.size(), 1u);
  ASSERT_EQ(f[0].d.count(1000), 10) << narrow(t);
  EXPECT_EQ(f[0].d.text(1000, 1), L"PAAL1");
  EXPECT_EQ(f[0].d.text(1000, 6), L"PAAL2");
  EXPECT_EQ(f[0].d.text(1000, 7), L"-4");
  // No frame where the user points: a message box, nothing changes.
  run(L"LINE\n5000,0\n6000,0\n\n");
  t = run(L"qvaplkader\n\n5500,0\n");
  EXPECT_TRUE(has(t, L"Hier is geen paalkader gevonden.")) << narrow(t);
}

TEST_F(PileFrames, EdgesShownHiddenAndToggledPerFrame) {
  frame(0, 0, 1000, 1000, {L"QVA_4.50", L"PAAL1", L"-", L"-", L"-"});
  frame(2000, 0, 3000, 1000, {L"QVA_4.50", L"PAAL1", L"-", L"-", L"-"});
  run(L"qvaswplkader\nUit\n");
  std::vector<FrameSeen> f = frames();
  ASSERT_EQ(f.size(), 2u);
  for (const FrameSeen& one : f) EXPECT_EQ(hidden(one), int(one.edges.size()));
  run(L"qvaswplkader\nAan\n");
  const int shownHidden = hidden(frames()[0]);  // the fan's inner edge only
  EXPECT_LT(shownHidden, int(frames()[0].edges.size()));
  // One frame hidden again, then Enter (toggle) flips each frame.
  EntityName first;
  resbuf* filter = acutBuildList(RTDXF0, L"POLYLINE", 0);
  EntityName ss;
  int32_t n = 0;
  ASSERT_EQ(zv_ssget(L"X", nullptr, nullptr, filter, &ss, &n), 0);
  acutRelRb(filter);
  acedSSName(ss.w, 0, first.w);
  acedSSFree(ss.w);
  zv_pface_edges(first, 0);
  run(L"qvaswplkader\n\n");
  f = frames();
  const int a = hidden(f[0]), b = hidden(f[1]);
  EXPECT_TRUE((a == shownHidden && b == int(f[1].edges.size())) ||
              (b == shownHidden && a == int(f[0].edges.size())))
      << a << " " << b;
}

}  // namespace
