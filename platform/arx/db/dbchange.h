// The count of entity changes behind platform/dbrevision.h.
#pragma once

namespace arv::db {
// Counts a change of the drawings' entities; the journal calls it for every
// entity and table record it records, and for every step it undoes.
void note_entity_change();
}  // namespace arv::db
