// DXF text in and out of the drawing model: the reader that builds a
// Database from ASCII DXF and the writer that turns one back into DXF text.
//
// The writer always writes AC1015 text in the Windows-1252 code page, with
// characters outside it as \U+XXXX (a character above U+FFFF as the two
// halves of its UTF-16 surrogate pair) and control characters in caret form
// (^J), as the host does; the reader takes AC1015 and later (UTF-8 from
// AC1021 on). Reading what the writer wrote and writing it again gives the
// same text.
#pragma once
#include <memory>
#include <string>

#include "dbmodel.h"

namespace arv::db {

// Parses DXF bytes into a new database; null with a message naming the line
// on a malformed file.
std::unique_ptr<Database> parse_dxf(const std::string& bytes, std::wstring& error);

// The DXF text of a database.
std::string write_dxf(const Database& db);

// Text conversions of the DXF writer and reader, shared with the tests.
std::string encode_ansi(const std::wstring& s);
std::wstring decode_ansi(const std::string& s);

// Group codes 50 to 58 of entities and table records are angles: radians
// in the drawing's lists (v[0]), degrees in a DXF file. The reader keeps the
// degrees it read in v[1] of the item; the writer writes them back as they
// stood while v[0] still is their radians, so an angle nobody changed never
// drifts from save to save.
inline bool is_angle_code(int code) { return code >= 50 && code <= 58; }
constexpr double kPi = 3.14159265358979323846;
inline double degrees_to_radians(double degrees) { return degrees * (kPi / 180.0); }

}  // namespace arv::db
