// Named groups: everything a reinforcement command draws for one object (a
// bar's polyline, mark block, symbols; a mesh field; error markers) is tied
// together in a named group of the host. These functions create groups
// with unique names, find the group of an entity or the members of a named
// group, test whether a group exists, and add, remove, erase or dissolve
// members.
//
// Groups live in the named-object dictionary under "ACAD_GROUP"; they are
// read with acdbNamedObjDict/acdbDictSearch and changed only through the
// host command "_.-GROUP", which keeps the members in the order they were
// given and makes the group selectable.
//
// A command that asks many group questions loads the group dictionary's
// list once (flag 32 of zv_group_find) and drops it at its end (flag 64);
// a query that finds no list loaded reads it for itself. The cache belongs
// to the one command that runs.
//
// Sets handed out belong to the caller (acedSSFree); an empty set is freed
// here and never handed out.
#pragma once
#include <cstddef>

#include "zv_types.h"

// Query flags of zv_group_find (one query: the first of 1, 8, 2, 4, 16
// that is set; 32 and 64 combine with any).
enum ZvGroupFlags {
  ZV_GROUP_MEMBERS = 1,         // members of the entity's first group
  ZV_GROUP_NAMED = 2,           // members of the group named in `name`
  ZV_GROUP_OWNER = 4,           // name (and description) of the entity's n-th owner
  ZV_GROUP_MEMBERS_PREFIX = 8,  // as 1, only groups whose name begins with the prefix
  ZV_GROUP_NAME_PREFIX = 16,    // as 8, only the group's name
  ZV_GROUP_CACHE_LOAD = 32,     // read the group list afresh before the query
  ZV_GROUP_CACHE_DROP = 64,     // release the group list after the query
};

// Group names given by callers are cut to this many characters.
enum { ZV_GROUP_NAME_MAX = 31 };

// Makes a group of the set's entities. With a non-empty name in `name`
// (ZV_NAME_LEN characters) that name is used (cut to 31 characters);
// otherwise the name is prefix + CDATE as "YYYYMMDD-HHMMSSss", tried up to
// ten times 100 ms apart until it is free. The final name is copied back
// into `name` when given (also when no group is made). 0 made; a positive
// count of naming failures (the given name exists, CDATE unreadable, or
// all ten generated names taken): no group made and no command run;
// ZV_ERROR the host command failed.
int32_t zv_group_create(const EntityName& ss, const wchar_t* prefix, wchar_t* name,
                        const wchar_t* description);

// A group query chosen by flags (see ZvGroupFlags). set_or_ent: an entity,
// or a set whose first member is taken; flags 1, 8 and 2 put a new set of
// the members into it, in the group's order. count: the members' number
// (flags 1, 8, 2), or on entry the owner index n for flag 4. name
// (ZV_NAME_LEN characters): the group's name out (flags 1, 8, 16, 4), or in
// (flag 2). extra: the prefix in (flags 8, 16) or the description out
// (flag 4, ZV_NAME_LEN characters).
// Results: 0 found; -1 (1, 8, 16) no owner is a listed group, (4) the n-th
// owner is no group; -2 (2) no group dictionary or no such group; -4 (4)
// no n-th owner, or the group is not in the dictionary; -5 the entity or
// its owner cannot be read; 1 no query flag. Flag 4 in a drawing without
// group dictionary: 0 with an empty name.
int32_t zv_group_find(EntityName* set_or_ent, int32_t* count, int32_t flags, wchar_t* name,
                      wchar_t* extra);

// 1 when the group dictionary holds a group of that name, else 0 (also for
// null or empty names and drawings without group dictionary).
int32_t zv_group_exists(const wchar_t* name);

// Changes a group through "_.-GROUP": mode 0 removes the entities, 1 adds
// them, 2 erases all members and dissolves the group, 3 dissolves it (the
// members stay); other modes do nothing. Without a name the entity's first
// group is meant; without an entity the group's members. In mode 2 a given
// set is freed and replaced by the group's members. 0; ZV_ERROR neither a
// name nor an entity; -1 no such group; -2 the host command failed; or the
// failing query's or erase's code.
int32_t zv_group_edit(const wchar_t* name, const EntityName* what, int32_t mode);
