// The profile library: steel sections named by short texts (HEA200,
// IPE300/2, BALK300*200, K120*80*6) turned into their 35 section values.
//
// A name is normalised (upper case, an axis letter X, Y or Z at its end, a
// half profile "/2", HE200A read as HEA200); names that carry their own
// dimensions are computed (rectangles, tubes and bars, boxes, angles not in
// the data file), all others are looked up in ZVALGPG.DAT beside the module:
//
//   ProfileProperties p;
//   float shape[3];
//   int status;
//   wchar_t name[81] = L"hea200";
//   tl_profile_properties(name, &p, shape, &status);   // name is now HEA200
//   if (status == 0) tl_scale_properties(&p, 1);       // lengths in mm
//
// The library keeps one current profile record and the file's header in
// module-level state: it is not re-entrant and runs on the host's command
// thread only. Values come in the file's units: centimetres (cm², cm⁴ ...)
// and kg/m.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
  TL_PROPERTY_COUNT = 35,  // values of a profile
  TL_PROFILE_NAME = 24,    // characters of the current name
  TL_SHAPE_NAME = 49,      // characters of a shape record's name
};

// Indices of the values that several callers read.
enum ProfileValue {
  TL_H = 0,          // height h
  TL_B = 1,          // width b
  TL_D = 2,          // outside diameter; flange slope of INP and UNP
  TL_TW = 3,         // web or wall thickness
  TL_TF = 4,         // flange thickness
  TL_R1 = 5,         // root radius
  TL_R2 = 6,         // toe radius (box: inner corner radius)
  TL_R3 = 7,         // third radius (T: web tip; box: outer corner radius)
  TL_AREA = 8,       // cross-section area
  TL_WEIGHT = 29,    // weight per length (kg/m in the file)
  TL_PERIMETER = 30, // surface per length
  TL_SHAPE_ID = 34,  // number of the shape record, as a float
};

// The 35 values of a profile (see ProfileValue and the data file's layout).
struct ProfileProperties {
  float v[TL_PROPERTY_COUNT];
};

// The file's header: record 0 and, when the data base is above 10, record B.
struct ProfileDatHeader {
  int32_t recordLength;  // bytes per record (200)
  int32_t indexBlocks;   // N: index blocks in records 1..N
  int32_t dataBase;      // B: the record just before the first data record
  int32_t profileCount;  // kept by the editor, not read otherwise
  int32_t unused;        // second header's second value, not read
  int32_t highestShape;  // F: the shape id whose record is B - 1
  int32_t stripShape;    // S1: computed strips, tubes, bars, boxes, angles
  int32_t rectShape;     // S2: computed rectangles
};

// Family of a name, from its first characters (tl_profile_family).
enum ProfileFamily {
  TL_FAMILY_NONE = 0, TL_FAMILY_BAL = 1, TL_FAMILY_BXH = 2, TL_FAMILY_INP = 3,
  TL_FAMILY_IPE = 4, TL_FAMILY_UNP = 5, TL_FAMILY_HEA = 6, TL_FAMILY_HEB = 7,
  TL_FAMILY_HEM = 8, TL_FAMILY_T = 9, TL_FAMILY_H = 10, TL_FAMILY_B = 11,
  TL_FAMILY_K = 12, TL_FAMILY_HXB = 13, TL_FAMILY_ROND = 14, TL_FAMILY_STRIP = 15,
};

// Kind of the current name, set by the parametric parse.
enum ProfileKind {
  TL_KIND_NONE = 0, TL_KIND_RECT = 1, TL_KIND_TUBE = 2, TL_KIND_BOX = 3,
  TL_KIND_HEA = 4, TL_KIND_HEB = 5, TL_KIND_HEM = 6, TL_KIND_IPE = 7,
  TL_KIND_INP = 8, TL_KIND_UNP = 9, TL_KIND_T = 10, TL_KIND_ANGLE = 11,
  TL_KIND_HE = 12,
};

// The current profile record (module state, overwritten by each lookup).
struct TlCurrentProfile {
  wchar_t name[TL_PROFILE_NAME + 1];  // the current name, blank-filled to 24
  float values[TL_PROPERTY_COUNT - 1];  // values 0 to 33
  int32_t shapeId;                    // value 34
  int32_t kind;                       // ProfileKind
  wchar_t axis;                       // L'X', L'Y' or L'Z'
  int64_t recordNumber;               // data record found last
  wchar_t shapeName[TL_SHAPE_NAME + 1];  // shape record's name
  float shapeValues[5];                  // shape record's five values
};

extern TlCurrentProfile g_tl_current;
extern ProfileDatHeader g_tl_header;

// Looks name up (upper-cased in place; name must be writable and
// NUL-terminated). *status: 0 found (properties and shape written), 1 not
// found (nothing written), 2 the shape record could not be read (properties
// written, shape not). Null outputs are allowed and not written.
void tl_profile_properties(wchar_t* name, ProfileProperties* properties, float shape[3],
                           int* status);

// The status tl_profile_properties gives for name (upper-cased in place).
int tl_profile_exists(wchar_t* name);

// The family of name (ProfileFamily); a null name gives 0.
int tl_profile_family(const wchar_t* name);

// Converts properties in place from file units by unit code: 1 (and 4, 7 ..)
// millimetres with loads in kN/mm, 2 centimetres and kN/cm, 3 metres and
// kN/m; codes above 3 give newtons; 0 and negative codes convert back.
void tl_scale_properties(ProfileProperties* properties, int code);

// The parametric parse of the current name: sets g_tl_current.kind and, for
// names that carry dimensions, those values (millimetres). Returns the kind.
int tl_parse_parametric_name();

// Rewrites name (blank-filled or not, at least 25 characters of room) by the
// HE rule: HE200A becomes HEA200 (also B and M); other names stay. Returns 1
// when rewritten.
int tl_normalise_he_name(wchar_t* name, size_t size);

// The four computations of named dimensions on the current record; each
// returns 0 when done and 1 when the dimensions are invalid.
int tl_props_rectangle();
int tl_props_tube();
int tl_props_box();
int tl_props_angle();
