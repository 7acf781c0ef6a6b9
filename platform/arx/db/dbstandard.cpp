// The table entries every drawing has, made when a drawing read from a
// file lacks them, and references to missing entries read as the host
// reads them.
//
// Several writers leave the standard linetypes out of a file, yet name
// "Continuous" on their layers and entities. The host always has the
// linetypes ByBlock, ByLayer and Continuous and makes them when a file
// lacks them; an entity naming another linetype that the file does not
// define draws ByLayer, a layer naming one draws Continuous, a text naming a
// missing text style takes Standard, and a dimension naming a missing
// dimension style takes Standard where the drawing has it. Without this an
// entity read from such a file could not be changed at all: every change
// is checked against the tables, so MOVE of the drawing would refuse the
// entity.
#include "dbents.h"
#include "dbmodel.h"

namespace arv::db {

namespace {

// The linetypes every drawing has: name and description.
const wchar_t* const kStandardLinetypes[][2] = {{L"ByBlock", L""}, {L"ByLayer", L""}, {L"Continuous", L"Solid line"}};

bool is_text_type(const std::wstring& type) {
  return type == L"TEXT" || type == L"MTEXT" || type == L"ATTDEF" || type == L"ATTRIB" || type == L"SHAPE";
}

}  // namespace

void complete_standard_entries(Database& db) {
  for (const auto& lt : kStandardLinetypes)
    if (!table_lookup(db, L"LTYPE", lt[0]))
      make_table_record(db, L"LTYPE", {Item::str(2, lt[0]), Item::str(3, lt[1])});
  const bool has_dimstyle = table_lookup(db, L"DIMSTYLE", L"Standard") != nullptr;
  bool style_needed = false;
  for (const auto& owned : db.records) {
    Record* r = owned.get();
    if (!r || r->dead) continue;
    if (r->kind == Kind::TableRecord && r->type == L"LAYER") {
      if (Item* lt = r->find(6); lt && !table_lookup(db, L"LTYPE", lt->text())) lt->set_text(L"Continuous");
      continue;
    }
    if (r->kind != Kind::Entity) continue;
    // A text without a style is in Standard.
    if (is_text_type(r->type) && !r->find(7)) style_needed = true;
    for (size_t i = 0; i < r->items.size(); ++i) {
      Item& it = r->items[i];
      if (it.code == 6 && !table_lookup(db, L"LTYPE", it.text())) {
        r->items.erase(r->items.begin() + static_cast<long>(i));
        --i;
      } else if (it.code == 7 && is_text_type(r->type) && !table_lookup(db, L"STYLE", it.text())) {
        it.set_text(L"Standard");
        style_needed = true;
      } else if (it.code == 3 && r->type == L"DIMENSION" && has_dimstyle &&
                 !table_lookup(db, L"DIMSTYLE", it.text())) {
        it.set_text(L"Standard");
      }
    }
  }
  if (style_needed && !table_lookup(db, L"STYLE", L"Standard"))
    make_table_record(db, L"STYLE", {Item::str(2, L"Standard")});
  // Entries made while reading are part of the drawing, not of an edit.
  journal_forget(db);
}

}  // namespace arv::db
