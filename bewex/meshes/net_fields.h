// Net fields as the editing commands see them: the QVWNETVELD groups found
// through the net mark blocks (QVWNETDEF) a user selects, and the command
// handlers that work on whole fields or on one placed net.
//
// A field's group holds its nets' mark blocks and is unselectable; each
// net's own "NET" group is selectable. The field commands hand the host
// only the mark blocks and let group selection (PICKSTYLE 1) bring each
// net's outline, diagonal and labels along:
//
//   std::vector<std::wstring> fields;
//   if (wap_net_select_fields(&fields) != 0 || fields.empty()) return;
//   for (const std::wstring& f : fields) { ...members of group f... }
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "zv_types.h"

// Field group names are kept to this many characters.
enum { WAP_NET_FIELD_NAME_MAX = 80 };

// Asks the user to select net mark blocks ("INSERT" of QVWNETDEF) and fills
// fields with the distinct names of their QVWNETVELD groups, in the order
// found (compared without regard to case); a mark in no field is skipped.
// 0 selected (fields may stay empty); 1 the selection failed or was empty.
int32_t wap_net_select_fields(std::vector<std::wstring>* fields);

// The members of the named group as a new set (the caller frees it) and
// their count. 0; 1 no such group or no members.
int32_t wap_net_group_set(const wchar_t* group, EntityName* set, int32_t* count);

// The names of the entity's groups in owner order (names emptied first).
void wap_entity_groups(const EntityName& ent, std::vector<std::wstring>* names);

// The name of the entity's first group whose name begins with stem (case
// ignored over the stem's length) into name (ZV_NAME_LEN characters). 0
// found; 1 none.
int32_t wap_group_with_stem(const EntityName& ent, const wchar_t* stem, wchar_t* name);

// Command handlers (rows 16, 17, 18, 24, 25, 26 and 44).
int qvweditgroup();
int qvweditmerk();
int qvwvloermerk();
int qvwdelveld();
int qvwcopyveld();
int qvwselveld();
int qvwmovdiag();
