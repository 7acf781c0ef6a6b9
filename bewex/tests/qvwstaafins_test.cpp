// qvwstaafins driven as a user would: cover and corners, the bending-shape
// dialog with its rounding, count coupling, covers on rotation, range
// checks and Enter in a field, cancelling, taking over a drawn shape and
// the allowance of a placed mesh.
#include <cctype>
#include <fstream>

#include "bars/staafmaak.h"
#include "bars_fixture.h"
#include "shell/wap_settings.h"
#include "zv_block.h"
#include "zv_ini.h"
#include "zv_values.h"

namespace {

using namespace barstest;

class InsertTest : public BarTest {
 protected:
  // The handle of the newest entity, as a script picks it ("#2A").
  static std::wstring last_handle() {
    ads_name en;
    acdbEntLast(en);
    resbuf* l = acdbEntGet(en);
    std::wstring h;
    for (resbuf* r = l; r; r = r->rbnext)
      if (r->restype == 5) h = r->resval.rstring;
    acutRelRb(l);
    return L"#" + h;
  }
};

// The main road: a U bar set through the dialog; a layer locked before is
// locked after, and the drawing holds the bar, mark, symbol, line and
// circle in one group.
TEST_F(InsertTest, DrawsThroughTheDialog) {
  run(L"-LAYER N WAP35\n\n-LAYER LO WAP35\n\n");
  ASSERT_TRUE(locked(L"WAP35"));
  const std::wstring t = run(
      L"qvwstaafins\n0,0\n3050,2050\n@pick 1007 2\n@ok\n\n\n^C\n");
  EXPECT_TRUE(has(t, L"Dekking einden 25, dekking zijkanten 25")) << t;
  const auto ents = all_entities();
  ASSERT_EQ(ents.size(), 5u) << t;
  const Ent* bar = find(ents, L"LWPOLYLINE");
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->vertices.size(), 5u);
  // Zone 3000 x 2000 after the covers of 25: the base starts at x 25.
  EXPECT_NEAR(bar->vertices[2].x, 25, 1e-6);
  EXPECT_NEAR(bar->vertices[2].y, 1025, 1e-6);
  const Ent* mark = find(ents, L"INSERT");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->atts[0].second, L"21");
  EXPECT_EQ(mark->atts[4].second, L"21_U#001");
  EXPECT_EQ(first_group().second, 5);
  EXPECT_TRUE(locked(L"WAP35"));
}

// Escape at a cover prompt or Enter at a corner: no dialog, nothing drawn;
// Cancel in the dialog: nothing drawn. Covers typed stay, Enter keeps one.
TEST_F(InsertTest, EscapeAndCancelDrawNothing) {
  std::wstring t = run(L"qvwstaafins\nDekking\n40\n^C\n");
  EXPECT_FALSE(has(t, L"[dialog")) << t;
  t = run(L"qvwstaafins\nDekking\n\n\n\n");
  EXPECT_EQ(count(t, L"Eerste hoek"), 2) << t;
  EXPECT_FALSE(has(t, L"[dialog")) << t;
  EXPECT_DOUBLE_EQ(g_wap_cover.endCover, 40);
  EXPECT_DOUBLE_EQ(g_wap_cover.sideCover, 25);
  t = run(L"qvwstaafins\n3000,2000\n0,0\n@cancel\n");
  EXPECT_TRUE(has(t, L"[dialog")) << t;
  EXPECT_TRUE(all_entities().empty());
  // The corners were put in order.
  EXPECT_DOUBLE_EQ(g_wap_bar.corner1.x, 40);
  EXPECT_DOUBLE_EQ(g_wap_bar.corner2.y, 2000 - 25);
}

// The dialog's couplings, each shown in the dump after the action.
TEST_F(InsertTest, DialogCouplings) {
  // Rounding step 5 for the second diameter: 148 becomes 145.
  int32_t five = 5;
  ASSERT_EQ(zv_set_ini(wap_settings_ini(), L"HOHafstand", L"Afronding_02", ZV_T_SHORT, &five), 0);
  std::wstring t = run(L"qvwstaafins\n0,0\n1050,1050\n@pick 1027 1\n@set 1142 148\n@set 1141 8\n@show\n@cancel\n");
  EXPECT_EQ(shown(t, L"1142 edit"), L"145") << t;
  // Zone width 1000, spacing 200: count 6; one up lowers the spacing until
  // the count changes (181 with step 1).
  t = run(L"qvwstaafins\n0,0\n1050,1050\n@set 1142 200\n@set 1141 10\n@show\n@spin 1006 up\n@show\n@cancel\n");
  const size_t second = t.rfind(L"[state of");
  EXPECT_EQ(shown(t.substr(0, second), L"1010 edit"), L"6") << t;
  EXPECT_EQ(shown(t, L"1010 edit"), L"7") << t;
  EXPECT_EQ(shown(t, L"1142 edit"), L"181") << t;
  // Rotation to 90 degrees with end cover 50 and side cover 30 swaps the
  // covers: zone (0,0)-(1000,2000) shows 940/900, then 1900/960... along Y.
  g_wap_cover = {50, 30, 1};
  t = run(L"qvwstaafins\n0,0\n1000,2000\n@show\n@check 1218\n@show\n@cancel\n");
  const size_t rotated = t.rfind(L"[state of");
  EXPECT_EQ(shown(t.substr(0, rotated), L"1107 static"), L"900/1940") << t;
  EXPECT_EQ(shown(t, L"1107 static"), L"1900/940") << t;
  EXPECT_EQ(shown(t, L"1435 radio"), L"Onder") << t;
  // A type whose Weergave is not 0 lists the position texts 14, 13, 12.
  t = run(L"qvwstaafins\n0,0\n1000,2000\n@pick 1051 1\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"\"Eerste laag\" \"Tweede laag\" \"Onder en boven\"")) << t;
}

// Lengths are checked when the field is left, not per keystroke; Enter in
// a field moves the focus to OK, a second Enter closes the dialog.
TEST_F(InsertTest, FieldChecksAndEnter) {
  std::wstring t = run(L"qvwstaafins\n0,0\n3050,2050\n@pick 1007 2\n@set 1022 5\n@set 1022 50\n"
                       L"@set 1086 5\n@key enter\n@show\n@ok\n@cancel\n");
  // Once at Enter and once as OK takes the focus; the dialog stays open.
  EXPECT_EQ(count(t, L"De lengte moet liggen tussen 50 en 3000."), 2) << t;
  EXPECT_TRUE(all_entities().empty()) << t;
  t = run(L"qvwstaafins\n0,0\n3050,2050\n@set 1063 1200\n@key enter\n@show\n@key enter\n^C\n");
  EXPECT_TRUE(has(t, L"1 button \"OK\" (focus)")) << t;
  EXPECT_TRUE(has(t, L"[dialog closed: 1]")) << t;
  const auto ents = all_entities();
  const Ent* bar = find(ents, L"LWPOLYLINE");
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(bar->vertices[2].x - bar->vertices[1].x, 1200, 1e-6);
}

// Taking over: a LINE of 2400 gives 99_Diversen with base 2400; a
// polyline with a drawn bar's lead-in, a 90 degree leg and a 45 degree
// hook is drawn again as picked; "Ja" deletes the picked polyline.
TEST_F(InsertTest, TakeOver) {
  run(L"_LINE\n0,5000\n2400,5000\n\n");
  const std::wstring line = last_handle();
  std::wstring t = run(L"qvwstaafins\n0,0\n3050,2050\n@press 1116\n" + line + L"\n\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"*\"99_Diversen\"")) << t;
  EXPECT_EQ(shown(t, L"1063 edit"), L"2400") << t;
  EXPECT_EQ(shown(t, L"1022 edit"), L"0") << t;
  EXPECT_EQ(all_entities().size(), 1u);

  arv::host_new_drawing();
  // Lead-in 1 unit, leg 300 up, base 1000, a hook of 200 turned 45
  // degrees on, then 100 further on.
  const double r = 200 / std::sqrt(2.0);
  wchar_t script[512];
  swprintf(script, 512, L"_PLINE\n-1,300\n0,300\n0,0\n1000,0\n%.6f,%.6f\n%.6f,%.6f\n\n",
           1000 + r, r, 1000 + r + 100 / std::sqrt(2.0), r + 100 / std::sqrt(2.0));
  run(script);
  const std::wstring pline = last_handle();
  t = run(L"qvwstaafins\n0,0\n3050,2050\n@press 1116\n" + pline + L"\nJa\n@ok\n^C\n");
  const auto ents = all_entities();
  EXPECT_EQ(find(ents, L"LWPOLYLINE", 2), nullptr) << t;  // the picked one is gone
  const Ent* bar = find(ents, L"LWPOLYLINE");
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->vertices.size(), 6u) << t;
  // Relative to the base start, the drawn bar repeats the picked shape.
  const Point3 o = bar->vertices[2];
  const XY want[4] = {{0, 300}, {1000, 0}, {1000 + r, r}, {1000 + r + 100 / std::sqrt(2.0), r + 100 / std::sqrt(2.0)}};
  const int at[4] = {1, 3, 4, 5};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(bar->vertices[at[i]].x - o.x, want[i].x, 1e-3) << i;
    EXPECT_NEAR(bar->vertices[at[i]].y - o.y, want[i].y, 1e-3) << i;
  }
}

// The allowance of a placed mesh: found through the picked entity's group
// and read from the mesh library file; a file name with folder parts is
// refused and said.
TEST_F(InsertTest, MeshAllowance) {
  install_.write("NETTEN.INI", "[Net: Q131]\r\nOppLangsWap=131\r\n");
  fs::create_directories(install_.dir() / "elders");
  install_.write("elders/GEHEIM.INI", "[Net: Q131]\r\nOppLangsWap=999\r\n");
  zv_block_define_empty(L"QVWNETDEF", nullptr);
  auto place_mesh = [this](const wchar_t* file) {
    zv_regapp(L"BEWEX");
    const double at[3] = {5000, 5000, 0};
    resbuf* l = acutBuildList(RTDXF0, L"INSERT", 2, L"QVWNETDEF", 10, at, -3, 1001, L"BEWEX", 1002,
                              L"{", 1000, L"NETTEN_WAPENING", 1000, L"Q131", 1000, L"", 1000, file,
                              1002, L"}", 0);
    EXPECT_EQ(acdbEntMake(l), RTNORM);
    acutRelRb(l);
    const std::wstring h = last_handle();
    EntityName ss;
    ads_name set, en;
    acedSSAdd(nullptr, nullptr, set);
    acdbEntLast(en);
    acedSSAdd(en, set, set);
    zv_ename_from_ads(ss, set);
    zv_group_create(ss, L"NET", nullptr, L"Net");
    acedSSFree(set);
    return h;
  };
  std::wstring mesh = place_mesh(L"NETTEN.INI");
  std::wstring t = run(L"qvwstaafins\n0,0\n3050,2050\n@press 1048\n" + mesh + L"\n@show\n@cancel\n");
  EXPECT_EQ(shown(t, L"1018 static"), L"131") << t;
  mesh = place_mesh(L"elders\\GEHEIM.INI");
  t = run(L"qvwstaafins\n0,0\n3050,2050\n@press 1048\n" + mesh + L"\n@show\n@cancel\n");
  EXPECT_EQ(shown(t, L"1018 static"), L"0") << t;
  EXPECT_TRUE(has(t, L"kon niet uit bestand elders\\GEHEIM.INI worden gelezen")) << t;
}

// The preview follows the shape and its mirroring: a U shows its legs up
// from the base, mirrored in Y they point down; the left leg's field takes
// the mirrored angle.
TEST_F(InsertTest, PreviewFollowsTheShape) {
  CAcModuleResourceOverride resources;
  g_wap_bar.corner2 = {3000, 2000, 0};
  struct Case {
    const wchar_t* actions;
    int legSign;  // screen y of the leg ends minus that of the base: -1 above
  } cases[] = {{L"@pick 1007 2\n@cancel\n", -1}, {L"@pick 1007 2\n@check 1438\n@show\n@cancel\n", 1}};
  for (const Case& c : cases) {
    CStaafMaak dlg;
    arv::input_push_text(c.actions);
    dlg.DoModal();
    const std::wstring t = fresh();
    ASSERT_EQ(dlg.previewCount, 4) << t;
    const POINT* p = dlg.previewPoints;
    EXPECT_EQ(p[0].x, p[1].x);
    EXPECT_EQ(p[1].y, p[2].y);
    EXPECT_EQ(p[2].x, p[3].x);
    EXPECT_GT(p[2].x, p[1].x);
    EXPECT_EQ((p[0].y - p[1].y > 0) - (p[0].y - p[1].y < 0), c.legSign) << t;
    EXPECT_EQ((p[3].y - p[2].y > 0) - (p[3].y - p[2].y < 0), c.legSign) << t;
    if (c.legSign > 0) {
      EXPECT_EQ(shown(t, L"1059 edit"), L"90") << t;
    }
  }
  g_wap_bar.mirrorY = 0;
}

// Escape at a cover prompt leaves the layers as they were (locked stays
// locked).
TEST_F(InsertTest, EscapeKeepsLayersLocked) {
  run(L"-LAYER N TXT25\n\n-LAYER LO TXT25\n\n");
  run(L"qvwstaafins\nDekking\n^C\n");
  EXPECT_TRUE(locked(L"TXT25"));
  EXPECT_TRUE(all_entities().empty());
}

// Without the mark block the bar set cannot be drawn: the block's message
// ends the command, the bar drawn before it is taken out again and the
// user is never asked to move anything.
TEST_F(InsertTest, MissingMarkBlockDrawsNothing) {
  for (const auto& f : fs::directory_iterator(install_.dir())) {
    std::string n = f.path().filename().string();
    for (char& ch : n) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    if (n == "QVWSTFMK.DXF") fs::remove(f.path());
  }
  const std::wstring t = run(L"qvwstaafins\n0,0\n3050,2050\n@pick 1007 2\n@ok\n\n\n^C\n");
  EXPECT_TRUE(has(t, L"QVWSTFMK kan niet in de tekening worden opgenomen.")) << t;
  EXPECT_FALSE(has(t, L"_MOVE")) << t;
  EXPECT_TRUE(all_entities().empty()) << t;
}

}  // namespace
