// The undo journal of each drawing (see arx/dbundo.h): the state of each
// record before each change, and the group and mark boundaries.
//
// Undoing a change puts the record's groups, XData and erased flag back;
// undoing a creation makes the record dead (gone for every lookup and walk)
// and takes a main entity out of its chain; undoing a per-drawing system
// variable's change (CLAYER, DIMSTYLE, the UCS ...) sets its old value. Records are never freed before
// their drawing, so the journal can hold plain pointers.
#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "arx/dbmain.h"
#include "arx/dbundo.h"
#include "arx/sysvars.h"
#include "dbchange.h"
#include "dbmodel.h"
#include "platform/dbrevision.h"

namespace arv::db {

namespace {

struct Entry {
  enum Kind { Change, Append, Create, Begin, End, Mark, Variable } kind;
  explicit Entry(Kind k) : kind(k) {}
  Record* r = nullptr;
  size_t kept = 0;  // Append: the record's group count before it
  std::vector<Item> items, xdata;
  bool erased = false;
  std::wstring var;    // Variable: the system variable's name
  SysVarValue before;  // Variable: its value before the change
};

// True while the journal puts variables back (those changes are not journalled).
bool g_replaying = false;

// See platform/dbrevision.h: every change of an entity or table record
// passes the journal, so the journal counts them.
uint64_t g_entity_revision = 1;
uint64_t g_object_revision = 1;

struct Journal {
  // A deque: a long journal grows without moving what it holds (a vector
  // copied every entry, those of the drawing's making too, each time it
  // doubled).
  std::deque<Entry> entries;
  int depth = 0;  // open groups
};

std::unordered_map<const Database*, Journal>& journals() {
  static std::unordered_map<const Database*, Journal> j;
  return j;
}

void restore(Database& db, Entry& e) {
  Record* r = e.r;
  note_change(true);
  if (r) log_change(db, r);
  if (e.kind == Entry::Change) {
    r->items = std::move(e.items);
    r->xdata = std::move(e.xdata);
    r->erased = e.erased;
    if (r->kind == Kind::TableRecord)
      for (auto& t : db.tables)
        for (Record* x : t->records)
          if (x == r) {
            for (auto it = t->index.begin(); it != t->index.end();)
              it = it->second == r ? t->index.erase(it) : std::next(it);
            t->index[upper(r->text(2))] = r;
          }
    if (r->type == L"BLOCK_RECORD") sync_block_name(db, r);
  } else if (e.kind == Entry::Append) {
    r->items.resize(e.kept);
  } else if (e.kind == Entry::Variable) {
    g_replaying = true;
    sysvar_set_internal(e.var, e.before);
    g_replaying = false;
  } else if (e.kind == Entry::Create) {
    r->dead = true;
    for (Record* s : r->subs) s->dead = true;
    if (r->kind == Kind::Entity && !r->parent && r->block && r->block->chain) chain_unlink(*r->block->chain, r);
  }
}

// Undoes entries from the end down to (not including) index `stop`.
void unwind(Database& db, Journal& j, size_t stop) {
  while (j.entries.size() > stop) {
    restore(db, j.entries.back());
    j.entries.pop_back();
  }
}

// The index where the last step starts; entries.size() when empty.
size_t last_step_start(const Journal& j, bool skip_marks) {
  size_t i = j.entries.size();
  while (i > 0 && skip_marks && j.entries[i - 1].kind == Entry::Mark) --i;
  if (i == 0) return 0;
  if (j.entries[i - 1].kind != Entry::End) return i - 1;
  int depth = 0;
  while (i > 0) {
    --i;
    if (j.entries[i].kind == Entry::End) ++depth;
    else if (j.entries[i].kind == Entry::Begin && --depth == 0) return i;
  }
  return 0;
}

}  // namespace

void note_change(bool entity) {
  ++g_object_revision;
  if (entity) ++g_entity_revision;
}

void log_change(Database& db, Record* r, bool append) {
  ChangeLog& log = db.changes;
  // Kept up to as many changes as the drawing has records (at least 64k):
  // an index that missed more is worked out again for less than they cost.
  if (log.kept.size() >= std::max<size_t>(size_t(1) << 16, db.records.size())) {
    log.base += log.kept.size();
    log.kept.clear();
  }
  log.kept.push_back(Change{r, append});
}

void journal_before_change(Database& db, Record* r) {
  note_change(r->kind != Kind::Object);
  log_change(db, r);
  Entry e(Entry::Change);
  e.r = r;
  e.items = r->items;
  e.xdata = r->xdata;
  e.erased = r->erased;
  journals()[&db].entries.push_back(std::move(e));
}

void journal_before_append(Database& db, Record* r) {
  note_change(r->kind != Kind::Object);
  log_change(db, r, true);
  Entry e(Entry::Append);
  e.r = r;
  e.kept = r->items.size();
  journals()[&db].entries.push_back(std::move(e));
}

void journal_created(Database& db, Record* r) {
  note_change(r->kind != Kind::Object);
  log_change(db, r);
  Entry e(Entry::Create);
  e.r = r;
  journals()[&db].entries.push_back(std::move(e));
}

void journal_forget(Database& db) { journals().erase(&db); }

void journal_variable(Database& db, const std::wstring& name, const SysVarValue& before) {
  if (g_replaying) return;
  Entry e(Entry::Variable);
  e.var = name;
  e.before = before;
  journals()[&db].entries.push_back(std::move(e));
}

}  // namespace arv::db

namespace arv {

uint64_t entity_revision() { return db::g_entity_revision; }
uint64_t object_revision() { return db::g_object_revision; }

namespace {
db::Database* open_model(const AcDbDatabase* d) {
  db::Database* m = d ? d->arvModel() : nullptr;
  return m && db::database_alive(m) ? m : nullptr;
}
}  // namespace

ChangeMark change_mark(const AcDbDatabase* d) {
  const db::Database* m = open_model(d);
  return m ? ChangeMark{m->tag, m->changes.end()} : ChangeMark{};
}

bool changed_entities(const AcDbDatabase* d, ChangeMark& mark, std::vector<AcDbObjectId>& changed) {
  changed.clear();
  db::Database* m = open_model(d);
  if (!m || mark.drawing != m->tag) return false;
  std::unordered_set<const db::Record*> seen;
  const bool known = db::changes_since(*m, mark.at, [&](const db::Change& c) {
    const db::Record* r = c.r->parent ? c.r->parent : c.r;
    if (r->kind == db::Kind::Entity && seen.insert(r).second) changed.push_back(AcDbObjectId::arvMake(m, r->handle));
  });
  if (!known) changed.clear();
  return known;
}

using db::Entry;
using db::journals;

void db_undo_group_begin(AcDbDatabase* d) {
  if (!d) return;
  auto& j = journals()[d->arvModel()];
  if (j.depth++ == 0) j.entries.push_back(Entry(Entry::Begin));
}

void db_undo_group_end(AcDbDatabase* d) {
  if (!d) return;
  auto& j = journals()[d->arvModel()];
  if (j.depth == 0) return;
  if (--j.depth == 0) {
    // An empty group is no step.
    if (!j.entries.empty() && j.entries.back().kind == Entry::Begin) j.entries.pop_back();
    else j.entries.push_back(Entry(Entry::End));
  }
}

void db_undo_mark(AcDbDatabase* d) {
  if (d) journals()[d->arvModel()].entries.push_back(Entry(Entry::Mark));
}

bool db_undo_has_mark(AcDbDatabase* d) {
  if (!d) return false;
  for (const Entry& e : journals()[d->arvModel()].entries)
    if (e.kind == Entry::Mark) return true;
  return false;
}

bool db_undo_has_changes(AcDbDatabase* d) {
  if (!d) return false;
  for (const Entry& e : journals()[d->arvModel()].entries)
    if (e.kind == Entry::Change || e.kind == Entry::Append || e.kind == Entry::Create || e.kind == Entry::Variable) return true;
  return false;
}

int db_undo_back(AcDbDatabase* d) {
  if (!d) return 0;
  db::Database& m = *d->arvModel();
  auto& j = journals()[&m];
  int steps = 0;
  while (!j.entries.empty()) {
    if (j.entries.back().kind == Entry::Mark) {
      j.entries.pop_back();
      break;
    }
    db::unwind(m, j, db::last_step_start(j, false));
    ++steps;
  }
  return steps;
}

int db_undo_steps(AcDbDatabase* d, int n) {
  if (!d) return 0;
  db::Database& m = *d->arvModel();
  auto& j = journals()[&m];
  int steps = 0;
  while (steps < n) {
    while (!j.entries.empty() && j.entries.back().kind == Entry::Mark) j.entries.pop_back();
    if (j.entries.empty()) break;
    db::unwind(m, j, db::last_step_start(j, false));
    ++steps;
  }
  return steps;
}

void db_undo_clear(AcDbDatabase* d) {
  if (d) journals()[d->arvModel()].entries.clear();
}

}  // namespace arv
