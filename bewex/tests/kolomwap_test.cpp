// qvwkolomwap, the column command, driven from scripts as a user would:
// the outline from two corners or a picked polyline, the dialog with its
// refusals, picture and one-shot timer, the twelve items it stores, and
// the column drawn in elevation, read back from the saved DXF by an
// independent reader and checked against the drawing's formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "beams/kolomwapdlg.h"
#include "beams/wap_kolom.h"
#include "project_fixture.h"
#include "elevation_dxf.h"
#include "stirrup_marks.h"
#include "zv_entmake.h"

namespace {

using elevation::Drawing;
using elevation::Ent;
using elevation::expect_points;
namespace fs = std::filesystem;

const double kPi = 3.14159265358979323846;

class Kolom : public bewextest::ProjectSession {
 protected:
  void SetUp() override {
    g_wap_kolom = ColumnParameters{};
    ProjectSession::SetUp();
  }
  void TearDown() override {
    ProjectSession::TearDown();
    g_wap_kolom = ColumnParameters{};
  }
};

TEST_F(Kolom, RectangularColumnOfEightBarsOnFourFaces) {
  std::wstring t = run(L"DIMSCALE\n2\nqvwkolomwap\n0,0\n400,3000\n@check 1421\n@set 1107 400\n@check 1424\n"
                       L"@set 1010 8\n@ok\n");
  EXPECT_TRUE(has(t, L"[dialog 176 \"Bewex kolomwapening (AutoCAD")) << t;
  // The twelve items in their order, in a new project file.
  std::string ini = projdata();
  size_t at = ini.find("[Kolomwapening]");
  ASSERT_NE(at, std::string::npos) << ini;
  for (int i = 0; i < WAP_KOLOM_ITEM_COUNT; ++i) {
    std::wstring w = wap_kolom_item_name(i);
    size_t p = ini.find("\n" + std::string(w.begin(), w.end()) + "=", at);
    ASSERT_NE(p, std::string::npos) << i;
    at = p + 1;
  }
  for (const char* line : {"DoorsnedeVorm=2\r\n", "DrsnLengte=400.000000\r\n", "WapSymmetrieType=8\r\n",
                           "WapAantal=8\r\n", "Dekking=25.000000\r\n", "HohAfstanden=\r\n", "AlleBeugelsTekenen=0\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << ini;

  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  // Three bar lines across the inner width (cover 25, stirrups 8), marked
  // 3, 2, 3, each line with its mark in a group of its own.
  std::vector<const Ent*> bars = d.of("LWPOLYLINE", "QVW_STAAF");
  ASSERT_EQ(bars.size(), 3u) << d.raw;
  const double xs[3] = {33, 200, 367};
  const char* counts[3] = {"3", "2", "3"};
  std::vector<const Ent*> marks = d.of("INSERT");
  ASSERT_EQ(marks.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    expect_points(*bars[i], {{xs[i], 25, 0}, {xs[i], 2975, 0}}, "bar line");
    EXPECT_EQ(bars[i]->bewex, elevation::kColumnBar);
    EXPECT_EQ(bars[i]->qvv, elevation::kBarRecord);
    expect_points(*marks[i], {{xs[i], 1500, 0}}, "bar mark");
    EXPECT_EQ(marks[i]->extra, "QVWSTFMK2@90.000000@2.000000@2.000000");
    EXPECT_EQ(marks[i]->att.at("AANTAL"), counts[i]);
    EXPECT_EQ(marks[i]->att.at("DIAMETER"), "16.000000");
    EXPECT_EQ(marks[i]->att.at("LENGTE"), "2950.000000");
    EXPECT_EQ(marks[i]->att.at("TEKST"), "");
    EXPECT_EQ(marks[i]->groups, bars[i]->groups);
    EXPECT_EQ(bars[i]->groups.substr(0, 3), "QVW");
    if (i) {
      EXPECT_NE(bars[i]->groups, bars[i - 1]->groups);
    }
  }
  // One caption for all bars with its leader from the outermost bar line.
  std::vector<const Ent*> leaders = d.of("LWPOLYLINE", "QVW_AANHAAL");
  ASSERT_EQ(leaders.size(), 1u);
  expect_points(*leaders[0], {{367, 1500, 0}, {13, 1500, 0}, {13, 1540, 0}}, "caption leader");
  std::vector<const Ent*> texts = d.of("TEXT");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->extra, "8%%c16-2950@90.000000@5.000000");
  expect_points(*texts[0], {texts[0]->pts[0], {12, 1520, 0}}, "caption");
  EXPECT_EQ(texts[0]->groups, leaders[0]->groups);
  // Stirrups: 2950 high at 200 gives 14 spacings centred from y 100; the
  // first of the run with its records and the closing one.
  std::vector<const Ent*> stirrups = d.of("POLYLINE", "QVW_BEUGEL");
  ASSERT_EQ(stirrups.size(), 2u);
  expect_points(*stirrups[0],
                {{29, 100, 292}, {29, 100, 342}, {371, 100, 342}, {371, 100, 0}, {29, 100, 0}, {29, 100, 342}, {79, 100, 342}},
                "stirrup");
  EXPECT_EQ(stirrups[0]->bewex, "1002={;1000=BEUGEL_WAPENING;1070=2;1040=25.000000;1040=25.000000;1070=2;1002=}");
  EXPECT_EQ(stirrups[0]->qvv, elevation::kBarRecord);
  EXPECT_NEAR(stirrups[1]->pts[0][1], 2900, 1e-6);
  EXPECT_EQ(stirrups[1]->bewex, "");
  std::vector<const Ent*> lines = d.of("LINE", "QVW_AANHAAL");
  ASSERT_EQ(lines.size(), 3u);
  expect_points(*lines[0], {{-25, 50, 0}, {-25, 2904, 0}}, "dimension line");
  expect_points(*lines[1], {{-27, 100, 0}, {-15, 100, 0}}, "first tick");
  expect_points(*lines[2], {{-27, 2900, 0}, {-15, 2900, 0}}, "final tick");
  EXPECT_EQ(texts[1]->extra, "%%c8@90.000000@5.000000");
  expect_points(*texts[1], {{-26, 52, 0}}, "stirrup caption");
  const Ent& runMark = *marks[3];
  expect_points(runMark, {{-26, 1500, 0}}, "run mark");
  // The text counts the spacings; the count also the closing stirrup.
  EXPECT_EQ(runMark.att.at("TEKST"), "14x h.o.h. 200");
  EXPECT_EQ(runMark.att.at("AANTAL"), "15");
  EXPECT_EQ(runMark.att.at("AFSTAND"), "200");
  EXPECT_EQ(runMark.att.at("LENGTE"), "1468.000000");
  for (const Ent* e : {stirrups[1], lines[0], lines[1], lines[2], texts[1], &runMark})
    EXPECT_EQ(e->groups, stirrups[0]->groups) << e->handle;
}

TEST_F(Kolom, RoundColumnOfFiveBars) {
  run(L"qvwkolomwap\n0,0\n400,3000\n@check 1422\n@set 1010 5\n@ok\n");
  EXPECT_NE(projdata().find("DoorsnedeVorm=1\r\n"), std::string::npos);
  Drawing d = elevation::read_back_checked();
  if (d.noReader) GTEST_SKIP() << "ezdxf is not installed";
  // Equal angles round the bar circle (radius 200 - 25 - 4), starting on
  // the centre line for an odd count.
  std::vector<const Ent*> bars = d.of("LWPOLYLINE", "QVW_STAAF");
  ASSERT_EQ(bars.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    const double x = 200 + 171 * std::cos(kPi / 2 + k * 2 * kPi / 5);
    EXPECT_NEAR(bars[k]->pts[0][0], x, 1e-4) << k;
    EXPECT_EQ(bars[k]->bewex, elevation::kColumnBar);
  }
  std::vector<const Ent*> marks = d.of("INSERT");
  ASSERT_EQ(marks.size(), 6u);
  EXPECT_EQ(marks[0]->att.at("AANTAL"), "1");
  EXPECT_NEAR(marks[0]->pts[0][0], 200 - 0.5, 1e-6);  // DIMSCALE 1
  // The round stirrup's legs are as long as the circle it follows; its
  // record carries the round shape.
  std::vector<const Ent*> stirrups = d.of("POLYLINE", "QVW_BEUGEL");
  ASSERT_EQ(stirrups.size(), 2u);
  const double depth = (2 * kPi * 171 - 2 * 342) / 2;
  EXPECT_NEAR(stirrups[0]->pts[1][2], depth, 1e-4);
  EXPECT_EQ(stirrups[0]->bewex, "1002={;1000=BEUGEL_WAPENING;1070=2;1040=25.000000;1040=25.000000;1070=1;1002=}");
  EXPECT_NEAR(std::stod(marks[5]->att.at("LENGTE")), 2 * 342 + 2 * depth + 100, 1e-4);
}

TEST_F(Kolom, DialogRefusals) {
  struct Case {
    const wchar_t* actions;
    const wchar_t* message;
    int focus;
  } cases[] = {
      {L"@check 1421\n@set 1035 40\n", L"De lengte van de doorsnede moet minstens 50 zijn.", 1035},
      {L"@check 1422\n@set 1035 49\n", L"De diameter van de doorsnede moet minstens 50 zijn.", 1035},
      {L"@check 1421\n@set 1107 40\n", L"De breedte van de doorsnede moet minstens 50 zijn.", 1107},
      {L"@set 1425 5\n", L"De staafdiameter moet tussen 6 en 32 liggen.", 1425},
      {L"@set 1425 40\n", L"De staafdiameter moet tussen 6 en 32 liggen.", 1425},
      {L"@set 1010 0\n", L"Het aantal staven moet minstens 1 zijn.", 1010},
      {L"@check 1421\n@check 1424\n@set 1010 10\n", L"Bij staven op vier zijden: minstens 4 en een veelvoud van 4.", 1010},
      {L"@check 1421\n@check 1423\n@set 1010 7\n", L"Bij staven op twee zijden: minstens 4 en een even aantal.", 1010},
      {L"@set 1430 4.9\n", L"De betondekking moet minstens 5 zijn.", 1430},
      {L"@set 1340 0\n", L"De beugeldiameter moet groter zijn dan 0.", 1340},
      {L"@set 1031 0\n", L"De hoofd hoh-afstand van de beugels moet groter zijn dan 0.", 1031},
      {L"@set 1032 100,100,150\n", L"De som van de hoh-afstanden (350) is groter dan de beschikbare hoogte (250).", 1032},
      {L"@set 1033 0\n", L"De laslengte van de beugels moet groter zijn dan 0.", 1033},
  };
  for (const Case& c : cases) {
    std::wstring t = run(std::wstring(L"qvwkolomwap\n0,0\n400,300\n") + c.actions + L"@ok\n@ok\n@show\n@cancel\n");
    EXPECT_TRUE(has(t, c.message)) << c.actions << t;
    size_t state = t.rfind(L"[state of ");
    ASSERT_NE(state, std::wstring::npos) << c.actions;
    std::wstring key = L"\n  " + std::to_wstring(c.focus) + L" ";
    size_t line = t.find(key, state);
    ASSERT_NE(line, std::wstring::npos) << c.actions;
    EXPECT_NE(t.substr(line, t.find(L'\n', line + 1) - line).find(L"(focus)"), std::wstring::npos) << c.actions;
    EXPECT_FALSE(fs::exists(project_ / "PROJDATA.INI")) << c.actions;
  }
  // The two counts that fit are taken.
  std::wstring t = run(L"qvwkolomwap\n0,0\n400,300\n@check 1421\n@check 1424\n@set 1010 12\n@set 1032 100,100\n@ok\n");
  EXPECT_TRUE(has(t, L"[dialog closed: 1]")) << t;
}

TEST_F(Kolom, ShapeRadiosAndTheOneShotTimer) {
  std::wstring t = run(L"qvwkolomwap\n0,0\n400,3000\n@check 1421\n@check 1422\n@show\n@cancel\n");
  size_t state = t.rfind(L"[state of ");
  ASSERT_NE(state, std::wstring::npos) << t;
  std::wstring s = t.substr(state);
  for (int id : {1325, 1107, 1428, 1423, 1424}) {
    size_t p = s.find(L"\n  " + std::to_wstring(id) + L" ");
    ASSERT_NE(p, std::wstring::npos) << id;
    EXPECT_NE(s.substr(p, s.find(L'\n', p + 1) - p).find(L"(disabled)"), std::wstring::npos) << id;
  }
  EXPECT_TRUE(has(s, L"1324 static \"Diameter\"")) << s;
  EXPECT_TRUE(has(s, L"1001 picture #177")) << s;
}

// The dialog whose timer is watched: what the shape radios showed when the
// timer fired, and how often it fired.
class WatchedKolomWap : public CKolomWap {
 public:
  int fired = 0;
  bool roundWhenFired = false;

 protected:
  afx_msg void OnTimer(UINT_PTR id) {
    ++fired;
    roundWhenFired = IsDlgButtonChecked(IDC_KOLOM_ROND) == BST_CHECKED;
    CKolomWap::OnTimer(id);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(WatchedKolomWap, CKolomWap)
  ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(Kolom, TimerFiresOnceBeforeTheFirstAction) {
  CAcModuleResourceOverride resources;
  WatchedKolomWap dlg;
  dlg.m_rec.DoorsnedeVorm = WAP_KOLOM_RECHTHOEKIG;
  dlg.m_rec.WapSymmetrieType = 4;
  for (const wchar_t* line : {L"@check 1422", L"@show", L"@cancel"}) arv::input_push_line(line);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Fired once, while the rectangle the dialog opened with was still shown.
  EXPECT_EQ(dlg.fired, 1);
  EXPECT_FALSE(dlg.roundWhenFired);
}

TEST_F(Kolom, OutlinePickAndLongSpacingList) {
  // A project file whose spacing list is longer than its field.
  std::ofstream(project_ / "PROJDATA.INI", std::ios::binary)
      << "[Kolomwapening]\r\nDoorsnedeVorm=2\r\nDrsnLengte=300.0\r\nHohAfstanden=" << std::string(200, '1') << "\r\n";
  Point3 outline[4] = {{1000, 0, 0}, {1500, 0, 0}, {1500, 2500, 0}, {1000, 2500, 0}};
  ASSERT_EQ(zv_entmake_pline(outline, 4, L"0", nullptr, 1, 0), 0);
  Point3 line[2] = {{0, -500, 0}, {800, -500, 0}};
  ASSERT_EQ(zv_entmake_line(line, L"0", nullptr, 0), 0);
  std::wstring t = run(L"qvwkolomwap\nContour\n400,-500\n1500,1000\n@show\n@cancel\n");
  EXPECT_TRUE(has(t, L"Het gekozen object is geen polylijn; selecteer de contour van de kolom.")) << t;
  EXPECT_DOUBLE_EQ(g_wap_kolom.p0.x, 1000);
  EXPECT_DOUBLE_EQ(g_wap_kolom.p1.y, 2500);
  EXPECT_DOUBLE_EQ(g_wap_kolom.DrsnLengte, 500);
  EXPECT_EQ(wcslen(g_wap_kolom.HohAfstanden), size_t(WAP_KOLOM_HOH_LEN - 1));
  EXPECT_TRUE(has(t, L"1032 edit \"" + std::wstring(123, L'1') + L"\"")) << t;
  // Two corners straight above each other keep the project's length.
  run(L"qvwkolomwap\n0,0\n0,3000\n@cancel\n");
  EXPECT_DOUBLE_EQ(g_wap_kolom.p1.x, 300);
}

// A column drawn and then checked: the check finds every run's count as
// the drawing wrote it (one run, two runs, every stirrup drawn).
TEST_F(Kolom, DrawnStirrupMarksSurviveTheCheck) {
  const wchar_t* sheets[] = {L"", L"@set 1032 5*200;3*150\n", L"@set 1032 5*200;3*150\n@check 1333\n"};
  for (const wchar_t* sheet : sheets) {
    run(L"ERASE ALL\n\nqvwkolomwap\n0,0\n400,3000\n" + std::wstring(sheet) + L"@ok\n");
    std::vector<std::wstring> drawn, checked;
    stirrupmarks::drawn_and_checked(&drawn, &checked);
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(checked, drawn) << std::wstring(sheet);
  }
}

}  // namespace
