// Text handling on wide strings: templates with <KEY> and <KEY:n>
// placeholders, [NAME#width#align] fields, typed items of separated lists,
// splitting into heap string arrays, number lists such as 3*250,1200/4,
// natural and plain comparison, sorting, trimming and number formats from
// the drawing's precision.
//
// Texts are null-terminated and changed in place unless a function returns
// new heap strings; heap strings and arrays come from the C allocator and
// the caller frees them with free(). Every function that writes into a
// caller's buffer takes the buffer's size in characters (terminator
// included) and cuts what does not fit; for fixed arrays a template overload
// takes the size from the array, so `wchar_t t[512]; zv_template_put(t, key,
// value, 0, nullptr)` is safe as it stands.
#pragma once
#include <cstddef>

#include "zv_types.h"

// Sizes of the field slots of zv_fields_alloc / zv_fill_fields.
enum {
  ZV_FIELD_NAME_LEN = 81,
  ZV_FIELD_VALUE_LEN = 121,
  ZV_TEMPLATE_LEN = 512,   // templates and their parts: at most 511 characters
};

// The most values one number list may expand to; a longer expansion (such
// as "999999999*5") is refused with ZV_LIST_TOO_LONG.
enum { ZV_LIST_MAX_VALUES = 100000 };
enum { ZV_LIST_TOO_LONG = -2 };

// ---------------------------------------------------------------------------
// Templates.

// Puts one value into the first matching placeholder of text (size chars).
// The placeholder is the key itself; a key that opens with "<" and does not
// close with ">" matches "<KEY>" or "<KEY:n>" (n one digit, the width) as it
// first occurs in the text. With a width: mode 1 or a key "<B..." cuts the
// value to n characters; mode 2 or a key "<V..." in mode 0 prints the
// value's integer zero-padded to n digits. A format, when given, is applied
// first to (value text, mode); a format that does not fit those two values
// is used as it stands. Returns 0 replaced (the text cut to its size when
// it grows past it), 1 no placeholder (text unchanged).
int32_t zv_template_put(wchar_t* text, size_t size, const wchar_t* key, const wchar_t* value,
                        int32_t mode, const wchar_t* format);
// The typed forms print the value with the format (or "%d", "%ld", "%f",
// "%lf"), the mode given as a second value, then put it as above.
int32_t zv_template_put_int(wchar_t* text, size_t size, const wchar_t* key, int32_t value,
                            int32_t mode, const wchar_t* format);
int32_t zv_template_put_long(wchar_t* text, size_t size, const wchar_t* key, int32_t value,
                             int32_t mode, const wchar_t* format);
int32_t zv_template_put_float(wchar_t* text, size_t size, const wchar_t* key, float value,
                              int32_t mode, const wchar_t* format);
void zv_template_put_real(wchar_t* text, size_t size, const wchar_t* key, double value,
                          int32_t mode, const wchar_t* format);

template <size_t N>
inline int32_t zv_template_put(wchar_t (&text)[N], const wchar_t* key, const wchar_t* value,
                               int32_t mode, const wchar_t* format) {
  return zv_template_put(text, N, key, value, mode, format);
}
template <size_t N>
inline int32_t zv_template_put_int(wchar_t (&text)[N], const wchar_t* key, int32_t value,
                                   int32_t mode, const wchar_t* format) {
  return zv_template_put_int(text, N, key, value, mode, format);
}
// Without a mode (mode 0).
template <size_t N>
inline int32_t zv_template_put_int(wchar_t (&text)[N], const wchar_t* key, int32_t value,
                                   const wchar_t* format) {
  return zv_template_put_int(text, N, key, value, 0, format);
}
template <size_t N>
inline int32_t zv_template_put_long(wchar_t (&text)[N], const wchar_t* key, int32_t value,
                                    int32_t mode, const wchar_t* format) {
  return zv_template_put_long(text, N, key, value, mode, format);
}
template <size_t N>
inline int32_t zv_template_put_float(wchar_t (&text)[N], const wchar_t* key, float value,
                                     int32_t mode, const wchar_t* format) {
  return zv_template_put_float(text, N, key, value, mode, format);
}
template <size_t N>
inline void zv_template_put_real(wchar_t (&text)[N], const wchar_t* key, double value,
                                 int32_t mode, const wchar_t* format) {
  zv_template_put_real(text, N, key, value, mode, format);
}
// Without a mode (mode 0).
template <size_t N>
inline void zv_template_put_real(wchar_t (&text)[N], const wchar_t* key, double value,
                                 const wchar_t* format) {
  zv_template_put_real(text, N, key, value, 0, format);
}

// ---------------------------------------------------------------------------
// Fields [NAME#width#align].

// Fills every field of text (size chars): a name, optionally "#" and a
// width, optionally "#" and an alignment (R right, C centre, else left;
// case-blind). A known name (case-blind among count names) is replaced by
// its value padded with blanks to the width (at most 120 blanks); an
// unknown one is written back as delimiter, name, "#width" when it had one,
// delimiter. Delimiters are "[" "]", or the first two characters of delims
// (one character serves as both). The result is cut to size. Returns 0.
int32_t zv_fill_fields(wchar_t* text, size_t size, const wchar_t* const* names,
                       const wchar_t* const* values, int32_t count, const wchar_t* delims);
// As zv_fill_fields after copying names and values into slots of 81 and
// 121 characters (longer ones cut).
int32_t zv_fill_fields_list(wchar_t* text, size_t size, const wchar_t* const* names,
                            const wchar_t* const* values, int32_t count, const wchar_t* delims);
template <size_t N>
inline int32_t zv_fill_fields(wchar_t (&text)[N], const wchar_t* const* names,
                              const wchar_t* const* values, int32_t count, const wchar_t* delims) {
  return zv_fill_fields(text, N, names, values, count, delims);
}
template <size_t N>
inline int32_t zv_fill_fields_list(wchar_t (&text)[N], const wchar_t* const* names,
                                   const wchar_t* const* values, int32_t count,
                                   const wchar_t* delims) {
  return zv_fill_fields_list(text, N, names, values, count, delims);
}
// count empty heap slots of 81 (names) and 121 (values) characters: 0, or 1
// (nothing allocated, both outputs null) when memory runs out.
int32_t zv_fields_alloc(wchar_t*** names, wchar_t*** values, int32_t count);
// Frees every slot and both arrays; null arrays are allowed.
void zv_fields_free(wchar_t** names, wchar_t** values, int32_t count);

// ---------------------------------------------------------------------------
// Lists.

// The index-th item (1 = first; empty items count) of text split at any of
// the separator characters (null: ",", "#" and TAB), converted by type:
// 5001 double, 5003 and 5010 32-bit integer, 5005 copied into out. For
// 5005, out_size is the buffer's size (the item is cut to fit; 0 copies
// nothing): an array passes its own, numbers need none. Returns 0, 1 index
// below 1 or too few items (out untouched), 2 another type or no room.
int32_t zv_list_item_value(void* out, const wchar_t* text, int32_t type, int32_t index,
                           const wchar_t* seps, size_t out_size);
template <size_t N>
inline int32_t zv_list_item_value(wchar_t (&out)[N], const wchar_t* text, int32_t type,
                                  int32_t index, const wchar_t* seps) {
  return zv_list_item_value(out, text, type, index, seps, N);
}
template <ZvValueStorage T>
inline int32_t zv_list_item_value(T* out, const wchar_t* text, int32_t type, int32_t index,
                                  const wchar_t* seps) {
  return zv_list_item_value(static_cast<void*>(out), text, type, index, seps, 0);
}

// Splits text at every "," (the commas of text become terminators) into
// heap copies; a null text gives none. Always 0.
int32_t zv_split_commas(wchar_t*** out, int32_t* count, wchar_t* text);
// Splits text (unchanged) at any separator character (null: ",") into heap
// copies, empty pieces included. 0, or 1 for a null text (none).
int32_t zv_split_list(wchar_t*** out, int32_t* count, const wchar_t* text, const wchar_t* seps);
// Frees an array made by the split functions.
void zv_strings_free(wchar_t** strings, int32_t count);

// Number lists: items separated by "," or ";"; "n*v" (or x, X) is n copies
// of v, "t/n" n copies of t/n (integer quotient for integers), n below 1
// counting as 1; a plain item is one value; a final separator adds nothing.
// Results: 0 with *count values in a new heap array (*out); 1 empty text;
// -1 a character outside digits and * , - . / ; x X (blanks too in the real
// list, where they are ignored): *count holds the 1-based position of the
// last such character, no array; ZV_LIST_TOO_LONG when the list would
// expand to more than ZV_LIST_MAX_VALUES values (count 0, no array).
int32_t zv_parse_int_list(const wchar_t* text, int32_t* count, int32_t** out);
int32_t zv_parse_real_list(const wchar_t* text, int32_t* count, double** out);

// ---------------------------------------------------------------------------
// Comparison and sorting.

// Case-blind comparison where embedded positive numbers compare by value
// (A2 before A10, Pos 3 before pos 12). Negative, 0 or positive.
int zv_natural_compare(const wchar_t* a, const wchar_t* b);
// -1, 0 or 1 by character codes.
int zv_compare(const wchar_t* a, const wchar_t* b);
// Sorts the strings in ascending order of character codes (stable; a
// prefix first) and writes them back into the buffers the array points
// to, each of buf_size characters (a longer string is cut). Returns 0, or
// -1 (nothing changed) when the first string is longer than 120 characters.
int32_t zv_sort_strings(wchar_t** strings, int32_t count, size_t buf_size);

// ---------------------------------------------------------------------------
// Trimming. Null texts are allowed and left alone.

// Removes one trailing line feed, trailing blanks and tabs, leading blanks.
void zv_trim(wchar_t* text);
// Removes leading blanks.
void zv_trim_left(wchar_t* text);
// Removes one trailing line feed, then trailing blanks and tabs.
void zv_trim_right(wchar_t* text);
// Cuts at the first blank, then removes a trailing line feed.
void zv_cut_at_blank(wchar_t* text);
// Removes the double quotes of a text that starts and ends with one.
void zv_unquote(wchar_t* text);

// A printf format for a real with the drawing's precision: LUPREC for kind
// 101 (lengths), AUPREC for 102 (angles): "%.Plf", or "%W.Plf" with a
// width. out must hold 24 characters. Returns 0, or ZV_ERROR when the
// precision cannot be read or the kind is another (then precision 4).
int32_t zv_number_format(wchar_t* out, int32_t kind, int32_t width);
