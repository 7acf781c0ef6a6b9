// Selection filters: a filter list compiled into a tree of tests and
// evaluated on the database records directly (no list is built per
// entity), so an "X" selection over a large drawing stays linear.
//
// A test compares the entity's groups of one code with the value: it holds
// when any group of that code passes (a polyline has many 10 groups).
// Groups the database leaves out when they hold their default (62 colour
// BYLAYER, 6 linetype BYLAYER, 67 model space, 210 the Z axis, 39
// thickness, 48 linetype scale, 60 visibility) are compared with that
// default, as the host does.
#include <algorithm>
#include <cmath>
#include <cwctype>

#include "arx/aced_select.h"
#include "select_internal.h"

namespace arv::sel {

struct Filter::Node {
  enum Kind { And, Or, Xor, Not, Test, XData } kind = Test;
  std::vector<Node> kids;
  int code = 0;
  AcdbValueKind vk = kArvNone;
  std::wstring ops[3];          // one operator, or one per coordinate
  bool perCoord = false;
  std::wstring text;            // string value
  Wildcard pattern;             // string value as a pattern
  double r = 0;
  double pt[3] = {0, 0, 0};
  int64_t n = 0;
  std::vector<Wildcard> apps;   // XData application names
};

namespace {

using Node = Filter::Node;

std::wstring upper(const std::wstring& s) {
  std::wstring u = s;
  for (auto& c : u) c = static_cast<wchar_t>(std::towupper(c));
  return u;
}

bool known_op(const std::wstring& op) {
  static const wchar_t* ops[] = {L"*", L"=", L"!=", L"/=", L"<>", L"<", L"<=", L">", L">=", L"&", L"&="};
  for (auto o : ops)
    if (op == o) return true;
  return false;
}

int cmp_num(double a, double b) {
  double tol = 1e-10 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
  return std::fabs(a - b) <= tol ? 0 : (a < b ? -1 : 1);
}

bool by_op(const std::wstring& op, int c) {
  if (op == L"*") return true;
  if (op.empty() || op == L"=") return c == 0;
  if (op == L"!=" || op == L"/=" || op == L"<>") return c != 0;
  if (op == L"<") return c < 0;
  if (op == L"<=") return c <= 0;
  if (op == L">") return c > 0;
  if (op == L">=") return c >= 0;
  return false;
}

// The defaults of groups the database leaves out.
bool default_item(int code, db::Item& out) {
  out = db::Item{};
  out.code = static_cast<short>(code);
  switch (code) {
    case 62: out.n = 256; return true;
    case 6: out.set_text(L"BYLAYER"); return true;
    case 8: out.set_text(L"0"); return true;
    case 67: case 60: out.n = 0; return true;
    case 39: out.v[0] = 0; return true;
    case 48: out.v[0] = 1; return true;
    case 210: out.v[2] = 1; return true;
    default: return false;
  }
}

bool test_item(const Node& t, const db::Item& it) {
  switch (t.vk) {
    case kArvString: case kArvHandle: {
      const std::wstring& op = t.ops[0];
      if (op == L"*") return true;
      if (op.empty() || op == L"=") return t.pattern.match(it.text());
      if (op == L"!=" || op == L"/=" || op == L"<>") return !t.pattern.match(it.text());
      std::wstring a = upper(it.text()), b = upper(t.text);
      return by_op(op, a < b ? -1 : a > b ? 1 : 0);
    }
    case kArvShort: case kArvLong: case kArvInt64: {
      const std::wstring& op = t.ops[0];
      if (op == L"&") return (it.n & t.n) != 0;
      if (op == L"&=") return (it.n & t.n) == t.n;
      return by_op(op, it.n < t.n ? -1 : it.n > t.n ? 1 : 0);
    }
    case kArvReal: return by_op(t.ops[0], cmp_num(it.v[0], t.r));
    case kArvPoint: {
      if (!t.perCoord) {
        bool equal = true;
        for (int i = 0; i < 3; ++i) equal = equal && cmp_num(it.v[i], t.pt[i]) == 0;
        const std::wstring& op = t.ops[0];
        if (op.empty() || op == L"=") return equal;
        if (op == L"!=" || op == L"/=" || op == L"<>") return !equal;
        for (int i = 0; i < 3; ++i)
          if (!by_op(op, cmp_num(it.v[i], t.pt[i]))) return false;
        return true;
      }
      for (int i = 0; i < 3; ++i)
        if (!by_op(t.ops[i], cmp_num(it.v[i], t.pt[i]))) return false;
      return true;
    }
    default: return false;
  }
}

bool eval(const Node& n, db::Database& db, const db::Record* e);

bool eval_test(const Node& t, const db::Record* e) {
  if (t.code == 0) {
    db::Item it;
    it.set_text(e->type.str());
    return test_item(t, it);
  }
  if (t.code == 5) {
    db::Item it;
    it.set_text(db::handle_text(e->handle));
    return test_item(t, it);
  }
  bool seen = false;
  for (const auto& it : e->items) {
    if (it.code != t.code) continue;
    seen = true;
    if (test_item(t, it)) return true;
  }
  if (seen) return false;
  db::Item d;
  return default_item(t.code, d) && test_item(t, d);
}

bool eval_xdata(const Node& t, const db::Record* e) {
  for (const auto& app : t.apps) {
    bool found = false;
    for (const auto& it : e->xdata)
      if (it.code == 1001 && app.match(it.text())) { found = true; break; }
    if (!found) return false;
  }
  return true;
}

bool eval(const Node& n, db::Database& db, const db::Record* e) {
  switch (n.kind) {
    case Node::Test: return eval_test(n, e);
    case Node::XData: return eval_xdata(n, e);
    case Node::And:
      for (const auto& k : n.kids)
        if (!eval(k, db, e)) return false;
      return true;
    case Node::Or:
      for (const auto& k : n.kids)
        if (eval(k, db, e)) return true;
      return false;
    case Node::Xor: return eval(n.kids[0], db, e) != eval(n.kids[1], db, e);
    case Node::Not: return !eval(n.kids[0], db, e);
  }
  return false;
}

// A test node for one value item with an operator ("" for none).
bool make_test(const resbuf* rb, const std::wstring& op, Node& t, std::wstring* error) {
  t.kind = Node::Test;
  t.code = rb->restype;
  t.vk = acdbValueKind(rb->restype);
  if (t.code == 0) t.vk = kArvString;
  if (t.code == 5) t.vk = kArvString;
  size_t comma = op.find(L',');
  if (comma != std::wstring::npos) {
    t.perCoord = true;
    size_t c2 = op.find(L',', comma + 1);
    t.ops[0] = op.substr(0, comma);
    t.ops[1] = c2 == std::wstring::npos ? op.substr(comma + 1) : op.substr(comma + 1, c2 - comma - 1);
    t.ops[2] = c2 == std::wstring::npos ? L"*" : op.substr(c2 + 1);
    for (auto& o : t.ops)
      if (!known_op(o)) { if (error) *error = L"bad relational operator " + op; return false; }
  } else {
    t.ops[0] = op;
    if (!op.empty() && !known_op(op)) { if (error) *error = L"bad relational operator " + op; return false; }
  }
  switch (t.vk) {
    case kArvString: case kArvHandle:
      t.text = rb->resval.rstring ? rb->resval.rstring : L"";
      t.pattern = Wildcard(t.text);
      break;
    case kArvReal: t.r = rb->resval.rreal; break;
    case kArvPoint: for (int i = 0; i < 3; ++i) t.pt[i] = rb->resval.rpoint[i]; break;
    case kArvShort: t.n = rb->resval.rint; break;
    case kArvLong: t.n = rb->resval.rlong; break;
    case kArvInt64: t.n = rb->resval.mnInt64; break;
    default:
      if (error) *error = L"group code " + std::to_wstring(t.code) + L" cannot be filtered";
      return false;
  }
  return true;
}

}  // namespace

bool Filter::compile(const resbuf* list, std::wstring* error) {
  root_.reset();
  struct Frame {
    Node node;
    std::wstring close;
  };
  std::vector<Frame> stack;
  Node top;
  top.kind = Node::And;
  stack.push_back({std::move(top), L""});
  std::wstring pendingOp;
  bool havePending = false;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == -4) {
      std::wstring op = upper(rb->resval.rstring ? rb->resval.rstring : L"");
      if (op == L"<AND" || op == L"<OR" || op == L"<XOR" || op == L"<NOT") {
        Node g;
        g.kind = op == L"<AND" ? Node::And : op == L"<OR" ? Node::Or : op == L"<XOR" ? Node::Xor : Node::Not;
        stack.push_back({g, op.substr(1) + L">"});
        continue;
      }
      if (op == L"AND>" || op == L"OR>" || op == L"XOR>" || op == L"NOT>") {
        if (stack.size() < 2 || stack.back().close != op || havePending) {
          if (error) *error = L"unbalanced " + op;
          return false;
        }
        Node g = std::move(stack.back().node);
        stack.pop_back();
        size_t k = g.kids.size();
        if ((g.kind == Node::Xor && k != 2) || (g.kind == Node::Not && k != 1) || k == 0) {
          if (error) *error = L"wrong number of operands for " + op;
          return false;
        }
        stack.back().node.kids.push_back(std::move(g));
        continue;
      }
      if (havePending || !known_op(op.substr(0, op.find(L',')))) {
        if (error) *error = L"bad relational operator " + op;
        return false;
      }
      pendingOp = op;
      havePending = true;
      continue;
    }
    if (rb->restype == -3) {
      Node x;
      x.kind = Node::XData;
      while (rb->rbnext && rb->rbnext->restype == 1001) {
        rb = rb->rbnext;
        x.apps.emplace_back(rb->resval.rstring ? rb->resval.rstring : L"");
      }
      stack.back().node.kids.push_back(std::move(x));
      continue;
    }
    Node t;
    if (!make_test(rb, havePending ? pendingOp : L"", t, error)) return false;
    havePending = false;
    stack.back().node.kids.push_back(std::move(t));
  }
  if (stack.size() != 1 || havePending) {
    if (error) *error = L"unfinished filter";
    return false;
  }
  root_ = std::make_shared<Node>(std::move(stack.back().node));
  return true;
}

bool Filter::pass(db::Database& db, const db::Record* e) const {
  return !root_ || eval(*root_, db, e);
}

namespace {

// Adds to `out` the types (upper-cased) a node lets pass when it lets
// entities of plain-named types pass only: a test of group 0 for equality
// with plain names ("LWPOLYLINE,POLYLINE"), or an OR of such tests. A
// wildcard, a negation or an escape may take types the names do not spell.
bool plain_types(const Node& n, std::vector<std::wstring>& out) {
  if (n.kind == Node::Or) {
    for (const Node& k : n.kids)
      if (!plain_types(k, out)) return false;
    return !n.kids.empty();
  }
  if (n.kind != Node::Test || n.code != 0 || n.perCoord || !(n.ops[0].empty() || n.ops[0] == L"=")) return false;
  if (n.text.find_first_of(L"~`*?#@.[") != std::wstring::npos) return false;
  size_t from = 0;
  while (true) {
    const size_t comma = n.text.find(L',', from);
    std::wstring name = upper(n.text.substr(from, comma == std::wstring::npos ? std::wstring::npos : comma - from));
    if (name.empty()) return false;
    out.push_back(std::move(name));
    if (comma == std::wstring::npos) return true;
    from = comma + 1;
  }
}

}  // namespace

bool Filter::types(std::vector<std::wstring>& upper_types) const {
  upper_types.clear();
  if (!root_) return false;
  for (const Node& t : root_->kids) {
    std::vector<std::wstring> names;
    if (!plain_types(t, names)) continue;
    upper_types = std::move(names);
    return true;
  }
  return false;
}

}  // namespace arv::sel
