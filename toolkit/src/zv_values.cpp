// Host values: typed reads and writes of system variables, LISP symbols and
// result-list items, list copies and release, symbol-name checks. The calls
// that need the drawing database (APPID registration, transforms) are in
// zv_values_db.cpp. See zv_values.h for the contracts.
#include "zv_values.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "arx/acedads.h"

namespace {

// Copies text into out of size characters (cut, terminated). size 0: the
// caller gave no text buffer, so nothing is copied and false is returned.
bool copy_text(void* out, size_t size, const wchar_t* text) {
  if (size == 0) return false;
  wchar_t* dst = static_cast<wchar_t*>(out);
  const wchar_t* src = text ? text : L"";
  size_t n = std::wcslen(src);
  if (n > size - 1) n = size - 1;
  std::wmemcpy(dst, src, n);
  dst[n] = L'\0';
  return true;
}

// The numeric value of an item of number kind; false for other kinds.
bool number_of(const resbuf* rb, AcdbValueKind kind, double& v) {
  switch (kind) {
    case kArvReal: v = rb->resval.rreal; return true;
    case kArvShort: v = rb->resval.rint; return true;
    case kArvLong: v = rb->resval.rlong; return true;
    case kArvInt64: v = static_cast<double>(rb->resval.mnInt64); return true;
    default: return false;
  }
}

// The kind of an item; RTSTR-like results of acedGetVar/acedGetSym are
// ADS codes, list items DXF codes: acdbValueKind knows both.
AcdbValueKind kind_of(const resbuf* rb) { return acdbValueKind(rb->restype); }

// True when the type code is one the readers handle.
bool readable_type(int32_t type) {
  switch (type) {
    case ZV_T_REAL: case ZV_T_POINT2: case ZV_T_SHORT: case ZV_T_STRING:
    case ZV_T_ENAME: case ZV_T_POINT3: case ZV_T_LONG:
      return true;
    default:
      return false;
  }
}

// Converts one item into the caller's storage by type; ZV_ERROR (out
// untouched) for an unsupported type or a value that does not fit it.
int32_t read_item(const resbuf* rb, int32_t type, void* out, size_t size) {
  if (!rb || !out || !readable_type(type)) return ZV_ERROR;
  const AcdbValueKind kind = kind_of(rb);
  double num = 0.0;
  switch (type) {
    case ZV_T_REAL:
      if (!number_of(rb, kind, num)) return ZV_ERROR;
      *static_cast<double*>(out) = num;
      return ZV_OK;
    case ZV_T_SHORT:
      if (kind == kArvShort) {
        *static_cast<int32_t*>(out) = rb->resval.rint;  // widened with its sign
        return ZV_OK;
      }
      if (!number_of(rb, kind, num) || !(num > -9e18 && num < 9e18)) return ZV_ERROR;
      *static_cast<int32_t*>(out) = static_cast<int16_t>(static_cast<int64_t>(num) & 0xFFFF);
      return ZV_OK;
    case ZV_T_LONG:
      if (kind == kArvLong || kind == kArvShort) {
        *static_cast<int32_t*>(out) = kind == kArvLong ? rb->resval.rlong : rb->resval.rint;
        return ZV_OK;
      }
      if (!number_of(rb, kind, num) || num < -2147483648.0 || num > 2147483647.0) return ZV_ERROR;
      *static_cast<int32_t*>(out) = static_cast<int32_t>(num);
      return ZV_OK;
    case ZV_T_STRING:
      if (kind != kArvString && kind != kArvHandle) return ZV_ERROR;
      return copy_text(out, size, rb->resval.rstring) ? ZV_OK : ZV_ERROR;
    case ZV_T_POINT2:
      if (kind != kArvPoint) return ZV_ERROR;
      std::memcpy(out, rb->resval.rpoint, 2 * sizeof(double));
      return ZV_OK;
    case ZV_T_POINT3:
      if (kind != kArvPoint) return ZV_ERROR;
      std::memcpy(out, rb->resval.rpoint, 3 * sizeof(double));
      return ZV_OK;
    case ZV_T_ENAME:
      if (kind != kArvName) return ZV_ERROR;
      std::memcpy(out, rb->resval.rlname, 2 * sizeof(int64_t));
      return ZV_OK;
    default:
      return ZV_ERROR;
  }
}

// Heap copy of a wide text (C allocator); null when out of memory.
wchar_t* dup_text(const wchar_t* text) {
  const wchar_t* src = text ? text : L"";
  const size_t n = std::wcslen(src) + 1;
  wchar_t* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  if (copy) std::wmemcpy(copy, src, n);
  return copy;
}

// Fills a stand-alone item (no heap) from a typed value for acedSetVar /
// acedPutSym; false for a type the writers do not take.
bool fill_item(resbuf& rb, int32_t type, const void* value) {
  std::memset(&rb, 0, sizeof rb);
  switch (type) {
    case ZV_T_REAL:
      rb.restype = RTREAL;
      rb.resval.rreal = *static_cast<const double*>(value);
      return true;
    case ZV_T_POINT2:
      rb.restype = RTPOINT;
      std::memcpy(rb.resval.rpoint, value, 2 * sizeof(double));
      return true;
    case ZV_T_SHORT:
      rb.restype = RTSHORT;
      rb.resval.rint = static_cast<short>(*static_cast<const int32_t*>(value) & 0xFFFF);
      return true;
    case ZV_T_STRING:
      rb.restype = RTSTR;
      // Not owned: the host copies what it keeps.
      rb.resval.rstring = const_cast<wchar_t*>(static_cast<const wchar_t*>(value));
      return true;
    case ZV_T_POINT3:
      rb.restype = RT3DPOINT;
      std::memcpy(rb.resval.rpoint, value, 3 * sizeof(double));
      return true;
    case ZV_T_LONG:
      rb.restype = RTLONG;
      rb.resval.rlong = *static_cast<const int32_t*>(value);
      return true;
    default:
      return false;
  }
}

// The n-th item (n below 1: first) with the group code, or null.
resbuf* find_item(const resbuf* list, int32_t code, int32_t n) {
  if (n < 1) n = 1;
  const short want = static_cast<short>(code);
  for (const resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == want && --n == 0) return const_cast<resbuf*>(rb);
  return nullptr;
}

// True for group codes whose items a 5005 read accepts as text.
bool string_group(int code) {
  return (code >= 0 && code <= 9) || code == 100 || code == 102 || code == 105 ||
         (code >= 300 && code <= 309) || (code >= 320 && code <= 329) ||
         (code >= 999 && code <= 1003) || (code >= 1005 && code <= 1009);
}

// True for group codes of binary chunks.
bool binary_group(int code) { return (code >= 310 && code <= 319) || code == 1004; }

}  // namespace

int32_t zv_get_var(const wchar_t* name, int32_t type, void* out, size_t size) {
  if (!name || !out || !readable_type(type)) return ZV_ERROR;
  resbuf rb;
  std::memset(&rb, 0, sizeof rb);
  if (acedGetVar(name, &rb) != RTNORM) return ZV_ERROR;
  const int32_t r = read_item(&rb, type, out, size);
  if (rb.restype == RTSTR) std::free(rb.resval.rstring);
  return r;
}

int32_t zv_set_var(const wchar_t* name, int32_t type, const void* value) {
  if (!name || !value) return ZV_ERROR;
  resbuf rb;
  if (!fill_item(rb, type, value)) return ZV_ERROR;
  return acedSetVar(name, &rb) == RTNORM ? ZV_OK : ZV_ERROR;
}

int32_t zv_lisp_get_sym(const wchar_t* symbol, int32_t type, void* out, size_t size) {
  if (!symbol || !out || !readable_type(type)) return ZV_ERROR;
  resbuf* value = nullptr;
  if (acedGetSym(symbol, &value) != RTNORM) {
    acutRelRb(value);
    return ZV_ERROR;
  }
  int32_t r;
  if (!value || value->restype == RTNIL) {
    r = 1;
  } else {
    const int got = value->restype;
    const bool integer = got == RTSHORT || got == RTLONG;
    const bool same = got == type || ((type == ZV_T_SHORT || type == ZV_T_LONG) && integer);
    r = same ? read_item(value, type, out, size) : -1;
  }
  acutRelRb(value);
  return r;
}

int32_t zv_lisp_put_sym(const wchar_t* symbol, int32_t type, const void* value) {
  resbuf rb;
  if (type != ZV_T_NIL && !value) return 1;
  if (type == ZV_T_NIL) {
    std::memset(&rb, 0, sizeof rb);
    rb.restype = RTNIL;
  } else if (!fill_item(rb, type, value)) {
    acutPrintf(L"Variable type %d not implemented yet!\n", type);
    return ZV_ERROR;
  }
  return acedPutSym(symbol, &rb) == RTNORM ? ZV_OK : 1;
}

int32_t zv_rb_get(const resbuf* list, int32_t code, int32_t type, void* out, int32_t n,
                  size_t size) {
  if (!list) return 1;
  const resbuf* rb = find_item(list, code, n);
  if (!rb) return 1;
  return read_item(rb, type, out, size);
}

int32_t zv_rb_set(resbuf* list, int32_t code, int32_t type, const void* value, int32_t n) {
  if (!list) return 1;
  resbuf* rb = find_item(list, code, n);
  if (!rb) return 1;
  if (!value) return ZV_ERROR;
  const AcdbValueKind kind = kind_of(rb);
  switch (type) {
    case ZV_T_REAL:
      if (kind != kArvReal) return ZV_ERROR;
      rb->resval.rreal = *static_cast<const double*>(value);
      return ZV_OK;
    case ZV_T_SHORT:
      if (kind != kArvShort) return ZV_ERROR;
      rb->resval.rint = static_cast<short>(*static_cast<const int32_t*>(value) & 0xFFFF);
      return ZV_OK;
    case ZV_T_LONG:
      if (kind != kArvLong) return ZV_ERROR;
      rb->resval.rlong = *static_cast<const int32_t*>(value);
      return ZV_OK;
    case ZV_T_STRING: {
      if (kind != kArvString && kind != kArvHandle) return ZV_ERROR;
      // Replaced inside the item, so the item keeps its code and its place
      // and every pointer the caller holds into the chain stays valid.
      wchar_t* copy = dup_text(static_cast<const wchar_t*>(value));
      if (!copy) return ZV_ERROR;
      std::free(rb->resval.rstring);
      rb->resval.rstring = copy;
      return ZV_OK;
    }
    case ZV_T_ENAME:
      if (kind != kArvName) return ZV_ERROR;
      std::memcpy(rb->resval.rlname, value, 2 * sizeof(int64_t));
      return ZV_OK;
    case ZV_T_POINT3:
      if (kind != kArvPoint) return ZV_ERROR;
      std::memcpy(rb->resval.rpoint, value, 3 * sizeof(double));
      return ZV_OK;
    default:
      return ZV_ERROR;
  }
}

int32_t zv_rb_value(void* out, int32_t type, const resbuf* item, size_t size) {
  return read_item(item, type, out, size);
}

int32_t zv_rb_value_checked(const resbuf* item, ZvTypeCode type, void* out, size_t size) {
  if (!item) return -1;
  const bool as_text = type == ZV_T_STRING && string_group(item->restype);
  if (!as_text && item->restype != type) return 1;
  const int32_t r = readable_type(type) ? read_item(item, as_text ? ZV_T_STRING : type, out, size)
                                        : ZV_ERROR;
  if (r == ZV_ERROR)
    acutPrintf(L"Sorry, variable-type %d not implemented yet!\n", static_cast<int>(type));
  return r;
}

int32_t zv_rb_code_text_checked(const resbuf* item, int32_t groupCode, wchar_t* out, size_t size) {
  if (out && size) out[0] = L'\0';
  if (!item) return -1;
  if (item->restype != groupCode) return 1;
  const AcdbValueKind kind = kind_of(item);
  if (kind != kArvString && kind != kArvHandle) return 1;
  return read_item(item, ZV_T_STRING, out, size) == ZV_OK ? 0 : 1;
}

int32_t zv_rb_copy(resbuf** out, const resbuf* list) {
  *out = nullptr;
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    resbuf* item = acutNewRb(rb->restype);
    if (!item) {
      zv_relrb(head);
      return ZV_ERROR;
    }
    item->resval = rb->resval;  // numbers, points, names
    const AcdbValueKind kind = kind_of(rb);
    bool ok = true;
    if (binary_group(rb->restype) || kind == kArvBinary) {
      const short len = rb->resval.rbinary.clen;
      item->resval.rbinary.clen = len;
      item->resval.rbinary.buf = nullptr;
      if (len > 0 && rb->resval.rbinary.buf) {
        item->resval.rbinary.buf = static_cast<char*>(std::malloc(len));
        if (item->resval.rbinary.buf) std::memcpy(item->resval.rbinary.buf, rb->resval.rbinary.buf, len);
        else ok = false;
      }
    } else if (kind == kArvString || kind == kArvHandle) {
      item->resval.rstring = rb->resval.rstring ? dup_text(rb->resval.rstring) : nullptr;
      ok = !rb->resval.rstring || item->resval.rstring;
    }
    if (tail) tail->rbnext = item;
    else head = item;
    tail = item;
    if (!ok) {
      zv_relrb(head);
      return ZV_ERROR;
    }
  }
  *out = head;
  return ZV_OK;
}

resbuf* zv_rb_last(resbuf* list) {
  if (!list) return nullptr;
  while (list->rbnext) list = list->rbnext;
  return list;
}

int32_t zv_relrb(resbuf* list) {
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (binary_group(rb->restype)) {
      std::free(rb->resval.rbinary.buf);
      rb->resval.rbinary.buf = nullptr;
      rb->resval.rbinary.clen = 0;
    }
  }
  if (list) acutRelRb(list);
  return ZV_OK;
}

int32_t zv_relrb_clear(resbuf** list) {
  if (!list) return ZV_OK;
  zv_relrb(*list);
  *list = nullptr;
  return ZV_OK;
}

int32_t zv_symbol_name_check(const wchar_t* name) {
  if (!name || !*name) return 1;
  const size_t n = std::wcslen(name);
  if (n > 255) return 2;
  for (size_t i = 0; i < n; ++i) {
    const wchar_t c = name[i];
    const bool ok = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
                    c == L'$' || c == L'-' || c == L'_' || c == L'#';
    if (!ok) return 3;
  }
  return 0;
}
