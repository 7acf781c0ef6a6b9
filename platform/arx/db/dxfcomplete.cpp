// Completing a drawing read from another writer's DXF: what a file may leave
// out and every drawing of the host has.
//
// Many programs write R12 files (no subclass markers, no BLOCK_RECORD table,
// no OBJECTS section, handles only with $HANDLING 1), and many export only an
// ENTITIES section. The host opens them all and saves them as it saves every
// drawing; so does the stand-in. The reader calls complete_drawing() once the
// whole file is read:
//   - model and paper space exist (made when the file had neither);
//   - a record without subclass markers in a file before AC1012 gets them,
//     and its owner, in the host's layout, so that the AC1015 file written
//     from it reads the same in any program; an entity or block record of
//     any file that names no owner gets its owner;
//   - the standard symbol tables and their standard records that the file
//     lacks are taken from the new-drawing template (create_new), and so are
//     the named object dictionary, the group and layout dictionaries and the
//     two layouts of a file without OBJECTS; the references among the copies
//     are mapped onto the drawing's own records;
//   - an MLINE whose style the file does not hold names the drawing's style
//     of its style name, or Standard.
// Nothing the file held is changed but for the markers and owners added.
#include <algorithm>
#include <initializer_list>
#include <unordered_map>

#include "dxf.h"

namespace arv::db {

namespace {

bool has_markers(const Record& r) {
  for (const Item& it : r.items)
    if (it.code == 100) return true;
  return false;
}

// The record's groups without its handle, owner and reactor groups (which
// head_of gives the upgraded record), and without the codes in `drop`.
std::vector<Item> body_of(const Record& r, std::initializer_list<int> drop = {}) {
  std::vector<Item> out;
  bool in_reactors = false;
  for (const Item& it : r.items) {
    if (it.code == 102) {
      in_reactors = it.text_at(0) == L'{';
      continue;
    }
    if (in_reactors || it.code == 5 || it.code == 105 || it.code == 330) continue;
    if (std::find(drop.begin(), drop.end(), it.code) != drop.end()) continue;
    out.push_back(it);
  }
  return out;
}

// The reactor groups of a record ("{ACAD_REACTORS" ... "}"), which stand
// between its handle and its owner.
std::vector<Item> reactors_of(const Record& r) {
  std::vector<Item> out;
  bool in_reactors = false;
  for (const Item& it : r.items) {
    if (it.code == 102) in_reactors = it.text_at(0) == L'{';
    else if (!in_reactors) continue;
    out.push_back(it);
  }
  return out;
}

// The head of an upgraded record: handle, reactors, owner.
std::vector<Item> head_of(const Record& r, int handle_code, const std::wstring& owner) {
  std::vector<Item> out = {Item::str(static_cast<short>(handle_code), handle_text(r.handle))};
  std::vector<Item> reactors = reactors_of(r);
  out.insert(out.end(), reactors.begin(), reactors.end());
  out.push_back(Item::str(330, owner));
  return out;
}

// The subclass marker of a table's records.
const wchar_t* record_marker(const std::wstring& table) {
  static const std::pair<const wchar_t*, const wchar_t*> markers[] = {
      {L"VPORT", L"AcDbViewportTableRecord"}, {L"LTYPE", L"AcDbLinetypeTableRecord"},
      {L"LAYER", L"AcDbLayerTableRecord"},    {L"STYLE", L"AcDbTextStyleTableRecord"},
      {L"VIEW", L"AcDbViewTableRecord"},      {L"UCS", L"AcDbUCSTableRecord"},
      {L"APPID", L"AcDbRegAppTableRecord"},   {L"DIMSTYLE", L"AcDbDimStyleTableRecord"},
      {L"BLOCK_RECORD", L"AcDbBlockTableRecord"}};
  for (const auto& [name, marker] : markers)
    if (table == name) return marker;
  return nullptr;
}

std::wstring handle_of(const Record* r) { return r ? handle_text(r->handle) : L"0"; }

void upgrade_table(Database& db, Table& t) {
  if (!has_markers(*t.head)) {
    // The table's name stands before the marker.
    std::vector<Item> items = {Item::str(2, t.name), Item::str(5, handle_text(t.head->handle)), Item::str(330, L"0"),
                               Item::str(100, L"AcDbSymbolTable")};
    std::vector<Item> body = body_of(*t.head, {2});
    items.insert(items.end(), body.begin(), body.end());
    t.head->items = std::move(items);
  }
  const wchar_t* marker = record_marker(t.name);
  for (Record* r : t.records) {
    if (has_markers(*r)) continue;
    bool dimstyle = t.name == L"DIMSTYLE";
    std::vector<Item> items = head_of(*r, dimstyle ? 105 : 5, handle_text(t.head->handle));
    items.push_back(Item::str(100, L"AcDbSymbolTableRecord"));
    if (marker) items.push_back(Item::str(100, marker));
    std::vector<Item> body;
    if (dimstyle) {
      // R12 names the arrow blocks in 5, 6 and 7; from R13 on they are
      // references to the blocks (342 to 344) and 5 is a handle.
      body = body_of(*r, {5, 6, 7});
      for (const Item& it : r->items) {
        if (it.code < 5 || it.code > 7 || it.text_empty()) continue;
        if (Record* br = table_lookup(db, L"BLOCK_RECORD", it.text()))
          body.push_back(Item::str(static_cast<short>(it.code + 337), handle_text(br->handle)));
      }
    } else {
      body = body_of(*r);
    }
    items.insert(items.end(), body.begin(), body.end());
    r->items = std::move(items);
  }
}

// BLOCK and ENDBLK in the host's layout: the layer under AcDbEntity, the
// rest under the block's own marker.
void upgrade_block_record(Record* r, const Block& b, const wchar_t* marker) {
  if (!r || has_markers(*r)) return;
  bool paper = upper(b.name).rfind(L"*PAPER_SPACE", 0) == 0;
  std::vector<Item> items = head_of(*r, 5, handle_of(b.record));
  items.push_back(Item::str(100, L"AcDbEntity"));
  if (paper || r->number(67)) items.push_back(Item::num(67, 1));
  items.push_back(Item::str(8, r->find(8) ? r->text(8) : std::wstring(L"0")));
  items.push_back(Item::str(100, marker));
  std::vector<Item> body = body_of(*r, {8, 67});
  items.insert(items.end(), body.begin(), body.end());
  r->items = std::move(items);
}

void upgrade_entity(Record* r, const std::wstring& owner) {
  if (has_markers(*r)) return;
  std::vector<Item> items = head_of(*r, 5, owner);
  std::vector<Item> body = layout_entity(r->type, body_of(*r));
  items.insert(items.end(), body.begin(), body.end());
  r->items = std::move(items);
}

// Gives a record that names no owner its owner, behind its handle and
// reactors, where the host writes it.
void add_owner(Record* r, const std::wstring& owner) {
  if (!r) return;
  size_t at = 0;
  bool in_reactors = false;
  for (; at < r->items.size(); ++at) {
    const Item& it = r->items[at];
    if (it.code == 102) {
      in_reactors = it.text_at(0) == L'{';
      continue;
    }
    if (in_reactors) continue;
    if (it.code == 330) return;
    if (it.code != 5 && it.code != 105) break;
  }
  r->items.insert(r->items.begin() + static_cast<ptrdiff_t>(at), Item::str(330, owner));
}

void upgrade_chain(const Chain& c, bool upgrade) {
  for (Record* e = c.first; e; e = e->next) {
    std::wstring owner = handle_of(e->block ? e->block->record : nullptr);
    if (upgrade) upgrade_entity(e, owner);
    add_owner(e, owner);
    for (Record* s : e->subs) {
      if (upgrade) upgrade_entity(s, handle_text(e->handle));
      add_owner(s, handle_text(e->handle));
    }
  }
}

// Records copied from the template, and the template's handles as the
// drawing's: a copy's own, or the handle of the drawing's record that
// stands for the template's.
struct Copies {
  std::unordered_map<uint64_t, uint64_t> handles;
  std::vector<Record*> made;

  Record* copy(Database& db, const Record& from, Kind kind) {
    Record* r = add_record(db, kind, from.type);
    r->items = from.items;
    handles[from.handle] = r->handle;
    made.push_back(r);
    return r;
  }
  // Points the copies' handle and references at the drawing's records.
  void relink() {
    for (Record* r : made)
      for (Item& it : r->items) {
        if (it.code == 5 || it.code == 105) {
          it.set_text(handle_text(r->handle));
        } else if (it.code >= 330 && it.code <= 369) {
          auto found = handles.find(it.handle());
          if (found != handles.end()) it.set_text(handle_text(found->second));
        }
      }
  }
};

// What the template has and the drawing lacks: tables, their standard
// records, and the objects of a drawing without any.
bool lacks_template_parts(Database& db, Database& tpl) {
  if (!named_object_dict(db)) return true;
  for (const auto& t : tpl.tables) {
    if (!table(db, t->name)) return true;
    if (t->name == L"LTYPE") continue;
    for (const Record* r : t->records)
      if (!table_lookup(db, t->name, r->text(2))) return true;
  }
  return false;
}

void add_template_parts(Database& db, Database& tpl) {
  Copies copies;
  for (const auto& t : tpl.tables) {
    Table* mine = table(db, t->name);
    if (!mine) mine = table(db, t->name, true);
    copies.handles[t->head->handle] = mine->head->handle;
    for (const Record* r : t->records) {
      if (Record* have = table_lookup(db, t->name, r->text(2))) {
        copies.handles[r->handle] = have->handle;
      } else if (t->name != L"LTYPE" && t->name != L"BLOCK_RECORD") {
        table_add(*mine, copies.copy(db, *r, Kind::TableRecord));
      }
    }
  }
  if (!named_object_dict(db)) {
    std::vector<Record*> objects;
    for (const Record* o : tpl.objects) objects.push_back(copies.copy(db, *o, Kind::Object));
    db.objects.insert(db.objects.begin(), objects.begin(), objects.end());
    // Each space's BLOCK_RECORD names its layout.
    for (const wchar_t* space : {L"*Model_Space", L"*Paper_Space"}) {
      Record* br = table_lookup(db, L"BLOCK_RECORD", space);
      Record* tbr = table_lookup(tpl, L"BLOCK_RECORD", space);
      if (!br || !tbr || br->find(340)) continue;
      auto layout = copies.handles.find(tbr->find(340) ? tbr->find(340)->handle() : 0);
      if (layout != copies.handles.end()) br->items.push_back(Item::str(340, handle_text(layout->second)));
    }
  }
  copies.relink();
}

// Calls f with each main entity of the spaces and of every block.
template <class F>
void for_each_entity(Database& db, const F& f) {
  for (Record* e = db.layout_chain.first; e; e = e->next) f(e);
  for (auto& b : db.blocks)
    for (Record* e = b->own.first; e; e = e->next) f(e);
}

// MLINEs whose style reference (340) names no MLINESTYLE of the drawing: a
// file of entities only, or one cut out of a drawing, keeps the handle the
// style had in the file it came from.
std::vector<Record*> mlines_without_style(Database& db) {
  std::vector<Record*> out;
  for_each_entity(db, [&](Record* e) {
    if (!(e->type == L"MLINE")) return;
    const Item* ref = e->find(340);
    if (!ref) return;
    Record* style = record_of_handle(db, ref->handle());
    if (!style || !(style->type == L"MLINESTYLE")) out.push_back(e);
  });
  return out;
}

// Points each at the drawing's style of the name it carries (2), or at
// Standard, as the host resolves the style of an MLINE by its name.
void link_mline_styles(Database& db, const std::vector<Record*>& mlines) {
  if (mlines.empty()) return;
  auto style_named = [&](const std::wstring& name) -> Record* {
    std::wstring u = upper(name);
    for (Record* o : db.objects)
      if (o->type == L"MLINESTYLE" && upper(o->text(2)) == u) return o;
    return nullptr;
  };
  for (Record* e : mlines) {
    Record* style = style_named(e->text(2));
    if (!style) style = style_named(L"Standard");
    if (!style) continue;
    for (Item& it : e->items)
      if (it.code == 340) {
        it.set_text(handle_text(style->handle));
        break;
      }
  }
}

}  // namespace

int codepage_number(const std::wstring& dwgcodepage) {
  std::wstring u = upper(dwgcodepage);
  if (u.rfind(L"ANSI_", 0) != 0 || u.size() > 9) return 1252;
  int page = 0;
  for (size_t i = 5; i < u.size(); ++i) {
    if (u[i] < L'0' || u[i] > L'9') return 1252;
    page = page * 10 + (u[i] - L'0');
  }
  return page > 0 ? page : 1252;
}

std::wstring space_block_name(const std::wstring& name) {
  std::wstring u = upper(name);
  if (u == L"$MODEL_SPACE") return L"*Model_Space";
  if (u == L"$PAPER_SPACE") return L"*Paper_Space";
  return name;
}

void make_space_blocks(Database& db) {
  const double origin[3] = {0, 0, 0};
  if (!block_of(db, L"*Model_Space")) new_block(db, L"*Model_Space", 0, origin, false);
  if (!block_of(db, L"*Paper_Space")) new_block(db, L"*Paper_Space", 0, origin, true);
  // The drawing was just read: nothing of it is to be undone.
  journal_forget(db);
}

// An INSERT of a block the file does not define (a file of entities only,
// or one cut out of a drawing) gets an empty definition, as the host's
// recovery gives it, so that the insert stays an insert: it is edited,
// saved and read back as one.
void make_missing_blocks(Database& db) {
  std::vector<std::wstring> missing;
  for_each_entity(db, [&](Record* e) {
    if (!(e->type == L"INSERT")) return;
    const Item* name = e->find(2);
    if (!name || name->text_empty()) return;
    std::wstring n = name->text();
    if (!block_of(db, n) && std::find(missing.begin(), missing.end(), n) == missing.end()) missing.push_back(n);
  });
  const double origin[3] = {0, 0, 0};
  for (const std::wstring& n : missing) new_block(db, n, 0, origin, false);
}

void complete_drawing(Database& db, bool upgrade) {
  // The template is read with this same reader: it is complete, and is not
  // completed from itself.
  static bool completing = false;
  if (completing) return;
  completing = true;
  make_space_blocks(db);
  make_missing_blocks(db);
  if (upgrade) {
    for (auto& t : db.tables) upgrade_table(db, *t);
    for (auto& b : db.blocks) {
      upgrade_block_record(b->begin, *b, L"AcDbBlockBegin");
      upgrade_block_record(b->end, *b, L"AcDbBlockEnd");
    }
    // Every record has a handle now, whatever $HANDLING said.
    for (auto& [name, items] : db.header)
      if (name == L"$HANDLING" && items.size() == 1) items[0].n = 1;
  }
  // Entities and block records name their owners (a file without a
  // BLOCK_RECORD table cannot).
  for (auto& b : db.blocks) {
    add_owner(b->begin, handle_of(b->record));
    add_owner(b->end, handle_of(b->record));
    if (!b->layout) upgrade_chain(b->own, upgrade);
  }
  upgrade_chain(db.layout_chain, upgrade);
  // Which style references dangle is decided before the template's objects
  // are copied in: a copy may take the handle a dangling reference names.
  std::vector<Record*> mlines = mlines_without_style(db);
  std::unique_ptr<Database> tpl = create_new();
  if (lacks_template_parts(db, *tpl)) add_template_parts(db, *tpl);
  link_mline_styles(db, mlines);
  journal_forget(db);
  completing = false;
}

}  // namespace arv::db
