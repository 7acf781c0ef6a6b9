// The entries of the user outlines file ZVALGPG.PRF as text: the one parser
// that the outline reader (tl_read_user_outline) and the command that adds
// and deletes user profiles (qvaprfadd) share, so both see the same entries.
//
// An entry is a name line, a count line and the point lines that follow,
// up to the count. Users edit the file by hand: an entry ends at the first
// line that is not a point even when its count asks for more, so a point
// taken out never swallows the next entry's name. A file whose entries do
// not match their counts exactly is still read, but flagged, and the
// command refuses to rewrite it (a rewrite would fix a guess in place).
//
//   TlPrfFile f = tl_prf_parse(bytes);
//   for (const TlPrfEntry& e : f.entries) ... e.name, e.points ...
//   if (!f.exact) ... report f.faultName, keep the file ...
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// One entry as it stands in the file.
struct TlPrfEntry {
  std::string name;                 // name line, cut at its first control character
  std::string text;                 // name, count and point lines as they stand, each ending "\n"
  std::vector<std::string> points;  // the point lines, each cut at its first control character
};

// The parsed file.
struct TlPrfFile {
  std::vector<TlPrfEntry> entries;  // in file order
  bool exact = true;                // every count matched its point lines and no line was left over
  std::string faultName;            // the first entry that did not match (the line itself
                                    // when a stray line comes before any entry)
};

// True when a name line (Windows-1252 bytes) names name, case-blind.
bool tl_prf_same_name(const std::string& line, const wchar_t* name);

// True when line (already cut) is a point line: a number in its first 9
// characters and one in the next 9, each after leading blanks.
bool tl_prf_is_point(const std::string& line);

// x and y of a point line by the column rule (0 for a missing number; the
// separator line gives 1e38, 1e38).
void tl_prf_point(const std::string& line, double* x, double* y);

// The entries of the file's bytes. Empty lines between entries are skipped.
TlPrfFile tl_prf_parse(const std::string& bytes);
