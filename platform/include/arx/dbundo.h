// The drawing's undo journal, beneath every change the database makes, for
// the host's UNDO command.
//
// Every change (a record made, modified, erased or un-erased, and a
// per-drawing system variable set) is journalled with the state before it. A command runs between
// db_undo_group_begin and db_undo_group_end, so that it goes back as one
// step; changes outside any group are a step each. Marks are what
// "UNDO Back" goes back to. The journal is per drawing and lives as long as
// the drawing.
#pragma once

class AcDbDatabase;

namespace arv {

// Starts a group of changes that undo as one step. Groups nest; only the
// outermost counts.
void db_undo_group_begin(AcDbDatabase* db);
// Ends the group that db_undo_group_begin started.
void db_undo_group_end(AcDbDatabase* db);
// Sets a mark at the current state.
void db_undo_mark(AcDbDatabase* db);
// Goes back to the last mark (removing it), or to the start of the journal
// when there is none. Returns the number of steps undone (0 when the mark
// was the last thing in the journal, or the journal was empty).
int db_undo_back(AcDbDatabase* db);
// Undoes up to n steps (marks are passed over). Returns the number undone.
int db_undo_steps(AcDbDatabase* db, int n);
// True when a mark is set.
bool db_undo_has_mark(AcDbDatabase* db);
// True when the journal holds a change (the drawing changed since it was
// opened or the journal was last forgotten).
bool db_undo_has_changes(AcDbDatabase* db);
// Forgets the journal (nothing can be undone afterwards).
void db_undo_clear(AcDbDatabase* db);

}  // namespace arv
