// A running DCL dialog driven from the session's input queue: each "@" line
// is one user action, carried out with the callbacks a user's action fires,
// and the transcript shows the dialog and every action.
//
// Focus follows the user: typing into an edit box puts the focus there, and
// the edit box's action runs with reason CBR_LOST_FOCUS when a later action
// moves the focus elsewhere (as a click does), or CBR_SELECT on Enter.
// Esc (no "@" line left, "@key ESC") presses the cancel tile without moving
// the focus; a dialog that stays open after that with nothing left to read
// is closed as cancelled, so a script can never hang the host.
#include <cwchar>
#include <cwctype>

#include "dcl_internal.h"
#include "platform/session.h"

namespace arv::dcl {
namespace {

// Reports an action the user could not have done; the dialog goes on.
void say(const std::wstring& text) { transcript_line(L"*** dialog: " + text + L"\n"); }

std::wstring quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

// The next blank-separated word from pos on ("" at the end); pos moves past it.
std::wstring next_word(const std::wstring& line, size_t& pos) {
  while (pos < line.size() && (line[pos] == L' ' || line[pos] == L'\t')) ++pos;
  size_t b = pos;
  while (pos < line.size() && line[pos] != L' ' && line[pos] != L'\t') ++pos;
  return line.substr(b, pos - b);
}

// A whole decimal number filling all of s; false otherwise.
bool parse_int(const std::wstring& s, long& v) {
  if (s.empty()) return false;
  wchar_t* end = nullptr;
  v = std::wcstol(s.c_str(), &end, 10);
  return *end == 0;
}

std::wstring lower(std::wstring s) {
  for (auto& c : s) c = std::towlower(c);
  return s;
}

class Driver {
 public:
  explicit Driver(Dialog& d) : d_(d) {}

  // Takes actions until the dialog is done.
  void run() {
    bool escaped = false;
    while (!d_.done) {
      std::wstring line;
      if (!input_next_dialog_line(line)) {
        // Nothing for this dialog: the user pressed Esc. Should the cancel
        // action keep the dialog open, nothing more can come, so it closes.
        if (escaped) {
          say(L"no action left; the dialog is cancelled");
          finish(d_, DLGCANCEL);
          break;
        }
        escaped = true;
        transcript_line(L"[Esc]\n");
        escape();
        continue;
      }
      escaped = false;
      transcript_line(L"@" + line + L"\n");
      act(line);
    }
  }

 private:
  // A tile a user can reach: it exists and is enabled.
  Tile* reach(const std::wstring& key) {
    Tile* t = d_.find(key);
    if (!t) {
      say(L"no tile " + quoted(key) + L" in this dialog");
      return nullptr;
    }
    if (!d_.effectively_enabled(*t)) {
      say(L"tile " + quoted(key) + L" is disabled");
      return nullptr;
    }
    return t;
  }

  // Reports an action a tile of this kind cannot take; false.
  bool refuse(const Tile& t, const std::wstring& verb) {
    say(L"tile " + quoted(t.key) + L" (" + t.type + L") cannot take @" + verb);
    return false;
  }

  // Moves the focus to t; an edit box typed into and now left runs its
  // action with CBR_LOST_FOCUS first. False when that action ended the dialog.
  bool focus_to(Tile& t) {
    if (!d_.typed.empty() && d_.typed != t.key) {
      std::wstring left = d_.typed;
      d_.typed.clear();
      d_.focus = t.key;
      if (Tile* e = d_.find(left)) fire(d_, *e, CBR_LOST_FOCUS);
      // An action that refused the text put the focus back; that stands.
      return !d_.done;
    }
    d_.focus = t.key;
    return true;
  }

  // The action of a pressed button, with the host's own meaning of the
  // "accept" and "cancel" keys when the module bound nothing to them.
  void press(Tile& t, long x = 0, long y = 0) {
    if (t.action) {
      fire(d_, t, CBR_SELECT, x, y);
      return;
    }
    if (t.key == L"accept") return finish(d_, DLGOK);
    if (t.key == L"cancel" || t.attr_true(L"is_cancel")) return finish(d_, DLGCANCEL);
    fire(d_, t, CBR_SELECT, x, y);
  }

  // Selecting a radio button: its own action, else its cluster's.
  void choose_radio(Tile& b) {
    set_value(b, L"1");
    Tile* c = radio_cluster_of(b);
    if (b.action || !c || !c->action) fire(d_, b, CBR_SELECT);
    else fire(d_, *c, CBR_SELECT);
  }

  // The tile with the key, else the first button with the flag set
  // (is_default, is_cancel); null when neither is there.
  Tile* find_flag(const wchar_t* key, const wchar_t* flag) {
    if (Tile* t = d_.find(key)) return t;
    for (Tile* t : d_.tiles)
      if (t->type == L"button" && t->attr_true(flag)) return t;
    return nullptr;
  }

  void escape() {
    Tile* c = find_flag(L"cancel", L"is_cancel");
    if (c && d_.effectively_enabled(*c)) press(*c);
    else finish(d_, DLGCANCEL);
  }

  void ok() {
    Tile* a = find_flag(L"accept", L"is_default");
    if (!a) return say(L"this dialog has no OK tile");
    if (!d_.effectively_enabled(*a)) return say(L"tile " + quoted(a->key) + L" is disabled");
    if (focus_to(*a)) press(*a);
  }

  void cancel() {
    Tile* c = find_flag(L"cancel", L"is_cancel");
    if (!c) return escape();
    if (!d_.effectively_enabled(*c)) return say(L"tile " + quoted(c->key) + L" is disabled");
    if (focus_to(*c)) press(*c);
  }

  // Enter: a focused button is pressed; an edit box is confirmed
  // (CBR_SELECT). The default button follows, except from an edit box, list
  // box or image button without allow_accept, which keep Enter to themselves.
  void enter() {
    Tile* f = d_.find(d_.focus);
    if (f && !d_.effectively_enabled(*f)) f = nullptr;
    if (f && f->type == L"button") return press(*f);
    if (f && f->type == L"edit_box") {
      d_.typed.clear();
      fire(d_, *f, CBR_SELECT);
      if (d_.done) return;
    }
    bool keeps = f && (f->type == L"edit_box" || f->type == L"list_box" || f->type == L"image_button");
    if (keeps && !f->attr_true(L"allow_accept")) return;
    Tile* a = find_flag(L"accept", L"is_default");
    if (a && d_.effectively_enabled(*a)) press(*a);
  }

  // Picks rows of a list; a double click is a pick followed by CBR_DOUBLE_CLICK.
  void pick(Tile& t, const std::wstring& rows, bool dbl) {
    if (!is_list(t)) return (void)refuse(t, dbl ? L"dblclick" : L"pick");
    std::wstring value;
    size_t count = 0;
    size_t b = 0;
    while (b <= rows.size()) {
      size_t e = rows.find(L',', b);
      std::wstring part = rows.substr(b, e == std::wstring::npos ? std::wstring::npos : e - b);
      long row = 0;
      if (!parse_int(part, row) || row < 0 || static_cast<size_t>(row) >= t.list.size())
        return say(L"list " + quoted(t.key) + L" has no row " + quoted(part));
      if (!value.empty()) value += L' ';
      value += std::to_wstring(row);
      ++count;
      if (e == std::wstring::npos) break;
      b = e + 1;
    }
    bool multi = t.type == L"list_box" && t.attr_true(L"multiple_select");
    if (count > 1 && (!multi || dbl)) return say(L"list " + quoted(t.key) + L" takes one row");
    if (!focus_to(t)) return;
    set_value(t, value);
    fire(d_, t, CBR_SELECT);
    if (!dbl || d_.done) return;
    fire(d_, t, CBR_DOUBLE_CLICK);
    if (d_.done || !t.attr_true(L"allow_accept")) return;
    if (Tile* a = find_flag(L"accept", L"is_default"); a && d_.effectively_enabled(*a)) press(*a);
  }

  // @check: a toggle to 0 or 1, a radio button on (switching it off is
  // not something a user can do). No change fires nothing.
  void check(Tile& t, const std::wstring& arg) {
    std::wstring v = arg.empty() ? L"1" : arg;
    if (v != L"0" && v != L"1") return say(L"@check takes 0 or 1, not " + quoted(v));
    if (t.type == L"toggle") {
      if (t.value == v) return;  // already so: the user clicks nothing
      if (!focus_to(t)) return;
      t.value = v;
      fire(d_, t, CBR_SELECT);
      return;
    }
    if (t.type == L"radio_button") {
      if (v == L"0") return say(L"radio button " + quoted(t.key) + L" is switched off by choosing another");
      if (t.value == L"1") return;
      if (focus_to(t)) choose_radio(t);
      return;
    }
    refuse(t, L"check");
  }

  // @slide: the slider moves (stopping at its ends): CBR_DRAG, then CBR_SELECT
  // when the user lets go.
  void slide(Tile& t, const std::wstring& arg) {
    if (t.type != L"slider") return (void)refuse(t, L"slide");
    long v = 0;
    if (!parse_int(arg, v)) return say(L"@slide takes a whole number, not " + quoted(arg));
    long lo = static_cast<long>(t.attr_number(L"min_value", 0));
    long hi = static_cast<long>(t.attr_number(L"max_value", 10000));
    if (lo > hi) std::swap(lo, hi);
    v = v < lo ? lo : v > hi ? hi : v;  // the slider stops at its ends
    if (!focus_to(t)) return;
    t.value = std::to_wstring(v);
    fire(d_, t, CBR_DRAG);
    if (!d_.done) fire(d_, t, CBR_SELECT);
  }

  // @set: types into an edit box (cut to edit_limit; the action runs when
  // the box is left or confirmed); other kinds take the value as their own
  // action would (toggle, radio, list rows, slider, a cluster's button key).
  void type_into(Tile& t, const std::wstring& text) {
    if (t.type == L"toggle" || t.type == L"radio_button") return check(t, text);
    if (is_list(t)) return pick(t, text, false);
    if (t.type == L"slider") return slide(t, text);
    if (is_cluster_radio(t)) {
      Tile* b = d_.find(text);
      if (!b || b->type != L"radio_button" || radio_cluster_of(*b) != &t)
        return say(L"cluster " + quoted(t.key) + L" has no button " + quoted(text));
      return check(*b, L"1");
    }
    if (t.type != L"edit_box") return (void)refuse(t, L"set");
    if (!focus_to(t)) return;
    long limit = static_cast<long>(t.attr_number(L"edit_limit", 132));
    std::wstring v = text;
    if (limit >= 0 && v.size() > static_cast<size_t>(limit)) v.resize(static_cast<size_t>(limit));
    t.value = v;
    d_.typed = t.key;
  }

  // @click X,Y on an image or image button: its action gets the point.
  void click(Tile& t, const std::wstring& arg) {
    if (!is_image(t)) return (void)refuse(t, L"click");
    size_t comma = arg.find(L',');
    long x = 0, y = 0;
    if (comma == std::wstring::npos || !parse_int(arg.substr(0, comma), x) ||
        !parse_int(arg.substr(comma + 1), y))
      return say(L"@click takes X,Y, not " + quoted(arg));
    int cx = 0, cy = 0;
    tile_pixels(t, cx, cy);
    if (x < 0 || y < 0 || x >= cx || y >= cy)
      return say(L"point " + arg + L" lies outside image " + quoted(t.key));
    if (focus_to(t)) press(t, x, y);
  }

  // Carries out one "@" line (without the "@").
  void act(const std::wstring& line) {
    size_t pos = 0;
    std::wstring verb = lower(next_word(line, pos));
    if (verb == L"ok") return ok();
    if (verb == L"cancel") return cancel();
    if (verb == L"show") return write_listing(d_, L"now");
    if (verb == L"key") {
      std::wstring k = lower(next_word(line, pos));
      if (k == L"esc" || k == L"escape") return escape();
      if (k == L"enter" || k == L"return") return enter();
      if (k == L"f1") {
        Tile* h = d_.find(L"help");
        if (h && d_.effectively_enabled(*h)) return press(*h);
        return say(L"F1: this dialog has no help tile");
      }
      return say(L"key " + quoted(k) + L" does nothing here");
    }
    static const wchar_t* const kWin32Only[] = {L"spin", L"select", L"page", L"yes", L"no"};
    for (const wchar_t* w : kWin32Only)
      if (verb == w) return say(L"@" + verb + L" has no tile to act on in a DCL dialog");
    std::wstring key = next_word(line, pos);
    if (verb != L"set" && verb != L"pick" && verb != L"dblclick" && verb != L"check" &&
        verb != L"press" && verb != L"click" && verb != L"slide")
      return say(L"unknown action @" + verb);
    if (key.empty()) return say(L"@" + verb + L" needs a tile key");
    Tile* t = reach(key);
    if (!t) return;
    // @set takes the rest of the line after one blank, blanks included.
    std::wstring rest = pos < line.size() ? line.substr(pos + 1) : std::wstring();
    size_t p2 = pos;
    std::wstring arg = next_word(line, p2);
    if (verb == L"set") return type_into(*t, rest);
    if (verb == L"pick") return pick(*t, arg, false);
    if (verb == L"dblclick") return pick(*t, arg, true);
    if (verb == L"check") return check(*t, arg);
    if (verb == L"slide") return slide(*t, arg);
    if (verb == L"click") return click(*t, arg);
    // @press
    if (t->type == L"button" || t->type == L"image_button") {
      if (focus_to(*t)) press(*t);
      return;
    }
    if (t->type == L"toggle") return check(*t, t->value == L"1" ? L"0" : L"1");
    if (t->type == L"radio_button") return check(*t, L"1");
    refuse(*t, L"press");
  }

  Dialog& d_;
};

// One transcript line per tile with a key: kind, key, label, value, list
// items, image size and calls, and whether it is disabled.
// A listing asked for with "@show" marks the tile that has the focus.
void list_tile(const Dialog& d, const Tile& t, std::wstring& out, bool markFocus) {
  if (!t.key.empty()) {
    out += L"  " + t.type + L" " + t.key;
    bool container = !t.children.empty() && !is_cluster_radio(t);
    if (t.type == L"button" || t.type == L"toggle" || t.type == L"radio_button" || container)
      if (!t.attr(L"label").empty()) out += L" " + quoted(t.attr(L"label"));
    if (t.type != L"button" && !container) out += L" = " + quoted(t.value);
    if (is_list(t)) {
      out += L" [";
      for (size_t i = 0; i < t.list.size(); ++i) out += (i ? L", " : L"") + quoted(t.list[i]);
      out += L"]";
    }
    if (is_image(t)) {
      int cx = 0, cy = 0;
      tile_pixels(t, cx, cy);
      out += L" (" + std::to_wstring(cx) + L"x" + std::to_wstring(cy) + L", " +
             std::to_wstring(t.image.size()) + L" drawing calls" +
             (t.highlighted ? L", highlighted)" : L")");
    }
    if (!d.effectively_enabled(t)) out += L" (disabled)";
    if (markFocus && t.key == d.focus) out += L" (focus)";
    out += L"\n";
  }
  for (const auto& c : t.children) list_tile(d, *c, out, markFocus);
}

}  // namespace

void write_listing(const Dialog& d, const wchar_t* note) {
  std::wstring out = L"[Dialog " + quoted(d.root->attr(L"label")) + L" (" + d.name + L")";
  if (note) out += std::wstring(L", ") + note;
  out += L"]\n";
  const bool now = note && std::wcscmp(note, L"now") == 0;
  for (const auto& c : d.root->children) list_tile(d, *c, out, now);
  transcript_line(out);
}

void transcript_line(const std::wstring& text) {
  const std::wstring& before = transcript_text();
  if (!before.empty() && before.back() != L'\n') transcript_write(L"\n");
  transcript_write(text);
}

void run_script_loop(Dialog& d) { Driver(d).run(); }

}  // namespace arv::dcl
