// Shared helpers of the ADS entity, table and dictionary calls: result list
// conversion, XData, record making and modification.
#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dbmodel.h"

namespace arv::db {

// A result list under construction.
struct ListBuilder {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  // Appends an item (or a chain); null is ignored.
  void add(resbuf* rb);
};

// An item as a result buffer (references become entity names); null for
// items of no ADS kind.
resbuf* rb_of_item(Database& db, const Item& it);
// A result buffer as an item (entity names become handle texts); false for
// a type that no group code carries.
bool item_of_rb(const resbuf* rb, Item& out);
// The -2 item of a BLOCK record: its first live entity, as the host's
// lists name it; null for any other record.
resbuf* first_entity_rb(Database& db, const Record* r);
// The groups the host's list of an entity holds that its record leaves
// out (at their default): (index of the item they go before, default), in
// list order. Empty for records other than entities. (dbdefaults.cpp)
std::vector<std::pair<size_t, const Item*>> entity_defaults(const Record& r);
// The codes entity_defaults adds to a record.
std::vector<short> entity_default_codes(const Record& r);
// Drops the groups of those codes that stand at their default, so that a
// list read and handed back unchanged leaves the record as it was.
void drop_unchanged_defaults(Record& r, const std::vector<short>& codes);
// The list of a record: -1, 0, its groups with the defaults an entity
// always has; XData of `apps` (null: none).
resbuf* list_of_record(Database& db, Record* r, const resbuf* apps);
// Reads the XData part of a list (behind -3): per application its items.
// False with ERRNO value in err for an unregistered application or a bad item.
bool parse_xdata(Database& db, const resbuf* from,
                 std::vector<std::pair<std::wstring, std::vector<Item>>>& apps, int& err);
// The host's limits of XData: a string (1000) of at most 255 characters,
// at most 16383 bytes on one entity.
constexpr size_t kXDataStringMax = 255;
constexpr size_t kXDataMax = 16383;
// The bytes an XData item takes on an entity.
size_t xdata_item_size(const Item& it);
// The bytes of XData a record holds once `apps` replace their applications'.
size_t xdata_size_after(const Record& r, const std::vector<std::pair<std::wstring, std::vector<Item>>>& apps);
// Replaces the XData of each application given (empty: removes it).
void apply_xdata(Record& r, const std::vector<std::pair<std::wstring, std::vector<Item>>>& apps);
// True for the symbol table names that records can be made for.
bool is_table_type(const std::wstring& type);
// A new table record with the table's defaults, overridden by `given`.
Record* make_table_record(Database& db, const std::wstring& table, const std::vector<Item>& given);
// The layer of that name, made when missing.
Record* ensure_layer(Database& db, const std::wstring& name);
// A TEXT justified other than left, aligned or fitted: its start (10)
// follows from its alignment point (11), text, height, width factor and
// rotation, as the host keeps it. Left alone when it already agrees.
void align_text_start(Record& r);
// acdbEntMake on a database; *made receives the record.
int entmake(Database& db, const resbuf* list, Record** made);
// acdbEntMakeX of an object (DICTIONARY, XRECORD, GROUP).
int objmake(Database& db, const resbuf* list, Record** made);
// acdbEntMod on a database.
int entmod(Database& db, const resbuf* list);
// The entity after r in the acdbEntNext order, or null.
Record* next_entity(Record* r);
// Makes the members of a GROUP name it among their reactors, and only them.
// Only the members and the `former` ones (the group's list before a change)
// can hold the reactor, so only they are looked at: making thousands of
// groups stays linear in the drawing.
void sync_group_reactors(Database& db, Record* group, const std::vector<Item>& former = {});
// A new entity record in DXF order (handle, owner, layout_entity of the
// caller's plain groups) for block `b`; not chained, not journalled.
Record* build_entity(Database& db, const std::wstring& type, std::vector<Item> items, Block* b);
// Abandons a block definition or complex entity under way with entmake:
// what was made of it is gone, as if never begun.
void abandon_pending(Database& db);
// The name the last ENDBLK completed.
const std::wstring& entmake_keyword();

}  // namespace arv::db
