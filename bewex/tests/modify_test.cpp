// Changing drawn bars: qvwstaafwyz reading a bar set back into the
// bending-shape dialog and redrawing its bar in place (unchanged bars of
// every shape, position and direction; a longer base; the check still
// reading the bar; nothing to change), and qvwstaafaan changing the data
// of marks (the table of changes, the guarded cases, the dialog's kinds
// and the pick-first selection).
#include <cmath>
#include <map>

#include "bars/staafmaak.h"
#include "bars/wap_check.h"
#include "bars/wap_modify.h"
#include "bars_fixture.h"
#include "shell/wap_settings.h"
#include "zv_block.h"
#include "zv_entity.h"
#include "zv_ini.h"
#include "zv_pline.h"
#include "zv_select.h"

namespace {

using namespace barstest;

// What one bar set drawn by the bar drawing holds.
struct DrawnSet {
  EntityName bar, mark, line;
  std::wstring barHandle, markHandle, lineHandle;
};

std::wstring handle_of(const EntityName& e) {
  ads_name en;
  zv_ename_to_ads(e, en);
  resbuf* l = acdbEntGet(en);
  std::wstring h;
  for (resbuf* r = l; r; r = r->rbnext)
    if (r->restype == 5) h = r->resval.rstring;
  acutRelRb(l);
  return L"#" + h;
}

std::vector<Point3> vertices(const EntityName& e) {
  ads_name en;
  zv_ename_to_ads(e, en);
  return read_ent(en).vertices;
}

std::map<std::wstring, std::wstring> atts_of(const EntityName& e) {
  ads_name en;
  zv_ename_to_ads(e, en);
  std::map<std::wstring, std::wstring> out;
  for (const auto& a : read_ent(en).atts) out[a.first] = a.second;
  return out;
}

class ModifyTest : public BarTest {
 protected:
  // Draws the bar set of d and names its bar, mark and distribution line.
  DrawnSet draw(BarDefinition d) {
    EntityName before;
    zv_entlast(&before);
    EXPECT_EQ(wap_staaf_draw(&d), 0);
    EntityName ss;
    int32_t n = 0;
    zv_ss_since(before, &ss, &n);
    ads_name s, en;
    zv_ename_to_ads(ss, s);
    DrawnSet set;
    for (int32_t i = 0; i < n; ++i) {
      acedSSName(s, i, en);
      EntityName e;
      zv_ename_from_ads(e, en);
      EntityRecord r(e, WAP_BAR_APP);
      if (r.IsType(L"INSERT") && r.IsBlock(L"QVWSTFMK")) set.mark = e;
      wchar_t type[ZV_NAME_LEN] = L"";
      if (r.IsType(L"LWPOLYLINE") || r.IsType(L"POLYLINE")) {
        if (r.GetString(1000, type) == 0) set.bar = e;
        else set.line = e;
      }
    }
    acedSSFree(s);
    set.barHandle = handle_of(set.bar);
    set.markHandle = handle_of(set.mark);
    set.lineHandle = handle_of(set.line);
    return set;
  }
  static void set_mark(const EntityName& mark, const wchar_t* tag, const wchar_t* value) {
    EntityRecord r(mark, nullptr);
    r.SetAttribute(tag, value);
  }
  static int count_blocks(const wchar_t* block) {
    int n = 0;
    for (const Ent& e : all_entities()) n += e.type == L"INSERT" && e.block == block;
    return n;
  }
};

// ---------------------------------------------------------------------------
// qvwstaafwyz

// The U bar of legs 300 and base 1000 opens with its values; a base of
// 1200 keeps the base's start and moves the right leg 200 along the base;
// the mark follows, and the bar keeps its handle and place in the group,
// so the check still measures it.
TEST_F(ModifyTest, UBarOpensAndGrows) {
  const DrawnSet s = draw(shape(L"21_U"));
  const std::vector<Point3> before = vertices(s.bar);
  ASSERT_EQ(before.size(), 5u);
  std::wstring t = run(L"qvwstaafwyz\n" + s.lineHandle + L"\n\n@show\n@set 1063 1200\n@ok\n");
  EXPECT_TRUE(has(t, L"Selecteer de staaf, het staafmerk of de verdeellijn")) << t;
  EXPECT_EQ(shown(t, L"1063 edit"), L"1000") << t;
  EXPECT_EQ(shown(t, L"1022 edit"), L"300") << t;
  EXPECT_EQ(shown(t, L"1086 edit"), L"300") << t;
  EXPECT_EQ(shown(t, L"1059 edit"), L"270") << t;
  EXPECT_EQ(shown(t, L"1088 edit"), L"90") << t;
  EXPECT_EQ(shown(t, L"1107 static"), L"1000/2000") << t;
  const std::vector<Point3> after = vertices(s.bar);
  ASSERT_EQ(after.size(), 5u) << t;
  for (int i : {0, 1, 2}) {
    EXPECT_NEAR(after[i].x, before[i].x, 1e-6) << i;
    EXPECT_NEAR(after[i].y, before[i].y, 1e-6) << i;
  }
  for (int i : {3, 4}) {
    EXPECT_NEAR(after[i].x, before[i].x + 200, 1e-6) << i;
    EXPECT_NEAR(after[i].y, before[i].y, 1e-6) << i;
  }
  auto atts = atts_of(s.mark);
  EXPECT_EQ(atts[L"LENGTE"], L"1800");
  EXPECT_EQ(atts[L"AANTAL"], L"11");
  EXPECT_EQ(atts[L"AFSTAND"], L"200");
  EXPECT_EQ(atts[L"VORMCODE"], L"21_U#001");
  EXPECT_EQ(first_group().second, 5);
  // The check reads the modified bar: its length agrees, nothing changes.
  set_mark(s.mark, L"LENGTE", L"5");
  run(L"qvwcheckwap\n");
  EXPECT_EQ(atts_of(s.mark)[L"LENGTE"], L"1800");
}

// OK without edits gives every bar back unchanged: oblique bends, legs
// down, the longer part on the left, bars along Y, a hook mirrored to the
// right, a Z, and a polyline that runs from its other end.
TEST_F(ModifyTest, UnchangedBarsComeBackUnchanged) {
  struct Case {
    const char* name;
    const wchar_t* code;
    int mirrorX, mirrorY, alongX;
    double left, right;  // lengths of the first side segments (0: shape's)
    bool reverse;
  } cases[] = {
      {"U", L"21_U", 0, 0, 1, 0, 0, false},
      {"U legs down", L"21_U", 0, 1, 1, 0, 0, false},
      {"U longer left", L"21_U", 0, 0, 1, 900, 200, false},
      {"U along Y", L"21_U", 0, 0, 0, 0, 0, false},
      {"oblique hooks", L"41_Haken", 0, 0, 1, 0, 0, false},
      {"oblique hooks mirrored", L"41_Haken", 1, 1, 1, 0, 0, false},
      {"hook mirrored to the right", L"11_Haaks", 1, 0, 1, 0, 0, false},
      {"hook legs down", L"11_Haaks", 0, 1, 0, 0, 0, false},
      {"Z", L"31_Z", 0, 0, 1, 400, 0, false},
      {"Z drawn from its other end", L"31_Z", 0, 0, 1, 0, 0, true},
  };
  for (const Case& c : cases) {
    arv::host_new_drawing();
    BarDefinition d = shape(c.code);
    d.mirrorX = c.mirrorX;
    d.mirrorY = c.mirrorY;
    d.alongX = c.alongX;
    if (!c.alongX) {
      d.corner1.z = 2000;
      d.corner2.z = 3000;
    }
    d.count = int32_t(d.corner2.z / d.spacing + 1.5);
    if (c.left) d.Len_l1.value = c.left;
    if (c.right) d.Len_r1.value = c.right;
    wap_vorm_mirror_def(d);
    const DrawnSet s = draw(d);
    if (c.reverse) {
      EntityName bar = s.bar;
      zv_pline_reverse(bar);
    }
    const std::vector<Point3> before = vertices(s.bar);
    const auto marks = atts_of(s.mark);
    const std::wstring t = run(L"qvwstaafwyz\n" + s.markHandle + L"\n\n@ok\n");
    const std::vector<Point3> after = vertices(s.bar);
    ASSERT_EQ(after.size(), before.size()) << c.name << t;
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(after[i].x, before[i].x, 1e-6) << c.name << " vertex " << i;
      EXPECT_NEAR(after[i].y, before[i].y, 1e-6) << c.name << " vertex " << i;
    }
    EXPECT_EQ(atts_of(s.mark), marks) << c.name << t;
  }
}

// A bar drawn as a heavy polyline is replaced by a light one with the bar
// record, first in its group as the old one was; a longer base moves the
// right leg.
TEST_F(ModifyTest, HeavyBarKeepsItsPlace) {
  run(L"PLINETYPE\n0\n");
  const DrawnSet s = draw(shape(L"21_U"));
  run(L"PLINETYPE\n2\n");
  ads_name en;
  zv_ename_to_ads(s.bar, en);
  ASSERT_EQ(read_ent(en).type, L"POLYLINE");
  const std::wstring t = run(L"qvwstaafwyz\n" + s.markHandle + L"\n\n@set 1063 1200\n@ok\n");
  const auto ents = all_entities();
  for (const Ent& x : ents) EXPECT_FALSE(x.type == L"POLYLINE" && x.layer == L"WAP35") << t;
  ads_name first;
  ASSERT_EQ(acdbEntNext(nullptr, first), RTNORM);
  EntityName members;
  zv_ename_from_ads(members, first);
  int32_t n = 0;
  ASSERT_EQ(zv_group_find(&members, &n, ZV_GROUP_MEMBERS | ZV_GROUP_CACHE_LOAD | ZV_GROUP_CACHE_DROP,
                          nullptr, nullptr), 0);
  ads_name set, bar;
  zv_ename_to_ads(members, set);
  ASSERT_EQ(acedSSName(set, 0, bar), RTNORM);
  const Ent e = read_ent(bar);
  acedSSFree(set);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(e.type, L"LWPOLYLINE");
  ASSERT_EQ(e.vertices.size(), 5u);
  EXPECT_NEAR(e.vertices[3].x - e.vertices[2].x, 1200, 1e-6);
  EXPECT_FALSE(e.xdata.empty());
  EXPECT_EQ(atts_of(s.mark)[L"LENGTE"], L"1800");
}

// No mark in the selection, or a mark without bar: the command ends before
// the dialog and says so; Cancel changes nothing; locked layers are locked
// again on every way out.
TEST_F(ModifyTest, NothingToChangeAndCancel) {
  run(L"-LAYER N WAP35\n\n-LAYER LO WAP35\n\n");
  const EntityName lone = make_pline({{0, 5000}, {1000, 5000}}, true);
  std::wstring t = run(L"qvwstaafwyz\n" + handle_of(lone) + L"\n\n");
  EXPECT_TRUE(has(t, L"Er is geen staafmerk met een staaf geselecteerd")) << t;
  EXPECT_FALSE(has(t, L"[dialog")) << t;
  EXPECT_TRUE(locked(L"WAP35"));
  const DrawnSet s = draw(shape(L"21_U"));
  run(L"-LAYER LO WAP35\n\n");
  const std::vector<Point3> before = vertices(s.bar);
  const BarDefinition kept = g_wap_bar;
  t = run(L"qvwstaafwyz\n" + s.barHandle + L"\n\n@set 1063 1500\n@cancel\n");
  EXPECT_TRUE(has(t, L"[dialog")) << t;
  EXPECT_EQ(vertices(s.bar).size(), before.size());
  EXPECT_NEAR(vertices(s.bar)[3].x, before[3].x, 1e-9);
  EXPECT_EQ(std::wstring(g_wap_bar.shapeCode), std::wstring(kept.shapeCode));
  EXPECT_TRUE(locked(L"WAP35"));
  // A mark whose group holds no bar.
  zv_group_edit(nullptr, &s.bar, 0);
  t = run(L"qvwstaafwyz\n" + s.markHandle + L"\n\n");
  EXPECT_TRUE(has(t, L"Er is geen staafmerk met een staaf geselecteerd")) << t;
  EXPECT_FALSE(has(t, L"[dialog")) << t;
}

// ---------------------------------------------------------------------------
// qvwstaafaan

class ChangeTest : public ModifyTest {
 protected:
  // A U bar set with distribution line 2000 and spacing 200 at x0.
  DrawnSet distributed(double x0, double width = 2000) {
    BarDefinition d = shape(L"21_U");
    d.corner1 = {x0, 0, 3000};
    d.corner2 = {x0 + 3000, width, width};
    return draw(d);
  }
  static BarDataChange change() {
    BarDataChange c;
    wap_bar_change_reset(c);
    return c;
  }
  // The spacing step of diameters 12 and 16.
  static void set_step(int32_t step) {
    for (const wchar_t* key : {L"Afronding_04", L"Afronding_05"})
      ASSERT_EQ(zv_set_ini(wap_settings_ini(), L"HOHafstand", key, ZV_T_SHORT, &step), 0);
  }
};

// The table of changes applied to one mark of a distributed set.
TEST_F(ChangeTest, ChangesOfOneMark) {
  set_step(50);
  struct Case {
    const char* name;
    BarDataChange c;
    const wchar_t* shapeCode;  // VORMCODE before ("" keeps the drawn one)
    std::map<std::wstring, std::wstring> want;
    int symbols1, symbols3;  // QVWSTFV1 and QVWSTFV3 inserts after
    bool lineKept;
  } cases[] = {
      {"count 11", {-1, -1, -1, 11, -1, 3}, L"", {{L"AANTAL", L"11"}, {L"AFSTAND", L"200"}}, 1, 0, true},
      {"count 8 rounds the spacing down to 250", {-1, -1, -1, 8, -1, 3}, L"",
       {{L"AANTAL", L"9"}, {L"AFSTAND", L"250"}}, 1, 0, true},
      {"count 200 keeps one step", {-1, -1, -1, 200, -1, 3}, L"",
       {{L"AANTAL", L"41"}, {L"AFSTAND", L"50"}}, 1, 0, true},
      {"spacing 0 removes the distribution", {-1, -1, 0, -1, -1, 3}, L"", {{L"AFSTAND", L""}}, 1, 0, false},
      {"spacing 150", {-1, -1, 150, -1, -1, 3}, L"", {{L"AANTAL", L"14"}, {L"AFSTAND", L"150"}}, 1, 0, true},
      {"position 2 with symbol 3", {-1, -1, -1, -1, 3, 2}, L"", {{L"VORMCODE", L"21_U#023"}}, 0, 2, true},
      {"VORMCODE without '#' and symbol 1", {-1, -1, -1, -1, 1, 3}, L"21_U",
       {{L"VORMCODE", L"21_U#001"}}, 1, 0, true},
      {"symbol 0 removes the symbols", {-1, -1, -1, -1, 0, 3}, L"", {{L"VORMCODE", L"21_U#000"}}, 0, 0, true},
      {"position 1 with symbol 0 places none", {-1, -1, -1, -1, 0, 1}, L"", {{L"VORMCODE", L"21_U#010"}}, 0, 0, true},
      {"diameter and executions", {3, 16, -1, -1, -1, 3}, L"",
       {{L"DIAMETER", L"16"}, {L"UITVOER", L"3"}, {L"MERK", L""}, {L"LENGTE", L"1600"}}, 1, 0, true},
  };
  for (const Case& c : cases) {
    arv::host_new_drawing();
    const DrawnSet s = distributed(0);
    set_mark(s.mark, L"MERK", L"A");
    if (c.shapeCode[0]) set_mark(s.mark, L"VORMCODE", c.shapeCode);
    wchar_t old[ZV_ATT_VALUE_LEN] = L"";
    ASSERT_EQ(wap_bar_change_apply(s.mark, c.c, old), 0) << c.name;
    auto atts = atts_of(s.mark);
    for (const auto& w : c.want) EXPECT_EQ(atts[w.first], w.second) << c.name << " " << std::string(w.first.begin(), w.first.end());
    EXPECT_EQ(count_blocks(L"QVWSTFV1"), c.symbols1) << c.name;
    EXPECT_EQ(count_blocks(L"QVWSTFV3"), c.symbols3) << c.name;
    EXPECT_EQ(count_blocks(L"QVWSTFV0"), 0) << c.name;
    int circles = 0;
    for (const Ent& e : all_entities()) circles += e.type == L"CIRCLE";
    EXPECT_EQ(circles, c.lineKept ? 1 : 0) << c.name;
    EXPECT_EQ(std::wstring(old), c.c.diameter >= 0 ? L"A" : L"") << c.name;
  }
}

// Each mark by its own kind: count 10 gives two marks of different
// distribution lengths their own spacings; a single bar set in the same
// run takes neither count nor spacing; a missing spacing step counts as 1.
TEST_F(ChangeTest, EveryMarkByItsOwnKind) {
  set_step(50);
  const DrawnSet a = distributed(0, 2000);
  const DrawnSet b = distributed(5000, 1000);
  // Diameter 14 is not listed: its step is 1.
  set_mark(a.mark, L"DIAMETER", L"14");
  set_mark(b.mark, L"DIAMETER", L"14");
  BarDefinition single = shape(L"21_U");
  single.spacing = 0;
  single.count = 1;
  single.corner1 = {10000, 0, 3000};
  single.corner2 = {13000, 2000, 2000};
  const DrawnSet c = draw(single);
  EXPECT_EQ(wap_merk_kind_of(a.mark), WAP_MERK_DISTRIBUTED);
  EXPECT_EQ(wap_merk_kind_of(c.mark), WAP_MERK_SINGLE);
  BarDataChange ch = change();
  ch.count = 10;
  for (const DrawnSet* s : {&a, &b, &c}) ASSERT_EQ(wap_bar_change_apply(s->mark, ch, nullptr), 0);
  EXPECT_EQ(atts_of(a.mark)[L"AFSTAND"], L"222");
  EXPECT_EQ(atts_of(a.mark)[L"AANTAL"], L"10");
  EXPECT_EQ(atts_of(b.mark)[L"AFSTAND"], L"111");
  EXPECT_EQ(atts_of(b.mark)[L"AANTAL"], L"10");
  EXPECT_EQ(atts_of(c.mark)[L"AANTAL"], L"1");
  ch = change();
  ch.spacing = 150;
  ASSERT_EQ(wap_bar_change_apply(c.mark, ch, nullptr), 0);
  EXPECT_EQ(atts_of(c.mark)[L"AANTAL"], L"1");
  EXPECT_EQ(atts_of(c.mark)[L"AFSTAND"], L"0");
}

// Column bars: a new diameter reaches every mark on the leader of the
// column bar, and the column's text sums their counts; the same under a
// moved and turned UCS (the leader is found by a fence along the column
// bar, which the selection reads in the UCS).
TEST_F(ChangeTest, ColumnTextSumsTheLeadersMarks) {
  zv_regapp(L"BEWEX");
  for (const double x0 : {0.0, 10000.0}) {
    SCOPED_TRACE(x0 == 0 ? "world" : "moved and turned UCS");
    if (x0 != 0) run(L"UCS\n1000,500\n\nUCS\nZ\n30\n");
    const double a[3] = {x0, 0, 0}, b[3] = {x0, 1800, 0};
    resbuf* l = acutBuildList(RTDXF0, L"LWPOLYLINE", 8, L"WAP35", 90, 2, 70, 0, 10, a, 10, b, -3, 1001,
                              L"BEWEX", 1002, L"{", 1000, L"KOLOM_WAPENING", 1002, L"}", 0);
    ASSERT_EQ(acdbEntMake(l), RTNORM);
    acutRelRb(l);
    EntityName column;
    zv_entlast(&column);
    auto mark = [](double x, const wchar_t* count) {
      EXPECT_EQ(zv_block_insert(L"QVWSTFMK2", Point3{x, 900, 0}, 1, 1, 0), 0);
      EntityName e;
      zv_entlast(&e);
      EntityRecord r(e, nullptr);
      r.LoadAttributes();
      r.SetAttribute(L"MERK", L"K1");
      r.SetAttribute(L"AANTAL", count);
      r.SetAttribute(L"DIAMETER", L"12");
      r.SetAttribute(L"AFSTAND", L"");
      r.SetAttribute(L"TEKST", L"");
      r.WriteAttributes();
      return e;
    };
    const EntityName own = mark(x0, L"2");
    const EntityName other = mark(x0 + 300, L"3");
    group_of({column, own});
    group_of({other});
    const EntityName leader = make_pline({{x0 - 500, 900}, {x0 + 500, 900}}, false);
    const double at[3] = {x0 + 600, 900, 0};
    l = acutBuildList(RTDXF0, L"TEXT", 10, at, 40, 2.5, 1, L"?", 0);
    ASSERT_EQ(acdbEntMake(l), RTNORM);
    acutRelRb(l);
    EntityName text;
    zv_entlast(&text);
    group_of({leader, text});
    EXPECT_EQ(wap_merk_kind_of(own), WAP_MERK_COLUMN);
    BarDataChange c = change();
    c.diameter = 16;
    ASSERT_EQ(wap_bar_change_apply(own, c, nullptr), 0);
    EXPECT_EQ(atts_of(other)[L"DIAMETER"], L"16");
    ads_name en;
    zv_ename_to_ads(text, en);
    EXPECT_EQ(text_of(en), L"5%%c16-1800");
  }
}

// Through the command: marks selected before it starts are taken; count 8
// and a new diameter on named marks show the box of 6/53 and 6/54; a count
// below 2 is refused in the dialog; a run of single bar sets offers no
// count or spacing; Cancel changes nothing; GRIPS comes back.
TEST_F(ChangeTest, CommandWithPickFirstSelection) {
  set_step(50);
  const DrawnSet a = distributed(0);
  const DrawnSet b = distributed(5000);
  set_mark(a.mark, L"MERK", L"A");
  set_mark(b.mark, L"MERK", L"B");
  std::wstring t = run(a.markHandle + L" " + b.markHandle + L"\nqvwstaafaan\n@show\n@set 1010 1\n@ok\n"
                       L"@ok\n@set 1010 8\n@pick 1027 4\n@ok\n@ok\n");
  EXPECT_FALSE(has(t.substr(t.find(L"Command: qvwstaafaan")), L"Select objects")) << t;
  EXPECT_TRUE(has(t, L"Een verdeelde staafset heeft minstens 2 staven nodig.")) << t;
  EXPECT_EQ(shown(t.substr(0, t.find(L"@set 1010 1")), L"1010 edit"), L"<ongewijzigd>") << t;
  EXPECT_TRUE(has(t, L"Bewex staafgegevens aanpassen")) << t;
  EXPECT_TRUE(has(t, L"een nieuwe diameter heeft het merk leeggemaakt")) << t;
  for (const DrawnSet* s : {&a, &b}) {
    auto atts = atts_of(s->mark);
    EXPECT_EQ(atts[L"AANTAL"], L"9") << t;
    EXPECT_EQ(atts[L"AFSTAND"], L"250");
    EXPECT_EQ(atts[L"DIAMETER"], L"16");
    EXPECT_EQ(atts[L"MERK"], L"");
  }
  int32_t grips = -1;
  zv_get_var(L"GRIPS", ZV_T_SHORT, &grips);
  EXPECT_EQ(grips, 2);
  // A single bar set first: count and spacing are disabled.
  arv::host_new_drawing();
  BarDefinition single = shape(L"21_U");
  single.spacing = 0;
  const DrawnSet c = draw(single);
  const auto before = atts_of(c.mark);
  t = run(L"qvwstaafaan\n" + c.markHandle + L"\n\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"Selecteer de staafmerken")) << t;
  EXPECT_TRUE(has(t, L"1010 edit \"<ongewijzigd>\" (disabled)") || has(t, L"1010 edit (disabled)")) << t;
  EXPECT_EQ(atts_of(c.mark), before);
}

// A stirrup mark first and a distributed set after it: count 1 is refused
// for the selection as it is when the distributed set comes first, and
// nothing changes.
TEST_F(ChangeTest, CountBelowTwoIsRefusedForALaterDistributedSet) {
  const DrawnSet b = distributed(5000);
  EXPECT_EQ(zv_block_insert(L"QVWSTFMK2", Point3{0, 900, 0}, 1, 1, 0), 0);
  EntityName stirrup;
  zv_entlast(&stirrup);
  {
    EntityRecord r(stirrup, nullptr);
    r.LoadAttributes();
    r.SetAttribute(L"AANTAL", L"7");
    r.SetAttribute(L"AFSTAND", L"150");
    r.WriteAttributes();
  }
  group_of({make_pline({{0, 0}, {0, 1800}}, false), stirrup});
  ASSERT_EQ(wap_merk_kind_of(stirrup), WAP_MERK_STIRRUP);
  const auto before = atts_of(b.mark);
  const std::wstring t =
      run(L"qvwstaafaan\n" + handle_of(stirrup) + L" " + b.markHandle + L"\n\n@set 1010 1\n@ok\n@ok\n@cancel\n");
  EXPECT_TRUE(has(t, L"Een verdeelde staafset heeft minstens 2 staven nodig.")) << t;
  EXPECT_EQ(atts_of(b.mark), before);
  EXPECT_EQ(atts_of(stirrup)[L"AANTAL"], L"7");
}

}  // namespace
