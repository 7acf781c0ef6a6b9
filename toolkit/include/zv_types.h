// The toolkit's common types and codes: entity names, points, the bounding
// box, the typed-value codes, the status codes and the fixed buffer sizes.
//
// Every toolkit header and both modules include this file. The types are
// plain records laid out like the host's own (an EntityName is an ads_name,
// a Point3 is an ads_point), so they pass to host calls without copying:
// `e.w` is an ads_name, `p.ads()` an ads_point.
#pragma once
#include <cstddef>
#include <cstdint>
#include <concepts>
#include <cwchar>

#include "arx/adsdef.h"

// ---------------------------------------------------------------------------
// Status codes of the toolkit's own functions. Host calls answer with the
// ADS codes (RTNORM ...); the toolkit answers 0 for success, small positive
// numbers for "not found" (each function lists its own) and ZV_ERROR for an
// unsupported type, a failed host call or a dialog that cannot be opened.
enum {
  ZV_OK = 0,
  ZV_NOT_FOUND = 1,
  ZV_ERROR = -32000,
};

// ---------------------------------------------------------------------------
// Typed values (ZvTypedValue): an ADS result-type code with a pointer to the
// caller's storage. The storage each code expects:
enum ZvTypeCode {
  ZV_T_NONE = 5000,    // no value
  ZV_T_REAL = 5001,    // double
  ZV_T_POINT2 = 5002,  // double[2]
  ZV_T_SHORT = 5003,   // int32_t holding a 16-bit value (sign-widened on read,
                       // low 16 bits taken on write)
  ZV_T_STRING = 5005,  // wchar_t buffer
  ZV_T_ENAME = 5006,   // EntityName
  ZV_T_POINT3 = 5009,  // Point3
  ZV_T_LONG = 5010,    // int32_t
  ZV_T_PTR = 5014,     // void* (per-drawing variables only)
  ZV_T_FLOAT = 5016,   // float (per-drawing variables only)
  ZV_T_NIL = 5019,     // nil (LISP symbols only; no storage)
};

// The angle that stands for "no angle": zv_angle answers it for two points
// that coincide.
constexpr double ZV_NO_ANGLE = -5000.0;

// pi as the toolkit's geometry uses it.
constexpr double ZV_PI = 3.141592653589793;

// ---------------------------------------------------------------------------
// Fixed buffer sizes, in wide characters including the terminator.
enum {
  ZV_NAME_LEN = 81,   // names: variables, layers, blocks, sections
  ZV_PATH_LEN = 260,  // paths (at most 259 characters)
};

// ---------------------------------------------------------------------------
// Small argument types for calls whose plain-integer forms were read in
// more than one way by their callers: a plain number in their place does
// not compile, so the caller spells out what it means.

// A buffer size in wide characters, where a bare number could be taken for
// the argument after it (an occurrence, a mode). Write ZvBufLen(81).
struct ZvBufLen {
  size_t n;  // characters the buffer holds, terminator included
  explicit constexpr ZvBufLen(size_t chars) : n(chars) {}
};

// The coordinate system of points handed in or out: the world (WCS) or the
// current user system (UCS).
enum class ZvCoords : int32_t { World = 0, Ucs = 1 };

// ---------------------------------------------------------------------------
// EntityName: the host's entity or selection-set name, two 64-bit words.
// A first word of -1 stands for "no entity" (zv_entlast on an empty
// drawing writes it; zv_ss_since reads it as "from the start").
struct EntityName {
  int64_t w[2];  // the ads_name words
};
static_assert(sizeof(EntityName) == 16, "EntityName must match ads_name");

// Sets the name to "no entity".
inline void zv_ename_set_none(EntityName& e) { e.w[0] = -1; e.w[1] = 0; }
// True when the name stands for no entity.
inline bool zv_ename_is_none(const EntityName& e) { return e.w[0] == -1; }
// Copies an ads_name into an EntityName and back.
inline void zv_ename_from_ads(EntityName& e, const ads_name n) { e.w[0] = n[0]; e.w[1] = n[1]; }
inline void zv_ename_to_ads(const EntityName& e, ads_name n) { n[0] = e.w[0]; n[1] = e.w[1]; }
// True when both names are the same entity.
inline bool zv_ename_equal(const EntityName& a, const EntityName& b) {
  return a.w[0] == b.w[0] && a.w[1] == b.w[1];
}

// ---------------------------------------------------------------------------
// Point3: three doubles. In polyline point arrays the third value is the
// bulge of the segment that starts at the point instead of z.
struct Point3 {
  double x;
  double y;
  double z;

  // Axis access by index 0 (x), 1 (y), 2 (z); the caller keeps the index
  // in range.
  double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  // The point as the host's ads_point (three contiguous doubles).
  double* ads() { return &x; }
  const double* ads() const { return &x; }
};
static_assert(sizeof(Point3) == 3 * sizeof(double), "Point3 must match ads_point");

// Storage the unsized typed readers accept: numbers, points and names,
// never text (a text output always passes its size, or is an array whose
// size passes itself).
template <class T>
concept ZvValueStorage = std::same_as<T, double> || std::same_as<T, int32_t> ||
                         std::same_as<T, int64_t> || std::same_as<T, Point3> ||
                         std::same_as<T, EntityName>;

// ---------------------------------------------------------------------------
// Extents: an axis-parallel bounding box (zv_extents.h documents the
// methods). Six doubles in the order min x, min y, min z, max x, max y,
// max z; empty when every minimum is 1e36 and every maximum -1e36. A bound
// counts as unset when a minimum is above 1e35 or a maximum below -1e35;
// queries answer the number of unset bounds they used (0: all set).
class Extents {
 public:
  double minx, miny, minz;  // lower corner; 1e36 while unset
  double maxx, maxy, maxz;  // upper corner; -1e36 while unset

  Extents();
  // An empty box grown by *count points (a count below 1 adds nothing).
  Extents(const Point3* points, const int32_t* count);
  ~Extents() {}

  // An empty box grown by the points (as the constructor above).
  static Extents ExtentsFromPoints(const Point3* points, const int32_t* count);

  void Reset();
  void Add(const Point3& p);
  void AddCoord(const double* value, const int32_t* axis);
  void AddPoints(const Point3* points, const int32_t* count);
  // Grows the box by the vertices of a polyline entity, turned by -angle
  // and read in the UCS when the flag is set (defined beside the vertex
  // reader of the polyline helpers).
  void AddPline(const EntityName& ent, int32_t ucs, double angle);

  int32_t Size(double* width, double* depth, double* height) const;
  int32_t SizeVector(Point3* out) const;
  int32_t Corners(Point3* c1, Point3* c2, Point3* c3, Point3* c4) const;
  int32_t Outline(Point3* four) const;
  int32_t EdgeLines(Point3* bottom, Point3* top) const;
  double RotatedArea(double angle) const;
  double MaxCoord(const int32_t& axis) const;
  double MinCoord(const int32_t& axis) const;
};
