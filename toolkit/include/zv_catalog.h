// The message catalogue: every user-visible text of a module, numbered by
// (section, number), in up to three interleaved languages.
//
// Each module links its own copy of the toolkit, so each module has exactly
// one catalogue, opened by its application manager ("%s%s.TXT": module
// folder and application name) and closed at its teardown. Texts may be
// printf formats for one typed value (an ADS type code with a pointer to the
// caller's value); they come from a file, so they are formatted with the
// platform's checked formatter, which uses a text raw when its conversions
// do not fit the value given. The toolkit's own texts are section 100 and
// have built-in defaults, so the toolkit works without any catalogue.
//
// File layout (all integers little-endian): fixed-length records of ANSI
// (Windows-1252) text, each ended by a NUL inside the record or by the
// record's end, the records of one section contiguous; record index of
// message n (from 1) in language L (from 0) is (n - 1) * languages + L.
// The last ZV_CATALOG_TRAILER_SIZE bytes are the trailer: "DTFS", 8 unused
// bytes, i32 section count, u32 id[500], i32 record count[500], u32 start
// offset[500], i32 record length. A trailer whose count, offsets, record
// counts or record length do not describe records inside the file is not a
// catalogue.
#pragma once
#include <cstddef>

// Layout of the trailer, shared with the build-time catalogue compiler.
enum {
  ZV_CATALOG_TRAILER_SIZE = 6020,  // bytes at the end of the file
  ZV_CATALOG_MAX_SECTIONS = 500,   // entries of each trailer table
  ZV_CATALOG_MAX_RECORD = 255,     // longest record length accepted
  ZV_CATALOG_TOOLKIT_SECTION = 100 // the toolkit's own texts
};

// Opens the catalogue at path (a Windows-style path) with the given number
// of interleaved languages and the current language index. The two numbers
// are stored first, whatever follows; with a catalogue already open, or a
// null path, nothing else happens and the result is 0 (this is how the
// language is switched). Returns 0 opened, 1 the file cannot be opened, 2 the
// trailer cannot be reached (shorter than a trailer: says so and closes the
// file), -1 not a catalogue (prints "Incompatible textfile!" with the reason
// and closes the file).
int zv_open_textfile(const wchar_t* path, int languages, int language);

// Closes the catalogue; a later zv_open_textfile with a path opens a file
// again. Harmless when nothing is open.
void zv_close_textfile(void);

// The text of (section, number) in the current language, converted from the
// ANSI code page, into text (size wide characters, always terminated when
// size > 0; a longer text is cut). Returns 0 found, 1 number beyond the
// section (or below 1), 2 no such section, -1 no catalogue open (text gets
// "Incompatible textfile! "), -2 the record cannot be read.
int zv_read_textline(wchar_t* text, size_t size, int section, int number);
template <size_t N>
inline int zv_read_textline(wchar_t (&text)[N], int section, int number) {
  return zv_read_textline(text, N, section, number);
}

// The text of (section, number), cut at 250 characters, formatted with one
// typed value: 5000, 5014, 5019 the text unchanged; 5001 a double
// (*(const double*)value); 5003 and 5010 a 32-bit integer
// (*(const int*)value); 5005 a wide string ((const wchar_t*)value); any other
// type "DEBUG(ERRORMODE).." followed by the raw text. A null value for a type
// that needs one gives the raw text. The result is cut to fit text (size wide
// characters, always terminated when size > 0). Returns 0 found, 1 not found:
// text then holds toolkit message 48 ("Nog leeg!"), or "Incompatible
// textfile! " when no catalogue is open.
int zv_get_message(wchar_t* text, size_t size, int section, int number, int type,
                   const void* value);
template <size_t N>
inline int zv_get_message(wchar_t (&text)[N], int section, int number, int type,
                          const void* value) {
  return zv_get_message(text, N, section, number, type, value);
}

// Prints a new line, then the text of (section, number) cut at 120
// characters and formatted as zv_get_message does, on the command line.
// Returns 0 printed, 1 not found (only the new line is printed), 2 the text
// is empty.
int zv_print_message(int section, int number, int type, const void* value);

// Toolkit text: number of section 100 in the current language, or
// default_text when there is no catalogue, no section 100 or no such number.
// The result lives in one static buffer that the next call overwrites (the
// default itself is returned as given). default_text may be null only when
// the caller accepts a null result.
const wchar_t* zv_toolkit_message(int number, const wchar_t* default_text);

// The built-in default of toolkit text number (section 100), or null for a
// number the toolkit does not use.
const wchar_t* zv_toolkit_default(int number);

// Toolkit text number with its built-in default: zv_toolkit_message(number,
// zv_toolkit_default(number)); an empty text for a number without default.
// The text lives in zv_toolkit_message's shared buffer: copy it before the
// host waits (a prompt, a message box), as a transparent command may refill
// the buffer meanwhile.
const wchar_t* zv_toolkit_text(int number);
