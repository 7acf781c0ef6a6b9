// Validated value input: numbers asked on the command line or read from a
// DCL tile, refused with a Dutch error line and asked again until they keep
// their rule; angle input with a "Referentie" option; the colour index as
// RGB; whether a dialog box is active.
//
// The mesh, beam and roll-mat commands ask spacings, counts and angles
// through zv_get*_checked and zv_getangle; the settings dialogs read their
// edit tiles through zv_tile_get_checked. A refused value never ends the
// input: the user is asked again until a value keeps its rule, presses
// Enter (with or without default) or cancels. The caller's value changes
// only when an acceptable value was given (or the default kept): a cancel or
// Enter after refused entries leaves the value as it was passed in.
//
// The error lines are toolkit messages of section 100 (zv_catalog.h) with
// built-in Dutch defaults.
#pragma once
#include <cstdint>

#include "arx/adsdlg.h"
#include "zv_types.h"

// ValueRule: what a number must keep; zv_value_check answers the code
// after the arrow when it does not.
enum ZvValueRule {
  ZV_RULE_POSITIVE = 0,      // greater than 0 (integers: at least 1) -> 1
  ZV_RULE_NOT_NEGATIVE = 1,  // 0 or more -> 2
  ZV_RULE_ANY = 2,           // always holds
  ZV_RULE_COLOUR = 3,        // a colour number: reals 1..255, integers 0..255 -> 3
  ZV_RULE_ANGLE = 4,         // an angle below one full turn in AUNITS -> 4
  ZV_RULE_NOT_ZERO = 5,      // not 0 (reals: |x| >= 1e-6) -> 5
};

// Checks the value (type 5001: a double; 5003: an int32_t holding a 16-bit
// value, sign-widened; 5010: an int32_t) against the rule. Rule 4 reads
// AUNITS: a full turn is 360 in degrees (0), 400 in grads (2), 2*pi in
// radians (3); a negative value gets one full turn added (integers in
// radians 6) and then holds from 0 up to, not including, the full turn
// (integers: up to 359, 399, 6). AUNITS 1 and 4 cannot be checked: a debug
// line says so and the value holds. Returns 0 when the value holds, the
// rule's code when not, -1 for an unknown rule of an integer type (an
// unknown rule of a real holds), an unknown type, a null value or unknown
// angle units.
int zv_value_check(int type, int rule, const void* value);

// Asks a distance (acedGetDist from base, which may be null) until it keeps
// the rule. keywords (may be null) are offered with acedInitGet. With
// use_default 1, Enter keeps *value and counts as an entry, so a default
// that breaks the rule is refused like a typed value. Refusals print "\n"
// and toolkit text 2 (rule code 1) or 3 (code 2) as "%s\n", or text 4
// (code 5) as "%s\n"; codes 3, 4 and -1 accept. Returns RTNORM with *value
// acceptable; RTKWORD at once for a keyword (read it with acedGetInput);
// RTNONE for Enter without default and the host's other codes (RTCAN) with
// *value unchanged.
int zv_getdist_checked(const Point3* base, const wchar_t* prompt, double* value,
                       const wchar_t* keywords, ZvValueRule rule, int use_default);

// As zv_getdist_checked with acedGetReal; texts 5, 6 and 7.
int zv_getreal_checked(const wchar_t* prompt, double* value, const wchar_t* keywords,
                       ZvValueRule rule, int use_default);
// The same with the rule before the keywords, as some callers write it.
inline int zv_getreal_checked(const wchar_t* prompt, double* value, ZvValueRule rule,
                              const wchar_t* keywords, int use_default) {
  return zv_getreal_checked(prompt, value, keywords, rule, use_default);
}

// As zv_getdist_checked with acedGetInt (checked as a 16-bit integer);
// texts 8, 9 and 10. The rule is named, never a bare number: callers read
// "rule 0" both as "any integer" (ZV_RULE_ANY) and as "at least 1"
// (ZV_RULE_POSITIVE).
int zv_getint_checked(const wchar_t* prompt, int32_t* value, const wchar_t* keywords,
                      ZvValueRule rule, int use_default);

// Asks an angle: two points (a point from base, or without base a point
// and "Tweede punt : "), a number typed in the drawing's angle units (in
// degrees/minutes/seconds and surveyor's units their own notations as well,
// 45d30'15" or N45dE), a caller's keyword, or "Referentie": a reference
// angle (two points, a typed angle, or Enter for 0) and then the new angle,
// the result being new minus reference. keywords (may be null) is the
// caller's keyword list; a chosen keyword is copied back into the same
// buffer (it is one of the list's words, so it fits). Returns RTNORM with
// *angle in radians in [0, 2*pi]; RTKWORD; RTERROR when the two points
// coincide (*angle is then ZV_NO_ANGLE); RTCAN when the second point is not
// given; RTNONE on Enter and the host's other codes with *angle unchanged.
int zv_getangle(const Point3* base, const wchar_t* prompt, double* angle, wchar_t* keywords);

// Reads the tile's text (at most 80 characters) as type 5001 (out: double),
// 5003 or 5010 (out: int32_t) and checks it with the rule. Returns 0 with
// the value written; minus the number of characters that are neither digits
// nor "+", "-" or "." (out untouched); the rule's code when the value breaks
// it (out untouched); 1 for another type. A value zv_value_check cannot
// judge (-1) is accepted, as the command-line inputs accept it.
int zv_tile_get_checked(ads_hdlg dialog, const wchar_t* key, int type, ZvValueRule rule,
                        void* out);

// The host's RGB of a colour index (red in the low byte, then green, then
// blue), only the three low bytes kept; 0 for an index above 255 or below 0.
int zv_aci_to_rgb(int colour);

// 1 when a dialog box is active (bit 8 of CMDACTIVE), else 0.
int zv_dialog_active(void);
