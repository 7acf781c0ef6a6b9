// Counts of the changes to the drawings, for a module that keeps what it
// worked out of a drawing (an index of outlines, a list it read from an
// Xrecord) for as long as nothing it read changes.
//
// Stands for: on the real host such a store is dropped by a database
// reactor (objectAppended, objectModified, objectErased, objectUnErased)
// and by the host's UNDO; the stand-in counts the same events instead.
#pragma once
#include <cstdint>
#include <vector>

class AcDbDatabase;
class AcDbObjectId;

namespace arv {
// Changes whenever an entity or a symbol-table record of any drawing is
// made, modified, erased or brought back (by UNDO too), and whenever a
// drawing is made or read. Equal values: no such change in between.
uint64_t entity_revision();
// The same for every record: entities, table records and the objects
// (dictionaries, Xrecords, groups ...).
uint64_t object_revision();

// A place in the history of one drawing's changes: a module that keeps
// what it worked out of some entities asks later which entities changed
// since (changed_entities) and looks again at those alone, instead of
// reading the whole drawing again after each change of any entity.
//
// Stands for: on the real host the module's database reactor hears of each
// entity appended, modified, erased or brought back as it happens.
struct ChangeMark {
  int64_t drawing = 0;  // which drawing: never the same for two, nor for one read again; 0 for none
  uint64_t at = 0;      // how many of its changes came before
};
// Where the changes of `db` stand now; a mark of no drawing when `db` is
// null or no longer open.
ChangeMark change_mark(const AcDbDatabase* db);
// The entities of `db` made, modified, erased or brought back (by UNDO too)
// since `mark`, each once, in the order of their first change; a vertex or
// attribute counts as its main entity. Moves `mark` to now. False, with
// `changed` empty, when `mark` is not of this drawing as it is now or the
// changes since are no longer all known: the caller works out again from
// the whole drawing what it kept, and takes change_mark as its new mark.
bool changed_entities(const AcDbDatabase* db, ChangeMark& mark, std::vector<AcDbObjectId>& changed);
}  // namespace arv
