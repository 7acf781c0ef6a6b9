// A count of the changes to the drawings' entities, for a module that keeps
// what it worked out of a drawing's geometry (an index of outlines) for as
// long as nothing in it changes.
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
}  // namespace arv
