// The net definition sheet: layer labels, the sheet of a 6000 x 2000 net
// (53 bar lines, chains reading 12x150 and 39x150, overall dimensions, one
// NETPREVIEW group with the frame and its figures), a turned net, a
// cancelled point, and a chain whose spacing is 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "meshes/net_sheet.h"
#include "net_fixture.h"
#include "platform/session.h"
#include "shell/wap_settings.h"

namespace {

using namespace nettest;

class NetSheet : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    fs::copy_file(bewextest::fixture_file("x").parent_path().parent_path().parent_path() / "resources" / "blocks" /
                      "QVWNETKADER.dxf",
                  install_.dir() / "QVWNETKADER.dxf");
    for (const auto& kv : std::vector<std::pair<const wchar_t*, const wchar_t*>>{
             {L"Kaderblok", L"QVWNETKADER"}, {L"LaagNaam", L"QVW_NETPREVIEW"}, {L"MaatKleur", L"3"},
             {L"TekstKleur", L"7"}, {L"OmbuigKleur", L"5"}, {L"NetOffset", L"20.0,250.0"},
             {L"NetRotatie", L"0"}, {L"MaatlijnOffset", L"5.0"}, {L"TotaalmaatPlaatsen", L"1"},
             {L"TotaalmaatOffset", L"8.0"}})
      zv_set_ini(wap_settings_ini(), L"NetPreview", kv.first, ZV_T_STRING, kv.second);
    sheet_ = NetDefinition(L"P6000", L"NETTEN.INI");
    wcscpy(sheet_.name, L"P6000");
    sheet_.Lengte = 6000, sheet_.Breedte = 2000;
    sheet_.DiaLangsWap = sheet_.DiaDwarsWap = 10;
    sheet_.HohLangsWap = sheet_.HohDwarsWap = 150;
    sheet_.OffsetLangsWap[0] = sheet_.OffsetLangsWap[1] = 50;
    sheet_.OffsetDwarsWap[0] = sheet_.OffsetDwarsWap[1] = 50;
    sheet_.GewichtM2 = 8.07;
  }
  static std::wstring label(const NetDefinition& n, int dir) {
    wchar_t l[ZV_NAME_LEN];
    double s = 0;
    int dv = 0, sv = 0;
    wap_net_sheet_label(&n, dir, l, &s, &dv, &sv);
    return l;
  }
  // Draws the sheet with the answers queued (point, scale).
  int32_t draw(const std::wstring& answers) {
    arv::input_push_text(answers);
    const int32_t rc = wap_net_draw_definition_sheet(&sheet_);
    arv::input_clear();
    return rc;
  }
  NetDefinition sheet_{L"", L""};
};

TEST_F(NetSheet, Labels) {
  NetDefinition n = sheet_;
  n.DiaDwarsWap = 8, n.HohDwarsWap = 200;
  EXPECT_EQ(label(n, 0), L"%%13110-150");
  EXPECT_EQ(label(n, 1), L"%%1318-200");
  n.DiaLangsWap = 6.5;
  EXPECT_EQ(label(n, 0), L"%%1316.5-150");
  n.UitgebreideDefinitie = 1;
  const struct {
    const wchar_t* list;
    const wchar_t* label;
  } cases[] = {
      {L"3*150#10,2*100#10", L"%%13110-var"},
      {L"3*150#10,2*150#12", L"%%131var-150"},
      {L"3*150#10,2*100#12", L"%%131var-var"},
      {L"12*150", L"%%1316.5-150"},
  };
  for (const auto& c : cases) {
    wcscpy(n.ExtLangsWap, c.list);
    EXPECT_EQ(label(n, 0), c.label) << c.list;
  }
}

// The 6000 x 2000 net of 10 at 150 with offsets of 50: 13 + 40 bar lines,
// the longitudinal chain edge-first bar-last bar-edge reads 12x150, the
// transverse one 39x150, an overall dimension each; the frame carries the
// figures; everything in one NETPREVIEW group.
TEST_F(NetSheet, SheetOfAStandardNet) {
  ASSERT_EQ(draw(L"0,0\n\n"), 0);
  const auto all = all_entities();
  const auto lines = of_type(all, L"LINE");
  EXPECT_EQ(lines.size(), 53u);
  const auto dims = of_type(all, L"DIMENSION");
  EXPECT_EQ(dims.size(), 8u);
  int twelve = 0, thirtynine = 0;
  for (const Ent& d : dims) twelve += d.dimText == L"12x150", thirtynine += d.dimText == L"39x150";
  EXPECT_EQ(twelve, 1);
  EXPECT_EQ(thirtynine, 1);
  const auto frames = of_type(all, L"INSERT");
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].block, L"QVWNETKADER");
  EXPECT_EQ(frames[0].layer, L"QVW_NETPREVIEW");
  EXPECT_DOUBLE_EQ(frames[0].xs, 1.0);  // Enter keeps the proposed DIMSCALE
  EXPECT_EQ(frames[0].att(L"LANGSWAP"), L"%%13110-150");
  EXPECT_EQ(frames[0].att(L"LENGTE"), L"6000");
  EXPECT_EQ(frames[0].att(L"GEWICHT_M2"), L"8.07");
  const std::wstring group = group_of(frames[0], L"NETPREVIEW");
  ASSERT_FALSE(group.empty());
  for (const Ent& e : all) EXPECT_EQ(group_of(e, L"NETPREVIEW"), group) << e.type;
  // The net's top-left corner C lies at NetOffset times the scale (20,250),
  // so its own origin at (20,-1750): the 13 longitudinal bars lie at 50
  // to 1850 of the net.
  double top = -1e300;
  for (const Ent& l : lines)
    if (std::fabs(l.points[0].y - l.points[1].y) < 1e-9) top = std::max(top, l.points[0].y);
  EXPECT_NEAR(top, -1750 + 1850, 1e-6);
}

// NetRotatie 1 leaves a wide net; 2 turns it, so its longitudinal bars run
// vertically below the top-left corner.
TEST_F(NetSheet, TurnedNet) {
  zv_set_ini(wap_settings_ini(), L"NetPreview", L"NetRotatie", ZV_T_STRING, L"1");
  ASSERT_EQ(draw(L"0,0\n1\n"), 0);
  int vertical = 0;
  for (const Ent& l : of_type(all_entities(), L"LINE")) vertical += std::fabs(l.points[0].x - l.points[1].x) < 1e-9;
  EXPECT_EQ(vertical, 40);  // the transverse bars
  clearDrawing();
  zv_set_ini(wap_settings_ini(), L"NetPreview", L"NetRotatie", ZV_T_STRING, L"2");
  ASSERT_EQ(draw(L"0,0\n1\n"), 0);
  vertical = 0;
  double maxy = -1e300;
  for (const Ent& l : of_type(all_entities(), L"LINE")) {
    vertical += std::fabs(l.points[0].x - l.points[1].x) < 1e-9;
    maxy = std::max({maxy, l.points[0].y, l.points[1].y});
  }
  EXPECT_EQ(vertical, 13);
  EXPECT_LE(maxy, 250 + 1e-6);  // nothing above the corner C (scale 1)
}

// A cancelled point draws nothing and leaves CECOLOR and the snaps; DIMSCALE
// 0 proposes the scale 10.
TEST_F(NetSheet, CancelledAndProposedScale) {
  zv_set_var(L"CECOLOR", ZV_T_STRING, L"BYLAYER");
  int32_t osmode = 5;
  zv_set_var(L"OSMODE", ZV_T_SHORT, &osmode);
  fresh();
  EXPECT_NE(draw(L"^C\n"), 0);
  EXPECT_TRUE(all_entities().empty());
  wchar_t colour[ZV_NAME_LEN] = L"";
  zv_get_var(L"CECOLOR", ZV_T_STRING, colour);
  EXPECT_STREQ(colour, L"BYLAYER");
  int32_t after = 0;
  zv_get_var(L"OSMODE", ZV_T_SHORT, &after);
  EXPECT_EQ(after, 5);
  setReal(L"DIMSCALE", 0.0);
  EXPECT_NE(draw(L"0,0\n^C\n"), 0);
  EXPECT_TRUE(has(fresh(), L"<10")) ;
}

// A chain whose spacing is 0 (an extended list starting with a zero gap)
// shows the measured value instead of dividing by it.
TEST_F(NetSheet, ChainWithoutSpacing) {
  const Point3 pts[4] = {{0, 0, 0}, {0, 50, 0}, {0, 1850, 0}, {0, 1900, 0}};
  ads_name ss;
  acedSSAdd(nullptr, nullptr, ss);
  wap_net_sheet_dimensions(pts, 4, M_PI / 2, 0.0, 1.0, ss);
  int32_t n = 0;
  acedSSLength(ss, &n);
  acedSSFree(ss);
  EXPECT_EQ(n, 4);  // three in the chain and the overall one
  for (const Ent& d : of_type(all_entities(), L"DIMENSION")) EXPECT_EQ(d.dimText.find(L"x"), std::wstring::npos);
}

}  // namespace
