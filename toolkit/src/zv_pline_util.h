// Small result-list helpers shared by the polyline, polygon and entity
// record sources (not part of the toolkit's public surface).
#pragma once
#include <cwchar>

#include "arx/adsdef.h"
#include "zv_types.h"

namespace zv_pl {

// The n-th item (n below 1: the first) with the group code, or null.
inline resbuf* find(resbuf* list, int code, int n = 1) {
  if (n < 1) n = 1;
  for (resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == code && --n == 0) return rb;
  return nullptr;
}
inline const resbuf* find(const resbuf* list, int code, int n = 1) {
  return find(const_cast<resbuf*>(list), code, n);
}

// The value of the n-th real, integer or point item; dflt when absent.
inline double real(const resbuf* list, int code, int n = 1, double dflt = 0.0) {
  const resbuf* rb = find(list, code, n);
  return rb ? rb->resval.rreal : dflt;
}
inline int32_t integer(const resbuf* list, int code, int n = 1, int32_t dflt = 0) {
  const resbuf* rb = find(list, code, n);
  if (!rb) return dflt;
  switch (acdbValueKind(rb->restype)) {
    case kArvShort: return rb->resval.rint;
    case kArvLong: return rb->resval.rlong;
    case kArvInt64: return static_cast<int32_t>(rb->resval.mnInt64);
    default: return dflt;
  }
}
inline Point3 point(const resbuf* list, int code, int n = 1) {
  const resbuf* rb = find(list, code, n);
  if (!rb) return Point3{0, 0, 0};
  return Point3{rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]};
}
// The text of the n-th string item; empty when absent.
inline const wchar_t* text(const resbuf* list, int code, int n = 1) {
  const resbuf* rb = find(list, code, n);
  return rb && acdbValueKind(rb->restype) == kArvString && rb->resval.rstring ? rb->resval.rstring
                                                                               : L"";
}

// A copy of one item (strings and chunks duplicated), unlinked; null when
// out of memory.
resbuf* copy_item(const resbuf* rb);

// The entity's type (group 0) into out (ZV_NAME_LEN characters); false
// when the entity has no list (out empty).
bool entity_type(const EntityName& ent, wchar_t* out);

// Appends an item (or a chain of them) to a list being built (head/tail);
// a null item is left out.
void append(resbuf*& head, resbuf*& tail, resbuf* rb);
// New real and point items with the group code; null when out of memory.
resbuf* new_real(int code, double v);
resbuf* new_point(int code, const Point3& p);

}  // namespace zv_pl
