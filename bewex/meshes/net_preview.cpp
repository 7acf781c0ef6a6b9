// The net preview control (see net_preview.h).
#include "meshes/net_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "meshes/net_layout.h"
#include "shell/wap_settings.h"
#include "zv_ini.h"
#include "zv_values.h"

namespace {

// Reads the ACI colour number of item from [Kleuren] in the settings file, starting from def, and
// converts it to RGB.
COLORREF colour_of(const wchar_t* item, int32_t def) {
  int32_t c = def;
  zv_get_ini(wap_settings_ini(), L"Kleuren", item, ZV_T_SHORT, &c);
  return wap_aci_to_rgb(c);
}

// Truncates toward zero, so -2.7 becomes -2 and 2.7 becomes 2.
int px(double v) { return static_cast<int>(std::trunc(v)); }

void line(CDC* dc, int x0, int y0, int x1, int y1) {
  dc->MoveTo(x0, y0);
  dc->LineTo(x1, y1);
}

// Dashed bend lines across the net's length, placed by the rotation code.
void paint_bends(CDC* dc, const NetDefinition* net, int ox, int oy, double k) {
  // The bends are parsed into a copy because the attached record is const.
  NetDefinition bends = *net;
  if (!bends.UitgebreideDefinitie || bends.OmbLangsWap[0] == L'\0' || !wap_net_parse_bends(&bends)) return;
  CPen pen(PS_DASH, 0, colour_of(L"OmbuigKleur", 5));
  CPen* old = dc->SelectObject(&pen);
  // Codes 0 and 2 draw horizontal lines at a screen y, and codes 1 and 3 draw vertical lines at an
  // x. Codes 1 and 2 measure the first line from the far side, at Breedte less the first length.
  // Later lines step back for codes 0 and 1 and forward for 2 and 3. Example: code 0, k 0.1,
  // lengths {500, 300}: lines at oy - 50 and oy - 80.
  const int r = bends.rotationCode;
  const int len = px(bends.Lengte * k);
  int at = 0;
  for (int32_t i = 0; i < bends.bendCount; ++i) {
    const int step = px(bends.bendLengths[i] * k);
    if (i == 0) {
      switch (r) {
        case 0: at = oy - step; break;
        case 1: at = ox + px((bends.Breedte - bends.bendLengths[0]) * k); break;
        case 2: at = oy - px((bends.Breedte - bends.bendLengths[0]) * k); break;
        default: at = ox + step; break;
      }
    } else {
      at += (r == 0 || r == 1) ? -step : step;
    }
    if (r == 0 || r == 2) line(dc, ox, at, ox + len, at);
    else line(dc, at, oy, at, oy - len);
  }
  dc->SelectObject(old);
}

}  // namespace

void wap_net_paint_preview(CDC* dc, int width, int height, const NetDefinition* net) {
  RECT all = {0, 0, width, height};
  dc->FillSolidRect(&all, colour_of(L"AchtergrondKleur", 7));
  if (!net) return;
  NetBar* bars[2] = {nullptr, nullptr};
  int32_t counts[2] = {0, 0};
  if (!wap_net_layout_bars(net, &bars[0], &counts[0], &bars[1], &counts[1])) return;
  // The bounding box covers the bars of both layers.
  double minx = HUGE_VAL, miny = HUGE_VAL, maxx = -HUGE_VAL, maxy = -HUGE_VAL;
  for (int layer = 0; layer < 2; ++layer)
    for (int32_t i = 0; i < counts[layer]; ++i) {
      const NetBar& b = bars[layer][i];
      minx = std::min({minx, b.sx, b.ex}), maxx = std::max({maxx, b.sx, b.ex});
      miny = std::min({miny, b.sy, b.ey}), maxy = std::max({maxy, b.sy, b.ey});
    }
  const double dx = maxx - minx, dy = maxy - miny;
  // A net without bars, or bars spanning nothing either way, has no scale.
  const bool wide = dx > 1e-9, high = dy > 1e-9;
  if (counts[0] + counts[1] > 0 && (wide || high)) {
    // Leaves 10 pixels of margin in total and takes the smaller scale, so both extents fit.
    // Example: 210 x 110 pixels, dx 5000, dy 2000: kx 0.04, ky 0.05, k 0.04.
    const double kx = (width - 10) / dx, ky = (height - 10) / dy;
    const double k = wide && high ? std::min(kx, ky) : (wide ? kx : ky);
    // Net x maps to ox + x*k and net y to oy - y*k, because screen y grows downward.
    const int ox = width / 2 - px(dx / 2 * k), oy = height / 2 + px(dy / 2 * k);
    for (int layer = 0; layer < 2; ++layer)
      for (int32_t i = 0; i < counts[layer]; ++i) {
        const NetBar& b = bars[layer][i];
        // Each bar gets its own pen in the colour of its diameter sz, restored after the line.
        CPen pen(PS_SOLID, 0, wap_bar_rgb(b.sz));
        CPen* old = dc->SelectObject(&pen);
        line(dc, ox + px(b.sx * k), oy - px(b.sy * k), ox + px(b.ex * k), oy - px(b.ey * k));
        dc->SelectObject(old);
      }
    paint_bends(dc, net, ox, oy, k);
    if (net->alignmentLine) {
      // Position 0 puts the line at the top of the bars, position 1 at the middle of the client
      // area, and any other position at oy.
      const int y = net->position == 0 ? oy - px(maxy * k) : (net->position == 1 ? height / 2 : oy);
      CPen pen(PS_DASHDOT, 0, colour_of(L"AlignmentKleur", 1));
      CPen* old = dc->SelectObject(&pen);
      line(dc, 0, y, width, y);
      dc->SelectObject(old);
    }
  }
  // A layer without bars leaves its pointer null, and free ignores null.
  free(bars[0]);
  free(bars[1]);
}

CNetPreview::CNetPreview() = default;
CNetPreview::~CNetPreview() = default;

BEGIN_MESSAGE_MAP(CNetPreview, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CNetPreview::OnPaint() {
  CPaintDC dc(this);
  RECT rc;
  GetClientRect(&rc);
  wap_net_paint_preview(&dc, rc.right - rc.left, rc.bottom - rc.top, m_net);
}
