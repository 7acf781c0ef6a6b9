// Host values: typed reads and writes of system variables and LISP symbols,
// result-buffer lists (typed get/set of an item, deep copy, release),
// application-name registration, symbol-name checks and point transforms
// between the host's coordinate systems.
//
// Typed values follow the toolkit's convention (zv_types.h): a type code
// and the caller's storage. Text goes into a caller's buffer only with the
// buffer's size: pass a wchar_t array (the size is taken from it) or use
// the sized form with a pointer and a size; text is cut to fit and always
// terminated. The unsized forms take only number, point and name storage
// (double*, int32_t*, int64_t*, Point3*, EntityName*), so a text pointer
// without a size does not compile.
//
// Results: 0 success; 1 absent (or for the symbol functions nil/refused);
// ZV_ERROR an unsupported type, a type that does not fit the value found
// (a text asked of a number, ...), or a failed host call. Lists that a
// function reads from the host for itself are released on every path.
#pragma once
#include <concepts>
#include <cstddef>

#include "zv_types.h"


// ---------------------------------------------------------------------------
// System variables.

// Reads the variable as type 5001, 5002, 5003, 5005, 5006, 5009 or 5010
// into out (size: characters of a text buffer; 0 for other storage). A
// number read as another number type is converted (a short as a real ...);
// a text asked of a number or the reverse gives ZV_ERROR. 0, or ZV_ERROR
// when the host cannot read it or the type does not fit (out untouched).
int32_t zv_get_var(const wchar_t* name, int32_t type, void* out, size_t size);
template <size_t N>
inline int32_t zv_get_var(const wchar_t* name, int32_t type, wchar_t (&out)[N]) {
  return zv_get_var(name, type, out, N);
}
template <ZvValueStorage T>
inline int32_t zv_get_var(const wchar_t* name, int32_t type, T* out) {
  return zv_get_var(name, type, static_cast<void*>(out), 0);
}

// Sets the variable from a value of type 5001 (double), 5002 (two
// doubles), 5003 (int32_t, low 16 bits), 5005 (text), 5009 (three doubles)
// or 5010 (int32_t). 0, or ZV_ERROR for another type or when the host
// refuses the value.
int32_t zv_set_var(const wchar_t* name, int32_t type, const void* value);

// ---------------------------------------------------------------------------
// LISP symbols.

// 0 read; 1 the symbol is nil (or unset); -1 it holds another type (5003
// and 5010 both accept a LISP integer); ZV_ERROR the host call failed or
// the type is not one of 5001, 5002, 5003, 5005, 5006, 5009, 5010.
int32_t zv_lisp_get_sym(const wchar_t* symbol, int32_t type, void* out, size_t size);
template <size_t N>
inline int32_t zv_lisp_get_sym(const wchar_t* symbol, int32_t type, wchar_t (&out)[N]) {
  return zv_lisp_get_sym(symbol, type, out, N);
}
template <ZvValueStorage T>
inline int32_t zv_lisp_get_sym(const wchar_t* symbol, int32_t type, T* out) {
  return zv_lisp_get_sym(symbol, type, static_cast<void*>(out), 0);
}

// Sets the symbol from a value of type 5001, 5002, 5003, 5005, 5009, 5010,
// or to nil with 5019 (value ignored). 0 set, 1 the host refused, ZV_ERROR
// another type (after printing "Variable type %d not implemented yet!").
int32_t zv_lisp_put_sym(const wchar_t* symbol, int32_t type, const void* value);

// ---------------------------------------------------------------------------
// Result lists.

// The value of the n-th item (n below 1: the first) with the group code
// (compared as signed 16-bit), converted by type as zv_get_var does. 0
// found; 1 null list or no such occurrence; ZV_ERROR the item exists but
// the type is not 5001, 5002, 5003, 5005, 5006, 5009, 5010 or does not fit
// the item's value (out untouched).
int32_t zv_rb_get(const resbuf* list, int32_t code, int32_t type, void* out, int32_t n,
                  size_t size);
template <size_t N>
inline int32_t zv_rb_get(const resbuf* list, int32_t code, int32_t type, wchar_t (&out)[N],
                         int32_t n) {
  return zv_rb_get(list, code, type, out, n, N);
}
template <ZvValueStorage T>
inline int32_t zv_rb_get(const resbuf* list, int32_t code, int32_t type, T* out, int32_t n) {
  return zv_rb_get(list, code, type, static_cast<void*>(out), n, 0);
}

// Sets the n-th item with the group code, in memory only: 5001 double, 5003
// low 16 bits of an int32_t, 5005 a copy of the text (the item keeps its
// code and its place, so pointers into the chain stay valid), 5006 entity
// name, 5009 three doubles, 5010 int32_t. 0; 1 null list or no such
// occurrence; ZV_ERROR another type, or a type that does not fit the item
// (a text into a number item ...).
int32_t zv_rb_set(resbuf* list, int32_t code, int32_t type, const void* value, int32_t n);

// One item's value converted as zv_rb_get does: 0 or ZV_ERROR.
int32_t zv_rb_value(void* out, int32_t type, const resbuf* item, size_t size);
template <size_t N>
inline int32_t zv_rb_value(wchar_t (&out)[N], int32_t type, const resbuf* item) {
  return zv_rb_value(out, type, item, N);
}
template <ZvValueStorage T>
inline int32_t zv_rb_value(T* out, int32_t type, const resbuf* item) {
  return zv_rb_value(static_cast<void*>(out), type, item, 0);
}

// The item's value when its type is the requested one (ZV_T_STRING also
// reads the text of string group codes): 0 read, -1 no item, 1 the item has
// another type, ZV_ERROR an unsupported type (after printing "Sorry,
// variable-type %d not implemented yet!"). The type is a ZvTypeCode, so a
// group code in its place does not compile; zv_rb_code_text_checked reads
// by group code.
int32_t zv_rb_value_checked(const resbuf* item, ZvTypeCode type, void* out, size_t size);
template <size_t N>
inline int32_t zv_rb_value_checked(const resbuf* item, ZvTypeCode type, wchar_t (&out)[N]) {
  return zv_rb_value_checked(item, type, out, N);
}
template <ZvValueStorage T>
inline int32_t zv_rb_value_checked(const resbuf* item, ZvTypeCode type, T* out) {
  return zv_rb_value_checked(item, type, static_cast<void*>(out), 0);
}

// The text of the item when it is a text item (strings, handles, names)
// with that group code, into out (size characters, cut to fit; emptied
// first): 0 read, -1 no item, 1 another group code or not a text item.
int32_t zv_rb_code_text_checked(const resbuf* item, int32_t groupCode, wchar_t* out, size_t size);
template <size_t N>
inline int32_t zv_rb_code_text_checked(const resbuf* item, int32_t groupCode, wchar_t (&out)[N]) {
  return zv_rb_code_text_checked(item, groupCode, out, N);
}

// A deep copy of the list into *out (null for an empty list); binary chunks
// get their own blocks. Release it with zv_relrb. 0, or ZV_ERROR (nothing
// copied) when memory runs out.
int32_t zv_rb_copy(resbuf** out, const resbuf* list);
// The last item of the list (null for a null list).
resbuf* zv_rb_last(resbuf* list);
// Releases the list (binary chunks first); null allowed. 0.
int32_t zv_relrb(resbuf* list);
// Releases *list and sets it to null. 0.
int32_t zv_relrb_clear(resbuf** list);

// ---------------------------------------------------------------------------
// Names.

// Registers the application name in the drawing's APPID table when it is
// not there. 0 registered or present; 1 the host refused; ZV_ERROR for an
// empty name.
int32_t zv_regapp(const wchar_t* name);
// 0 valid, 1 empty (or null), 2 longer than 255 characters, 3 a character
// outside A-Z a-z 0-9 $ - _ #.
int32_t zv_symbol_name_check(const wchar_t* name);

// ---------------------------------------------------------------------------
// Transforms (target system before source: 0 world, 1 UCS, 2 display,
// 3 paper-space display).

// The point in place: 0, or ZV_ERROR when the host refuses.
int32_t zv_trans_point(Point3& p, int32_t to, int32_t from);
int32_t zv_trans_point(double* p, int32_t to, int32_t from);
// Every point of src into dst (they may be the same array): 0, or ZV_ERROR
// for a count below 1 (dst untouched) or when the last transform fails.
int32_t zv_trans_points(Point3* dst, const Point3* src, int32_t count, int32_t to, int32_t from);
int32_t zv_trans_points_inplace(Point3* pts, int32_t count, int32_t to, int32_t from);
