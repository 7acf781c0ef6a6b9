// The page mapper of the production drawing: puts millimetres of the paper
// and millimetres of the mat onto a device context, a printer page when a
// mat is printed or the viewer's preview control when it is previewed.
//
// The renderer makes one mapper per mat and deletes it at the end; all
// drawing of the production drawing (mat, chains, labels, stamp, table)
// goes through its operations, which convert and call the device.
//
// Units: paper positions are millimetres on the sheet, x to the right and y
// downward; mat positions are mat millimetres with y downward from the mat's
// top edge. Every drawing operation takes a coordinate mode: 0 absolute
// device units, 1 relative to the page origin (the inner frame's top-left
// corner), 2 relative to the current origin. Converted values are cut to
// whole device units (integer part), as the device takes them.
//
// Sheets: A4 portrait (210 x 297 mm) or A3 landscape (420 x 297 mm); an A3
// layout printed on a sheet narrower than 350 mm is drawn reduced by
// 0.707142857 (texts and pen widths too). In preview nothing is taken from
// the device: paper values are device units and the mat is fitted into 90 %
// of the control.
#pragma once
#include <cstdint>

#include "win32/gdi.h"

// Coordinate modes of the drawing operations.
enum {
  MAPPER_ABSOLUTE = 0,  // device units as given
  MAPPER_PAGE = 1,      // relative to the page origin
  MAPPER_ORIGIN = 2,    // relative to the current origin
};

// Render modes (the renderer's and the mapper's).
enum {
  MAPPER_PREVIEW = 101,
  MAPPER_PRINT = 102,
};

// Text alignment flags of the device: left and top 0, right 2, centre 6,
// bottom 8; 10 bottom-right, 14 bottom-centre.
enum {
  MAPPER_LEFT_TOP = 0,
  MAPPER_RIGHT = 2,
  MAPPER_CENTRE = 6,
  MAPPER_BOTTOM = 8,
  MAPPER_BOTTOM_RIGHT = 10,
  MAPPER_BOTTOM_CENTRE = 14,
};

// The reduction of an A3 layout printed on a smaller sheet.
constexpr double MAPPER_A3_REDUCTION = 0.707142857;

// v in device units, cut toward zero and kept within +-2^30 (NaN gives 0):
// a mat from a damaged file may be any size, and sums of a few such
// values must still fit the device's 32-bit coordinates.
int32_t wap_device_units(double v);

class PageMapper {
 public:
  // Stores the arguments and sets the page up: output is the printable area
  // in device units (0, 0, HORZRES, VERTRES) or, in preview, the control's
  // client rectangle; paperWidth and paperHeight the printable area in mm
  // (HORZSIZE, VERTSIZE). mode MAPPER_PREVIEW previews, anything else
  // prints. The device is not owned; it must outlive the mapper.
  PageMapper(HDC device, const RECT& output, int32_t mode, int32_t a3, int32_t fit, double paperWidth,
             double paperHeight);
  // Release: gives the device its own pen and font back.
  ~PageMapper();
  PageMapper(const PageMapper&) = delete;
  PageMapper& operator=(const PageMapper&) = delete;

  // The scales from the mat's size in mm: printed fitted into 150 x 200 mm
  // or at 1:100; in preview fitted into the control and centred (mm per
  // device unit becomes 1). Sizes must be above 0.
  void SetScale(double sizeX, double sizeY);
  // The current origin: (x, y) mm from the page origin.
  void SetOrigin(double xmm, double ymm);

  // Pens: width in device units = integer part of (width x reduction x pen
  // factor); a colour of -1 keeps the current one. Each change makes a new
  // pen and deletes the one it replaces (never the device's own).
  void SetPen(int32_t style, double width, int64_t colour);
  void SetPenWidth(double width);
  void SetPenColour(COLORREF colour);
  void SetPenStyle(int32_t style);
  // Font of size points, angle degrees, weight; made only when height,
  // angle or weight differ from the current font.
  void SetFont(double size, double angle, int32_t weight);

  void TextDevice(int32_t x, int32_t y, const wchar_t* text, int32_t mode, uint32_t align);
  void TextPaper(double xmm, double ymm, const wchar_t* text, int32_t mode, uint32_t align);
  void LineDevice(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mode);
  void LinePaper(double x1, double y1, double x2, double y2, int32_t mode);
  void LineMat(double x1, double y1, double x2, double y2, int32_t mode);
  // A closed outline from the corner (device units), turned by -angle
  // degrees about the corner when angle is not 0.
  void RectDevice(int32_t x, int32_t y, int32_t width, int32_t height, double angle);
  void RectPaper(double x, double y, double width, double height, int32_t mode, double angle);
  // A circle about the centre (mm): filled with a black brush (the previous
  // brush comes back), or its outline as a 360 degree arc.
  void Circle(double xmm, double ymm, double radius, int32_t mode, int32_t filled);
  // An arc about the centre (mm) from start through sweep degrees,
  // counter-clockwise on the page for a positive sweep.
  void Arc(double xmm, double ymm, double radius, double start, double sweep, int32_t mode);
  // Turns device points in place about the base by -angle degrees.
  static void RotatePoints(POINT* points, int32_t count, POINT base, double angle);

  // The device point of a coordinate in a mode.
  POINT Device(int32_t x, int32_t y, int32_t mode) const;
  // Device units of paper millimetres (cut to whole units).
  int32_t PaperX(double mm) const;
  int32_t PaperY(double mm) const;

  HDC device;
  int32_t mode;
  int32_t a3;
  int32_t fit;
  int32_t originX, originY;          // current origin, device units (absolute)
  int32_t pageOffsetX, pageOffsetY;  // page origin, device units
  double paperWidth, paperHeight;    // printable area, mm
  double pageOffsetXmm, pageOffsetYmm;  // page origin from the printable area's corner, mm
  double mmPerDeviceX, mmPerDeviceY;
  double scaleX, scaleY;             // device units per mat mm
  COLORREF penColour;
  HPEN pen, initialPen;
  double penFactor;                  // ASPECTX / 600
  int32_t penWidth;                  // device units
  int32_t penStyle;
  double reduction;                  // 1, or the A3 reduction
  HFONT font, initialFont;
  int32_t fontHeight, fontAngle, fontWeight;  // angle in tenths of a degree
  double textScale;                  // LOGPIXELSY / 300
  uint32_t textAlign;
  RECT output;

 private:
  void MakePen();
};
