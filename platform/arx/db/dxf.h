// DXF text in and out of the drawing model: the reader that builds a
// Database from ASCII DXF and the writer that turns one back into DXF text.
//
// The writer writes AC1015 text in the drawing's code page (the one its
// file named, when the platform has it; else Windows-1252), with
// characters outside it as \U+XXXX (a character above U+FFFF as the two
// halves of its UTF-16 surrogate pair) and control characters in caret form
// (^J), as the host does. A drawing read from R2013 or later that holds an
// ACDSDATA section (the bodies of its solids, regions and surfaces, which
// AC1015 keeps in another form) is written in the version it was read in,
// with UTF-8 text, so that its bodies stay. The reader takes every version
// from R12 on, ASCII or binary: text in the code page that $DWGCODEPAGE
// names before AC1021, UTF-8 from AC1021 on; what a file leaves out that
// every drawing has is added (complete_drawing). Reading what the writer
// wrote and writing it again gives the same text.
#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "dbmodel.h"

namespace arv::db {

// Where the reader's time goes, in seconds: setting up the cutting of the
// text into groups (parse) and making the records (build). The groups are
// cut as the records are made, so the cutting counts in build. For benchmarks.
struct DxfReadTimes {
  double parse = 0;
  double build = 0;
};

// Parses DXF bytes into a new database; null with a message naming the line
// on a malformed file. times, when given, receives the time of each phase.
std::unique_ptr<Database> parse_dxf(const std::string& bytes, std::wstring& error, DxfReadTimes* times = nullptr);
// The same of an open file, read in pieces as the reading goes: the file's
// text never stands in memory whole.
std::unique_ptr<Database> parse_dxf(std::FILE* file, std::wstring& error, DxfReadTimes* times = nullptr);

// The DXF text of a database.
std::string write_dxf(const Database& db);
// Writes the same text to an open file, in pieces; false on a write error.
bool write_dxf(const Database& db, std::FILE* file);
// Saves a database as a DXF file: written to a temporary file beside the
// target and renamed over it at the end, so a failed save leaves the old
// file as it was. False with a message on failure.
bool save_dxf(const Database& db, const std::string& path, std::wstring& error);

// Text conversions of the DXF writer and reader, shared with the tests.
std::string encode_ansi(const std::wstring& s);
// Appends the encoded text to out (what encode_ansi gives).
void encode_ansi_append(const std::wstring& s, std::string& out);
std::wstring decode_ansi(const std::string& s);
// Appends the text as a line of a file in the Windows code page `page`
// (one of codepage_byte's), characters outside it escaped.
void encode_codepage_append(const std::wstring& s, int page, std::string& out);
// Appends the text as a line of a UTF-8 file (AC1021 on): the same escapes
// and caret forms, the characters themselves in UTF-8.
void encode_utf8_append(const std::wstring& s, std::string& out);

// --- drawings from other writers (dxfcomplete.cpp) ---

// The Windows code page a $DWGCODEPAGE value names ("ANSI_1250" gives
// 1250, any case); 1252 for anything else.
int codepage_number(const std::wstring& dwgcodepage);
// The name of model or paper space for R12's "$MODEL_SPACE" and
// "$PAPER_SPACE" (any case); any other name as it is.
std::wstring space_block_name(const std::wstring& name);
// Makes the model and paper space blocks a drawing lacks (with their
// BLOCK_RECORDs), with handles from next_handle.
void make_space_blocks(Database& db);
// Gives a drawing just read what every drawing of the host has and a file
// may leave out: the model and paper space blocks, the symbol tables (with
// layer 0, the Standard text and dimension styles, the ACAD application and
// the *Active viewport; the linetypes are not made here), and, when it has no
// OBJECTS, the named object dictionary with the group and layout
// dictionaries and the two layouts. With `upgrade` (a file before AC1012,
// or without $ACADVER) every record without subclass markers gets them and
// its owner, so that the drawing is saved as an AC1015 file whose records
// other readers can take apart. Nothing of what the file held changes.
void complete_drawing(Database& db, bool upgrade);

// Binary DXF (the sentinel "AutoCAD Binary DXF", then the groups as binary
// values): true when the bytes start with the sentinel.
bool is_binary_dxf(const char* bytes, size_t size);
// The same drawing as DXF text, which the text reader then reads. False,
// with a message that names the byte offset, for a cut or malformed file.
bool binary_dxf_to_text(const std::string& bytes, std::string& text, std::wstring& error);

// Group codes 50 to 58 of entities and table records are angles: radians
// in the drawing's lists (v[0]), degrees in a DXF file. The reader keeps the
// degrees it read in v[1] of the item; the writer writes them back as they
// stood while v[0] still is their radians, so an angle nobody changed never
// drifts from save to save.
inline bool is_angle_code(int code) { return code >= 50 && code <= 58; }
constexpr double kPi = 3.14159265358979323846;
inline double degrees_to_radians(double degrees) { return degrees * (kPi / 180.0); }

}  // namespace arv::db
