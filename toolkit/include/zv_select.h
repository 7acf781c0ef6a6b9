// Picking and selection: single-entity picks (plain and nested), selection
// sets through the host's selection, the entities a command has just made,
// the object snap with the pick box as aperture, the host's editing
// commands (copy, move, rotate, scale, trim) on an entity or a set, erasing
// a set, and the drafting module's list-dump command getxd.
//
// The pattern of use for new entities: zv_entlast before a command draws,
// zv_ss_since afterwards gives exactly the new main entities (polyline
// vertices and attributes are left out), to group, move or erase them.
//
// Sets handed out belong to the caller, who frees them with acedSSFree. A
// function that takes "a set or an entity" asks the host for the set's
// length; when that fails the argument is an entity name.
//
// The picks ask again after a miss; any answer they do not expect (Esc,
// an exhausted script, a refused or failed prompt) ends them as a cancel,
// so a script can never make them loop.
#pragma once
#include <cstddef>

#include "zv_types.h"

// Asks for one entity with acedEntSel (keywords through acedInitGet when
// given) until the user picks one, presses Enter, cancels or gives a
// keyword; a miss prints toolkit text 28 ("Niets geselecteerd,
// nogmaals...") and asks again. 0 picked (ent and, when given, pt
// written); 1 Enter; 2 cancelled (or any other answer); 3 keyword (the
// caller reads it with acedGetInput).
int32_t zv_entsel(const wchar_t* prompt, EntityName* ent, Point3* pt, const wchar_t* keywords);

// acedNEntSelP repeated as zv_entsel (no keywords): 0 picked, 1 Enter, 2
// cancelled; -1 with pickflag set (pt supplied by the caller) when nothing
// lies there. xform and refstk are acedNEntSelP's outputs (either may be
// null; refstk is the caller's to release).
int32_t zv_nentselp(const wchar_t* prompt, EntityName* ent, Point3* pt, int32_t pickflag,
                    double xform[4][4], resbuf** refstk);

// acedSSGet with the four arguments: 0 a non-empty set in ss and its count;
// 1 the host answered RTERROR (nothing found); 2 any other refusal
// (cancel); 3 the set came back empty (freed here). count is 0 unless the
// result is 0.
int32_t zv_ssget(const wchar_t* mode, const void* p1, const void* p2, const resbuf* filter,
                 EntityName* ss, int32_t* count);

// zv_ssget of block references (INSERT) by their block names: names is the
// host's wildcard list ("QVWSTFMK,QVWSTFMK2", "PAAL*"; null: every
// reference); layer, when not null, the layer (or pattern) they lie on;
// more, when not null, further filter groups they must match (a space, an
// application's extended data), which stay the caller's. mode "X" selects
// in the whole drawing, null asks the user; the result, ss and count as
// zv_ssget gives them.
int32_t zv_ssget_inserts(const wchar_t* mode, const wchar_t* names, const wchar_t* layer,
                         const resbuf* more, EntityName* ss, int32_t* count);

// A new set of every main entity after the marker (a marker whose first
// word is -1: from the drawing's first entity); a POLYLINE or an INSERT
// with attributes counts as one entity with its sub-entities. 0 with the
// set (and its count when asked); 1 no set could be made; 2 nothing
// follows the marker (no set handed out).
int32_t zv_ss_since(const EntityName& marker, EntityName* ss, int32_t* count = nullptr);

// The drawing's newest entity, or a first word of -1 when it has none.
// Always 0.
int32_t zv_entlast(EntityName* out);

// acedOsnap with APERTURE set to PICKBOX for the call; the host's result.
// out may be the same point as pt.
int32_t zv_osnap_pickbox(const Point3& pt, const wchar_t* mode, Point3* out);

// The host commands "_.COPY", "_.MOVE" (base point, second point),
// "_.ROTATE" (base point, angle in the current angle units: callers switch
// AUNITS to radians first) and "_.SCALE" (base point, factor) on a set or a
// single entity. 0 when the command answers RTNORM, else 1.
int32_t zv_copy(const EntityName& what, const Point3& base, const Point3& to);
int32_t zv_move(const EntityName& what, const Point3& base, const Point3& to);
int32_t zv_rotate(const EntityName& what, const Point3& base, double angle);
int32_t zv_scale(const EntityName& what, const Point3& base, double factor);

// "_.TRIM" with one cutting edge: without an entity to trim the pick point
// alone picks it; with one, that entity is picked at the point. The host's
// result code.
int32_t zv_trim_entity(const EntityName& edge, const EntityName* ent, const Point3& pt);

// Erases every member of the set. 0; 1 when the set's length cannot be read
// or a member cannot be fetched (the members before it are erased), with a
// debug line.
int32_t zv_erase(const EntityName& ss);

// The command getxd: asks for one object and writes its data list with the
// XData of all applications to the debug log. The pick result (0 picked, 1
// Enter, 2 cancelled).
int getxd();
