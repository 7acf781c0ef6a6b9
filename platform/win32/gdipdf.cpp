// Printed jobs as PDF files: the recorded drawing calls of a printer
// context replayed on cairo's PDF surface, one PDF page per StartPage.
//
// Device units are the printer's dots; the page is scaled from dots to PDF
// points (72 per inch) and the printable area sits at its offset on the
// paper, so what is drawn lands where the printer would put it. Pens of
// width 0 are one dot wide, as GDI draws them. Texts use one fixed font,
// DejaVu Sans (Debian's fonts-dejavu-core), whatever face the program asked
// for, so a page looks the same on every machine (bold from weight 600),
// aligned and turned as GDI does (TA_ flags, escapement in tenths of a
// degree counter-clockwise). Bitmaps loaded from an uncompressed 24-bit BMP
// file are painted with their pixels, other bitmaps as a grey place. The
// background of opaque texts and the map mode are not applied (everything
// printed so far draws in MM_TEXT).
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/clock.h"
#include "platform/codec.h"
#include "platform/paths.h"
#include "win32/gdi.h"

namespace arv {
namespace {

void set_rgb(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Strokes the current path with the call's pen (nothing for PS_NULL).
void stroke(cairo_t* cr, const GdiCall& c, bool keep = false) {
  if (c.penStyle == PS_NULL) {
    if (!keep) cairo_new_path(cr);
    return;
  }
  double w = std::max(1, c.penWidth);
  cairo_set_line_width(cr, w);
  double u = std::max(1.0, w) * 6;
  const double dash[] = {3 * u, u}, dot[] = {u / 2, u / 2}, dashdot[] = {3 * u, u, u / 2, u};
  switch (c.penStyle) {
    case PS_DASH: cairo_set_dash(cr, dash, 2, 0); break;
    case PS_DOT: cairo_set_dash(cr, dot, 2, 0); break;
    case PS_DASHDOT: case PS_DASHDOTDOT: cairo_set_dash(cr, dashdot, 4, 0); break;
    default: cairo_set_dash(cr, nullptr, 0, 0); break;
  }
  set_rgb(cr, c.penColor);
  if (keep) cairo_stroke_preserve(cr); else cairo_stroke(cr);
}

// Fills the current path with the call's brush (kept for the outline).
void fill(cairo_t* cr, const GdiCall& c) {
  if (c.brushHollow) return;
  set_rgb(cr, c.brushColor);
  cairo_fill_preserve(cr);
}

void ellipse_path(cairo_t* cr, double l, double t, double r, double b) {
  double rx = std::fabs(r - l) / 2, ry = std::fabs(b - t) / 2;
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, (l + r) / 2, (t + b) / 2);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void text(cairo_t* cr, const GdiCall& c) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         c.fontWeight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  // A negative height is the character height, a positive one the cell's.
  double size = c.fontHeight < 0 ? -c.fontHeight : c.fontHeight > 0 ? c.fontHeight * 0.85 : 13;
  cairo_set_font_size(cr, size);
  std::string s = utf8_encode(c.text);
  cairo_text_extents_t te;
  cairo_font_extents_t fe;
  cairo_text_extents(cr, s.c_str(), &te);
  cairo_font_extents(cr, &fe);
  double dx = 0, dy = 0;
  UINT h = c.textAlign & (TA_CENTER | TA_RIGHT);
  if (h == TA_CENTER) dx = -te.x_advance / 2;
  else if (h == TA_RIGHT) dx = -te.x_advance;
  UINT v = c.textAlign & TA_BASELINE;
  if (v == TA_BASELINE) dy = 0;
  else if (v == TA_BOTTOM) dy = -fe.descent;
  else dy = fe.ascent;
  cairo_save(cr);
  cairo_translate(cr, c.pts[0].x, c.pts[0].y);
  cairo_rotate(cr, -c.fontEscapement / 10.0 * M_PI / 180);
  cairo_move_to(cr, dx, dy);
  set_rgb(cr, c.textColor);
  cairo_show_text(cr, s.c_str());
  cairo_new_path(cr);
  cairo_restore(cr);
}

// The pixels of an uncompressed 24-bit BMP file (a Windows path, as the
// program loaded it) as a cairo image, or null when the file is no such
// bitmap or its sizes do not fit its bytes.
cairo_surface_t* bmp_surface(const std::wstring& windows_path) {
  if (windows_path.empty() || windows_path[0] == L'(') return nullptr;
  std::ifstream f(windows_to_native(windows_path), std::ios::binary);
  if (!f) return nullptr;
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), {});
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return nullptr;
  auto le32 = [&](size_t o) {
    return static_cast<int64_t>(static_cast<int32_t>(b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) |
                                                     (static_cast<uint32_t>(b[o + 3]) << 24)));
  };
  int64_t offset = le32(10), width = le32(18), height = le32(22);
  int bits = b[28] | (b[29] << 8);
  int64_t compression = le32(30);
  if (bits != 24 || compression != 0 || width < 1 || width > 20000 || height == 0 || height > 20000 ||
      height < -20000)
    return nullptr;
  bool bottomUp = height > 0;
  int64_t h = bottomUp ? height : -height;
  int64_t row = (width * 3 + 3) / 4 * 4;
  if (offset < 0 || offset + row * h > static_cast<int64_t>(b.size())) return nullptr;
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(h));
  if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(img);
    return nullptr;
  }
  cairo_surface_flush(img);
  unsigned char* out = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  for (int64_t y = 0; y < h; ++y) {
    const unsigned char* src = b.data() + offset + row * (bottomUp ? h - 1 - y : y);
    uint32_t* dst = reinterpret_cast<uint32_t*>(out + y * stride);
    for (int64_t x = 0; x < width; ++x)
      dst[x] = (uint32_t(src[3 * x + 2]) << 16) | (uint32_t(src[3 * x + 1]) << 8) | src[3 * x];
  }
  cairo_surface_mark_dirty(img);
  return img;
}

// Cairo and fontconfig keep font caches for the life of the process; they
// are handed back at its end, so a leak checker sees only real leaks.
void release_caches_at_exit() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  std::atexit([] {
    cairo_debug_reset_static_data();
    FcFini();
  });
}

}  // namespace

bool gdi_write_pdf(const GdiRecording& rec, size_t first, const std::string& path, std::wstring& error) {
  release_caches_at_exit();
  double scale = 72.0 / std::max(1, rec.dpi);
  int pw = rec.paperWidth ? rec.paperWidth : rec.width, ph = rec.paperHeight ? rec.paperHeight : rec.height;
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), pw * scale, ph * scale);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    error = L"cannot write " + utf8_decode(path);
    cairo_surface_destroy(surface);
    return false;
  }
  // The document's creation date is the host's clock, not the machine's:
  // under a fixed clock a printed job repeats byte for byte.
  {
    ClockTime t = clock_time_from(clock_now_ms());
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date);
  }
  cairo_t* cr = cairo_create(surface);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  bool inPage = false;
  POINT cur{0, 0};
  for (size_t i = first; i < rec.calls.size(); ++i) {
    const GdiCall& c = rec.calls[i];
    if (c.kind == GdiCall::StartPage) {
      inPage = true;
      cairo_identity_matrix(cr);
      cairo_scale(cr, scale, scale);
      cairo_translate(cr, rec.offsetX, rec.offsetY);
      continue;
    }
    if (c.kind == GdiCall::EndPage) {
      cairo_show_page(cr);
      inPage = false;
      continue;
    }
    if (!inPage) continue;
    switch (c.kind) {
      case GdiCall::MoveTo: cur = c.pts[0]; break;
      case GdiCall::LineTo:
        cairo_move_to(cr, cur.x, cur.y);
        cairo_line_to(cr, c.pts[0].x, c.pts[0].y);
        stroke(cr, c);
        cur = c.pts[0];
        break;
      case GdiCall::Rectangle:
        cairo_rectangle(cr, c.pts[0].x, c.pts[0].y, c.pts[1].x - c.pts[0].x, c.pts[1].y - c.pts[0].y);
        fill(cr, c);
        stroke(cr, c);
        break;
      case GdiCall::FillRect:
        cairo_rectangle(cr, c.pts[0].x, c.pts[0].y, c.pts[1].x - c.pts[0].x, c.pts[1].y - c.pts[0].y);
        set_rgb(cr, c.brushColor);
        cairo_fill(cr);
        break;
      case GdiCall::Ellipse:
        ellipse_path(cr, c.pts[0].x, c.pts[0].y, c.pts[1].x, c.pts[1].y);
        fill(cr, c);
        stroke(cr, c);
        break;
      case GdiCall::Arc: {
        // Counter-clockwise on the page from the start radial to the end one.
        double cx = (c.pts[0].x + c.pts[1].x) / 2.0, cy = (c.pts[0].y + c.pts[1].y) / 2.0;
        double rx = std::fabs(c.pts[1].x - c.pts[0].x) / 2.0, ry = std::fabs(c.pts[1].y - c.pts[0].y) / 2.0;
        if (rx <= 0 || ry <= 0) break;
        double a0 = std::atan2((c.pts[2].y - cy) / ry, (c.pts[2].x - cx) / rx);
        double a1 = std::atan2((c.pts[3].y - cy) / ry, (c.pts[3].x - cx) / rx);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, 0, 1, a0, a1);
        cairo_restore(cr);
        stroke(cr, c);
        break;
      }
      case GdiCall::AngleArc: {
        double cx = c.pts[1].x, cy = c.pts[1].y, r = c.pts[2].x;
        double a0 = -c.start * M_PI / 180, a1 = -(c.start + c.sweep) * M_PI / 180;
        cairo_move_to(cr, c.pts[0].x, c.pts[0].y);
        if (c.sweep >= 0) cairo_arc_negative(cr, cx, cy, r, a0, a1);
        else cairo_arc(cr, cx, cy, r, a0, a1);
        stroke(cr, c);
        cur = {static_cast<LONG>(std::lround(cx + r * std::cos(a1))), static_cast<LONG>(std::lround(cy + r * std::sin(a1)))};
        break;
      }
      case GdiCall::Polyline:
      case GdiCall::Polygon:
        cairo_move_to(cr, c.pts[0].x, c.pts[0].y);
        for (size_t k = 1; k < c.pts.size(); ++k) cairo_line_to(cr, c.pts[k].x, c.pts[k].y);
        if (c.kind == GdiCall::Polygon) {
          cairo_close_path(cr);
          fill(cr, c);
        }
        stroke(cr, c);
        break;
      case GdiCall::Pixel:
        cairo_rectangle(cr, c.pts[0].x, c.pts[0].y, 1, 1);
        set_rgb(cr, c.penColor);
        cairo_fill(cr);
        break;
      case GdiCall::Text: text(cr, c); break;
      case GdiCall::Bitmap: {
        double w = c.pts[1].x - c.pts[0].x, h = c.pts[1].y - c.pts[0].y;
        cairo_surface_t* img = bmp_surface(c.text);
        if (img && w > 0 && h > 0) {
          // The file's pixels stretched into the target rectangle.
          cairo_save(cr);
          cairo_rectangle(cr, c.pts[0].x, c.pts[0].y, w, h);
          cairo_clip(cr);
          cairo_translate(cr, c.pts[0].x, c.pts[0].y);
          cairo_scale(cr, w / cairo_image_surface_get_width(img), h / cairo_image_surface_get_height(img));
          cairo_set_source_surface(cr, img, 0, 0);
          // Pixels stay sharp squares, as a stretched copy shows them.
          cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
          cairo_paint(cr);
          cairo_restore(cr);
        } else {
          // No pixels are known: the bitmap's place, grey.
          cairo_rectangle(cr, c.pts[0].x, c.pts[0].y, w, h);
          cairo_set_source_rgb(cr, 0.87, 0.87, 0.87);
          cairo_fill(cr);
        }
        if (img) cairo_surface_destroy(img);
        break;
      }
      default: break;
    }
  }
  if (inPage) cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_status_t st = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (st != CAIRO_STATUS_SUCCESS) {
    error = L"cannot write " + utf8_decode(path);
    return false;
  }
  return true;
}

}  // namespace arv
