// Counts of the changes to the drawings, for a module that keeps what it
// worked out of a drawing (an index of outlines, a list it read from an
// Xrecord) for as long as nothing it read changes.
//
// Stands for: on the real host such a store is dropped by a database
// reactor (objectAppended, objectModified, objectErased, objectUnErased)
// and by the host's UNDO; the stand-in counts the same events instead.
#pragma once
#include <cstdint>

namespace arv {
// Changes whenever an entity or a symbol-table record of any drawing is
// made, modified, erased or brought back (by UNDO too), and whenever a
// drawing is made or read. Equal values: no such change in between.
uint64_t entity_revision();
// The same for every record: entities, table records and the objects
// (dictionaries, Xrecords, groups ...).
uint64_t object_revision();
}  // namespace arv
