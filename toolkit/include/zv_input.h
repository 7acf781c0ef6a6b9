// Point input on the command line and object snaps: one point with the
// reference-point option "(RSNAP)", a rectangle's corner, a series of
// points with rubber-band lines and Undo, a point with an optional quick
// second click, the nearest object snap tracked under the moving cursor
// (the drafting module's LISP function ds), the direction of the object
// under a point, and the toolkit's pause prompt.
//
// Every point prompt of both modules goes through zv_getpoint. Points are
// in the current UCS. Results are the host's codes: RTNORM a point, RTNONE
// Enter, RTKWORD a keyword, RTCAN Esc, RTERROR; each function lists its own
// additions. System variables changed while asking (OSMODE, PICKBOX,
// APERTURE) are set back before each function returns.
//
// Keyword lists are blank-separated as acedInitGet takes them. A keyword
// output buffer holds at least 81 wide characters (an entry is at most 80).
// The prompts and messages are toolkit texts of section 100 (zv_catalog.h).
#pragma once
#include <cstdint>

#include "zv_types.h"

// Length of a prompt of zv_getpoints and of a keyword buffer.
enum { ZV_PROMPT_LEN = 81, ZV_KEYWORD_LEN = 81 };

// Asks a point (rubber band from base when given) with the acedInitGet
// flags and the keyword list "(RSNAP) " followed by the caller's keywords
// (may be null). "(RSNAP)" asks "Geef referentiepunt : " and then the same
// prompt again from that reference point with object snaps off (Enter
// there asks the same prompt again without a reference point). A typed
// word that is no keyword of the list prints "Point or option keyword
// required" and asks again. Returns the host's code; RTKWORD with the
// keyword copied into kwout (when given); RTNONE for an empty entry;
// RTERROR when the host refuses the flags or the keyword list, the entry
// cannot be read, or the reference point is cancelled.
int zv_getpoint(const Point3* base, const wchar_t* prompt, Point3* result, int flags,
                const wchar_t* keywords, wchar_t* kwout);

// As zv_getpoint with the host's corner input from base (required), always
// allowing arbitrary input (flag 128 added; flags of 0 or below become
// 128). A reference point is asked as there, but the corner is then asked
// again from the same base. Typing "DS" or "(C:DS)" (any case) starts the
// snap tracking of zv_osnap_track: RTNORM with the tracked point, 1 when
// the tracking was cancelled.
int zv_getcorner(const Point3* base, const wchar_t* prompt, Point3* result, int flags,
                 const wchar_t* keywords, wchar_t* kwout);

// Asks a series of points, each following point rubber-banded from the
// previous one and joined to it at once by a line (on CLAYER, in paper
// space when CVPORT is 1), with the keyword "Undo" that drops the last
// point and its line. prompts (may be null) are the first prompt and the
// format of the following ones with one %d (the number of the point asked,
// from 2); without them, or with an empty second one, the following points
// are asked with "<Geef punt nr. %d>/Undo : " and offer only Undo.
// keywords (may be null) is the caller's keyword list for the first point
// (and, with the caller's prompts, the following points); a chosen keyword
// is copied back into the same buffer, which holds at least 81 characters.
// The lines are the function's own and are erased on every way out;
// nothing else in the drawing is touched. *points is a C-heap array the
// caller frees. The result is a ZvPointsEnd, never compared with a host
// code or a bare number (callers read success both as RTNORM and as 0).
enum class ZvPointsEnd : int32_t {
  Done = 0,        // Enter after at least two points
  TooFew = -1,     // Enter after fewer (the points stay with the caller)
  Keyword = -5005, // another keyword (array freed, *count 0)
  Cancel = 1,      // cancel or error (array freed, *count 0)
};
ZvPointsEnd zv_getpoints(Point3** points, int32_t* count, int flags, wchar_t* keywords,
                         const wchar_t (*prompts)[ZV_PROMPT_LEN]);

// Asks a point with object snap "nearest" (OSMODE 512 meanwhile) and the
// keyword list (may be null; a chosen keyword is copied back into it).
// After a point and a wait of 1 or more (tenths of a second), a second pick
// within the wait gives 101 (a double click); when the wait runs out first,
// RTNORM. Returns the host's code; RTKWORD with the keyword; RTCAN (after
// "*Cancel*") when the input events cannot be read.
int zv_getpoint_click(const wchar_t* prompt, Point3* result, wchar_t* keywords, int32_t wait);
// The same with the keywords before the point, as some callers write it.
inline int zv_getpoint_click(const wchar_t* prompt, wchar_t* keywords, Point3* result, int32_t wait) {
  return zv_getpoint_click(prompt, result, keywords, wait);
}

// Tracks the cursor (PICKBOX 0 meanwhile): at each move the snap modes
// END, INS, INT, MID and QUAD are tried and the nearest hit is marked with
// a cross, its mode names in the mode status area (names of hits at the
// same distance joined by commas). A pick ends it: *result is the marked
// point when the last move had hits, else the picked point. Returns 0
// picked, 1 cancelled (Esc, a failing read, or button 0).
int zv_osnap_track(Point3* result);

// The LISP function ds: zv_osnap_track, then the tracked point or nil to
// LISP. Takes no arguments. Returns 0.
int zv_cmd_ds(void);

// The pause: "Press any key to continue..." on a new line; any answer
// continues. Returns the host's code of the string input (RTNORM, RTCAN).
int zv_wait_key(void);

// The direction in [0, pi] of the object under pt: its nearest point, then
// its end point or (when that is the near point itself) its mid point
// decide it (APERTURE 1 and object snaps off meanwhile). With flag 0 pt is
// in the UCS and the direction is taken in world coordinates. Returns 0
// with *angle written; 1 no object under the point; 2 the object offers no
// end or mid point apart from the near point (a circle).
int zv_osnap_direction(const Point3& pt, double* angle, int flag);
