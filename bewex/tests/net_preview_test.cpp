// The net preview: scale and placement of the bars, their diameter
// colours, dashed bend lines, the alignment line at the chosen position,
// and the nets that give no scale (refused layout, bars spanning nothing).
#include "meshes/net_preview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bewex_fixture.h"
#include "shell/wap_settings.h"
#include "win32/gdi.h"

namespace {

class NetPreview : public bewextest::ModuleSession {
 protected:
  std::string iniText() override {
    return "[Algemeen]\r\nTaal=0\r\n[Kleuren]\r\nStandaardStaafKleur=3\r\nStaafDiam_08=4\r\nStaafDiam_12=6\r\n";
  }
  // 6000 x 2000, longitudinal bars 12 at 200 (offsets 100), transverse 8 at 300.
  static NetDefinition net() {
    NetDefinition n;
    n.Lengte = 6000, n.Breedte = 2000;
    n.DiaLangsWap = 12, n.DiaDwarsWap = 8;
    n.HohLangsWap = 200, n.HohDwarsWap = 300;
    n.OffsetLangsWap[0] = n.OffsetLangsWap[1] = 100;
    n.OffsetDwarsWap[0] = n.OffsetDwarsWap[1] = 150;
    return n;
  }
  const std::vector<arv::GdiCall>& paint(const NetDefinition& n, int w = 410, int h = 205) {
    dc_.DeleteDC();
    dc_.CreateCompatibleDC(nullptr);
    wap_net_paint_preview(&dc_, w, h, &n);
    return arv::gdi_recording_of_dc(dc_.m_hDC).calls;
  }
  static std::vector<arv::GdiCall> lines(const std::vector<arv::GdiCall>& calls, int style) {
    std::vector<arv::GdiCall> out;
    for (const auto& c : calls)
      if (c.kind == arv::GdiCall::LineTo && c.penStyle == style) out.push_back(c);
    return out;
  }
  CDC dc_;
};

TEST_F(NetPreview, BarsToScaleInTheirColours) {
  const auto& calls = paint(net());
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].kind, arv::GdiCall::FillRect);
  EXPECT_EQ(calls[0].brushColor, wap_aci_to_rgb(7));  // no background item: colour 7
  const auto solid = lines(calls, PS_SOLID);
  ASSERT_EQ(solid.size(), 10u + 20u);  // 10 longitudinal, 20 transverse bars
  // Twice as wide as high: the width limits, k = 400 / 6000.
  const double k = 400.0 / 6000.0;
  const int ox = 205 - int(3000 * k), oy = 102 + int(1000 * k);
  // The first longitudinal bar: y = 100, from x = 0 to 6000.
  EXPECT_EQ(solid[0].pts[0].x, ox + int(6000 * k));
  EXPECT_EQ(solid[0].pts[0].y, oy - int(100 * k));
  EXPECT_EQ(solid[0].penColor, wap_aci_to_rgb(6));   // StaafDiam_12
  EXPECT_EQ(solid[10].penColor, wap_aci_to_rgb(4));  // StaafDiam_08
  EXPECT_TRUE(lines(calls, PS_DASHDOT).empty());     // no alignment line asked
}

TEST_F(NetPreview, AlignmentLineAtThePosition) {
  NetDefinition n = net();
  n.alignmentLine = 1;
  const double k = 400.0 / 6000.0;
  const int oy = 102 + int(1000 * k);
  const struct { int position, y; } cases[] = {{0, oy - int(2000 * k)}, {1, 102}, {2, oy}};
  for (const auto& c : cases) {
    n.position = c.position;
    const auto dashdot = lines(paint(n), PS_DASHDOT);
    ASSERT_EQ(dashdot.size(), 1u);
    EXPECT_EQ(dashdot[0].pts[0].y, c.y) << c.position;
    EXPECT_EQ(dashdot[0].pts[0].x, 410);
    EXPECT_EQ(dashdot[0].penColor, wap_aci_to_rgb(1));
  }
}

TEST_F(NetPreview, BendLinesDashed) {
  NetDefinition n = net();
  n.UitgebreideDefinitie = 1;
  wcscpy(n.ExtLangsWap, L"100,9*200");
  wcscpy(n.ExtDwarsWap, L"150,19*300");
  wcscpy(n.OmbLangsWap, L"500,800");
  const auto& calls = paint(n);
  const auto dashed = lines(calls, PS_DASH);
  ASSERT_EQ(dashed.size(), 2u);
  EXPECT_EQ(dashed[0].penColor, wap_aci_to_rgb(5));
  const double k = 400.0 / 6000.0;
  const int oy = 102 + int(1000 * k);
  EXPECT_EQ(dashed[0].pts[0].y, oy - int(500 * k));
  EXPECT_EQ(dashed[1].pts[0].y, oy - int(500 * k) - int(800 * k));
  // Rotation 090: vertical lines, the first at Breedte - 500 from the left.
  n.rotationCode = 1;
  const auto turned = lines(paint(n, 205, 410), PS_DASH);
  ASSERT_EQ(turned.size(), 2u);
  // Laid out turned, the net spans 2000 across and 6000 up.
  const double kt = 400.0 / 6000.0;
  EXPECT_EQ(turned[0].pts[0].x, 102 - int(1000 * kt) + int(1500 * kt));
}

// Nets that give no scale paint their background and nothing that
// divides by a zero extent.
TEST_F(NetPreview, NetsWithoutScalePaintTheBackground) {
  NetDefinition refused = net();
  refused.HohLangsWap = 0;
  const auto& calls = paint(refused);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, arv::GdiCall::FillRect);
  // One longitudinal bar and transverse bars of no length: flat in y.
  NetDefinition flat = net();
  flat.Breedte = 200;
  for (const auto& c : paint(flat))
    for (const POINT& p : c.pts) {
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, 410);
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.y, 205);
    }
}

}  // namespace
