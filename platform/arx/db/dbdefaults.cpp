// The groups an entity always has: what the host's entity list answers for
// a group that the drawing file left out because it stood at its default.
//
// DXF writers leave out groups at their default (a TEXT without style 7, an
// INSERT without scales 41/42/43), and a record keeps the groups its file
// held, so that a drawing saved again reads as it was. The host's lists
// carry every group of the type all the same, so a module that changes a
// group it reads (a style, a z scale) finds it there. The defaults are added
// on the way out (acdbEntGet) in the host's order within the subclass that
// holds them; acdbEntMod drops a default handed back unchanged that the
// record did not hold, so reading and writing an entity back changes no
// saved file.
#include <algorithm>
#include <cmath>

#include "dbents.h"

namespace arv::db {

namespace {

// One subclass of a type: its marker, every group code it holds in the
// host's order (for placing a missing group among the present ones), and
// the groups it always has with their defaults.
struct Section {
  const wchar_t* marker;           // "AcDbText"; null: the AcDbEntity part
  std::vector<short> order;        // the codes in the host's order
  std::vector<Item> defaults;      // in the same order
};

struct TypeDefaults {
  const wchar_t* type;
  std::vector<Section> sections;
};

const Item kExtrusion = Item::point(210, 0, 0, 1);

Section entity_section() {
  return {nullptr, {67, 410, 8, 6, 347, 62, 420, 430, 440, 370, 48, 60, 390, 284}, {Item::str(8, L"0")}};
}

Section text_section() {
  return {L"AcDbText",
          {39, 10, 40, 1, 50, 41, 51, 7, 71, 72, 11, 210},
          {Item::real(50, 0), Item::real(41, 1), Item::real(51, 0), Item::str(7, L"Standard"), Item::num(71, 0),
           Item::num(72, 0), kExtrusion}};
}

const std::vector<TypeDefaults>& all_defaults() {
  static const std::vector<TypeDefaults> d = {
      {L"LINE", {entity_section(), {L"AcDbLine", {39, 10, 11, 210}, {kExtrusion}}}},
      {L"CIRCLE", {entity_section(), {L"AcDbCircle", {39, 10, 40, 210}, {kExtrusion}}}},
      {L"ARC", {entity_section(), {L"AcDbCircle", {39, 10, 40, 210}, {kExtrusion}}}},
      {L"POINT", {entity_section(), {L"AcDbPoint", {10, 39, 210, 50}, {kExtrusion, Item::real(50, 0)}}}},
      {L"SOLID", {entity_section(), {L"AcDbTrace", {10, 11, 12, 13, 39, 210}, {kExtrusion}}}},
      {L"TRACE", {entity_section(), {L"AcDbTrace", {10, 11, 12, 13, 39, 210}, {kExtrusion}}}},
      {L"3DFACE", {entity_section(), {L"AcDbFace", {10, 11, 12, 13, 70}, {Item::num(70, 0)}}}},
      {L"TEXT", {entity_section(), text_section(), {L"AcDbText", {73}, {Item::num(73, 0)}}}},
      {L"ATTDEF",
       {entity_section(), text_section(),
        {L"AcDbAttributeDefinition", {3, 2, 70, 73, 74, 280}, {Item::num(70, 0), Item::num(73, 0), Item::num(74, 0)}}}},
      {L"ATTRIB",
       {entity_section(), text_section(),
        {L"AcDbAttribute", {2, 70, 73, 74, 280}, {Item::num(70, 0), Item::num(73, 0), Item::num(74, 0)}}}},
      {L"MTEXT",
       {entity_section(),
        {L"AcDbMText",
         {10, 40, 41, 46, 71, 72, 1, 3, 7, 210, 11, 42, 43, 50, 73, 44},
         {Item::real(41, 0), Item::num(71, 1), Item::num(72, 5), Item::str(7, L"Standard"), kExtrusion,
          Item::num(73, 1), Item::real(44, 1)}}}},
      {L"INSERT",
       {entity_section(),
        {L"AcDbBlockReference",
         {66, 2, 10, 41, 42, 43, 50, 70, 71, 44, 45, 210},
         {Item::real(41, 1), Item::real(42, 1), Item::real(43, 1), Item::real(50, 0), Item::num(70, 0),
          Item::num(71, 0), Item::real(44, 0), Item::real(45, 0), kExtrusion}}}},
      {L"LWPOLYLINE",
       {entity_section(),
        {L"AcDbPolyline",
         {90, 70, 43, 38, 39, 10, 40, 41, 42, 91, 210},
         {Item::num(70, 0), Item::real(43, 0), Item::real(38, 0), Item::real(39, 0), kExtrusion}}}},
      {L"POLYLINE",
       {entity_section(),
        {L"AcDb2dPolyline",
         {66, 10, 39, 70, 40, 41, 71, 72, 73, 74, 75, 210},
         {Item::point(10, 0, 0, 0), Item::num(70, 0), Item::real(40, 0), Item::real(41, 0), Item::num(71, 0),
          Item::num(72, 0), Item::num(73, 0), Item::num(74, 0), Item::num(75, 0), kExtrusion}},
        {L"AcDb3dPolyline", {66, 10, 70, 210}, {Item::point(10, 0, 0, 0), Item::num(70, 0), kExtrusion}}}},
      {L"VERTEX",
       {entity_section(),
        {L"AcDb2dVertex",
         {10, 40, 41, 42, 91, 70, 50},
         {Item::real(40, 0), Item::real(41, 0), Item::real(42, 0), Item::num(70, 0), Item::real(50, 0)}},
        {L"AcDb3dPolylineVertex", {10, 70}, {Item::num(70, 0)}}}},
      {L"HATCH", {entity_section(), {L"AcDbHatch", {10, 210, 2, 70, 71, 91}, {kExtrusion}}}},
      {L"DIMENSION",
       {entity_section(), {L"AcDbDimension", {2, 10, 11, 12, 70, 1, 71, 72, 41, 42, 52, 53, 51, 210, 3}, {kExtrusion}}}},
      {L"VIEWPORT",
       {entity_section(),
        {L"AcDbViewport",
         {10, 40, 41, 68, 69, 12, 13, 14, 15, 16, 17, 42, 43, 44, 45, 50, 51, 72, 90},
         {Item::point(16, 0, 0, 1), Item::point(17, 0, 0, 0), Item::real(42, 50), Item::real(43, 0),
          Item::real(44, 0), Item::real(51, 0)}}}},
      {L"ELLIPSE",
       {entity_section(),
        {L"AcDbEllipse", {10, 11, 210, 40, 41, 42}, {kExtrusion, Item::real(41, 0), Item::real(42, 2 * M_PI)}}}},
  };
  return d;
}

const TypeDefaults* defaults_of(const std::wstring& type) {
  for (const TypeDefaults& t : all_defaults())
    if (type == t.type) return &t;
  return nullptr;
}

// Where a section's groups stand in a record's items: [begin, end).
struct Span {
  const Section* section;
  size_t begin, end;
};

// The spans of a record's items that the type's sections hold. A record
// read from a file without subclass markers (R12) is one span that takes
// every section.
std::vector<Span> spans_of(const TypeDefaults& t, const std::vector<Item>& items) {
  std::vector<Span> out;
  std::vector<size_t> markers;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].code == 100) markers.push_back(i);
  if (markers.empty()) {
    // The head (handle, reactors, owner) stays in front.
    size_t b = 0;
    bool in_reactors = false;
    for (; b < items.size(); ++b) {
      const Item& it = items[b];
      if (it.code == 102) in_reactors = it.text_at(0) == L'{';
      else if (!in_reactors && it.code != 5 && it.code != 330 && it.code != 360) break;
    }
    for (const Section& s : t.sections) out.push_back({&s, b, items.size()});
    return out;
  }
  // A section whose marker the record lacks (a 3D polyline has no 2D
  // part) is passed over.
  size_t m = 0;
  for (const Section& s : t.sections) {
    const wchar_t* want = s.marker ? s.marker : L"AcDbEntity";
    size_t k = m;
    while (k < markers.size() && !items[markers[k]].text_is(want)) ++k;
    if (k == markers.size()) continue;
    size_t end = k + 1 < markers.size() ? markers[k + 1] : items.size();
    out.push_back({&s, markers[k] + 1, end});
    m = k + 1;
  }
  return out;
}

int rank(const Section& s, short code) {
  auto it = std::find(s.order.begin(), s.order.end(), code);
  return it == s.order.end() ? -1 : static_cast<int>(it - s.order.begin());
}

bool has_code(const std::vector<Item>& items, size_t b, size_t e, short code) {
  for (size_t i = b; i < e; ++i)
    if (items[i].code == code) return true;
  return false;
}

// True when the default does not apply to this record although its group
// is missing: a polyline with widths per vertex has no constant width.
bool not_applicable(const std::wstring& type, const Item& d, const std::vector<Item>& items, const Span& s) {
  if (type == L"LWPOLYLINE" && d.code == 43) return has_code(items, s.begin, s.end, 40) || has_code(items, s.begin, s.end, 41);
  return false;
}

bool same_value(const Item& a, const Item& b) {
  switch (acdbValueKind(a.code)) {
    case kArvString: return upper(a.text()) == upper(b.text());
    case kArvReal: return a.v[0] == b.v[0];
    case kArvPoint: return a.v[0] == b.v[0] && a.v[1] == b.v[1] && a.v[2] == b.v[2];
    case kArvShort: case kArvLong: case kArvInt64: return a.n == b.n;
    default: return false;
  }
}

}  // namespace

std::vector<std::pair<size_t, const Item*>> entity_defaults(const Record& r) {
  std::vector<std::pair<size_t, const Item*>> out;
  if (r.kind != Kind::Entity) return out;
  const TypeDefaults* t = defaults_of(r.type);
  if (!t) return out;
  std::vector<short> added;  // a record without markers takes each code once
  for (const Span& s : spans_of(*t, r.items)) {
    for (const Item& d : s.section->defaults) {
      // A group the record holds anywhere (programs place some in another
      // subclass) is not added again.
      if (has_code(r.items, 0, r.items.size(), d.code) || not_applicable(r.type, d, r.items, s)) continue;
      if (std::find(added.begin(), added.end(), d.code) != added.end()) continue;
      added.push_back(d.code);
      // Before the first present group that the host puts behind it.
      int mine = rank(*s.section, d.code);
      size_t at = s.end;
      for (size_t i = s.begin; i < s.end; ++i)
        if (rank(*s.section, r.items[i].code) > mine) { at = i; break; }
      out.emplace_back(at, &d);
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

std::vector<short> entity_default_codes(const Record& r) {
  std::vector<short> out;
  for (const auto& [at, d] : entity_defaults(r)) out.push_back(d->code);
  return out;
}

void drop_unchanged_defaults(Record& r, const std::vector<short>& codes) {
  if (codes.empty()) return;
  const TypeDefaults* t = defaults_of(r.type);
  if (!t) return;
  std::vector<bool> drop(r.items.size(), false);
  for (const Span& s : spans_of(*t, r.items))
    for (const Item& d : s.section->defaults) {
      if (std::find(codes.begin(), codes.end(), d.code) == codes.end()) continue;
      for (size_t i = s.begin; i < s.end; ++i)
        if (r.items[i].code == d.code) {
          if (same_value(r.items[i], d)) drop[i] = true;
          break;
        }
    }
  size_t k = 0;
  for (size_t i = 0; i < r.items.size(); ++i)
    if (!drop[i]) r.items[k++] = std::move(r.items[i]);
  r.items.resize(k);
}

}  // namespace arv::db
