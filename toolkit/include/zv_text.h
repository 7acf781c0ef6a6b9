// Texts in the drawing and text styles.
//
// Texts are placed through the host's TEXT command, so that they take the
// current text style, layer and units as a user's text would. The
// justification code (TextJustification) picks the command's option:
//   0 "_L"  1 "_C"  2 "_R"  4 "_M"
//   10 "_BL" 11 "_BC" 12 "_BR"  20 "_ML" 21 "_MC" 22 "_MR"
//   30 "_TL" 31 "_TC" 32 "_TR"
// other codes are not supported. Points are in the current UCS. A rotation
// says its own unit (ZvTextAngle), since callers pass both radians and the
// drawing's angle units. A text style's text size 0.0 means variable height
// (TEXT asks for a height); any other value is a fixed height.
#pragma once
#include "zv_types.h"

// A text's rotation with its unit: ZvTextAngle::Radians(a) or
// ZvTextAngle::Units(a) (the drawing's AUNITS, as TEXT reads a typed
// angle). A bare number does not compile in its place.
class ZvTextAngle {
 public:
  static ZvTextAngle Radians(double a) { return ZvTextAngle(a, true); }
  static ZvTextAngle Units(double a) { return ZvTextAngle(a, false); }
  // The angle as the TEXT command takes it: in AUNITS, and in degrees for
  // degrees/minutes/seconds and surveyor's units.
  double InUnits() const;

 private:
  ZvTextAngle(double a, bool radians) : m_value(a), m_radians(radians) {}
  double m_value;  // the angle in the unit below
  bool m_radians;  // true: radians; false: the drawing's angle units
};

// Places a text. The height is the style's fixed height, or, for a style of
// variable height, TEXTSIZE, so the text is placed whatever the style.
// Returns 0 placed, 2 unsupported code (a debug line is printed), 3 the
// host's command did not return RTNORM.
int zv_text(const wchar_t* text, const Point3& point, ZvTextAngle rotation, int justification);

// Places a text with a height: above 0.0 the current style is given that
// fixed height and made current first. Returns 0 (also for an unsupported
// code, which places nothing and prints the debug line).
int zv_text_sized(const Point3& point, const wchar_t* text, int justification,
                  ZvTextAngle rotation, double height);
// The integer formatted with format (null: "%d"), then zv_text_sized.
int zv_text_int(const Point3& point, int value, int justification, const wchar_t* format,
                ZvTextAngle rotation, double height);
// The real formatted with format (null: "%.0lf"), then zv_text_sized.
int zv_text_real(const Point3& point, double value, int justification, const wchar_t* format,
                 ZvTextAngle rotation, double height);

// Adds a text style of that name when missing (font file = the name, width
// factor 1.0, obliquing 0.0, text size 0.0); an existing style is left as
// it is. Returns 0.
int zv_textstyle_create(const wchar_t* name);
// The same with its own font file (null or empty: the name).
int zv_textstyle_create_with_font(const wchar_t* name, const wchar_t* font);
// The style's text size; 0.0 when missing; null name: the current TEXTSTYLE.
double zv_textstyle_get_height(const wchar_t* name);
// Gives the style (null: the current TEXTSTYLE) the fixed height and makes
// it current with "_.TEXTSTYLE". Returns 1 for a negative height (nothing
// changes), else the host's result.
int zv_textstyle_activate(const wchar_t* name, double height);
// zv_textstyle_activate with "ZVFONT" when the drawing has it, else with the
// current TEXTSTYLE.
void zv_textstyle_activate_zvfont(double height);
// zv_textstyle_activate(current style, 0.0). Returns 0.
int zv_textstyle_reset(void);
// "ZVFONT" when that style exists, else the current TEXTSTYLE, into name
// (size wide characters). Returns 0, or the host's result of reading
// TEXTSTYLE when that fails.
int zv_textstyle_default_name(wchar_t* name, size_t size);
template <size_t N>
inline int zv_textstyle_default_name(wchar_t (&name)[N]) { return zv_textstyle_default_name(name, N); }
// The text size of "ZVFONT" when it exists, else of the current TEXTSTYLE.
double zv_textstyle_default_height(void);

// The frame's text-style guard: zv_text_styles_save records the height of
// every text style (stacked in the drawing's variable store);
// zv_text_styles_restore gives every style whose height changed since the
// matching save its recorded height back (a style made since then gets 0.0,
// variable height, when it is the current one). A restore without a save
// changes nothing.
void zv_text_styles_save(void);
void zv_text_styles_restore(void);
