// Bar marks: the shape key (position, direction and mirroring do not
// matter, every bend does), the next free mark of the numbering schemes
// against the drawing's registry, the settings' refusals, and qvwstfmerk
// driven as a user would (assigning, a second run, Cancel, selecting in
// the drawing).
#include <cmath>
#include <filesystem>
#include <map>

#include "bars/wap_check.h"
#include "bars/wap_merk.h"
#include "bars_fixture.h"
#include "zv_entmake.h"
#include "zv_ini.h"
#include "zv_select.h"
#include "zv_values.h"

namespace {

using namespace barstest;

std::wstring key_of(const std::vector<XY>& pts, double diameter = 10) {
  MarkListItem it{};
  it.bar = make_pline(pts, true);
  it.DIAMETER = diameter;
  EXPECT_EQ(wap_merk_shape_key(&it), 0);
  return it.key;
}

class MerkTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    drawing_ = ProjectFolder::drawing();
  }
  std::string projdata() const { return project_.read("PROJDATA.INI"); }
  ProjectFolder project_{install_.dir()};
  std::string drawing_;
};

// ---------------------------------------------------------------------------
// Keys.

TEST_F(MerkTest, ShapeKeys) {
  const std::vector<XY> u = {{0, 300}, {0, 0}, {1000, 0}, {1000, 300}};
  const std::wstring uKey = key_of(u);
  EXPECT_EQ(uKey, L"10#1600#300#270#1000#270#300#0");
  // Mirrored and drawn the other way round, moved, with a lead-in.
  EXPECT_EQ(key_of({{5300, 200}, {5300, 500}, {4300, 500}, {4300, 200}}), uKey);
  EXPECT_EQ(key_of({{7001, 300}, {7000, 300}, {7000, 0}, {8000, 0}, {8000, 300}}), uKey);
  EXPECT_EQ(key_of({{0, 0}, {0, 300}, {1000, 300}, {1000, 0}}), uKey);
  // A Z of the same sizes differs in its last bend.
  EXPECT_NE(key_of({{0, 300}, {0, 0}, {1000, 0}, {1000, -300}}), uKey);
  EXPECT_EQ(key_of({{0, 0}, {3000, 0}}), L"10#3000#3000#0");
  EXPECT_EQ(key_of({{0, 1}, {0, 0}, {3000, 0}}), L"10#3000#3000#0");
  // Four kept segments: three measured joints, the last segment 0.
  EXPECT_EQ(key_of({{0, 400}, {0, 0}, {1000, 0}, {1000, 300}, {800, 300}}, 12),
            L"12#1900#200#270#300#270#1000#270#400#0");
  // Only 1-unit pieces: one is kept, short of the key's 1.5, and nothing
  // is read past the vertices.
  EXPECT_EQ(key_of({{0, 0}, {1, 0}, {2, 0}}), L"10#0");
}

// ---------------------------------------------------------------------------
// The next free mark.

struct NextCase {
  const char* name;
  int type;
  const wchar_t *counter, *prefix, *suffix;
  int interval;
  const char* registry;  // items of the drawing's section
  const wchar_t* key;
  const wchar_t* mark;   // expected; empty: refused
  const wchar_t* after;  // counter afterwards
};

TEST_F(MerkTest, NextFreeCases) {
  const NextCase cases[] = {
      {"digits after P9", 0, L"9", L"P", L"", 1, "P9=k9\r\n", L"k", L"P10", L"10"},
      {"letters AZ taken", 1, L"AZ", L"", L"", 1, "AZ=x\r\n", L"k", L"BA", L"BA"},
      {"letters ZZ taken", 1, L"ZZ", L"", L"", 1, "ZZ=x\r\n", L"k", L"AAA", L"AAA"},
      {"lower case zz taken", 1, L"zz", L"", L"", 1, "zz=x\r\n", L"k", L"aaa", L"aaa"},
      {"interval 2: the carry adds one", 1, L"AZ", L"", L"", 2, "AZ=x\r\n", L"k", L"BA", L"BA"},
      {"registered for this key", 0, L"5", L"P", L"", 1, "P5=k\r\n", L"K", L"P5", L"5"},
      {"taken case-blind", 0, L"1", L"a", L"", 2, "A1=x\r\nA3=y\r\n", L"k", L"a5", L"5"},
      {"suffix", 0, L"7", L"", L"-b", 1, "", L"k", L"7-b", L"7"},
      {"interval 0", 0, L"1", L"", L"", 0, "", L"k", L"", L"1"},
      {"prefix with =", 0, L"1", L"A=", L"", 1, "", L"k", L"", L"1"},
      {"digit counter with a letter", 0, L"1a", L"", L"", 1, "", L"k", L"", L"1a"},
  };
  for (const NextCase& c : cases) {
    SCOPED_TRACE(c.name);
    install_.write("project/PROJDATA.INI", "[Tekening: " + drawing_ + "]\r\n" + c.registry);
    WapProjFile f;
    ASSERT_EQ(wap_projdata_open(&f), 0);
    MarkNumberingSettings s = wap_merk_settings_default();
    s.typeMerk = c.type;
    wcscpy(c.type ? s.beginLetters : s.beginCijfers, c.counter);
    wcscpy(s.prefix, c.prefix);
    wcscpy(s.suffix, c.suffix);
    s.interval = c.interval;
    wchar_t mark[WAP_MERK_LEN];
    const int rc = wap_merk_next_free(f.handle, &s, mark, c.key);
    EXPECT_EQ(rc, c.mark[0] ? 0 : 1);
    EXPECT_STREQ(mark, c.mark);
    EXPECT_STREQ(c.type ? s.beginLetters : s.beginCijfers, c.after);
    wap_projdata_close(&f, 1);
    if (c.mark[0]) {
      const std::wstring m(c.mark);
      const std::string line = std::string(m.begin(), m.end()) + "=" +
                               std::string(c.key, c.key + wcslen(c.key));
      EXPECT_NE(projdata().find(line), std::string::npos) << projdata();
    }
  }
}

// Counters that cannot grow any further stop with a message instead of
// searching for ever.
TEST_F(MerkTest, NoFreeMarkLeft) {
  MarkNumberingSettings s = wap_merk_settings_default();
  wcscpy(s.beginCijfers, L"2147483647");
  EXPECT_EQ(wap_merk_counter_advance(&s), 1);
  EXPECT_STREQ(s.beginCijfers, L"2147483647");
  s.typeMerk = 1;
  wcscpy(s.beginLetters, L"ZZZZZZZZZZZZZZZZZZZZ");
  EXPECT_EQ(wap_merk_counter_advance(&s), 1);
  // A prefix and suffix of 20 with a counter that grows past 40 in all.
  install_.write("project/PROJDATA.INI", "[Tekening: " + drawing_ + "]\r\n");
  WapProjFile f;
  ASSERT_EQ(wap_projdata_open(&f), 0);
  s = wap_merk_settings_default();
  wcscpy(s.prefix, std::wstring(20, L'P').c_str());
  wcscpy(s.suffix, std::wstring(20, L'S').c_str());
  wcscpy(s.beginCijfers, L"10");
  wchar_t mark[WAP_MERK_LEN];
  fresh();
  EXPECT_EQ(wap_merk_next_free(f.handle, &s, mark, L"k"), 1);
  EXPECT_TRUE(has(fresh(), L"geen vrij merk"));
  wap_projdata_close(&f, 0);
}

// ---------------------------------------------------------------------------
// The command.

class StfMerk : public MerkTest {
 protected:
  // Three bar sets: U, U (another place), Z.
  void draw_sets() {
    for (int i = 0; i < 3; ++i) {
      BarDefinition d = shape(i == 2 ? L"31_Z" : L"21_U");
      d.corner1 = {i * 5000.0, 0, 3000};
      d.corner2 = {i * 5000.0 + 3000, 2000, 2000};
      ASSERT_EQ(wap_staaf_draw(&d), 0);
    }
  }
  // MERK of every mark in drawing order.
  static std::vector<std::wstring> merks() {
    std::vector<std::wstring> out;
    for (const Ent& e : all_entities())
      if (e.type == L"INSERT" && e.block == L"QVWSTFMK")
        for (const auto& a : e.atts)
          if (a.first == L"MERK") out.push_back(a.second);
    return out;
  }
};

TEST_F(StfMerk, NumbersEqualShapesAlike) {
  draw_sets();
  std::wstring t = run(L"qvwstfmerk\n\n@pick 1315 0,1,2\n@press 1314\n@show\n@ok\n");
  EXPECT_EQ(merks(), (std::vector<std::wstring>{L"1", L"1", L"2"})) << t;
  EXPECT_TRUE(has(t, L"3 staafmerkblok(ken) gevonden")) << t;
  const std::string p = projdata();
  EXPECT_NE(p.find("[Tekening: " + drawing_ + "]"), std::string::npos) << p;
  EXPECT_NE(p.find("1=12#1600#300#270#1000#270#300#0"), std::string::npos) << p;
  EXPECT_NE(p.find("2=12#1600#300#270#1000#90#300#0"), std::string::npos) << p;
  EXPECT_NE(p.find("[StaafMerken]"), std::string::npos) << p;
  EXPECT_NE(p.find("BeginCijfers=2"), std::string::npos) << p;
  EXPECT_NE(p.find("Interval=1"), std::string::npos) << p;
  // A second run changes nothing.
  t = run(L"qvwstfmerk\n\n@pick 1315 0,1,2\n@press 1314\n@ok\n");
  EXPECT_EQ(merks(), (std::vector<std::wstring>{L"1", L"1", L"2"})) << t;
  EXPECT_EQ(projdata(), p);
}

// Bars whose record is malformed are named by their handle and their
// marks left unnumbered, rather than dropped in silence (a real where the
// type text belongs) or numbered as good bars (no closing brace).
TEST_F(StfMerk, MalformedBarRecordsAreNamed) {
  draw_sets();
  const std::wstring real = spoil_bar_record(0, 0), open = spoil_bar_record(2, 1);
  ASSERT_TRUE(reopen_with_open_records(install_.dir()));
  const std::wstring t = run(L"qvwstfmerk\n\n@pick 1315 0\n@press 1314\n@ok\n");
  EXPECT_EQ(merks(), (std::vector<std::wstring>{L"", L"1", L""})) << t;
  for (const std::wstring& h : {real, open})
    EXPECT_TRUE(has(t, L"Staaf " + h + L" heeft een onleesbaar staafrecord (QVV); het merk is niet genummerd."))
        << h << L"\n" << t;
}

// Cancel after "Merk(en) toekennen": the marks keep their MERK, the
// registry keeps what was registered.
TEST_F(StfMerk, CancelAfterAssigning) {
  draw_sets();
  const std::wstring t = run(L"qvwstfmerk\n\n@pick 1315 2\n@press 1314\n@cancel\n");
  EXPECT_EQ(merks(), (std::vector<std::wstring>{L"", L"", L""})) << t;
  EXPECT_NE(projdata().find("1=12#1600#300#270#1000#90#300#0"), std::string::npos) << projdata();
  EXPECT_EQ(projdata().find("[StaafMerken]"), std::string::npos) << projdata();
}

// An interval of 0 is refused with a message and nothing is assigned.
TEST_F(StfMerk, IntervalZeroIsRefused) {
  draw_sets();
  const std::wstring t = run(L"qvwstfmerk\n\n@set 1137 0\n@pick 1315 0\n@press 1314\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"Het interval moet minstens 1 zijn.")) << t;
  EXPECT_EQ(merks(), (std::vector<std::wstring>{L"", L"", L""}));
}

// "Selecteer in tekening" with rows 1 and 2 selected and a pick of the
// bars of items 2 and 3 leaves only item 2 listed; assigning then numbers
// item 2 alone.
TEST_F(StfMerk, SelectInDrawingNarrows) {
  draw_sets();
  std::vector<std::wstring> bars;
  ads_name en;
  for (int rc = acdbEntNext(nullptr, en); rc == RTNORM; rc = acdbEntNext(en, en)) {
    resbuf* l = acdbEntGet(en);
    std::wstring type, handle;
    for (resbuf* r = l; r; r = r->rbnext) {
      if (r->restype == 0) type = r->resval.rstring;
      if (r->restype == 5) handle = r->resval.rstring;
    }
    acutRelRb(l);
    if (type == L"LWPOLYLINE") {
      EntityName e;
      zv_ename_from_ads(e, en);
      EntityRecord rec(e, WAP_BAR_APP);
      wchar_t t[ZV_NAME_LEN] = L"";
      if (rec.GetString(1000, t) == 0) bars.push_back(L"#" + handle);
    }
  }
  ASSERT_EQ(bars.size(), 3u);
  run(L"PICKSTYLE\n0\n");
  const std::wstring t = run(L"qvwstfmerk\n\n@pick 1315 0,1\n@press 1313\n" + bars[1] + L"\n" + bars[2] +
                             L"\n\n@press 1314\n@ok\n");
  EXPECT_TRUE(has(t, L"Selecteer staven of staafmerken in de tekening")) << t;
  EXPECT_EQ(merks(), (std::vector<std::wstring>{L"", L"1", L""})) << t;
}

}  // namespace
