// Net keys and the net mark registry of a drawing.
//
// Every placed net carries a mark. Within one drawing, pieces of the same
// shape from the same library net share one mark, and a mark never stands
// for two shapes. A piece is identified by its NetKey, a text of six fields
// "length#width#outline length#direction sum#library#net name". The
// registry is two sections of the drawing's PROJDATA.INI:
//
//   [NetMerknamen: <DWGNAME>]   mark = key
//   [NetMerkIDs: <DWGNAME>]     key  = mark
//
// The insertion dialog checks a typed mark (check mode) and the net drawings
// give each sub-net its mark (generate mode):
//
//   wchar_t key[WAP_NET_KEY_LEN];
//   wap_net_key(key, &net, sizes);
//   wap_net_register_mark(projHandle, key, mark, style, 1, nullptr, prefix);
//
// The caller opens, writes and closes PROJDATA.INI; it passes the handle
// zv_init_ini gave it.
#pragma once
#include <cstdint>

#include "meshes/net_definition.h"
#include "zv_types.h"

// A NetKey buffer: four numbers, two 80-character names and the separators.
enum { WAP_NET_KEY_LEN = 256 };

// Results of wap_net_register_mark beyond 0.
enum {
  WAP_MARK_TAKEN = 1,      // check mode: the mark stands for another key
  WAP_MARK_NOT_STORED = 2, // the mark or key cannot be stored, or generating
                           // found no successor; a message says why
};

// The rectangular key of a piece of sizes[0] x sizes[1] of the net: both
// sizes floored to 10 (5950 and 5955 give 5950; 5999.9995 gives 6000), the
// perimeter of the unfloored sizes and the constant 720, then the library
// and net name of the definition.
void wap_net_key(wchar_t (&key)[WAP_NET_KEY_LEN], const NetDefinition* net,
                 const double sizes[2]);

// The key of a piece cut to an outline: as wap_net_key, with the outline's
// length (3D distances between consecutive points) and the sum of its edge
// directions in degrees in fields 3 and 4. An edge whose points coincide
// adds the no-direction value (-5000 radians converted to degrees). A count
// below 2 gives zeros.
void wap_net_key_exact(wchar_t (&key)[WAP_NET_KEY_LEN], const NetDefinition* net,
                       const double sizes[2], const Point3* outline, int32_t count);

// Looks key up in the registry of the current drawing in the store file
// projHandle. A known key answers its registered mark in mark (both modes)
// and writes nothing. Check mode (generate 0): an unknown mark is registered
// for the key (0); a mark bound to the same key answers 0; to another key 1
// with the mark left as typed. Generate mode: steps the mark with
// wap_net_next_mark until a candidate is free (registered, 0) or bound to
// this key (taken, 0). WAP_MARK_NOT_STORED, with a message and nothing
// written and the mark as passed in, when the mark or key holds what the
// file cannot carry or no further successor exists. When the file is not
// open nothing is found or written.
int32_t wap_net_register_mark(const wchar_t* projHandle, const wchar_t* key,
                              wchar_t (&mark)[WAP_NET_NAME_LEN], int32_t style,
                              int32_t generate, const wchar_t* netName,
                              const wchar_t* prefix);

// Replaces mark by its successor for the sub-net style (digit marks: 0 12,
// 13; 1 12A, 12B; other 12a, 12b; letter marks: 0 A, B; other A1, A2;
// net-name marks: 0 Q131A, other Q131a), keeping the prefix in front.
// netName may be null; prefix may be empty. Returns 0, or 1 when the
// successor would be longer than 80 characters or its number would pass the
// integer range (mark unchanged, message printed).
int32_t wap_net_next_mark(wchar_t (&mark)[WAP_NET_NAME_LEN], int32_t style,
                          const wchar_t* netName, const wchar_t* prefix);
