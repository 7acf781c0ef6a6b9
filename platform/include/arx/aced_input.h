// The host's user input calls: acedInitGet and the acedGet* prompts, the
// keyword read-back (acedGetInput) and the file prompt (acedGetFileD).
//
// Every prompt takes its answers from the session's input queue (a script,
// standard input, a test, or the answers of acedCommandS), one answer per
// blank-separated token, exactly as the host reads script files:
//   - points in the current UCS: "x,y" or "x,y,z" (z: ELEVATION), "@dx,dy"
//     relative to LASTPOINT, "@d<a" and "d<a" polar (the angle in AUNITS,
//     measured from ANGBASE in the ANGDIR sense), "@" alone for LASTPOINT,
//     "*x,y" for a world point;
//   - numbers in decimal notation; angles in AUNITS, or with an explicit
//     unit suffix "d" (degrees), "g" (grads) or "r" (radians); in AUNITS 1
//     the form 45d30'15"; in AUNITS 4 bearings such as N45dE;
//   - an empty answer is Enter (RTNONE), "^C" or the end of the script is
//     Esc (RTCAN), and 'NAME runs a transparent command and asks again.
// A refused answer prints the host's message and asks again; since every
// round takes an answer, an exhausted script always ends the prompt (RTCAN).
// The prompt and the answer taken are written to the transcript.
#pragma once
#include "arx/adsdef.h"

#include <cstddef>

// Input control for the next acedGet* call (the next one only).
// Flags: 1 no Enter, 2 no zero, 4 no negative, 8 no limits check, 32
// dashed rubber band, 64 2D distance, 128 arbitrary input (RTKWORD with the
// raw text). Keywords: blank-separated; capitals mark the short form
// ("LType" answers to LT, LTY, LTYP, LTYPE; "eXit" to X and EXIT); a
// keyword with no capitals must be typed whole; "LTYPE,LT" names the short
// form explicitly. A list "Yes No _Y N" gives local forms, then after "_"
// the global forms returned for them; an answer "_Y" matches global forms.
// Higher bits (the host's dynamic-input hints) are accepted and have no
// effect here. RTNORM; RTERROR for negative flags.
int acedInitGet(int flags, const ACHAR* keywords);

// A point (UCS). With a base point the answer may be relative to it only
// through "@" (LASTPOINT is the base while this prompt runs). RTNORM with
// the point (LASTPOINT is set), RTNONE on Enter, RTKWORD, RTCAN.
int acedGetPoint(const ads_point base, const ACHAR* prompt, ads_point result);
// A rectangle's corner; base is required. Results as acedGetPoint.
int acedGetCorner(const ads_point base, const ACHAR* prompt, ads_point result);
// A distance: a number, or a point (with no base a second point is asked;
// the distance between them, 2D under flag 64). RTNORM, RTNONE, RTKWORD, RTCAN.
int acedGetDist(const ads_point base, const ACHAR* prompt, ads_real* result);
// A real number. RTNORM, RTNONE, RTKWORD, RTCAN.
int acedGetReal(const ACHAR* prompt, ads_real* result);
// An integer from -32768 to 32767. RTNORM, RTNONE, RTKWORD, RTCAN.
int acedGetInt(const ACHAR* prompt, int* result);
// An angle typed in AUNITS or shown by two points; radians measured from
// ANGBASE, counterclockwise (a clockwise ANGDIR is turned around).
int acedGetAngle(const ads_point base, const ACHAR* prompt, ads_real* result);
// As acedGetAngle, but the result is the absolute direction: radians from
// the X axis, counterclockwise, ANGBASE added.
int acedGetOrient(const ads_point base, const ACHAR* prompt, ads_real* result);
// A text; cronly non-zero takes the rest of the line, blanks included (only
// a line end ends it), otherwise one blank-separated token. The answer and
// its terminator are written within size characters; a longer answer is
// cut to fit and RTINPUTTRUNCATED is returned. RTNORM (Enter gives ""),
// RTCAN; RTERROR for a null buffer or size 0.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t size);
template <size_t N>
inline int acedGetString(int cronly, const ACHAR* prompt, ACHAR (&result)[N]) {
  return acedGetString(cronly, prompt, result, N);
}
// A keyword of the acedInitGet list: RTNORM with the keyword as spelled in
// the list (its global form when given), or under flag 128 any text; RTNONE
// on Enter; RTCAN. Another answer prints "Invalid option keyword." and asks
// again. Size as acedGetString.
int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t size);
template <size_t N>
inline int acedGetKword(const ACHAR* prompt, ACHAR (&result)[N]) { return acedGetKword(prompt, result, N); }
// The keyword (or arbitrary text) of the last RTKWORD answer, as spelled in
// the keyword list. RTNORM (an empty text when there was none);
// RTINPUTTRUNCATED when cut to size; RTERROR for a null buffer or size 0.
int acedGetInput(ACHAR* result, size_t size);
template <size_t N>
inline int acedGetInput(ACHAR (&result)[N]) { return acedGetInput(result, N); }

// The host's file prompt, answered on the command line (the host's
// FILEDIA 0 behaviour): "\n<title> <default>: " takes the rest of the line
// as a file name; Enter takes the default. A name without extension gets
// ".ext" unless flags bit 4 (any extension) is set. flags bit 1: a file to
// be created. RTNORM with result->restype RTSTR and a C-heap string the
// caller frees; RTERROR when Enter is given without default; RTCAN.
int acedGetFileD(const ACHAR* title, const ACHAR* defawlt, const ACHAR* ext, int flags, resbuf* result);

namespace arv {
// Parses a typed point as acedGetPoint reads it (UCS result; `base`, when
// given, stands for LASTPOINT). False when the text is no point.
bool input_parse_point(const wchar_t* text, const double* base, double out[3]);
// Parses a typed angle in AUNITS; the radians as typed (before ANGBASE and
// ANGDIR are applied). False when the text is no angle.
bool input_parse_angle(const wchar_t* text, double* radians);
}  // namespace arv
