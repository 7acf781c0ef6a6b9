// Layouts over the group-list model (arx/dblayout.h): plot settings and
// layout objects, the plot-settings validator, and the layout manager that
// finds, creates and switches layouts.
//
// A LAYOUT record holds two runs of groups: the plot settings behind the
// AcDbPlotSettings marker and the layout's own behind AcDbLayout (both use
// groups 1 and 70, so every access names its run). Switching the current
// paper-space layout swaps the block names, so that the current one is
// *Paper_Space as drawing files expect; entity names and handles do not
// change.
#include <algorithm>
#include <cmath>

#include "arx/dbmain.h"
#include "arx/sysvars.h"
#include "dbents.h"
#include "dbhost.h"
#include "dbmodel.h"
#include "platform/dochost.h"
#include "platform/session.h"

using namespace arv::db;

namespace {

// The run of groups behind a subclass marker: [begin, end).
std::pair<size_t, size_t> run_of(const Record& r, const wchar_t* marker) {
  // Scans for the first group 100 whose text is the marker.
  size_t i = 0;
  while (i < r.items.size() && !(r.items[i].code == 100 && r.items[i].text_is(marker))) ++i;
  // A run that is found always starts at 1 or later, so {0, 0} doubles as "no marker". Example:
  // the groups 100 AcDbPlotSettings, 1, 70, 100 AcDbLayout, 1 give the plot run {1, 3} and the
  // layout run {4, 5}.
  if (i == r.items.size()) return {0, 0};
  size_t end = i + 1;
  while (end < r.items.size() && r.items[end].code != 100) ++end;
  return {i + 1, end};
}

// The item of a code in a marker's run, or null.
Item* run_item(Record& r, const wchar_t* marker, int code) {
  auto [b, e] = run_of(r, marker);
  for (size_t i = b; i < e; ++i)
    if (r.items[i].code == code) return &r.items[i];
  return nullptr;
}

// The item of a code in a marker's run, added at the run's end when missing.
Item& run_slot(Record& r, const wchar_t* marker, int code) {
  if (Item* it = run_item(r, marker, code)) return *it;
  auto [b, e] = run_of(r, marker);
  // When the marker is missing, it is appended at the record's end and the new group goes right
  // after it, so later lookups find the run.
  if (b == 0) {
    r.items.push_back(Item::str(100, marker));
    e = r.items.size();
  }
  Item it;
  it.code = static_cast<short>(code);
  // Inserting at e puts the group last in its run, just before the next marker; for a marker with
  // an empty run, e equals b.
  r.items.insert(r.items.begin() + static_cast<long>(e), it);
  // The reference points into r.items and holds only until the record's groups are next inserted
  // or removed.
  return r.items[e];
}

constexpr const wchar_t* kPlotMarker = L"AcDbPlotSettings";
constexpr const wchar_t* kLayoutMarker = L"AcDbLayout";

// Plot layout flags (group 70 of the plot settings).
constexpr int64_t kPlotCentered = 4;
constexpr int64_t kUseStandardScale = 16;
constexpr int64_t kZoomToPaperOnUpdate = 4096;

// A null database means the working drawing; null comes back when there is none.
Database* model_of(AcDbDatabase* d) {
  if (!d) d = acdbCurDwg();
  return d ? d->arvModel() : nullptr;
}

// True when the drawing is the current document's, whose layout state lives
// in the session's system variables.
bool is_document(const Database& db) {
  // Only this drawing's layout state is read from and written to the session; every other drawing
  // keeps it in its header.
  AcDbDatabase* cur = arv::current_database();
  return cur && cur->arvModel() == &db;
}

// The layouts dictionary, or null.
Record* layouts_dict(Database& db) {
  Record* nod = named_object_dict(db);
  if (!nod) return nullptr;
  // Keys match without regard to case, and the first matching entry wins.
  for (const auto& [k, h] : dict_entries(*nod))
    if (upper(k) == L"ACAD_LAYOUT") return record_of_handle(db, h);
  return nullptr;
}

// Every live layout with its name.
std::vector<std::pair<std::wstring, Record*>> layouts(Database& db) {
  std::vector<std::pair<std::wstring, Record*>> out;
  Record* d = layouts_dict(db);
  if (!d) return out;
  for (const auto& [name, h] : dict_entries(*d)) {
    Record* r = record_of_handle(db, h);
    // Entries are left out when their handle names no record, or a record that is erased, not
    // live, or not a LAYOUT.
    if (r && r->live() && !r->erased && r->type == L"LAYOUT") out.emplace_back(name, r);
  }
  return out;
}

// A layout's tab order and name (the dictionary key when it has none).
int64_t tab_of(Record& layout) {
  const Item* it = run_item(layout, kLayoutMarker, 71);
  return it ? it->n : 0;
}

std::wstring name_of_layout(Record& layout, const std::wstring& key) {
  const Item* it = run_item(layout, kLayoutMarker, 1);
  return it ? it->text() : key;
}

Record* layout_named(Database& db, const std::wstring& name) {
  // Matches the dictionary key, not the layout's own group 1 name, with both sides upper-cased;
  // the first match is returned.
  for (auto& [n, r] : layouts(db))
    if (upper(n) == upper(name)) return r;
  return nullptr;
}

Block* block_of_layout(Database& db, Record& layout) {
  // The layout run's group 330 holds the block record handle that new_layout_items writes; the
  // block is found by scanning db.blocks for that record.
  const Item* it = run_item(layout, kLayoutMarker, 330);
  if (!it) return nullptr;
  Record* br = record_of_handle(db, it->handle());
  for (auto& b : db.blocks)
    if (b->record == br) return b.get();
  return nullptr;
}

bool is_model(Database& db, Record& layout) {
  Block* b = block_of_layout(db, layout);
  // The layout whose block is *Model_Space, in any case, is the model tab.
  return b && upper(b->name) == L"*MODEL_SPACE";
}

// TILEMODE of the drawing: the session's for the document, else its header.
int tilemode(Database& db) {
  if (is_document(db)) return host_int_var(L"TILEMODE", 1);
  // Outside the document, the first $TILEMODE header item decides; a drawing without one counts as
  // TILEMODE 1.
  for (const auto& [n, items] : db.header)
    if (n == L"$TILEMODE" && !items.empty()) return static_cast<int>(items[0].n);
  return 1;
}

void set_header_int(Database& db, const wchar_t* name, int code, int value) {
  // Only the first item of an existing variable changes; code is used only when the variable is
  // added.
  for (auto& [n, items] : db.header)
    if (n == name && !items.empty()) { items[0].n = value; return; }
  db.header.emplace_back(name, std::vector<Item>{Item::num(static_cast<short>(code), value)});
}

void set_var(const wchar_t* name, int value) {
  arv::SysVarValue v;
  v.type = RTSHORT;
  v.i = value;
  arv::sysvar_set_internal(name, v);
}

void set_var(const wchar_t* name, const std::wstring& value) {
  arv::SysVarValue v;
  v.type = RTSTR;
  v.s = value;
  arv::sysvar_set_internal(name, v);
}

// Renames a block (its records and index entry); an undo puts the names back.
void rename_block(Database& db, Block* b, const std::wstring& name) {
  // Both records are journalled before any change, so an undo restores their old names.
  if (b->record) journal_before_change(db, b->record);
  if (b->begin) journal_before_change(db, b->begin);
  // The old index key is removed first; after the rename, the block is indexed again under its new
  // upper-cased name.
  db.block_index.erase(upper(b->name));
  b->name = name;
  if (b->record) b->record->set_text(2, name);
  if (b->begin) {
    b->begin->set_text(2, name);
    b->begin->set_text(3, name);
  }
  db.block_index[upper(name)] = b;
}

// Makes a paper space block the one named *Paper_Space.
void activate_paper_block(Database& db, Block* target) {
  Block* cur = block_of(db, L"*Paper_Space");
  if (!target || cur == target) return;
  std::wstring other = target->name;
  // Three renames through the placeholder ~swap keep any two blocks from holding one name at the
  // same time. Example: cur *Paper_Space and target *Paper_Space1 end as *Paper_Space1 and
  // *Paper_Space.
  if (cur) rename_block(db, cur, L"~swap");
  rename_block(db, target, L"*Paper_Space");
  if (cur) rename_block(db, cur, other);
}

// A free "*Paper_SpaceN" name.
std::wstring free_paper_name(Database& db) {
  // Takes the lowest free number from 0 upward, checked case-insensitively against the index; with
  // *Paper_Space0 and *Paper_Space1 taken, the answer is *Paper_Space2.
  for (int n = 0;; ++n) {
    std::wstring name = L"*Paper_Space" + std::to_wstring(n);
    if (!db.block_index.count(upper(name))) return name;
  }
}

// A new paper space block, journalled as created.
Block* make_paper_block(Database& db) {
  const double origin[3] = {0, 0, 0};
  return new_block(db, free_paper_name(db), 0, origin, true);
}

// The plot settings and layout groups of a new paper-space layout.
std::vector<Item> new_layout_items(const std::wstring& name, int tab, const std::wstring& block_handle) {
  // The plot run comes first, then the layout run. The layout's limits (groups 10 and 11) match
  // the 420 by 297 paper of groups 44 and 45, and its group 330 holds block_handle, the link that
  // block_of_layout follows.
  return {Item::str(100, kPlotMarker), Item::str(1, L""), Item::str(2, L"none_device"),
          Item::str(4, L"ISO_A3_(420.00_x_297.00_MM)"), Item::str(6, L""),
          Item::real(40, 0), Item::real(41, 0), Item::real(42, 0), Item::real(43, 0),
          Item::real(44, 420), Item::real(45, 297), Item::real(46, 0), Item::real(47, 0),
          Item::real(48, 0), Item::real(49, 0), Item::real(140, 0), Item::real(141, 0),
          Item::real(142, 1), Item::real(143, 1), Item::num(70, 688), Item::num(72, 1), Item::num(73, 0),
          Item::num(74, 5), Item::str(7, L""), Item::num(75, 16), Item::real(147, 1), Item::real(148, 0),
          Item::real(149, 0),
          Item::str(100, kLayoutMarker), Item::str(1, name), Item::num(70, 1), Item::num(71, tab),
          Item::point(10, 0, 0, 0, false), Item::point(11, 420, 297, 0, false), Item::point(12, 0, 0, 0),
          Item::point(14, 0, 0, 0), Item::point(15, 0, 0, 0), Item::real(146, 0), Item::point(13, 0, 0, 0),
          Item::point(16, 1, 0, 0), Item::point(17, 0, 1, 0), Item::num(76, 0), Item::str(330, block_handle)};
}

// A viewport over the paper of a new layout, 10 mm inside its limits.
void add_paper_viewport(Database& db, Block* b, Record& layout) {
  const Item* lo = run_item(layout, kLayoutMarker, 10);
  const Item* hi = run_item(layout, kLayoutMarker, 11);
  // Missing limits fall back to a 420 by 297 sheet.
  double x0 = lo ? lo->v[0] : 0, y0 = lo ? lo->v[1] : 0, x1 = hi ? hi->v[0] : 420, y1 = hi ? hi->v[1] : 297;
  // The viewport sits 10 units in from each edge and is at least 1 wide and 1 high; limits 0,0 to
  // 420,297 give 400 by 277, centred on (210, 148.5).
  double w = std::max(1.0, x1 - x0 - 20), h = std::max(1.0, y1 - y0 - 20);
  // The number is one above the highest group 69 of any live viewport in the layout chain, and at
  // least 2; viewports 2 and 5 give 6.
  int id = 2;
  for (Record* e = db.layout_chain.first; e; e = e->next)
    if (e->type == L"VIEWPORT" && e->live()) id = std::max<int>(id, static_cast<int>(e->number(69)) + 1);
  std::vector<Item> items = {Item::str(8, L"0"), Item::point(10, (x0 + x1) / 2, (y0 + y1) / 2, 0),
                             Item::real(40, w), Item::real(41, h), Item::num(68, 1), Item::num(69, id),
                             Item::point(12, 0, 0, 0, false), Item::real(45, h), Item::num(90, 32864)};
  // The entity goes into the new block's chain and is journalled as created, so an undo takes it
  // out again.
  Record* vp = build_entity(db, L"VIEWPORT", items, b);
  chain_append(*b->chain, vp);
  journal_created(db, vp);
}

// Layout names the host refuses.
bool valid_layout_name(const std::wstring& name) {
  // Accepts 1 to 255 characters with none of the listed punctuation: "A<1" fails and "Sheet 1"
  // passes.
  return !name.empty() && name.size() <= 255 && name.find_first_of(L"<>/\\\":;?*|,=`") == std::wstring::npos;
}

struct StdScale {
  int type;
  double numerator, denominator;  // paper units : drawing units
};

// The standard scales: inch-per-foot scales (1-15) as paper inches per
// drawing inches, then the metric ratios.
const StdScale kScales[] = {
    {1, 1, 1536}, {2, 1, 768}, {3, 1, 384}, {4, 1, 192}, {5, 1, 128}, {6, 1, 96}, {7, 1, 64},
    {8, 1, 48},   {9, 1, 32},  {10, 1, 24}, {11, 1, 16}, {12, 1, 12}, {13, 1, 4}, {14, 1, 2},
    {15, 1, 1},   {16, 1, 1},  {17, 1, 2},  {18, 1, 4},  {19, 1, 8},  {20, 1, 10}, {21, 1, 16},
    {22, 1, 20},  {23, 1, 30}, {24, 1, 40}, {25, 1, 50}, {26, 1, 100}, {27, 2, 1}, {28, 4, 1},
    {29, 8, 1},   {30, 10, 1}, {31, 100, 1}, {32, 1000, 1}};

// Sets or clears a bit of the plot layout flags.
Acad::ErrorStatus set_flag(AcDbPlotSettings* ps, int64_t bit, bool on) {
  if (!ps) return Acad::eNullObjectPointer;
  // The other bits of group 70 are kept as they are.
  int64_t f = ps->arvPlotInt(70);
  ps->arvSetPlotInt(70, on ? (f | bit) : (f & ~bit));
  return Acad::eOk;
}

Acad::ErrorStatus plot_choice(AcDbPlotSettings* ps, int code, int value, int lo, int hi) {
  if (!ps) return Acad::eNullObjectPointer;
  // Both bounds are inclusive, and a rejected value leaves the settings unchanged.
  if (value < lo || value > hi) return Acad::eInvalidInput;
  ps->arvSetPlotInt(code, value);
  return Acad::eOk;
}

}  // namespace

// --- AcDbPlotSettings ---

int64_t AcDbPlotSettings::arvPlotInt(int code, int64_t dflt) const {
  // Reads only the plot run, so the layout run's groups 1 and 70 are never taken by mistake; dflt
  // stands in for a missing group.
  const Item* it = run_item(*m_rec, kPlotMarker, code);
  return it ? it->n : dflt;
}

void AcDbPlotSettings::arvSetPlotInt(int code, int64_t value) {
  // arvChanging is called before every write, and run_slot adds the group to the plot run when it
  // is missing.
  arvChanging();
  run_slot(*m_rec, kPlotMarker, code).n = value;
}

double AcDbPlotSettings::arvPlotReal(int code, double dflt) const {
  const Item* it = run_item(*m_rec, kPlotMarker, code);
  return it ? it->v[0] : dflt;
}

void AcDbPlotSettings::arvSetPlotReal(int code, double value) {
  arvChanging();
  run_slot(*m_rec, kPlotMarker, code).v[0] = value;
}

std::wstring AcDbPlotSettings::arvPlotText(int code) const {
  const Item* it = run_item(*m_rec, kPlotMarker, code);
  return it ? it->text() : L"";
}

void AcDbPlotSettings::arvSetPlotText(int code, const std::wstring& value) {
  arvChanging();
  run_slot(*m_rec, kPlotMarker, code).set_text(value);
}

AcDbPlotSettings::PlotPaperUnits AcDbPlotSettings::plotPaperUnits() const {
  return static_cast<PlotPaperUnits>(arvPlotInt(72));
}
AcDbPlotSettings::PlotRotation AcDbPlotSettings::plotRotation() const {
  return static_cast<PlotRotation>(arvPlotInt(73));
}
AcDbPlotSettings::PlotType AcDbPlotSettings::plotType() const { return static_cast<PlotType>(arvPlotInt(74)); }
AcDbPlotSettings::StdScaleType AcDbPlotSettings::stdScaleType() const {
  return static_cast<StdScaleType>(arvPlotInt(75));
}
// These three read bits of the plot run's group 70.
bool AcDbPlotSettings::useStandardScale() const { return arvPlotInt(70) & kUseStandardScale; }
bool AcDbPlotSettings::zoomToPaperOnUpdate() const { return arvPlotInt(70) & kZoomToPaperOnUpdate; }
bool AcDbPlotSettings::plotCentered() const { return arvPlotInt(70) & kPlotCentered; }

// Always succeeds; a missing group 44 or 45 reads as arvPlotReal's default.
Acad::ErrorStatus AcDbPlotSettings::getPlotPaperSize(double& width, double& height) const {
  width = arvPlotReal(44);
  height = arvPlotReal(45);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPlotSettings::getPlotCfgName(const ACHAR*& name) const {
  // The name is copied into a member, so the returned pointer stays valid until the next call on
  // this object.
  m_cfgCache = arvPlotText(2);
  name = m_cfgCache.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPlotSettings::getCanonicalMediaName(const ACHAR*& name) const {
  m_mediaCache = arvPlotText(4);
  name = m_mediaCache.c_str();
  return Acad::eOk;
}

// --- AcDbLayout ---

Acad::ErrorStatus AcDbLayout::getLayoutName(const ACHAR*& name) const {
  // The pointer reads m_cache, which the next call replaces; a layout without a group 1 in its run
  // gives "".
  const Item* it = run_item(*m_rec, kLayoutMarker, 1);
  m_cache = it ? it->text() : L"";
  name = m_cache.c_str();
  return Acad::eOk;
}

AcDbObjectId AcDbLayout::getBlockTableRecordId() const {
  const Item* it = run_item(*m_rec, kLayoutMarker, 330);
  // A null id comes back when the layout run has no group 330 or the object has no database.
  return it && m_db ? AcDbObjectId::arvMake(m_db, it->handle()) : AcDbObjectId();
}

int AcDbLayout::getTabOrder() const {
  const Item* it = run_item(*m_rec, kLayoutMarker, 71);
  return it ? static_cast<int>(it->n) : 0;
}

// Writes the layout run's group 71, which tab_of and updateLayoutTabs sort by.
void AcDbLayout::setTabOrder(int order) {
  arvChanging();
  run_slot(*m_rec, kLayoutMarker, 71).n = order;
}

// The bit is read from the plot run's group 70, not the layout run's.
bool AcDbLayout::modelType() const { return arvPlotInt(70) & 1024; }

// --- the validator ---

Acad::ErrorStatus AcDbPlotSettingsValidator::setPlotType(AcDbPlotSettings* ps, AcDbPlotSettings::PlotType type) {
  // Any value from kDisplay to kLayout, inclusive, is stored in group 74.
  return plot_choice(ps, 74, type, AcDbPlotSettings::kDisplay, AcDbPlotSettings::kLayout);
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setPlotRotation(AcDbPlotSettings* ps,
                                                             AcDbPlotSettings::PlotRotation rotation) {
  return plot_choice(ps, 73, rotation, AcDbPlotSettings::k0degrees, AcDbPlotSettings::k270degrees);
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setPlotPaperUnits(AcDbPlotSettings* ps,
                                                               AcDbPlotSettings::PlotPaperUnits units) {
  // Pixels belong to raster devices; the stand-in's device is not one.
  return plot_choice(ps, 72, units, AcDbPlotSettings::kInches, AcDbPlotSettings::kMillimeters);
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setStdScaleType(AcDbPlotSettings* ps,
                                                             AcDbPlotSettings::StdScaleType type) {
  if (!ps) return Acad::eNullObjectPointer;
  double num = 1, den = 1;
  // Scale to fit stores 1:1 and needs no table entry.
  if (type != AcDbPlotSettings::kScaleToFit) {
    const StdScale* s = std::find_if(std::begin(kScales), std::end(kScales), [&](const StdScale& x) { return x.type == type; });
    // An unknown type returns before any write, so the settings stay as they were.
    if (s == std::end(kScales)) return Acad::eInvalidInput;
    num = s->numerator;
    den = s->denominator;
  }
  ps->arvSetPlotInt(75, type);
  ps->arvSetPlotReal(142, num);
  ps->arvSetPlotReal(143, den);
  // Group 147 holds the ratio itself: type 26 stores 1, 100 and 0.01, and type 14 stores 1, 2 and
  // 0.5.
  ps->arvSetPlotReal(147, num / den);
  // Every accepted type, scale to fit included, also turns the use-standard-scale flag on.
  return set_flag(ps, kUseStandardScale, true);
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setUseStandardScale(AcDbPlotSettings* ps, bool on) {
  return set_flag(ps, kUseStandardScale, on);
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setPlotCentered(AcDbPlotSettings* ps, bool on) {
  return set_flag(ps, kPlotCentered, on);
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setZoomToPaperOnUpdate(AcDbPlotSettings* ps, bool on) {
  return set_flag(ps, kZoomToPaperOnUpdate, on);
}

Acad::ErrorStatus AcDbPlotSettingsValidator::setCanonicalMediaName(AcDbPlotSettings* ps, const ACHAR* name) {
  if (!ps) return Acad::eNullObjectPointer;
  if (!name) return Acad::eInvalidInput;
  std::wstring n = name;
  double w, h;
  // Only these two media names are known; each sets the paper size in millimetres, width first.
  if (n == L"ISO_A4_(210.00_x_297.00_MM)") { w = 210; h = 297; }
  else if (n == L"ISO_A3_(420.00_x_297.00_MM)") { w = 420; h = 297; }
  else return Acad::eInvalidInput;
  // The name and size are written together, so after success groups 4, 44 and 45 agree.
  ps->arvSetPlotText(4, n);
  ps->arvSetPlotReal(44, w);
  ps->arvSetPlotReal(45, h);
  return Acad::eOk;
}

// --- the layout manager ---

AcDbObjectId AcDbLayoutManager::findLayoutNamed(const ACHAR* name, AcDbDatabase* d) const {
  Database* db = model_of(d);
  if (!db || !name) return AcDbObjectId();
  // Looks the layout up by dictionary key without regard to case; a null name or a missing layout
  // gives a null id.
  Record* r = layout_named(*db, name);
  return r ? AcDbObjectId::arvMake(db, r->handle) : AcDbObjectId();
}

Acad::ErrorStatus AcDbLayoutManager::createLayout(const ACHAR* name, AcDbObjectId& layoutId,
                                                  AcDbObjectId& blockTableRecId, AcDbDatabase* d) {
  layoutId.setNull();
  blockTableRecId.setNull();
  Database* db = model_of(d);
  if (!db) return Acad::eNoDatabase;
  // Checks run in this order: no drawing, a bad name, a name already in use in any case, no
  // layouts dictionary. Nothing is created until all of them pass.
  if (!name || !valid_layout_name(name)) return Acad::eInvalidInput;
  if (layout_named(*db, name)) return Acad::eDuplicateKey;
  Record* dict = layouts_dict(*db);
  if (!dict) return Acad::eNotInDatabase;
  int tab = 0;
  // The new tab goes after the highest existing one: tabs 0, 1 and 2 give 3.
  for (auto& [n, r] : layouts(*db)) tab = std::max<int>(tab, static_cast<int>(tab_of(*r)));

  Block* b = make_paper_block(*db);
  Record* lay = add_record(*db, Kind::Object, L"LAYOUT");
  std::wstring dh = handle_text(dict->handle);
  // The record's own groups: its handle, the dictionary as its reactor, and the dictionary as its
  // owner.
  lay->items = {Item::str(5, handle_text(lay->handle)), Item::str(102, L"{ACAD_REACTORS"), Item::str(330, dh),
                Item::str(102, L"}"), Item::str(330, dh)};
  std::vector<Item> body = new_layout_items(name, tab + 1, handle_text(b->record->handle));
  lay->items.insert(lay->items.end(), body.begin(), body.end());
  db->objects.push_back(lay);
  journal_created(*db, lay);
  // Group 340 on the block record points back at the layout, matching the layout's group 330 that
  // points to the block record.
  b->record->items.push_back(Item::str(340, handle_text(lay->handle)));
  // The dictionary is journalled before the new entry goes in, so an undo drops the key too.
  journal_before_change(*db, dict);
  dict_set(*dict, name, lay->handle, false);

  // Only the application's manager adds a starting viewport or queues a page setup; a plain
  // AcDbLayoutManager makes just the layout and its block.
  if (auto* app = dynamic_cast<AcApLayoutManager*>(this)) {
    if (app->createViewports()) add_paper_viewport(*db, b, *lay);
    // The queued layout is reported once, the first time setCurrentLayout makes it current.
    if (app->showPageSetup()) m_setupPending.insert({db, lay->handle});
  }
  layoutId = AcDbObjectId::arvMake(db, lay->handle);
  blockTableRecId = AcDbObjectId::arvMake(db, b->record->handle);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayoutManager::setCurrentLayout(const ACHAR* name, AcDbDatabase* d) {
  Database* db = model_of(d);
  if (!db) return Acad::eNoDatabase;
  Record* lay = name ? layout_named(*db, name) : nullptr;
  if (!lay) return Acad::eKeyNotFound;
  bool model = is_model(*db, *lay);
  // The model layout keeps its block name; a paper layout's block is renamed to *Paper_Space, and
  // a layout whose block is not found leaves the names alone.
  if (!model) activate_paper_block(*db, block_of_layout(*db, *lay));
  // The layout's own group 1 name is preferred, and name, the key that matched, is the fallback.
  std::wstring layout_name = name_of_layout(*lay, name);
  // erase returns how many entries it removed, so the page-setup line is written only on the first
  // switch.
  if (m_setupPending.erase({db, lay->handle})) {
    const Item* dev = run_item(*lay, kPlotMarker, 2);
    const Item* paper = run_item(*lay, kPlotMarker, 4);
    arv::transcript_write(L"[Page setup of " + layout_name + L": " + (dev ? dev->text() : L"") + L", " +
                          (paper ? paper->text() : L"") + L"]\n");
  }
  // For the current document, the three session variables change; any other drawing records only
  // $TILEMODE in its header.
  if (is_document(*db)) {
    set_var(L"TILEMODE", model ? 1 : 0);
    // Paper space in a layout; the model's viewport on the model tab.
    set_var(L"CVPORT", model ? 2 : 1);
    set_var(L"CTAB", layout_name);
  } else {
    set_header_int(*db, L"$TILEMODE", 70, model ? 1 : 0);
  }
  return Acad::eOk;
}

const ACHAR* AcDbLayoutManager::findActiveLayout(bool allowModel, AcDbDatabase* d) {
  // The result points into m_active, which is cleared on each call, so it holds only until the
  // next call; it is "" when no layout matches.
  m_active.clear();
  Database* db = model_of(d);
  if (!db) return m_active.c_str();
  for (auto& [n, r] : layouts(*db)) {
    Block* b = block_of_layout(*db, *r);
    if (!b) continue;
    std::wstring u = upper(b->name);
    // With allowModel and TILEMODE 1, the model layout is chosen; otherwise the layout whose block
    // is now *Paper_Space. When several match, the last in dictionary order wins.
    if ((allowModel && tilemode(*db) == 1) ? u == L"*MODEL_SPACE" : u == L"*PAPER_SPACE") m_active = name_of_layout(*r, n);
  }
  return m_active.c_str();
}

AcDbObjectId AcDbLayoutManager::getActiveLayoutBTRId(AcDbDatabase* d) {
  Database* db = model_of(d);
  if (!db) return AcDbObjectId();
  // TILEMODE 1 gives model space's record and any other value gives paper space's; a missing block
  // or record gives a null id.
  Block* b = block_of(*db, tilemode(*db) == 1 ? L"*Model_Space" : L"*Paper_Space");
  return b && b->record ? AcDbObjectId::arvMake(db, b->record->handle) : AcDbObjectId();
}

int AcDbLayoutManager::countLayouts(AcDbDatabase* d) {
  Database* db = model_of(d);
  // Counts every live layout, the model one included.
  return db ? static_cast<int>(layouts(*db).size()) : 0;
}

void AcApLayoutManager::updateLayoutTabs() {
  Database* db = model_of(nullptr);
  if (!db) return;
  std::vector<std::pair<int64_t, std::wstring>> tabs;
  for (auto& [n, r] : layouts(*db)) tabs.emplace_back(tab_of(*r), name_of_layout(*r, n));
  // Sorted by tab order; the stable sort keeps dictionary order among equal tabs.
  std::stable_sort(tabs.begin(), tabs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::wstring active = findActiveLayout(true);
  std::wstring line = L"[Layout tabs:";
  // The active layout is starred: tabs Model and Layout1, with Model active, print "[Layout tabs:
  // Model* | Layout1]".
  for (size_t i = 0; i < tabs.size(); ++i)
    line += (i ? L" |" : L"") + std::wstring(L" ") + tabs[i].second + (tabs[i].second == active ? L"*" : L"");
  arv::transcript_write(line + L"]\n");
}

AcDbLayoutManager* acdbLayoutManager() {
  // One manager serves the whole process; it is created on first use and shared by
  // acdbLayoutManager and layoutManager.
  static AcApLayoutManager manager;
  return &manager;
}

AcDbLayoutManager* AcDbHostApplicationServices::layoutManager() const { return acdbLayoutManager(); }

AcDbPlotSettingsValidator* AcDbHostApplicationServices::plotSettingsValidator() const {
  // Likewise one validator, created on the first call.
  static AcDbPlotSettingsValidator validator;
  return &validator;
}
