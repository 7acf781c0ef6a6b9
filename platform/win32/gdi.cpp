// Drawing of the stand-in platform: GDI objects and device contexts that
// record every call, and the SVG writer that shows a recording.
//
// Objects and device contexts are records in tables keyed by their handle,
// so a stale or foreign handle is refused instead of followed. Window
// pictures outlive their windows (tests read a preview after the dialog has
// closed); handles are never reused, so an old picture is never mixed up
// with a new window.
#include "win32/gdi.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>

#include "platform/codec.h"
#include "platform/paths.h"
#include "platform/session.h"
#include "win32/print.h"
#include "win32/resources.h"

namespace arv {
namespace {

struct GdiObj {
  enum Kind { Pen, Brush, Font, Bitmap } kind;
  COLORREF color = 0;
  int style = PS_SOLID;
  int width = 1;
  bool hollow = false;
  LOGFONTW font{};
  HBITMAP bitmap = nullptr;   // Bitmap: the image handle (resources.h)
  bool stock = false;
};

struct Dc {
  enum Kind { Window, Printer, Memory } kind = Window;
  HWND hwnd = nullptr;
  GdiRecording own;           // printer and memory contexts
  HGDIOBJ pen = nullptr, brush = nullptr, font = nullptr, bitmap = nullptr;
  COLORREF textColor = 0, bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int mapMode = MM_TEXT;
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT cur{0, 0};
  bool inDoc = false, inPage = false;
  int pages = 0;
  int dpi = 600;              // printers
  int copies = 1;             // printers: the copies the device mode asks
  size_t docStart = 0;        // printers: index of the job's StartDoc call
  std::wstring docName, docOutput;
};

struct Gdi {
  std::map<HGDIOBJ, std::unique_ptr<GdiObj>> objs;
  std::map<HDC, std::unique_ptr<Dc>> dcs;
  std::map<HWND, GdiRecording> pictures;
  uintptr_t nextDc = 0x2000;
  int pageW = 210, pageH = 297, pageDpi = 600;
  std::string printFolder;
};

Gdi& gdi() {
  static Gdi g;
  return g;
}

HGDIOBJ addObj(std::unique_ptr<GdiObj> o) {
  HGDIOBJ h = o.get();
  gdi().objs[h] = std::move(o);
  return h;
}

GdiObj* obj(HGDIOBJ h) {
  auto it = gdi().objs.find(h);
  return it == gdi().objs.end() ? nullptr : it->second.get();
}

Dc* dc(HDC h) {
  auto it = gdi().dcs.find(h);
  return it == gdi().dcs.end() ? nullptr : it->second.get();
}

HGDIOBJ stock(int which) {
  static std::map<int, HGDIOBJ> made;
  auto it = made.find(which);
  if (it != made.end()) return it->second;
  auto o = std::make_unique<GdiObj>();
  o->stock = true;
  switch (which) {
    case WHITE_BRUSH: o->kind = GdiObj::Brush; o->color = RGB(255, 255, 255); break;
    case LTGRAY_BRUSH: o->kind = GdiObj::Brush; o->color = RGB(192, 192, 192); break;
    case GRAY_BRUSH: o->kind = GdiObj::Brush; o->color = RGB(128, 128, 128); break;
    case DKGRAY_BRUSH: o->kind = GdiObj::Brush; o->color = RGB(64, 64, 64); break;
    case BLACK_BRUSH: o->kind = GdiObj::Brush; o->color = 0; break;
    case NULL_BRUSH: o->kind = GdiObj::Brush; o->hollow = true; break;
    case WHITE_PEN: o->kind = GdiObj::Pen; o->color = RGB(255, 255, 255); break;
    case BLACK_PEN: o->kind = GdiObj::Pen; o->color = 0; break;
    case NULL_PEN: o->kind = GdiObj::Pen; o->style = PS_NULL; break;
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT:
      o->kind = GdiObj::Font;
      o->font.lfHeight = -11;
      std::wcscpy(o->font.lfFaceName, L"MS Sans Serif");
      break;
    default: return nullptr;
  }
  HGDIOBJ h = addObj(std::move(o));
  made[which] = h;
  return h;
}

HDC newDc(Dc::Kind kind, HWND hwnd) {
  auto d = std::make_unique<Dc>();
  d->kind = kind;
  d->hwnd = hwnd;
  d->pen = stock(BLACK_PEN);
  d->brush = stock(WHITE_BRUSH);
  d->font = stock(SYSTEM_FONT);
  HDC h = reinterpret_cast<HDC>(gdi().nextDc);
  gdi().nextDc += 4;
  gdi().dcs[h] = std::move(d);
  return h;
}

GdiRecording& target(Dc* d) {
  if (d->kind == Dc::Window) {
    GdiRecording& r = gdi().pictures[d->hwnd];
    RECT rc{};
    if (GetClientRect(d->hwnd, &rc)) { r.width = rc.right; r.height = rc.bottom; }
    return r;
  }
  return d->own;
}

bool record(HDC h, GdiCall::Kind kind, std::vector<POINT> pts, const std::wstring& text = L"",
            HBRUSH brushOverride = nullptr) {
  Dc* d = dc(h);
  if (!d) return false;
  GdiCall c;
  c.kind = kind;
  c.pts = std::move(pts);
  c.text = text;
  if (GdiObj* p = obj(d->pen)) { c.penColor = p->color; c.penStyle = p->style; c.penWidth = p->width; }
  GdiObj* b = obj(brushOverride ? static_cast<HGDIOBJ>(brushOverride) : d->brush);
  if (b) { c.brushColor = b->color; c.brushHollow = b->hollow; }
  c.textColor = d->textColor;
  if (GdiObj* f = obj(d->font)) {
    c.fontFace = f->font.lfFaceName;
    c.fontHeight = f->font.lfHeight;
    c.fontEscapement = f->font.lfEscapement;
    c.fontWeight = f->font.lfWeight;
  }
  c.textAlign = d->textAlign;
  c.value = d->mapMode;
  target(d).calls.push_back(std::move(c));
  return true;
}

std::string color(COLORREF c) {
  char b[16];
  std::snprintf(b, sizeof b, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return b;
}

std::string xmlText(const std::wstring& t) {
  std::string u = utf8_encode(t), o;
  for (char ch : u) {
    if (ch == '<') o += "&lt;";
    else if (ch == '>') o += "&gt;";
    else if (ch == '&') o += "&amp;";
    else if (ch == '"') o += "&quot;";
    else o += ch;
  }
  return o;
}

// Sets one state field of a device context and gives its old value (0
// for an unknown context).
template <class T>
T set_state(HDC h, T Dc::*field, T value) {
  Dc* d = dc(h);
  if (!d) return 0;
  T old = d->*field;
  d->*field = value;
  return old;
}

}  // namespace

const GdiRecording& gdi_recording_of_window(HWND hwnd) { return gdi().pictures[hwnd]; }

const GdiRecording& gdi_recording_of_dc(HDC h) {
  static const GdiRecording empty;
  Dc* d = dc(h);
  if (!d) return empty;
  return target(d);
}

void gdi_clear_window(HWND hwnd) { gdi().pictures.erase(hwnd); }

void gdi_set_printer_page(int w, int h, int dpi) {
  gdi().pageW = w;
  gdi().pageH = h;
  gdi().pageDpi = dpi;
}

void gdi_set_print_folder(const std::string& native_folder) { gdi().printFolder = native_folder; }

namespace {

// Sets a printer's paper: the printable area lies 5 mm inside it.
void set_paper(Dc* d, int widthMm, int heightMm, int dpi) {
  d->dpi = dpi;
  GdiRecording& r = d->own;
  r.dpi = dpi;
  r.paperWidth = static_cast<int>(std::lround(widthMm / 25.4 * dpi));
  r.paperHeight = static_cast<int>(std::lround(heightMm / 25.4 * dpi));
  r.offsetX = r.offsetY = static_cast<int>(std::lround(5 / 25.4 * dpi));
  r.width = r.paperWidth - 2 * r.offsetX;
  r.height = r.paperHeight - 2 * r.offsetY;
}

// A file name made of a document name (characters Windows refuses become "_").
std::string pdf_name(const std::wstring& doc) {
  std::wstring n;
  for (wchar_t c : doc) n += (c < 32 || std::wcschr(L"<>:\"/\\|?*", c)) ? L'_' : c;
  while (!n.empty() && (n.back() == L'.' || n.back() == L' ')) n.pop_back();
  return utf8_encode(n.empty() ? std::wstring(L"Document") : n);
}

// Where a job goes: its own output name, or a free name in the print folder;
// empty when it is only recorded.
std::string pdf_target(const Dc& d) {
  if (!d.docOutput.empty()) return windows_to_native(d.docOutput, true);
  if (gdi().printFolder.empty()) return "";
  std::string base = gdi().printFolder + "/" + pdf_name(d.docName);
  std::string path = base + ".pdf";
  for (int n = 2; std::ifstream(path).good(); ++n) path = base + " (" + std::to_string(n) + ").pdf";
  return path;
}

}  // namespace

std::string gdi_svg(const GdiRecording& rec) {
  int w = std::max(rec.width, 1), h = std::max(rec.height, 1);
  int pages = 0;
  for (const auto& c : rec.calls)
    if (c.kind == GdiCall::StartPage) ++pages;
  int totalH = pages > 1 ? pages * (h + 20) : h;
  std::string o = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
                  std::to_string(totalH) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(totalH) + "\">\n";
  int page = -1, dy = 0;
  POINT cur{0, 0};
  auto stroke = [](const GdiCall& c) {
    if (c.penStyle == PS_NULL) return std::string(" stroke=\"none\"");
    std::string s = " stroke=\"" + color(c.penColor) + "\" stroke-width=\"" + std::to_string(std::max(1, c.penWidth)) + "\"";
    if (c.penStyle == PS_DOT) s += " stroke-dasharray=\"1,2\"";
    else if (c.penStyle == PS_DASH) s += " stroke-dasharray=\"6,3\"";
    else if (c.penStyle == PS_DASHDOT) s += " stroke-dasharray=\"6,2,1,2\"";
    return s;
  };
  auto fill = [](const GdiCall& c) { return c.brushHollow ? std::string(" fill=\"none\"") : " fill=\"" + color(c.brushColor) + "\""; };
  auto pt = [&](POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y + dy); };
  for (const auto& c : rec.calls) {
    switch (c.kind) {
      case GdiCall::StartPage:
        ++page;
        dy = page * (h + 20);
        o += "<rect x=\"0\" y=\"" + std::to_string(dy) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
             std::to_string(h) + "\" fill=\"white\" stroke=\"#888\"/>\n";
        break;
      case GdiCall::MoveTo: cur = c.pts[0]; break;
      case GdiCall::LineTo:
        o += "<line x1=\"" + std::to_string(cur.x) + "\" y1=\"" + std::to_string(cur.y + dy) + "\" x2=\"" +
             std::to_string(c.pts[0].x) + "\" y2=\"" + std::to_string(c.pts[0].y + dy) + "\"" + stroke(c) + "/>\n";
        cur = c.pts[0];
        break;
      case GdiCall::Rectangle:
      case GdiCall::FillRect: {
        int x = std::min(c.pts[0].x, c.pts[1].x), y = std::min(c.pts[0].y, c.pts[1].y);
        int rw = std::abs(c.pts[1].x - c.pts[0].x), rh = std::abs(c.pts[1].y - c.pts[0].y);
        o += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y + dy) + "\" width=\"" + std::to_string(rw) +
             "\" height=\"" + std::to_string(rh) + "\"" + fill(c) +
             (c.kind == GdiCall::FillRect ? std::string(" stroke=\"none\"") : stroke(c)) + "/>\n";
        break;
      }
      case GdiCall::Ellipse: {
        double cx = (c.pts[0].x + c.pts[1].x) / 2.0, cy = (c.pts[0].y + c.pts[1].y) / 2.0 + dy;
        double rx = std::abs(c.pts[1].x - c.pts[0].x) / 2.0, ry = std::abs(c.pts[1].y - c.pts[0].y) / 2.0;
        char b[160];
        std::snprintf(b, sizeof b, "<ellipse cx=\"%g\" cy=\"%g\" rx=\"%g\" ry=\"%g\"", cx, cy, rx, ry);
        o += b + fill(c) + stroke(c) + "/>\n";
        break;
      }
      case GdiCall::Arc: {
        // Counter-clockwise from the start radial to the end radial, as GDI draws.
        double cx = (c.pts[0].x + c.pts[1].x) / 2.0, cy = (c.pts[0].y + c.pts[1].y) / 2.0;
        double rx = std::abs(c.pts[1].x - c.pts[0].x) / 2.0, ry = std::abs(c.pts[1].y - c.pts[0].y) / 2.0;
        double a0 = std::atan2(c.pts[2].y - cy, c.pts[2].x - cx), a1 = std::atan2(c.pts[3].y - cy, c.pts[3].x - cx);
        double sx = cx + rx * std::cos(a0), sy = cy + ry * std::sin(a0) + dy;
        double ex = cx + rx * std::cos(a1), ey = cy + ry * std::sin(a1) + dy;
        double sweep = a0 - a1;
        while (sweep < 0) sweep += 2 * M_PI;
        char b[200];
        std::snprintf(b, sizeof b, "<path d=\"M %g %g A %g %g 0 %d 0 %g %g\" fill=\"none\"", sx, sy, rx, ry,
                      sweep > M_PI ? 1 : 0, ex, ey);
        o += b + stroke(c) + "/>\n";
        break;
      }
      case GdiCall::AngleArc: {
        // The lead-in line, then the arc (y down: a positive sweep turns
        // counter-clockwise on the page, so the SVG sweep flag is 0).
        double cx = c.pts[1].x, cy = c.pts[1].y + dy, r = c.pts[2].x;
        double a0 = c.start * M_PI / 180, a1 = (c.start + c.sweep) * M_PI / 180;
        double sx = cx + r * std::cos(a0), sy = cy - r * std::sin(a0);
        double ex = cx + r * std::cos(a1), ey = cy - r * std::sin(a1);
        char b[260];
        std::snprintf(b, sizeof b, "<path d=\"M %d %d L %g %g A %g %g 0 %d %d %g %g\" fill=\"none\"", c.pts[0].x,
                      c.pts[0].y + dy, sx, sy, r, r, std::fabs(c.sweep) > 180 ? 1 : 0, c.sweep >= 0 ? 0 : 1, ex, ey);
        o += b + stroke(c) + "/>\n";
        break;
      }
      case GdiCall::Polyline:
      case GdiCall::Polygon: {
        o += c.kind == GdiCall::Polygon ? "<polygon points=\"" : "<polyline points=\"";
        for (size_t i = 0; i < c.pts.size(); ++i) o += (i ? " " : "") + pt(c.pts[i]);
        o += "\"" + (c.kind == GdiCall::Polygon ? fill(c) : std::string(" fill=\"none\"")) + stroke(c) + "/>\n";
        break;
      }
      case GdiCall::Pixel:
        o += "<rect x=\"" + std::to_string(c.pts[0].x) + "\" y=\"" + std::to_string(c.pts[0].y + dy) +
             "\" width=\"1\" height=\"1\" fill=\"" + color(c.penColor) + "\"/>\n";
        break;
      case GdiCall::Text: {
        int size = std::max(8, std::abs(c.fontHeight));
        o += "<text x=\"" + std::to_string(c.pts[0].x) + "\" y=\"" + std::to_string(c.pts[0].y + dy + size) +
             "\" font-size=\"" + std::to_string(size) + "\" fill=\"" + color(c.textColor) + "\"";
        if (c.fontEscapement)
          o += " transform=\"rotate(" + std::to_string(-c.fontEscapement / 10.0) + " " + std::to_string(c.pts[0].x) +
               " " + std::to_string(c.pts[0].y + dy) + ")\"";
        o += ">" + xmlText(c.text) + "</text>\n";
        break;
      }
      case GdiCall::Bitmap: {
        int x = c.pts[0].x, y = c.pts[0].y + dy, bw = c.pts[1].x - c.pts[0].x, bh = c.pts[1].y - c.pts[0].y;
        o += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(bw) +
             "\" height=\"" + std::to_string(bh) + "\" fill=\"#ddd\" stroke=\"#999\"/><text x=\"" + std::to_string(x + 2) +
             "\" y=\"" + std::to_string(y + 12) + "\" font-size=\"10\">" + xmlText(c.text) + "</text>\n";
        break;
      }
      default: break;
    }
  }
  return o + "</svg>\n";
}

bool gdi_write_svg(const GdiRecording& rec, const std::string& path) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  std::string s = gdi_svg(rec);
  f.write(s.data(), static_cast<std::streamsize>(s.size()));
  return static_cast<bool>(f);
}

}  // namespace arv

using arv::dc;
using arv::GdiCall;
using arv::record;

HPEN CreatePen(int style, int width, COLORREF color) {
  auto o = std::make_unique<arv::GdiObj>();
  o->kind = arv::GdiObj::Pen;
  o->style = style;
  o->width = width;
  o->color = color;
  return static_cast<HPEN>(arv::addObj(std::move(o)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto o = std::make_unique<arv::GdiObj>();
  o->kind = arv::GdiObj::Brush;
  o->color = color;
  return static_cast<HBRUSH>(arv::addObj(std::move(o)));
}

HFONT CreateFontIndirectW(const LOGFONTW* lf) {
  if (!lf) return nullptr;
  auto o = std::make_unique<arv::GdiObj>();
  o->kind = arv::GdiObj::Font;
  o->font = *lf;
  o->font.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(arv::addObj(std::move(o)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (face) std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

HGDIOBJ GetStockObject(int which) { return arv::stock(which); }

DWORD GetSysColor(int index) { return index == COLOR_WINDOW ? RGB(255, 255, 255) : RGB(240, 240, 240); }

HBRUSH GetSysColorBrush(int index) {
  static std::map<int, HBRUSH> made;
  auto it = made.find(index);
  if (it != made.end()) return it->second;
  HBRUSH b = CreateSolidBrush(GetSysColor(index));
  arv::obj(b)->stock = true;
  return made[index] = b;
}

BOOL DeleteObject(HGDIOBJ h) {
  arv::GdiObj* o = arv::obj(h);
  if (!o) return arv::image_release(h) ? TRUE : FALSE;
  if (o->stock) return TRUE;
  arv::gdi().objs.erase(h);
  return TRUE;
}

HGDIOBJ SelectObject(HDC h, HGDIOBJ o) {
  arv::Dc* d = dc(h);
  if (!d) return nullptr;
  arv::ImageInfo info;
  if (!arv::obj(o) && arv::image_info(o, info)) {
    HGDIOBJ old = d->bitmap;
    d->bitmap = o;
    return old;
  }
  arv::GdiObj* g = arv::obj(o);
  if (!g) return nullptr;
  HGDIOBJ* slot = g->kind == arv::GdiObj::Pen ? &d->pen : g->kind == arv::GdiObj::Brush ? &d->brush
                : g->kind == arv::GdiObj::Font ? &d->font : &d->bitmap;
  HGDIOBJ old = *slot;
  *slot = o;
  return old;
}

int GetObjectW(HGDIOBJ h, int size, LPVOID out) {
  arv::ImageInfo info;
  if (arv::image_info(h, info)) {
    if (!out) return sizeof(BITMAP);
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP* b = static_cast<BITMAP*>(out);
    *b = BITMAP{};
    b->bmWidth = info.width;
    b->bmHeight = info.height;
    b->bmPlanes = 1;
    b->bmBitsPixel = 24;
    b->bmWidthBytes = ((info.width * 3) + 3) & ~3;
    return sizeof(BITMAP);
  }
  arv::GdiObj* o = arv::obj(h);
  if (!o) return 0;
  if (o->kind == arv::GdiObj::Font) {
    if (out && size >= static_cast<int>(sizeof(LOGFONTW))) *static_cast<LOGFONTW*>(out) = o->font;
    return sizeof(LOGFONTW);
  }
  return 0;
}

HDC GetDC(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  return arv::newDc(arv::Dc::Window, hwnd);
}

int ReleaseDC(HWND, HDC h) { return arv::gdi().dcs.erase(h) ? 1 : 0; }

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  if (!IsWindow(hwnd)) return nullptr;
  arv::gdi_clear_window(hwnd);
  HDC h = arv::newDc(arv::Dc::Window, hwnd);
  if (ps) {
    ps->hdc = h;
    ps->fErase = TRUE;
    GetClientRect(hwnd, &ps->rcPaint);
  }
  return h;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  arv::gdi().dcs.erase(ps->hdc);
  return TRUE;
}

HDC CreateDCW(LPCWSTR, LPCWSTR device, LPCWSTR, const void* devmode) {
  HDC h = arv::newDc(arv::Dc::Printer, nullptr);
  arv::Dc* d = dc(h);
  int w = arv::gdi().pageW, ht = arv::gdi().pageH, dpi = arv::gdi().pageDpi;
  if (const DEVMODEW* dm = static_cast<const DEVMODEW*>(devmode)) {
    dpi = 600;
    if (dm->dmPaperSize == DMPAPER_A3) { w = 297; ht = 420; }
    else { w = 210; ht = 297; }
    if (dm->dmOrientation == DMORIENT_LANDSCAPE) std::swap(w, ht);
    d->copies = std::max<int>(1, dm->dmCopies);
  }
  arv::set_paper(d, w, ht, dpi);
  (void)device;
  return h;
}

HDC CreateCompatibleDC(HDC) { return arv::newDc(arv::Dc::Memory, nullptr); }

HBITMAP CreateCompatibleBitmap(HDC, int cx, int cy) { return arv::image_create(L"(memory)", cx, cy); }

BOOL DeleteDC(HDC h) { return arv::gdi().dcs.erase(h) ? TRUE : FALSE; }

int GetDeviceCaps(HDC h, int index) {
  arv::Dc* d = dc(h);
  if (!d) return 0;
  if (d->kind != arv::Dc::Printer) {
    switch (index) {
      case HORZSIZE: return 508;
      case VERTSIZE: return 286;
      case HORZRES: case PHYSICALWIDTH: return 1920;
      case VERTRES: case PHYSICALHEIGHT: return 1080;
      case LOGPIXELSX: case LOGPIXELSY: return 96;
      case ASPECTX: case ASPECTY: return 36;
      case ASPECTXY: return 51;
      default: return 0;
    }
  }
  const arv::GdiRecording& r = d->own;
  auto mm = [&](int dots) { return static_cast<int>(std::lround(dots * 25.4 / d->dpi)); };
  switch (index) {
    case HORZSIZE: return mm(r.width);
    case VERTSIZE: return mm(r.height);
    case HORZRES: return r.width;
    case VERTRES: return r.height;
    case PHYSICALWIDTH: return r.paperWidth;
    case PHYSICALHEIGHT: return r.paperHeight;
    case PHYSICALOFFSETX: return r.offsetX;
    case PHYSICALOFFSETY: return r.offsetY;
    case LOGPIXELSX: case LOGPIXELSY: return d->dpi;
    // Square dots: the aspect values are the resolution itself.
    case ASPECTX: case ASPECTY: return d->dpi;
    case ASPECTXY: return static_cast<int>(std::lround(d->dpi * std::sqrt(2.0)));
    default: return 0;
  }
}

int SetMapMode(HDC h, int mode) {
  arv::Dc* d = dc(h);
  if (!d) return 0;
  int old = d->mapMode;
  d->mapMode = mode;
  record(h, GdiCall::MapMode, {}, L"");
  return old;
}

int GetMapMode(HDC h) {
  arv::Dc* d = dc(h);
  return d ? d->mapMode : 0;
}

COLORREF SetTextColor(HDC h, COLORREF c) { return arv::set_state(h, &arv::Dc::textColor, c); }

COLORREF SetBkColor(HDC h, COLORREF c) { return arv::set_state(h, &arv::Dc::bkColor, c); }

int SetBkMode(HDC h, int mode) { return arv::set_state(h, &arv::Dc::bkMode, mode); }

UINT SetTextAlign(HDC h, UINT align) { return arv::set_state(h, &arv::Dc::textAlign, align); }

BOOL MoveToEx(HDC h, int x, int y, LPPOINT old) {
  arv::Dc* d = dc(h);
  if (!d) return FALSE;
  if (old) *old = d->cur;
  d->cur = {x, y};
  return record(h, GdiCall::MoveTo, {{x, y}}) ? TRUE : FALSE;
}

BOOL LineTo(HDC h, int x, int y) {
  arv::Dc* d = dc(h);
  if (!d) return FALSE;
  d->cur = {x, y};
  return record(h, GdiCall::LineTo, {{x, y}}) ? TRUE : FALSE;
}

BOOL Rectangle(HDC h, int l, int t, int r, int b) { return record(h, GdiCall::Rectangle, {{l, t}, {r, b}}) ? TRUE : FALSE; }
BOOL Ellipse(HDC h, int l, int t, int r, int b) { return record(h, GdiCall::Ellipse, {{l, t}, {r, b}}) ? TRUE : FALSE; }

BOOL Arc(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return record(h, GdiCall::Arc, {{l, t}, {r, b}, {xs, ys}, {xe, ye}}) ? TRUE : FALSE;
}

BOOL AngleArc(HDC h, int x, int y, DWORD radius, float start, float sweep) {
  arv::Dc* d = dc(h);
  if (!d || static_cast<int32_t>(radius) < 0) return FALSE;
  POINT from = d->cur;
  double a = (static_cast<double>(start) + sweep) * M_PI / 180;
  d->cur = {static_cast<LONG>(std::lround(x + radius * std::cos(a))), static_cast<LONG>(std::lround(y - radius * std::sin(a)))};
  int r = static_cast<int>(radius);
  if (!record(h, GdiCall::AngleArc, {from, {x, y}, {r, r}})) return FALSE;
  GdiCall& c = arv::target(d).calls.back();
  c.start = start;
  c.sweep = sweep;
  return TRUE;
}

BOOL Polyline(HDC h, const POINT* pts, int n) {
  if (!pts || n < 2) return FALSE;
  return record(h, GdiCall::Polyline, std::vector<POINT>(pts, pts + n)) ? TRUE : FALSE;
}

BOOL Polygon(HDC h, const POINT* pts, int n) {
  if (!pts || n < 2) return FALSE;
  return record(h, GdiCall::Polygon, std::vector<POINT>(pts, pts + n)) ? TRUE : FALSE;
}

int FillRect(HDC h, const RECT* r, HBRUSH brush) {
  if (!r || !arv::obj(brush)) return 0;
  return record(h, GdiCall::FillRect, {{r->left, r->top}, {r->right, r->bottom}}, L"", brush) ? 1 : 0;
}

COLORREF SetPixel(HDC h, int x, int y, COLORREF c) {
  arv::Dc* d = dc(h);
  if (!d) return static_cast<COLORREF>(-1);
  record(h, GdiCall::Pixel, {{x, y}});
  d = dc(h);
  arv::target(d).calls.back().penColor = c;
  return c;
}

BOOL TextOutW(HDC h, int x, int y, LPCWSTR text, int count) {
  if (!text || count < 0) return FALSE;
  return record(h, GdiCall::Text, {{x, y}}, std::wstring(text, static_cast<size_t>(count))) ? TRUE : FALSE;
}

BOOL GetTextExtentPoint32W(HDC h, LPCWSTR, int count, SIZE* size) {
  arv::Dc* d = dc(h);
  if (!d || !size) return FALSE;
  int height = 13;
  if (arv::GdiObj* f = arv::obj(d->font); f && f->font.lfHeight) height = std::abs(f->font.lfHeight);
  size->cx = count * height * 6 / 10;
  size->cy = height;
  return TRUE;
}

BOOL arv_draw_bitmap(HDC h, HBITMAP bmp, int x, int y, int cx, int cy) {
  arv::ImageInfo info;
  if (!arv::image_info(bmp, info)) return FALSE;
  if (cx <= 0) cx = info.width;
  if (cy <= 0) cy = info.height;
  return record(h, GdiCall::Bitmap, {{x, y}, {x + cx, y + cy}}, info.name) ? TRUE : FALSE;
}

BOOL BitBlt(HDC h, int x, int y, int cx, int cy, HDC src, int, int, DWORD) {
  arv::Dc* s = dc(src);
  if (!s || !dc(h)) return FALSE;
  if (s->bitmap) return arv_draw_bitmap(h, static_cast<HBITMAP>(s->bitmap), x, y, cx, cy);
  return record(h, GdiCall::Bitmap, {{x, y}, {x + cx, y + cy}}, L"(memory)") ? TRUE : FALSE;
}

BOOL StretchBlt(HDC h, int x, int y, int cx, int cy, HDC src, int xs, int ys, int, int, DWORD rop) {
  return BitBlt(h, x, y, cx, cy, src, xs, ys, rop);
}

int StartDocW(HDC h, const DOCINFOW* info) {
  arv::Dc* d = dc(h);
  if (!d || d->kind != arv::Dc::Printer || d->inDoc) return -1;
  d->inDoc = true;
  d->docName = info && info->lpszDocName ? info->lpszDocName : L"";
  d->docOutput = info && info->lpszOutput ? info->lpszOutput : L"";
  d->docStart = d->own.calls.size();
  record(h, GdiCall::StartDoc, {}, d->docName);
  return 1;
}

int StartPage(HDC h) {
  arv::Dc* d = dc(h);
  if (!d || !d->inDoc || d->inPage) return -1;
  d->inPage = true;
  ++d->pages;
  record(h, GdiCall::StartPage, {});
  return 1;
}

int EndPage(HDC h) {
  arv::Dc* d = dc(h);
  if (!d || !d->inPage) return -1;
  d->inPage = false;
  record(h, GdiCall::EndPage, {});
  return 1;
}

int EndDoc(HDC h) {
  arv::Dc* d = dc(h);
  if (!d || !d->inDoc) return -1;
  if (d->inPage) EndPage(h);
  d->inDoc = false;
  record(h, GdiCall::EndDoc, {});
  std::string path = arv::pdf_target(*d);
  if (path.empty()) return 1;
  std::wstring error;
  int pages = 0;
  for (size_t i = d->docStart; i < d->own.calls.size(); ++i) pages += d->own.calls[i].kind == GdiCall::StartPage;
  if (!arv::gdi_write_pdf(d->own, d->docStart, path, error)) {
    arv::transcript_write(L"*** print: " + error + L"\n");
    return -1;
  }
  // The PDF holds each page once; the copies asked are noted.
  std::wstring copies = d->copies > 1 ? L", " + std::to_wstring(d->copies) + L" copies asked" : L"";
  arv::transcript_write(L"[Printed \"" + d->docName + L"\": " + std::to_wstring(pages) + (pages == 1 ? L" page" : L" pages") +
                        copies + L" to " + arv::native_to_windows(path) + L"]\n");
  return 1;
}

int AbortDoc(HDC h) {
  arv::Dc* d = dc(h);
  if (!d || !d->inDoc) return -1;
  d->inDoc = d->inPage = false;
  record(h, GdiCall::AbortDoc, {});
  return 1;
}
