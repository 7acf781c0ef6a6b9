// The host's ADS data interface to the drawing: entity lists (make, read,
// modify, erase, walk), XData, symbol tables, the named object dictionary
// and its dictionaries, Xrecords and groups, and the coordinate helpers
// (acedTrans, acdbInters, acutAngle, acutDistance, acutPolar).
//
// Every call works on the working drawing (the current document's, unless
// a caller set another with setWorkingDatabase). Entity names stay valid as
// long as their drawing lives; a name of a drawing that is gone, or one that
// was never handed out, is refused with RTERROR and never crashes.
// Lists handed out are the caller's, released with acutRelRb.
#pragma once
#include "arx/adsdef.h"

// --- entities ---

// The entity's list: (-1 . name) (0 . type) and its groups in DXF order
// (5 handle, the 102/330 reactor groups, 330 owner, 100 markers, data),
// without XData. Null for a bad name.
resbuf* acdbEntGet(const ads_name ent);
// As acdbEntGet, followed by (-3) and the XData of the applications listed
// in `apps` (a list of strings; "*" for all). Null for a bad name.
resbuf* acdbEntGetX(const ads_name ent, const resbuf* apps);
// Makes an entity in model space (paper space with 67 = 1), a table record,
// or, within BLOCK ... ENDBLK, an entity of the block being defined. A layer
// that does not exist is created. RTNORM; RTKWORD for the ENDBLK that
// completes a block (its name: arv::db_entmake_block_name); RTREJ/RTERROR
// with ERRNO for a list that cannot be made (unknown type, linetype, style
// or block, XData of an unregistered application).
int acdbEntMake(const resbuf* ent);
// As acdbEntMake, and also for objects (DICTIONARY, XRECORD, GROUP), which
// are made without owner until acdbDictAdd takes them. The new name goes to
// `result`.
int acdbEntMakeX(const resbuf* ent, ads_name result);
// Changes the entity (or table record, or object) named by the list's -1
// group to the list: groups given replace the old ones; XData given for an
// application replaces that application's XData (a 1001 with nothing
// behind it removes it). RTERROR with ERRNO for an erased entity, an entity
// on a locked layer, an unknown linetype or style, a change of type or
// handle, XData beyond its limits (dbxdata.h); a new layer is made.
int acdbEntMod(const resbuf* ent);
// Erases a main entity; a second call brings it back. RTERROR for a bad name
// or a sub-entity.
int acdbEntDel(const ads_name ent);
// The next entity: null gives the first main entity of the drawing; from a
// main entity with vertices or attributes its first sub-entity; from a
// sub-entity the next one, after SEQEND the next main entity; from the -2
// entity of a block it walks the block's definition. Erased entities are
// passed over. RTNORM, or RTERROR at the end (or for a bad name).
int acdbEntNext(const ads_name ent, ads_name result);
// The newest main entity that is not erased. RTNORM, RTERROR when none.
int acdbEntLast(ads_name result);
// Regenerates an entity on the screen: RTNORM for a valid name.
int acdbEntUpd(const ads_name ent);
// The entity with that handle text. RTNORM; RTERROR for an unknown handle.
int acdbHandEnt(const ACHAR* handle, ads_name entres);

// --- symbol tables ---

// The next record of a table ("LAYER", "LTYPE", "STYLE", "DIMSTYLE",
// "APPID", "BLOCK", "UCS", "VIEW", "VPORT"; case-blind): (0 . type) and its
// data groups; a BLOCK record has (-2 . first entity). rewind non-zero
// starts again at the first record. Null at the end or for an unknown table.
resbuf* acdbTblNext(const ACHAR* tblname, int rewind);
// The record of that name (case-blind) or null; setnext makes the next
// acdbTblNext start behind it.
resbuf* acdbTblSearch(const ACHAR* tblname, const ACHAR* sym, int setnext);
// The entity name of a table record (a BLOCK gives its BLOCK entity).
int acdbTblObjName(const ACHAR* tblname, const ACHAR* sym, ads_name result);
// Registers an application name for XData. RTNORM; RTERROR when the name is
// already registered or not a valid symbol name.
int acdbRegApp(const ACHAR* appname);

// --- dictionaries ---

// The named object dictionary.
int acdbNamedObjDict(ads_name result);
// The entry's object list, or null. setnext makes acdbDictNext continue
// behind it.
resbuf* acdbDictSearch(const ads_name dict, const ACHAR* sym, int setnext);
// The next entry's object list; rewind starts at the first. Null at the end.
resbuf* acdbDictNext(const ads_name dict, int rewind);
// Adds an object (made with acdbEntMakeX) under a new key; the dictionary
// becomes its owner. RTERROR when the key exists or a name is bad.
int acdbDictAdd(const ads_name dict, const ACHAR* sym, const ads_name newobj);
// Removes an entry (the object stays, ownerless). RTERROR when absent.
int acdbDictRemove(const ads_name dict, const ACHAR* sym);
// Renames an entry. RTERROR when the old key is absent or the new one taken.
int acdbDictRename(const ads_name dict, const ACHAR* oldsym, const ACHAR* newsym);

// --- geometry ---

// Intersection of the lines from1-to1 and from2-to2 (3D: they must meet
// within a tolerance). teston non-zero: only within both segments. RTNORM,
// RTERROR when parallel or apart (or outside the segments).
int acdbInters(const ads_point from1, const ads_point to1, const ads_point from2,
               const ads_point to2, int teston, ads_point result);
// Transforms a point (disp 0) or displacement (disp non-zero) between
// systems given as RTSHORT 0 WCS, 1 UCS, 2 DCS, 3 PSDCS, as RT3DPOINT an
// OCS normal (arbitrary-axis rule), or as RTENAME the OCS of an entity (its
// 210). RTNORM; RTERROR for a bad system.
int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);
// The angle from pt1 to pt2 in the XY plane, radians in [0, 2pi).
ads_real acutAngle(const ads_point pt1, const ads_point pt2);
// The 3D distance.
ads_real acutDistance(const ads_point pt1, const ads_point pt2);
// The point at `dist` from pt in direction `angle` (XY plane; z kept).
void acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point ptres);

namespace arv {
// The name of the block that the last ENDBLK of acdbEntMake completed (the
// keyword of its RTKWORD answer, "*U12" for an anonymous block); "" before.
const ACHAR* db_entmake_block_name();
}  // namespace arv
