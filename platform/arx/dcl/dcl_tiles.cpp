// Live tiles: building a dialog's tile tree from its definition, and the
// value rules of each tile kind that ads_set_tile and the script share.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "dcl_internal.h"

namespace arv::dcl {
namespace {

// A definition visible from a file: its own, then its includes in order
// (depth first), then the host's base file. seen holds the files searched
// already: a file that several others include is searched once.
const Definition* lookup_in(const DclFile& f, const std::wstring& name,
                            std::vector<const DclFile*>& seen) {
  if (std::find(seen.begin(), seen.end(), &f) != seen.end()) return nullptr;
  seen.push_back(&f);
  auto it = f.defs.find(name);
  if (it != f.defs.end()) return &it->second;
  for (const auto& inc : f.includes)
    if (const Definition* d = lookup_in(*inc, name, seen)) return d;
  return nullptr;
}

const Definition* lookup(const DclFile& scope, const std::wstring& name) {
  std::vector<const DclFile*> seen;
  if (const Definition* d = lookup_in(scope, name, seen)) return d;
  if (&scope != &base_file()) return lookup_in(base_file(), name, seen);
  return nullptr;
}

// What expanding a definition makes: how deep its tiles nest below it and
// how many tiles it adds to the tile it expands into.
struct Expansion {
  int depth = 0;
  size_t tiles = 0;
};

// Adds tile counts, stopping just past the limit so no sum can overflow.
size_t add_tiles(size_t a, size_t b) { return std::min(a + b, kMaxDialogTiles + 1); }

// Checks definitions before anything is built: every prototype exists, none
// leads back to itself, and the expansion stays within kMaxTileDepth and
// kMaxDialogTiles. Each definition is checked once and remembered, so a file
// whose definitions use the previous one twice is checked in linear time
// (and refused, since building it would double at each level).
class ExpansionCheck {
 public:
  bool definition(const Definition& d, Expansion& out, std::wstring& error) {
    if (auto it = done_.find(&d); it != done_.end()) {
      out = it->second;
      return true;
    }
    open_.push_back(&d);
    bool ok = node(*d.file, d.node, out, error);
    open_.pop_back();
    if (ok) done_[&d] = out;
    return ok;
  }

  // Checks the tile tree a named definition expands into.
  bool tree(const DclFile& scope, const std::wstring& name, std::wstring& error) {
    const Definition* d = lookup(scope, name);
    Expansion e;
    if (!d || !definition(*d, e, error)) return false;
    if (e.tiles + 1 > kMaxDialogTiles) {
      error = d->file->name + L", line " + std::to_wstring(d->node.line) + L": tile \"" + name +
              L"\" expands to more than " + std::to_wstring(kMaxDialogTiles) +
              L" tiles (do its prototypes use each other over and over?)";
      return false;
    }
    return true;
  }

 private:
  bool node(const DclFile& scope, const Node& n, Expansion& out, std::wstring& error) {
    auto where = [&] { return scope.name + L", line " + std::to_wstring(n.line) + L": "; };
    auto too_deep = [&] {
      error = where() + L"tiles nest more than " + std::to_wstring(kMaxTileDepth) + L" levels deep here";
      return false;
    };
    out = Expansion();
    for (const std::wstring& p : n.protos) {
      if (is_builtin_type(p)) continue;
      const Definition* d = lookup(scope, p);
      if (!d) {
        error = where() + L"unknown tile \"" + p + L"\" (expected a tile defined in the file, its includes or the base tiles)";
        return false;
      }
      if (std::find(open_.begin(), open_.end(), d) != open_.end()) {
        error = where() + L"tile \"" + p + L"\" would contain itself (its prototypes refer to itself)";
        return false;
      }
      // Each definition open is a level already: stop before a long chain
      // of prototypes runs the check itself out of stack.
      if (open_.size() > static_cast<size_t>(kMaxTileDepth)) return too_deep();
      Expansion e;
      if (!definition(*d, e, error)) return false;
      out.depth = std::max(out.depth, e.depth + 1);
      out.tiles = add_tiles(out.tiles, e.tiles);
    }
    for (const Node& c : n.children) {
      Expansion e;
      if (!node(scope, c, e, error)) return false;
      out.depth = std::max(out.depth, e.depth + 1);
      out.tiles = add_tiles(out.tiles, add_tiles(e.tiles, 1));
    }
    if (out.depth > kMaxTileDepth) return too_deep();
    return true;
  }

  std::map<const Definition*, Expansion> done_;
  std::vector<const Definition*> open_;  // being checked, innermost last
};

// Merges a checked definition into t: its prototypes first, then its own
// attributes, then its children as new tiles.
void apply(const DclFile& scope, const Node& n, Tile& t) {
  for (const std::wstring& p : n.protos) {
    if (is_builtin_type(p)) {
      if (t.type.empty()) t.type = p;
      continue;
    }
    if (const Definition* d = lookup(scope, p)) apply(*d->file, d->node, t);
  }
  for (const auto& [name, v] : n.attrs) t.attrs[name] = v;
  for (const Node& c : n.children) {
    auto child = std::make_unique<Tile>();
    child->parent = &t;
    apply(scope, c, *child);
    t.children.push_back(std::move(child));
  }
}

std::vector<std::wstring> split_lines(const std::wstring& text) {
  std::vector<std::wstring> out;
  if (text.empty()) return out;
  size_t b = 0;
  for (;;) {
    size_t e = text.find(L'\n', b);
    out.push_back(text.substr(b, e == std::wstring::npos ? std::wstring::npos : e - b));
    if (e == std::wstring::npos) break;
    b = e + 1;
  }
  return out;
}

void init_values(Tile& t) {
  t.key = t.attr(L"key");
  t.enabled = t.attr(L"is_enabled") != L"false";
  for (auto& c : t.children) init_values(*c);
  if (is_list(t)) {
    t.list = split_lines(t.attr(L"list"));
    set_value(t, t.attr(L"value"));
  } else if (t.type == L"toggle" || t.type == L"radio_button") {
    t.value = t.attr(L"value", L"0");
  } else if (t.type == L"slider") {
    t.value = t.attr(L"value", t.attr(L"min_value", L"0"));
  } else if (is_cluster_radio(t)) {
    // The button switched on in the file decides, else the cluster's value.
    std::wstring chosen = t.attr(L"value");
    std::vector<Tile*> stack;
    for (auto& c : t.children) stack.push_back(c.get());
    while (!stack.empty()) {
      Tile* c = stack.back();
      stack.pop_back();
      if (c->type == L"radio_button" && c->value == L"1" && radio_cluster_of(*c) == &t) chosen = c->key;
      if (!is_cluster_radio(*c))
        for (auto& g : c->children) stack.push_back(g.get());
    }
    set_value(t, chosen);
  } else if (t.type == L"text" || t.type == L"text_part") {
    // A text shows its label until a value is set.
    t.value = t.attr(L"value", t.attr(L"label"));
  } else {
    t.value = t.attr(L"value");
  }
}

// Every radio button whose cluster is c.
void buttons_of(Tile& c, Tile& t, std::vector<Tile*>& out) {
  for (auto& ch : t.children) {
    if (ch->type == L"radio_button") out.push_back(ch.get());
    else if (!is_cluster_radio(*ch)) buttons_of(c, *ch, out);
  }
}

}  // namespace

std::wstring Tile::attr(const std::wstring& name, const std::wstring& dflt) const {
  auto it = attrs.find(name);
  return it == attrs.end() ? dflt : it->second.text;
}

bool Tile::attr_true(const std::wstring& name) const { return attr(name) == L"true"; }

double Tile::attr_number(const std::wstring& name, double dflt) const {
  auto it = attrs.find(name);
  if (it == attrs.end()) return dflt;
  wchar_t* end = nullptr;
  double v = std::wcstod(it->second.text.c_str(), &end);
  return end == it->second.text.c_str() ? dflt : v;
}

bool is_list(const Tile& t) { return t.type == L"list_box" || t.type == L"popup_list"; }

bool is_cluster_radio(const Tile& t) {
  return t.type == L"radio_row" || t.type == L"radio_column" || t.type == L"boxed_radio_row" ||
         t.type == L"boxed_radio_column";
}

bool is_image(const Tile& t) { return t.type == L"image" || t.type == L"image_button"; }

Tile* radio_cluster_of(Tile& button) {
  for (Tile* p = button.parent; p; p = p->parent)
    if (is_cluster_radio(*p)) return p;
  return nullptr;
}

bool check_definitions(const DclFile& f, std::wstring& error) {
  ExpansionCheck check;
  for (const auto& [name, def] : f.defs)
    if (!check.tree(f, name, error)) return false;
  return true;
}

bool build_tile_tree(const DclFile& scope, const std::wstring& name, std::unique_ptr<Tile>& root,
                     std::wstring& error) {
  root.reset();
  const Definition* d = lookup(scope, name);
  if (!d) {
    error = scope.name + L": no tile \"" + name + L"\"";
    return false;
  }
  if (!ExpansionCheck().tree(scope, name, error)) return false;
  auto t = std::make_unique<Tile>();
  apply(*d->file, d->node, *t);
  init_values(*t);
  root = std::move(t);
  return true;
}

void set_value(Tile& t, const std::wstring& value) {
  if (is_list(t)) {
    // Only indices of existing items survive; a single-choice list keeps
    // the first one, as the host shows one selection there.
    bool multi = t.type == L"list_box" && t.attr_true(L"multiple_select");
    std::wstring out;
    const wchar_t* p = value.c_str();
    while (*p) {
      while (*p == L' ' || *p == L'\t' || *p == L'\n' || *p == L'\r') ++p;
      if (!*p) break;
      wchar_t* end = nullptr;
      long i = std::wcstol(p, &end, 10);
      if (end == p) break;
      p = end;
      if (i < 0 || static_cast<size_t>(i) >= t.list.size()) continue;
      if (!out.empty()) out += L' ';
      out += std::to_wstring(i);
      if (!multi) break;
    }
    t.value = out;
    return;
  }
  if (t.type == L"radio_button") {
    Tile* c = radio_cluster_of(t);
    bool on = value == L"1";
    if (c && on) {
      set_value(*c, t.key);
      return;
    }
    t.value = on ? L"1" : L"0";
    if (c && !on && c->value == t.key) c->value.clear();
    return;
  }
  if (is_cluster_radio(t)) {
    std::vector<Tile*> buttons;
    buttons_of(t, t, buttons);
    t.value.clear();
    for (Tile* b : buttons) {
      bool on = !value.empty() && b->key == value && t.value.empty();
      b->value = on ? L"1" : L"0";
      if (on) t.value = value;
    }
    return;
  }
  t.value = value.size() > TILE_STR_LIMIT ? value.substr(0, TILE_STR_LIMIT) : value;
}

void tile_pixels(const Tile& t, int& cx, int& cy) {
  // One character cell of the dialog font: 6 pixels wide, 13 high.
  const double kCellX = 6.0, kCellY = 13.0;
  double w = t.attr_number(L"width", -1), h = t.attr_number(L"height", -1);
  double aspect = t.attr_number(L"aspect_ratio", 0);
  if (w < 0 && h >= 0 && aspect > 0) w = h * kCellY * aspect / kCellX;
  if (h < 0 && w >= 0 && aspect > 0) h = w * kCellX / aspect / kCellY;
  if (w < 0) w = is_image(t) ? 10 : 0;
  if (h < 0) h = is_image(t) ? 3 : 1;
  cx = static_cast<int>(std::lround(w * kCellX));
  cy = static_cast<int>(std::lround(h * kCellY));
}

}  // namespace arv::dcl
