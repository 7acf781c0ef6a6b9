// The ADS value types of the stand-in host: result codes, value type codes,
// result buffers and the list builder.
//
// A result buffer (resbuf) is one item of the host's singly linked value
// lists: entity data lists, XData, LISP arguments and results, system
// variable values. Its restype is either an ADS value type code (5000 range)
// or a DXF group code, whose value kind follows from the code's range
// (acdbGroupCodeKind). Strings and binary chunks are owned by the item and
// live on the C heap, since callers free and replace them with free/malloc.
#pragma once
#include <cstdint>
#include <cstddef>
#include <cwchar>

typedef wchar_t ACHAR;
typedef double ads_real;
typedef ads_real ads_point[3];
typedef int64_t ads_name[2];
typedef ads_real ads_matrix[4][4];
typedef ads_real* ads_pointp;
typedef int64_t* ads_namep;

// Result codes of host calls.
enum {
  RTNORM = 5100,
  RTNONE = 5000,
  RTERROR = -5001,
  RTCAN = -5002,
  RTREJ = -5003,
  RTFAIL = -5004,
  RTKWORD = -5005,
  RTINPUTTRUNCATED = -5008,
};

// Value type codes of result buffers.
enum {
  RTREAL = 5001,
  RTPOINT = 5002,   // 2D point
  RTSHORT = 5003,
  RTANG = 5004,
  RTSTR = 5005,
  RTENAME = 5006,
  RTPICKS = 5007,   // selection set
  RTORINT = 5008,
  RT3DPOINT = 5009,
  RTLONG = 5010,
  RTVOID = 5014,
  RTLB = 5016,      // list begin
  RTLE = 5017,      // list end
  RTDOTE = 5018,    // dotted pair
  RTNIL = 5019,
  RTDXF0 = 5020,    // group 0 in a list built by acutBuildList
  RTT = 5021,
  RTRESBUF = 5023,
  RTMODELESS = 5027,
  RTLONG_PTR = 5030,
  RTINT64 = 5031,
};

// Coordinate systems of acedTrans.
enum { ARV_WCS = 0, ARV_UCS = 1, ARV_DCS = 2, ARV_PSDCS = 3 };

struct ads_binary {
  short clen;   // number of bytes
  char* buf;    // C heap block
};

union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;
  ACHAR* rstring;   // C heap string
  int64_t rlname[2];
  int32_t rlong;
  int64_t mnInt64;
  ads_binary rbinary;
  unsigned char ihandle[8];
};

struct resbuf {
  resbuf* rbnext;   // next item, null at the end
  short restype;    // ADS type code or DXF group code
  ads_u_val resval;
};

// The kind of value a type code or group code carries.
enum AcdbValueKind {
  kArvNone = 0,
  kArvString,     // resval.rstring
  kArvReal,       // resval.rreal
  kArvPoint,      // resval.rpoint (3 doubles; 2D points leave z 0)
  kArvShort,      // resval.rint
  kArvLong,       // resval.rlong
  kArvInt64,      // resval.mnInt64
  kArvName,       // resval.rlname
  kArvBinary,     // resval.rbinary
  kArvHandle,     // string handle (5, 105, 320-369, 390-399, 480, 1005)
};

// The value kind of a restype: ADS type codes by their type, DXF group codes
// by the ranges the DXF reference gives them.
AcdbValueKind acdbValueKind(int restype);

// A new item of the given type with a zeroed value; null when out of memory.
resbuf* acutNewRb(int restype);

// Releases a whole list: every item's string or binary block, then the item.
// A null list is allowed. Returns RTNORM.
int acutRelRb(resbuf* rb);

// Builds a list from (type, value) pairs ended by 0: RTREAL/RTANG take a
// double, RTPOINT/RT3DPOINT a const double*, RTSHORT/RTLONG an int, RTSTR and
// group codes of string kind a const ACHAR* (copied), RTENAME an int64_t*,
// RTLB/RTLE/RTDOTE/RTNIL/RTT nothing, RTDXF0 a string (group 0). Group codes
// take a value of their kind. Returns null for an unknown type.
resbuf* acutBuildList(int rtype, ...);

// Copies a name or point.
inline void ads_name_set(const ads_name from, ads_name to) { to[0] = from[0]; to[1] = from[1]; }
inline void ads_name_clear(ads_name n) { n[0] = 0; n[1] = 0; }
inline bool ads_name_nil(const ads_name n) { return n[0] == 0 && n[1] == 0; }
inline bool ads_name_equal(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }
inline void ads_point_set(const ads_point from, ads_point to) { to[0] = from[0]; to[1] = from[1]; to[2] = from[2]; }
#define acdbNameSet ads_name_set
#define acdbNameClear ads_name_clear
#define acdbNameNil ads_name_nil
#define acdbNameEqual ads_name_equal
#define acdbPointSet ads_point_set

