// Drawing (GDI) of the stand-in platform: device contexts that record every
// drawing call, so that previews and printed pages can be checked by tests
// and looked at as SVG.
//
// A device context for a window (GetDC, BeginPaint) records into that
// window's picture: BeginPaint starts a new picture, GetDC adds to the one
// the window has. A printer context (CreateDCW with a printer name) records
// its pages between StartDoc and EndDoc; a memory context (CreateCompatibleDC)
// records into its own picture. Coordinates are integer pixels, as the calls
// give them; each recorded call carries the pen, brush, font and colours
// that were selected when it was made.
#pragma once
#include <string>
#include <vector>

#include "win32/winuser.h"

// --- Objects ------------------------------------------------------------------

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

#define TRANSPARENT 1
#define OPAQUE 2

#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define ANSI_CHARSET 0
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0
#define FF_SWISS (2 << 4)
#define LF_FACESIZE 32

#define SRCCOPY 0x00CC0020

#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113

#define COLOR_WINDOW 5
#define COLOR_BTNFACE 15

struct LOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;    // tenths of a degree
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTW LOGFONT;

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

struct DOCINFOW {
  int cbSize;
  LPCWSTR lpszDocName;
  LPCWSTR lpszOutput;
  LPCWSTR lpszDatatype;
  DWORD fwType;
};
typedef DOCINFOW DOCINFO;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFontIndirectW(const LOGFONTW* lf);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
HGDIOBJ GetStockObject(int which);
HBRUSH GetSysColorBrush(int index);
DWORD GetSysColor(int index);
// Frees a pen, brush, font or bitmap; stock objects are left alone.
BOOL DeleteObject(HGDIOBJ obj);
// Selects into a device context; returns the object it replaces (null for a
// handle that is not a GDI object).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
int GetObjectW(HGDIOBJ obj, int size, LPVOID out);

// --- Device contexts ------------------------------------------------------------

HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// A printer context: `device` names the printer (any name; recorded). The
// paper and orientation come from the device mode (a DEVMODEW, win32/print.h)
// when given, else A4 portrait (or what arv::gdi_set_printer_page set), at
// 600 dots per inch. The printer cannot print within 5 mm of the paper's
// edges; GetDeviceCaps gives, for A4 portrait: PHYSICALWIDTH/HEIGHT 4961 x
// 7016 dots, PHYSICALOFFSETX/Y 118, HORZRES/VERTRES 4725 x 6780 (the
// printable area), HORZSIZE/VERTSIZE 200 x 287 mm, LOGPIXELSX/Y 600, ASPECTX/Y
// 600, ASPECTXY 849; A4 landscape swaps the axes; A3 landscape is 9921 x
// 7016 with 9685 x 6780 printable (410 x 287 mm). Window and memory contexts
// give a 1920 x 1080 screen at 96 dots per inch.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const void* devmode);
HDC CreateCompatibleDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int cx, int cy);
BOOL DeleteDC(HDC dc);
int GetDeviceCaps(HDC dc, int index);
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
UINT SetTextAlign(HDC dc, UINT align);

// --- Drawing ------------------------------------------------------------------

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old);
BOOL LineTo(HDC dc, int x, int y);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
// A line from the current position to the start of the arc, then the arc of
// the circle about (x, y) from `start` degrees through `sweep` degrees
// (counter-clockwise as seen on the page for a positive sweep); the current
// position moves to the arc's end. FALSE for a negative radius.
BOOL AngleArc(HDC dc, int x, int y, DWORD radius, float start, float sweep);
BOOL Polyline(HDC dc, const POINT* pts, int count);
BOOL Polygon(HDC dc, const POINT* pts, int count);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
// Text extent at an assumed average character width of 6/10 of the font
// height (there are no real fonts).
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
BOOL BitBlt(HDC dc, int x, int y, int cx, int cy, HDC src, int xs, int ys, DWORD rop);
BOOL StretchBlt(HDC dc, int x, int y, int cx, int cy, HDC src, int xs, int ys, int cxs, int cys,
                DWORD rop);
// Draws a bitmap handle (records the bitmap's name and the target rectangle).
BOOL arv_draw_bitmap(HDC dc, HBITMAP bmp, int x, int y, int cx, int cy);

int StartDocW(HDC dc, const DOCINFOW* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);

namespace arv {

// One recorded drawing call.
struct GdiCall {
  enum Kind {
    MoveTo, LineTo, Rectangle, Ellipse, Arc, Polyline, Polygon, FillRect, Pixel, Text, Bitmap,
    MapMode, StartDoc, StartPage, EndPage, EndDoc, AbortDoc, AngleArc
  } kind = MoveTo;
  std::vector<POINT> pts;  // the points as given (rectangles: two corners; AngleArc: the
                           // current position, the centre and (radius, radius))
  double start = 0, sweep = 0;  // AngleArc: degrees
  std::wstring text;       // text, bitmap name, document name
  int value = 0;           // map mode
  COLORREF penColor = 0;   // selected pen
  int penStyle = PS_SOLID;
  int penWidth = 1;
  COLORREF brushColor = 0; // selected brush (or the brush given to FillRect)
  bool brushHollow = false;
  COLORREF textColor = 0;
  std::wstring fontFace;
  int fontHeight = 0;
  int fontEscapement = 0;
  int fontWeight = 0;
  UINT textAlign = 0;      // TA_ flags set when the call was made
};

// What a device context or window has drawn.
struct GdiRecording {
  std::vector<GdiCall> calls;
  int width = 0, height = 0;   // client size, or a printer's printable area, in pixels
  int dpi = 96;                // printers: dots per inch
  int paperWidth = 0, paperHeight = 0;  // printers: the whole paper in dots
  int offsetX = 0, offsetY = 0;         // printers: where the printable area starts on it
};

// The picture of a window (empty when it has drawn nothing); of a device
// context (a printer context: every page of the document so far).
const GdiRecording& gdi_recording_of_window(HWND hwnd);
const GdiRecording& gdi_recording_of_dc(HDC dc);
// Forgets a window's picture.
void gdi_clear_window(HWND hwnd);
// The recording as an SVG document (y down, as on the screen); printer
// pages are placed below each other.
std::string gdi_svg(const GdiRecording& rec);
bool gdi_write_svg(const GdiRecording& rec, const std::string& native_path);
// Paper size and resolution of printer contexts made from now on without a
// device mode (the printable area stays 5 mm inside the paper).
void gdi_set_printer_page(int width_mm, int height_mm, int dpi);
// The folder (a native path) printed jobs are written to as PDF files named
// after the document ("Productietekening.pdf"; "Productietekening (2).pdf"
// when that exists, so no earlier print is lost). Empty (the default): jobs
// are only recorded, unless the document names its output file
// (DOCINFOW::lpszOutput, a Windows path), which is always written. cadhost
// sets the current folder, or --print-dir. The transcript names the file;
// copies asked through the device mode are noted there, the PDF holds each
// page once.
void gdi_set_print_folder(const std::string& native_folder);
// Writes the pages of a recording (from its StartDoc on) as a PDF file;
// false with a message when the file cannot be written.
bool gdi_write_pdf(const GdiRecording& rec, size_t first_call, const std::string& native_path,
                   std::wstring& error);

}  // namespace arv
