// The identity of an open document, for state a module keeps per drawing.
//
// Stands for: on the real host a module keys such state by the document
// (AcApDocument*) and drops it when the host unloads that drawing. A later
// document may come back at the same address, so the stand-in names each
// document by a serial that is never reused within a run; a store keyed by
// it can never hand one drawing's values to another.
#pragma once
#include <cstdint>

class AcDbDatabase;

namespace arv {
// The identity of the current document (its serial); 0 when none is open.
uint64_t current_document_serial();
// The identity of the document holding `db`; 0 when none holds it.
uint64_t document_serial_of(const AcDbDatabase* db);
}  // namespace arv
