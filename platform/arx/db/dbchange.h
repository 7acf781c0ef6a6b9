// The counts of changes behind platform/dbrevision.h.
#pragma once

namespace arv::db {
// Counts a change of a record of the drawings (`entity`: of an entity or a
// table record too); the journal calls it for every record it records and
// for every step it undoes.
void note_change(bool entity);
}  // namespace arv::db
