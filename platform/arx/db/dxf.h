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

// Group codes 50 to 58 of entities and table records are angles: radians
// in the drawing's lists (v[0]), degrees in a DXF file. The reader keeps the
// degrees it read in v[1] of the item; the writer writes them back as they
// stood while v[0] still is their radians, so an angle nobody changed never
// drifts from save to save.
inline bool is_angle_code(int code) { return code >= 50 && code <= 58; }
constexpr double kPi = 3.14159265358979323846;
inline double degrees_to_radians(double degrees) { return degrees * (kPi / 180.0); }

}  // namespace arv::db
