// Area links: which outline polyline belongs to which area block.
//
// Every roll-mat area is two entities, an insert of the area's block (the
// data) and a closed outline polyline (the shape). The pairs of one area
// kind are kept as one Xrecord of the drawing data dictionary "MORVANE",
// named by the kind's link key, holding group-1 handle texts in pairs
// (block handle, outline handle). The list only grows or has a mate
// replaced; pairs whose entities were erased stay and are skipped.
//
// A lookup goes through the list first and, when it has no living mate,
// searches the drawing's geometry and records the pair it finds, so the
// next lookup of that area is a list hit.
#pragma once
#include <cstddef>

#include "arx/adsdef.h"

// Link keys of the four area kinds.
#define WAP_LINK_LAYING L"RAVEZE_Leggebied"
#define WAP_LINK_MAT L"RAVEZE_Matgebied"
#define WAP_LINK_OPENING L"RAVEZE_Spargebied"
#define WAP_LINK_REINFORCEMENT L"RAVEZE_Wapgebied"

// Lookup modes.
enum {
  WAP_LINK_OUTLINE_TO_BLOCK = 101,  // handle of an outline -> block inside it
  WAP_LINK_BLOCK_TO_OUTLINE = 102,  // handle of a block -> smallest outline around it
  WAP_LINK_POINT_TO_OUTLINE = 103,  // point -> smallest outline around or through it
  WAP_LINK_POINT_TO_BLOCK = 104,    // point -> block of the area around it (filter's layer)
};

// Room of a handle text in the lookup (hexadecimal handles are far shorter).
enum { WAP_HANDLE_LEN = 17 };

// Records that the block and the outline belong together. A pair already
// listed for either handle has its mate replaced; an identical pair is not
// written again; otherwise the pair is appended. The dictionary and the
// Xrecord are made when missing. A damaged list of odd length loses its
// unpaired last element when the list is written. Always 0.
int wap_gebied_link_store(const wchar_t* block, const wchar_t* outline, const wchar_t* key);

// While a batch is open, the pairs stored are kept in memory and each list
// is written once: when the last batch closes, or before another list is
// read. A command that looks up the outline of many areas without stored
// pairs writes its list once rather than once an area, the list growing
// by a pair at each. Lookups and stores within the batch see the pairs
// stored as before; the drawing holds them when the batch closes. A batch
// lives within one command on one drawing. As a list is written as a new
// Xrecord, the drawing makes one Xrecord where each store made one: the
// entities made after it take handles that many lower.
class WapLinkBatch {
 public:
  WapLinkBatch();
  ~WapLinkBatch();
  WapLinkBatch(const WapLinkBatch&) = delete;
  WapLinkBatch& operator=(const WapLinkBatch&) = delete;
};

// Finds the partner of an area entity. handle (size characters) holds the
// given handle for modes 101 and 102 and receives the partner's handle on
// success. filter is the caller's selection filter; point (x, y, z) is used
// by modes 103 and 104 only. Modes 101 and 102 use and complete the list;
// 103 uses geometry only and records nothing; 104 finds the outline on the
// layer of the filter's first group 8 (as 103) and then its block (as 101).
// Points on an outline's boundary count as inside only for 103. Returns 0
// found, -1 not found (handle untouched).
int wap_gebied_outline_lookup(wchar_t* handle, size_t size, const wchar_t* key, int mode,
                              const resbuf* filter, const double* point);
template <size_t N>
inline int wap_gebied_outline_lookup(wchar_t (&handle)[N], const wchar_t* key, int mode,
                                     const resbuf* filter, const double* point) {
  return wap_gebied_outline_lookup(handle, N, key, mode, filter, point);
}
