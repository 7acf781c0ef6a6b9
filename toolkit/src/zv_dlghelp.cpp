// DCL dialog helpers: the dialog-file identifier, the caption tile, tile
// texts from the catalogue and the stroke-font image text. See
// zv_dlghelp.h for the contracts.
#include "zv_dlghelp.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "arx/aced_graphics.h"
#include "zv_catalog.h"
#include "zv_dlghelp_font.h"

namespace {

// The module's dialog file; -1 while none is loaded.
int32_t g_dcl_id = -1;

// Colour that paints the dialog's background (wipes a drawing).
const short kBackground = -15;

// The first record of the code, or the question mark's for a code the font
// lacks.
const ZvGlyph* find_glyph(wchar_t code) {
  const ZvGlyph* question = nullptr;
  for (const ZvGlyph& g : kZvStrokeFont) {
    if (g.code == static_cast<int32_t>(code)) return &g;
    if (!question && g.code == L'?') question = &g;
  }
  return question;
}

// A 16-bit pen coordinate moved by delta pixels; wraps as the host's short
// coordinates do.
short wrap16(int32_t value) { return static_cast<short>(static_cast<uint16_t>(value)); }

// Draws one stroke, turned about the start point when the angle is not 0.
void stroke(short x0, short y0, double c, double s, bool turned, short xa, short ya, short xb,
            short yb, short colour) {
  if (turned) {
    auto turn = [&](short& x, short& y) {
      double dx = x - x0, dy = y - y0;
      double tx = x0 + c * dx - s * dy;
      double ty = y0 + s * dx + c * dy;
      x = wrap16(static_cast<int32_t>(tx));
      y = wrap16(static_cast<int32_t>(ty));
    };
    turn(xa, ya);
    turn(xb, yb);
  }
  ads_vector_image(xa, ya, xb, yb, colour);
}

}  // namespace

void zv_set_dcl_id(int32_t dcl_id) { g_dcl_id = dcl_id; }

int32_t zv_get_dcl_id(void) { return g_dcl_id; }

int zv_dcl_label(ads_hdlg dialog, int section, int number, const wchar_t* value) {
  wchar_t text[ZV_NAME_LEN] = L"";
  zv_get_message(text, section, number, value ? ZV_T_STRING : ZV_T_NONE, value);
  ads_set_tile(dialog, L"dcl_label", text);
  return 0;
}

int zv_get_message_str(ads_hdlg /*dialog*/, int section, int number, const wchar_t* value,
                       wchar_t* buffer, size_t size) {
  return zv_get_message(buffer, size, section, number, value ? ZV_T_STRING : ZV_T_NONE, value);
}

int zv_image_text(ads_hdlg dialog, const wchar_t* key, short x0, short y0, int colour, short scale,
                  const wchar_t* text, double angle) {
  if (!text || !*text) return 1;
  ads_start_image(dialog, key);
  // The tile's Y runs downwards: the turn goes the other way round.
  double turn = std::fabs(angle) > 1e-6 ? 2.0 * ZV_PI - angle : 0.0;
  bool turned = turn != 0.0;
  double c = std::cos(turn), s = std::sin(turn);
  short col = static_cast<short>(colour);
  short px = x0, py = y0;
  for (const wchar_t* ch = text; *ch; ++ch) {
    const ZvGlyph* g = find_glyph(*ch);
    for (int k = 0; k < ZV_FONT_STEPS; ++k) {
      int32_t X = g->x[k], Y = g->y[k];
      if (X == ZV_FONT_END) {
        if (k + 1 < ZV_FONT_STEPS) {
          px = wrap16(px + g->x[k + 1] * scale);
          py = wrap16(py - g->y[k + 1] * scale);
        }
        break;
      }
      if (X >= 10 || X <= -10) {
        int32_t dx = X >= 10 ? X - 10 : X + 10;
        px = wrap16(px + dx * scale);
        py = wrap16(py - Y * scale);
        continue;
      }
      short nx = wrap16(px + X * scale), ny = wrap16(py - Y * scale);
      stroke(x0, y0, c, s, turned, px, py, nx, ny, col);
      px = nx;
      py = ny;
    }
  }
  ads_end_image();
  return 0;
}

int zv_image_text_scroll(ads_hdlg dialog, const wchar_t* key, short x0, short y0,
                         const wchar_t* text, int mode, short scale, int colour, int blanks) {
  // The field: the text right-aligned behind the leading blanks.
  std::wstring field(blanks > 0 ? static_cast<size_t>(blanks) : 0, L' ');
  field += text ? text : L"";
  const int len = static_cast<int>(field.size());
  auto frame = [&](int start) {
    const wchar_t* tail = field.c_str() + start;
    zv_image_text(dialog, key, x0, y0, colour, scale, tail, 0.0);
    zv_image_text(dialog, key, x0, y0, kBackground, scale, tail, 0.0);
  };
  if (mode == ZV_SCROLL_OUT_LEFT) {
    for (int start = 0; start < len; ++start) {
      if (start > 0 && acedUsrBrk()) break;
      frame(start);
    }
  } else {
    for (int start = len - 1; start >= 1; --start) {
      if (start < len - 1 && acedUsrBrk()) break;
      frame(start);
    }
  }
  return 0;
}
