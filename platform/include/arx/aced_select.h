// The host's selection calls: selection sets (acedSSGet and friends), the
// pick-first set, wildcard matching, single and nested entity picks, object
// snaps, and the extents of an entity.
//
// A selection set is named by an ads_name that no entity name can equal; it
// lives until acedSSFree (names are never reused, so a freed set's name is
// refused cleanly, as is an entity name given where a set is expected).
//
// Picks and "Select objects:" prompts take from the input queue:
//   - a point "x,y" (UCS): the entity found there within PICKBOX pixels
//     (the nearest; the one drawn last on a tie), pixels being VIEWSIZE
//     over the screen height (SCREENSIZE) in drawing units;
//   - a handle: "#2A" or "handle:2A" (or, as acedCommandS passes an entity,
//     the bare handle text when it is no keyword or point);
//   - at "Select objects:" also W, C (two corners), WP, CP, F (points,
//     Enter ends), L, P, ALL, G (a group name), R (remove), A (add), U
//     (undo the last step), a set passed by acedCommandS ("*SS:..."), and a
//     point that finds nothing starts a window to the next point (left to
//     right a window, right to left a crossing). Enter ends; "_" forms are
//     accepted.
// Only entities of the current space are found (model space, or paper
// space while TILEMODE is 0 and CVPORT is 1), and not on frozen layers;
// picks and windows also pass over layers that are off. Locked layers are
// selectable. Mode "X" finds every entity of the drawing's layouts.
#pragma once
#include "arx/adsdef.h"

#include <cstdint>

// Makes a selection set. str: null (the "Select objects:" prompt), "X"
// (every entity passing the filter), "W"/"C" (pt1, pt2 corners, UCS), "WP",
// "CP", "F" (pt1 a resbuf list of RTPOINT/RT3DPOINT points), "L" (the last
// entity), "P" (the previous set), "I" (the pick-first set), "A"/"ALL",
// ":S" (one selection step), ":E" (everything under the pick box), ":$"
// (pt1 two prompt texts: adding and removing), combinations such as
// "_:S:E"; a leading "_" is allowed. filter: a list of group tests (string
// values with wildcards, case-blind), -4 relational operators ("*", "=",
// "!=", "/=", "<>", "<", "<=", ">", ">=", "&", "&=", per coordinate for
// points as ">,>,*") and groupings "<AND" "AND>", "<OR" "OR>", "<XOR"
// "XOR>" (two operands), "<NOT" "NOT>" (one), and -3 followed by 1001
// application names (the entity must have XData of each).
// RTNORM with a new set in ss (members in drawing order for "X" and
// windows); RTERROR when nothing is selected, for an unknown mode or a
// malformed filter; RTCAN on Esc.
int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
// Frees a set. RTNORM; RTERROR for a name that is no live set.
int acedSSFree(const ads_name sname);
// The number of members. RTNORM; RTERROR for a name that is no live set.
int acedSSLength(const ads_name sname, int32_t* len);
// Null ename and sname: a new empty set in result. ename only: a new set
// holding it. Both: ename added to sname (no duplicates), result = sname.
// RTNORM; RTERROR for a bad entity or set.
int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result);
// Removes a member. RTNORM; RTERROR when it is no member or the set is bad.
int acedSSDel(const ads_name ename, const ads_name ss);
// The member at index i (from 0). RTNORM; RTERROR out of range or bad set.
int acedSSName(const ads_name ss, int32_t i, ads_name entres);
// RTNORM when ename is a member, else RTERROR.
int acedSSMemb(const ads_name ename, const ads_name ss);
// Sets the pick-first set to a copy of pset (null clears it). RTNORM.
int acedSSSetFirst(const ads_name pset, const ads_name unused);
// The pick-first set as a new set: *pset an RTPICKS item (null when there is
// none); *gset (the grips) always null. Items are the caller's (acutRelRb);
// the set is the caller's to free. RTNORM.
int acedSSGetFirst(resbuf** gset, resbuf** pset);

// The host's wildcard match, case-blind: "#" a digit, "@" a letter, "." a
// character that is no letter or digit, "*" any sequence, "?" any
// character, "~" at the start negates, "[...]" a class ("[~...]" negated,
// ranges "a-z"), "`" takes the next character literally, "," separates
// alternatives. RTNORM on a match, else RTERROR.
int acutWcMatch(const ACHAR* string, const ACHAR* pattern);

// Asks for one entity (prompt null: "Select object: "). RTNORM with the
// main entity and the pick point (UCS); RTKWORD for an acedInitGet keyword;
// RTERROR with ERRNO 7 when nothing lies there, 52 on Enter; RTCAN.
int acedEntSel(const ACHAR* str, ads_name entres, ads_point ptres);
// A nested pick: the innermost entity under the point (inside block
// inserts; a heavy polyline's VERTEX that starts the picked segment; an
// attribute), the transformation from its block to the world in xformres
// (identity for an entity that is not nested; row 3 is 0 0 0 1, column 3
// the translation) and in *refstkres the containing inserts, innermost
// first (null when not nested; the caller releases it). pickflag non-zero:
// ptres is the point, no prompt is shown. Results as acedEntSel.
int acedNEntSelP(const ACHAR* str, ads_name entres, ads_point ptres, int pickflag, ads_matrix xformres,
                 resbuf** refstkres);

// The object snap of pt (UCS) under the modes (comma list, short or long
// forms with or without "_": END, MID, CEN, QUA, INT, INS, NEA, PER, NOD;
// NON/OFF none) over the entities within APERTURE pixels. PER drops the
// perpendicular from LASTPOINT. RTNORM with the snapped point nearest to
// pt (UCS); RTERROR when nothing is found or no mode is known.
int acedOsnap(const ads_point pt, const ACHAR* mode, ads_point result);

namespace arv {
// The world extents of an entity as selections see it (text from the fixed
// text metrics, inserts from their block's contents). False for a bad name
// or an entity without extent.
bool entity_extents(const ads_name ent, double lo[3], double hi[3]);
// The number of selection sets not yet freed (for leak checks).
int selection_sets_open();
}  // namespace arv
