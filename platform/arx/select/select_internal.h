// What the selection files share: compiled wildcards and filters, the
// selection-set store, and the questions every selection asks of an
// entity (which space, which layer state, what lies under a point).
#pragma once
#include <cwctype>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "../db/dbmodel.h"
#include "geometry.h"

namespace arv::sel {

// towupper, without the call for ASCII, which most names in a drawing are
// made of: a selection compares names of every entity it looks at.
inline wchar_t upper_char(wchar_t c) {
  if (c < 0x80) return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - (L'a' - L'A')) : c;
  return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

// --- wildcards (wcmatch.cpp) ---

// A compiled wildcard pattern (all comma alternatives).
class Wildcard {
 public:
  Wildcard() = default;
  // Selection filters and the host's commands match names case-blind;
  // acutWcMatch matches case as it stands.
  explicit Wildcard(const std::wstring& pattern, bool case_blind = true);
  bool match(const std::wstring& s) const;
  // True when the pattern holds no wildcard character (a plain name).
  bool literal() const { return literal_; }

 private:
  struct Token {
    enum Kind { Lit, Any, Star, Digit, Alpha, Other, Class } kind = Lit;
    wchar_t c = 0;                           // Lit (upper-cased when case-blind)
    std::vector<std::pair<wchar_t, wchar_t>> ranges;  // Class (likewise)
    bool negated = false;                    // Class
  };
  struct Alt {
    bool negated = false;
    std::vector<Token> tokens;
  };
  std::vector<Alt> alts_;
  bool literal_ = true;
  bool case_blind_ = true;
  wchar_t fold(wchar_t c) const;
  bool token_matches(const Token& t, wchar_t c) const;
  bool alt_matches(const Alt& a, const std::wstring& s) const;
};

// --- filters (filter.cpp) ---

class Filter {
 public:
  // Compiles a filter list; false (with the reason) for a malformed one.
  bool compile(const resbuf* list, std::wstring* error = nullptr);
  // True when the entity passes (an empty filter passes everything).
  bool pass(db::Database& db, const db::Record* e) const;
  // The types (upper-cased) one of which an entity must be of to pass:
  // true when the filter's top level tests group 0 for plain names
  // ("LWPOLYLINE,POLYLINE"), false when it has no such test.
  bool types(std::vector<std::wstring>& upper_types) const;
  struct Node;

 private:
  std::shared_ptr<Node> root_;  // an AND of the top-level tests; null passes all
};

// --- the set store (sset.cpp) ---

using Members = std::vector<std::pair<int64_t, int64_t>>;  // entity names in order

// A new set holding the members (duplicates dropped); its name into out.
void store_new(const Members& m, ads_name out);
// The members of a live set, or null.
const Members* store_members(const ads_name ss);
// Remembers the members of the last successful selection ("P").
void set_previous(const Members& m);
Members previous_members();
Members pickfirst_members();

// --- indexes of a drawing (index.cpp) ---

// The main entities of model and paper space (erased ones included) whose
// shape may meet the XY box lo-hi, in drawing order into out: every one
// that meets it, and a few that do not. False when the box is not finite
// (the caller walks the drawing instead).
bool entities_near(db::Database& db, const P& lo, const P& hi, std::vector<db::Record*>& out);
// The main entities of model and paper space (erased ones included) of
// the types (upper-cased), in drawing order.
std::vector<db::Record*> entities_of_types(db::Database& db, const std::vector<std::wstring>& upper_types);
// The objects that list the handle under 340 as a group lists its
// members, and some that once did: each once, in no particular order.
const std::vector<db::Record*>& groups_listing(db::Database& db, uint64_t member);

// --- entity questions (select_core.cpp) ---

// The layer states of one drawing, cached for one selection.
class LayerStates {
 public:
  explicit LayerStates(db::Database& db) : db_(db) {}
  bool frozen(const db::Record* e);
  bool off(const db::Record* e);

 private:
  int flags(const db::Record* e);  // bit 1 frozen, bit 2 off
  db::Database& db_;
  // By name as written; short names by the bytes the item keeps them in,
  // so that most entities are looked up without copying their layer name.
  struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, int, BytesHash, std::equal_to<>> short_cache_;
  std::unordered_map<std::wstring, int> cache_;
  int flags_of(const std::wstring& name);
};

// True when paper space is the current space (TILEMODE 0, CVPORT 1).
bool paper_is_current();
// True when a main entity lies in model space, or in paper space.
bool in_space(const db::Record* e, bool paper);
// True when a main entity lies in the current space.
bool in_current_space(const db::Record* e);
// Entity names of the model.
void name_of_record(db::Database& db, const db::Record* r, int64_t out[2]);
// The visible main entities of the current space in drawing order.
std::vector<db::Record*> visible_entities(db::Database& db, bool includeOff);
// True when the main entity is visible: live, not erased, in the current
// space (`paper`) and on a layer that is not frozen (nor off unless
// `includeOff`).
bool visible(const db::Record* e, bool paper, LayerStates& layers, bool includeOff);
// The main entity nearest to p (world) within tol; with `all`, every one
// within tol (drawing order). Empty when none.
std::vector<db::Record*> entities_at(db::Database& db, const P& p, double tol, bool all);
// The pick tolerance in drawing units (PICKBOX pixels).
double pick_tolerance();
// An entity answer ("#2A", "handle:2A", or the bare handle when allowed):
// the live main or sub entity, or null.
db::Record* entity_of_handle_answer(db::Database& db, const std::wstring& answer, bool bareAllowed);
// A point on the entity to report for a pick by handle (world).
P representative_point(db::Database& db, db::Record* e);

}  // namespace arv::sel
