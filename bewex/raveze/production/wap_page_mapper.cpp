// The page mapper of the production drawing (wap_page_mapper.h).
#include "raveze/production/wap_page_mapper.h"

#include <cassert>
#include <cmath>

int32_t wap_device_units(double v) {
  // Values are clamped to plus or minus 2^30 before the cast, so the conversion to int32 never
  // overflows: 5e12 gives 1073741824.
  constexpr double kLimit = 1073741824.0;  // 2^30
  // Only NaN fails v == v, and it maps to 0. Other values are truncated toward zero, so 2.9 gives
  // 2 and -2.9 gives -2.
  if (!(v == v)) return 0;
  return static_cast<int32_t>(v < -kLimit ? -kLimit : v > kLimit ? kLimit : v);
}

namespace {

int32_t cut(double v) { return wap_device_units(v); }

}  // namespace

PageMapper::PageMapper(HDC device_, const RECT& output_, int32_t mode_, int32_t a3_, int32_t fit_,
                       double paperWidth_, double paperHeight_)
    : device(device_), mode(mode_), a3(a3_), fit(fit_), originX(0), originY(0), pageOffsetX(0),
      pageOffsetY(0), paperWidth(paperWidth_), paperHeight(paperHeight_), pageOffsetXmm(0), pageOffsetYmm(0),
      mmPerDeviceX(1.0), mmPerDeviceY(1.0), scaleX(1.0), scaleY(1.0), penColour(0), pen(nullptr),
      initialPen(nullptr), penFactor(1.0), penWidth(0), penStyle(PS_SOLID), reduction(1.0), font(nullptr),
      initialFont(nullptr), fontHeight(0), fontAngle(0), fontWeight(100), textScale(1.0), textAlign(0),
      output(output_) {
  const int32_t width = output.right - output.left, height = output.bottom - output.top;
  if (mode == MAPPER_PREVIEW) {
    // A preview keeps a margin of one twentieth of the control on each side: 400 x 300 gives an
    // origin of 20, 15.
    originX = width / 20;
    originY = height / 20;
    return;
  }
  // Text scales against 300 dpi and pens against a 600 aspect value, so a 600 dpi printer doubles
  // font heights.
  textScale = GetDeviceCaps(device, LOGPIXELSY) / 300.0;
  penFactor = GetDeviceCaps(device, ASPECTX) / 600.0;
  // An A3 print whose reported printable width is under 350 mm is enlarged by 123 x 87 mm, and its
  // pens and fonts are scaled by MAPPER_A3_REDUCTION.
  if (a3 == 1 && paperWidth < 350.0) {
    paperWidth += 123.0;
    paperHeight += 87.0;
    reduction = MAPPER_A3_REDUCTION;
  }
  // The scale uses output.right and output.bottom, not the width and height, so the output
  // rectangle is taken to start at 0.
  if (output.right > 0) mmPerDeviceX = paperWidth / output.right;
  if (output.bottom > 0) mmPerDeviceY = paperHeight / output.bottom;
  const double sheetWidth = a3 == 1 ? 420.0 : 210.0;
  // Centres the printable area on the sheet and measures 15 mm in from the sheet edge: an A4
  // printable width of 200 mm gives 15 - 5 = 10 mm.
  pageOffsetXmm = 15.0 - (sheetWidth - paperWidth) / 2.0;
  pageOffsetYmm = 15.0 - (297.0 - paperHeight) / 2.0;
  pageOffsetX = cut(pageOffsetXmm / mmPerDeviceX);
  pageOffsetY = cut(pageOffsetYmm / mmPerDeviceY);
  originX = cut(27.5 / mmPerDeviceX) + pageOffsetX;
  originY = cut(15.0 / mmPerDeviceY) + pageOffsetY;
}

PageMapper::~PageMapper() {
  // Only a pen or font this mapper ever selected is undone. The device's original is reselected
  // before the last created object is deleted, since a selected object must not be deleted.
  if (initialPen) {
    SelectObject(device, initialPen);
    DeleteObject(pen);
  }
  if (initialFont) {
    SelectObject(device, initialFont);
    DeleteObject(font);
  }
}

void PageMapper::SetScale(double sizeX, double sizeY) {
  assert(sizeX > 0 && sizeY > 0);
  if (mode == MAPPER_PREVIEW) {
    const int32_t width = output.right - output.left, height = output.bottom - output.top;
    // One scale serves both axes, so the tighter axis decides and the other axis is centred. For
    // 400 x 300 with margins 20, 15 and a 6000 x 2400 mat, sx is 0.06 and sy is 0.1125, so the
    // scale is 0.06 and originY becomes (300 - 144) / 2 = 78.
    double sx = (width - 2.0 * originX) / sizeX, sy = (height - 2.0 * originY) / sizeY;
    if (sy > sx) {
      scaleX = scaleY = sx;
      originY = (height - cut(sx * sizeY)) / 2;
    } else {
      scaleX = scaleY = sy;
      originX = (width - cut(sy * sizeX)) / 2;
    }
    // In preview, one paper mm is one device unit.
    mmPerDeviceX = mmPerDeviceY = 1.0;
    return;
  }
  if (fit == 1) {
    // With fit, the 150 mm width budget sets the scale. With 0.1 mm per device unit and a 6000 x
    // 2400 mat, a is 0.25 and b is about 0.83, so 6000 mm maps to 1500 units, which is 150 mm.
    double a = 150.0 / mmPerDeviceX / sizeX, b = 200.0 / mmPerDeviceY / sizeY;
    if (b > a) {
      scaleX = 150.0 / mmPerDeviceX / sizeX;
      scaleY = 150.0 / mmPerDeviceY / sizeX;
    } else {
      scaleX = 150.0 / mmPerDeviceX / sizeY;
      scaleY = 150.0 / mmPerDeviceY / sizeY;
    }
  } else {
    // Without fit, both axes are 1:100: 15000 mat mm becomes 150 paper mm.
    scaleX = 150.0 / mmPerDeviceX / 15000.0;
    scaleY = 200.0 / mmPerDeviceY / 20000.0;
  }
}

void PageMapper::SetOrigin(double xmm, double ymm) {
  originX = cut(xmm / mmPerDeviceX) + pageOffsetX;
  originY = cut(ymm / mmPerDeviceY) + pageOffsetY;
}

void PageMapper::MakePen() {
  HPEN made = CreatePen(penStyle, penWidth, penColour);
  HGDIOBJ old = SelectObject(device, made);
  // The first selection keeps the device's original pen for the destructor. Each later one deletes
  // the pen it displaces, which is the one made before.
  if (!initialPen) initialPen = static_cast<HPEN>(old);
  else DeleteObject(old);
  pen = made;
}

void PageMapper::SetPen(int32_t style, double width, int64_t colour) {
  penStyle = style;
  // A width of 10 at 600 aspect and no reduction gives 10 device units. A colour of -1 keeps the
  // current colour.
  penWidth = cut(width * reduction * penFactor);
  if (colour != -1) penColour = static_cast<COLORREF>(colour);
  MakePen();
}

void PageMapper::SetPenWidth(double width) { SetPen(penStyle, width, -1); }
void PageMapper::SetPenColour(COLORREF colour) {
  penColour = colour;
  MakePen();
}
void PageMapper::SetPenStyle(int32_t style) {
  penStyle = style;
  MakePen();
}

void PageMapper::SetFont(double size, double angle, int32_t weight) {
  // Point size goes to device height through 254/72 and the A3 and dpi scales: 5.5 points at
  // textScale 2 gives 38. The angle is passed in tenths of a degree.
  int32_t height = cut(size / 72.0 * 254.0 * reduction * textScale);
  int32_t tenths = cut(angle * 10.0);
  // An unchanged font is not recreated. The font check ensures the first call always creates one.
  if (height == fontHeight && tenths == fontAngle && weight == fontWeight && font) return;
  fontHeight = height;
  fontAngle = tenths;
  fontWeight = weight;
  HFONT made = CreateFontW(height, 0, tenths, 0, weight, 0, 0, 0, 0, 5, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH, L"");
  HGDIOBJ old = SelectObject(device, made);
  if (!initialFont) initialFont = static_cast<HFONT>(old);
  else DeleteObject(old);
  font = made;
}

POINT PageMapper::Device(int32_t x, int32_t y, int32_t m) const {
  // MAPPER_PAGE is relative to the page offset and MAPPER_ORIGIN to the current origin; any other
  // mode is taken as absolute device units.
  if (m == MAPPER_PAGE) return {x + pageOffsetX, y + pageOffsetY};
  if (m == MAPPER_ORIGIN) return {x + originX, y + originY};
  return {x, y};
}

int32_t PageMapper::PaperX(double mm) const { return cut(mm / mmPerDeviceX); }
int32_t PageMapper::PaperY(double mm) const { return cut(mm / mmPerDeviceY); }

void PageMapper::TextDevice(int32_t x, int32_t y, const wchar_t* text, int32_t m, uint32_t align) {
  if (align != textAlign) {
    SetTextAlign(device, align);
    textAlign = align;
  }
  POINT p = Device(x, y, m);
  TextOutW(device, p.x, p.y, text, static_cast<int>(std::wcslen(text)));
}

void PageMapper::TextPaper(double xmm, double ymm, const wchar_t* text, int32_t m, uint32_t align) {
  TextDevice(PaperX(xmm), PaperY(ymm), text, m, align);
}

void PageMapper::LineDevice(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t m) {
  POINT a = Device(x1, y1, m), b = Device(x2, y2, m);
  MoveToEx(device, a.x, a.y, nullptr);
  LineTo(device, b.x, b.y);
}

void PageMapper::LinePaper(double x1, double y1, double x2, double y2, int32_t m) {
  LineDevice(PaperX(x1), PaperY(y1), PaperX(x2), PaperY(y2), m);
}

void PageMapper::LineMat(double x1, double y1, double x2, double y2, int32_t m) {
  LineDevice(cut(x1 * scaleX), cut(y1 * scaleY), cut(x2 * scaleX), cut(y2 * scaleY), m);
}

void PageMapper::RotatePoints(POINT* points, int32_t count, POINT base, double angle) {
  // The angle is in degrees and is applied with its sign reversed.
  double a = -angle * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  for (int32_t i = 0; i < count; ++i) {
    double dx = points[i].x - base.x, dy = points[i].y - base.y;
    points[i].x = base.x + cut(dx * c - dy * s);
    points[i].y = base.y + cut(dx * s + dy * c);
  }
}

void PageMapper::RectDevice(int32_t x, int32_t y, int32_t width, int32_t height, double angle) {
  POINT p[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  if (angle != 0.0) RotatePoints(p, 4, p[0], angle);
  MoveToEx(device, p[0].x, p[0].y, nullptr);
  // The fourth LineTo goes back to p[0], which closes the rectangle.
  for (int i = 1; i <= 4; ++i) LineTo(device, p[i % 4].x, p[i % 4].y);
}

void PageMapper::RectPaper(double x, double y, double width, double height, int32_t m, double angle) {
  POINT c = Device(PaperX(x), PaperY(y), m);
  RectDevice(c.x, c.y, PaperX(width), PaperY(height), angle);
}

void PageMapper::Circle(double xmm, double ymm, double radius, int32_t m, int32_t filled) {
  POINT c = Device(PaperX(xmm), PaperY(ymm), m);
  // The radius is converted with the x scale only.
  int32_t r = cut(radius / mmPerDeviceX);
  if (filled) {
    // The stock black brush fills the circle and the previous brush is restored. Stock objects are
    // never deleted.
    HGDIOBJ old = SelectObject(device, GetStockObject(BLACK_BRUSH));
    Ellipse(device, c.x - r, c.y - r, c.x + r, c.y + r);
    SelectObject(device, old);
    return;
  }
  // Moving to the arc's start point first keeps AngleArc from drawing a line from the previous pen
  // position.
  MoveToEx(device, c.x + r, c.y, nullptr);
  AngleArc(device, c.x, c.y, static_cast<DWORD>(std::max(0, r)), 0.0f, 360.0f);
}

void PageMapper::Arc(double xmm, double ymm, double radius, double start, double sweep, int32_t m) {
  POINT c = Device(PaperX(xmm), PaperY(ymm), m);
  int32_t r = cut(radius / mmPerDeviceX);
  double a = start * M_PI / 180.0;
  // The start point uses the same angle as AngleArc, with y subtracted, so no connecting line is
  // drawn.
  MoveToEx(device, c.x + cut(r * std::cos(a)), c.y - cut(r * std::sin(a)), nullptr);
  AngleArc(device, c.x, c.y, static_cast<DWORD>(std::max(0, r)), static_cast<float>(start),
           static_cast<float>(sweep));
}
