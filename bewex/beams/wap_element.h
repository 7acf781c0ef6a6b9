// The element record of beam, column and stirrup polylines, and the
// bar-mark block QVWSTFMK2 that labels their bars and stirrup runs.
//
// Every bar the beam, column and additional-bar drawings make carries, beside
// the bar record of application QVV, an element record under the module's
// own application BEWEX: which kind of element the bar belongs to, whether
// it is a main or an additional bar and, for a stirrup, its two covers and
// its shape. The drawings write it, the cross-section drawing and the
// reinforcement check read it back. A drawing creates its polyline with the
// record already attached:
//
//   ElementXData rec = wap_element_bar(WAP_ELEMENT_BEAM, WAP_ROLE_MAIN);
//   resbuf* xd = wap_element_xdata_chain(rec);     // -3, 1001 "BEWEX", ...
//   ... make the polyline with xd, then acutRelRb(xd) ...
//
// and labels it with a mark:
//
//   WapMark m = {};                                 // fields below
//   wap_mark_text(L"WapTekstFormat", m.count, 12.0, 2400.0, -1, m.text);
//   wap_mark_insert(pt, 0.0, m, &mark);
//
// The mark's attributes are set in one fixed order and written in one step;
// a tag the block drawing lacks is skipped and the others are written. Texts
// are cut to their buffers, never written past them.
#pragma once
#include <cstddef>
#include <cstdint>

#include "arx/adsdef.h"
#include "zv_block.h"
#include "zv_types.h"

// Application of the element record and the mark block's name.
#define WAP_ELEMENT_APP L"BEWEX"
#define WAP_MARK_BLOCK L"QVWSTFMK2"

// The kind of element, by its type string.
enum WapElementType {
  WAP_ELEMENT_NONE = 0,    // no element record
  WAP_ELEMENT_BEAM = 1,    // "BALK_WAPENING"
  WAP_ELEMENT_COLUMN = 2,  // "KOLOM_WAPENING"
  WAP_ELEMENT_STIRRUP = 3, // "BEUGEL_WAPENING"
};

// The role of a bar (the first 1070 item).
enum { WAP_ROLE_MAIN = 0, WAP_ROLE_ADDITIONAL = 1, WAP_ROLE_STIRRUP = 2 };

// Shape code of a beam stirrup.
enum { WAP_STIRRUP_SHAPE_BEAM = 2 };

// One element record.
struct ElementXData {
  int32_t type;    // WapElementType
  int32_t role;    // WAP_ROLE_*; any value but 1 reads as a main bar
  double cover1;   // stirrups: the cover below the stirrup
  double cover2;   // stirrups: the cover beside the stirrup
  int32_t shape;   // stirrups: 2 beam stirrup, else the column's section shape
};

// A bar's record (type BEAM or COLUMN, role main or additional).
ElementXData wap_element_bar(int32_t type, int32_t role);
// A stirrup's record: role 2 and the covers and shape given.
ElementXData wap_element_stirrup(double cover1, double cover2, int32_t shape);

// The type string of a type ("" for WAP_ELEMENT_NONE or an unknown value).
const wchar_t* wap_element_type_name(int32_t type);
// The type a string names, without regard to case; WAP_ELEMENT_NONE for
// any other text or null.
int32_t wap_element_type_of(const wchar_t* name);

// The record as an XData chain from the -3 marker on: 1001 "BEWEX", 1002
// "{", 1000 type, 1070 role, for a stirrup 1040 cover1, 1040 cover2, 1070
// shape, then 1002 "}". The application is registered in the drawing. The
// caller releases the chain with acutRelRb. Null when the type is not one
// of the three kinds or memory ran out.
resbuf* wap_element_xdata_chain(const ElementXData& rec);

// Writes the record as the entity's BEWEX XData (replacing an older one). 0 written; 1 the type is not valid or the
// host refused.
int wap_element_xdata_set(const EntityName& ent, const ElementXData& rec);

// Reads the element record of the entity into out. The type is the first
// 1000 item of the BEWEX XData (case ignored), the role the first 1070
// item; for a stirrup the two 1040 items are the covers and the second 1070
// item the shape (2 when it is missing; missing covers read 0). 0 the entity
// is an element bar (out filled); 1 it is not (no such XData, or the text
// is no type string; out holds type WAP_ELEMENT_NONE and zeroes).
int wap_element_xdata_get(const EntityName& ent, ElementXData* out);

// Room of a mark text: the longest attribute value the block can hold.
enum { WAP_MARK_TEXT_LEN = ZV_ATT_VALUE_LEN };

// The values of one QVWSTFMK2 mark.
struct WapMark {
  wchar_t text[WAP_MARK_TEXT_LEN];  // TEKST; empty: left as the block defines it
  int32_t count;                    // AANTAL, "%d"
  double diameter;                  // DIAMETER, in diameterFormat
  double length;                    // LENGTE, in lengthFormat
  int32_t stirrup;                  // 1: a stirrup mark (writes AFSTAND)
  double spacing;                   // AFSTAND of a stirrup mark, "%.0lf"
  const wchar_t* diameterFormat;    // "%lf" or "%.0lf"; null: "%lf"
  const wchar_t* lengthFormat;      // as diameterFormat
};

// Fills the mark-text template [Algemeen] key of the module settings file
// into text (size characters, cut to fit; the template is cut to the
// settings store's value length). Fields offered: with a spacing of 0 or
// more the stirrup run's AANTAL ("%d") and AFSTAND ("%.0lf"); otherwise a
// bar's DIAMETER ("%.0lf"), AANTAL ("%d") and LENGTE ("%.0lf"). A missing
// template leaves text empty; a template without fields is copied
// unchanged. Returns 0; 1 when the template could not be read.
int wap_mark_text(const wchar_t* key, int32_t count, double diameter, double length,
                  double spacing, wchar_t* text, size_t size);
template <size_t N>
inline int wap_mark_text(const wchar_t* key, int32_t count, double diameter, double length,
                         double spacing, wchar_t (&text)[N]) {
  return wap_mark_text(key, count, diameter, length, spacing, text, N);
}

// Inserts a QVWSTFMK2 mark at the point (current UCS, where the elevations
// are laid out) at the drawing's DIMSCALE (0 read as 10) in x and y, turned
// by rotation (radians, from the UCS's X axis), and sets its
// attributes in the order TEKST (when the mark has a text), AANTAL,
// DIAMETER, LENGTE, UITVOER (1) — stirrup marks TEKST, AANTAL, DIAMETER,
// AFSTAND, LENGTE, UITVOER — written back in one step. insert (may be null)
// gets the new insert. 0 inserted and written; 1 the block could not be
// inserted (no mark, nothing written; the caller goes on); 2 inserted but
// its attributes could not be read or written.
int wap_mark_insert(const Point3& pt, double rotation, const WapMark& mark, EntityName* insert);
