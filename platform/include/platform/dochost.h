// How the host session and the drawing database meet.
//
// The document manager (the host session) owns the open documents and knows
// which one is current; the drawing database owns each drawing's contents and
// reads and writes DXF. Every ADS call that touches "the drawing" works on
// current_database().
#pragma once
#include <string>

class AcDbDatabase;

namespace arv {

// --- provided by the drawing database ---

// A new empty drawing: the standard tables and records (layer "0",
// linetypes CONTINUOUS/BYLAYER/BYBLOCK, text style STANDARD, dimension style
// STANDARD, APPID ACAD, model and paper space), no entities. Never null.
AcDbDatabase* db_create_new();
// Frees a drawing made by db_create_new or db_read_dxf. Null is allowed.
void db_destroy(AcDbDatabase* db);
// Reads a DXF file (native path) into a new drawing; null with a message
// that names the line on failure.
AcDbDatabase* db_read_dxf(const std::string& native_path, std::wstring& error);
// Writes the drawing as DXF (native path); false with a message on failure,
// and then the file on disk is left as it was.
bool db_write_dxf(AcDbDatabase* db, const std::string& native_path, std::wstring& error);

// --- provided by the host session ---

// The current document's drawing; null only before the first document opens.
AcDbDatabase* current_database();

}  // namespace arv
