// The controls of the stand-in platform: buttons, edits, statics, list and
// combo boxes, list views, tree views, up-down buttons and track bars, with
// their real state, their messages and the script actions a user does on
// them.
//
// A control's text is its window's text (dlg.cpp); everything else lives
// here, keyed by the window handle. Programmatic changes notify as Windows
// does (WM_SETTEXT on an edit sends EN_UPDATE and EN_CHANGE; list messages
// send nothing; list-view state changes send LVN_ITEMCHANGING/CHANGED);
// user actions notify as the user's clicks and keys do, in Windows' order.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/codec.h"
#include "platform/session.h"
#include "win32/commctrl.h"
#include "win32/resources.h"
#include "win32/winuser.h"
#include "controls_state.h"

namespace arv {
namespace {

using namespace ctlstate;

DWORD styleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)); }
std::wstring textOf(HWND h) { return rt::text_raw(h); }
int idOf(HWND h) { return GetDlgCtrlID(h); }

bool isDropList(HWND h) { return (styleOf(h) & 3) == CBS_DROPDOWNLIST; }
bool isMulti(HWND h) { return (styleOf(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

// --- Sorting as the list controls of Windows do ----------------------------------

// Windows sorts list texts with the user's locale, case-blind, accents
// after the base letter, with hyphens and apostrophes ignored first ("word
// sort"), symbols before digits before letters.
wchar_t baseLetter(wchar_t c) {
  static const wchar_t* from = L"àáâãäåçèéêëìíîïñòóôõöùúûüýÿ";
  static const wchar_t* to = L"aaaaaaceeeeiiiinooooouuuuyy";
  c = fold_lower(c);
  for (int i = 0; from[i]; ++i)
    if (from[i] == c) return to[i];
  return c;
}

int charClass(wchar_t c) {
  if (c >= L'0' && c <= L'9') return 1;
  // Letters: ASCII, and the accented Latin letters (whatever the C locale says).
  if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
      iswalpha(c))
    return 2;
  return 0;
}

int sortCompare(const std::wstring& a, const std::wstring& b) {
  auto strip = [](const std::wstring& s) {
    std::wstring o;
    for (wchar_t c : s)
      if (c != L'-' && c != L'\'') o += c;
    return o;
  };
  std::wstring x = strip(a), y = strip(b);
  size_t n = std::min(x.size(), y.size());
  for (size_t i = 0; i < n; ++i) {
    int cx = charClass(x[i]), cy = charClass(y[i]);
    if (cx != cy) return cx < cy ? -1 : 1;
    wchar_t bx = baseLetter(x[i]), by = baseLetter(y[i]);
    if (bx != by) return bx < by ? -1 : 1;
  }
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  // Equal as words: accents, then case (lower first), then the stripped marks.
  for (size_t i = 0; i < n; ++i) {
    wchar_t lx = fold_lower(x[i]), ly = fold_lower(y[i]);
    if (lx != ly) return lx < ly ? -1 : 1;
  }
  for (size_t i = 0; i < n; ++i)
    if (x[i] != y[i]) return iswlower(x[i]) ? -1 : 1;
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Where a sorted list puts a new text: after the equal ones.
int sortedPosition(const std::vector<Item>& items, const std::wstring& t) {
  int k = 0;
  while (k < static_cast<int>(items.size()) && sortCompare(items[static_cast<size_t>(k)].text, t) <= 0) ++k;
  return k;
}

bool startsNoCase(const std::wstring& s, const std::wstring& prefix) {
  if (prefix.size() > s.size()) return false;
  return compare_nocase(s.substr(0, prefix.size()).c_str(), prefix.c_str()) == 0;
}

int findString(const std::vector<Item>& items, int start, const std::wstring& t, bool exact) {
  int n = static_cast<int>(items.size());
  if (n == 0) return -1;
  int from = (start < -1 || start >= n) ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    int i = (from + k) % n;
    const std::wstring& s = items[static_cast<size_t>(i)].text;
    if (exact ? compare_nocase(s.c_str(), t.c_str()) == 0 : startsNoCase(s, t)) return i;
  }
  return -1;
}

std::wstring quoted(const std::wstring& s) {
  std::wstring o = L"\"";
  for (wchar_t c : s) {
    if (c == L'\n') o += L"\\n";
    else if (c != L'\r') o += c;
  }
  return o + L"\"";
}

std::vector<int> parseRows(const std::wstring& s, bool& ok) {
  std::vector<int> rows;
  ok = true;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == L' ' || s[i] == L',')) ++i;
    if (i >= s.size()) break;
    wchar_t* end = nullptr;
    long v = std::wcstol(s.c_str() + i, &end, 10);
    if (end == s.c_str() + i) { ok = false; return rows; }
    rows.push_back(static_cast<int>(v));
    i = static_cast<size_t>(end - s.c_str());
  }
  if (rows.empty()) ok = false;
  return rows;
}

// --- Edits --------------------------------------------------------------------

void editChanged(HWND h) {
  rt::notify_command(h, EN_UPDATE);
  rt::notify_command(h, EN_CHANGE);
}

// --- List views -------------------------------------------------------------------

// Changes a row's state and notifies as Windows does; false when the parent
// refused the change.
bool lvSetState(Ctl* c, int row, UINT state, UINT mask) {
  LvRow& r = c->rows[static_cast<size_t>(row)];
  UINT next = (r.state & ~mask) | (state & mask);
  if (next == r.state) return true;
  NMLISTVIEW nm{};
  nm.iItem = row;
  nm.uOldState = r.state;
  nm.uNewState = next;
  nm.uChanged = LVIF_STATE;
  nm.lParam = r.data;
  HWND h = c->h;
  if (rt::notify(h, &nm.hdr, LVN_ITEMCHANGING)) return false;
  c = ctl(h);
  if (!c || row >= static_cast<int>(c->rows.size())) return false;
  c->rows[static_cast<size_t>(row)].state = next;
  InvalidateRect(h, nullptr, TRUE);
  nm = NMLISTVIEW{};
  nm.iItem = row;
  nm.uOldState = r.state == next ? 0 : 0;
  nm.uNewState = next;
  nm.uChanged = LVIF_STATE;
  nm.lParam = c->rows[static_cast<size_t>(row)].data;
  rt::notify(h, &nm.hdr, LVN_ITEMCHANGED);
  return true;
}

void lvSelect(Ctl* c, int row, bool on) {
  HWND h = c->h;
  bool single = (styleOf(h) & LVS_SINGLESEL) != 0;
  if (on && single) {
    for (int k = 0; c && k < static_cast<int>(c->rows.size()); ++k) {
      if (k != row && (c->rows[static_cast<size_t>(k)].state & LVIS_SELECTED)) lvSetState(c, k, 0, LVIS_SELECTED);
      c = ctl(h);
    }
  }
  if (c && row < static_cast<int>(c->rows.size())) lvSetState(c, row, on ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

int lvInsertPosition(Ctl* c, HWND h, int want, const std::wstring& text) {
  int n = static_cast<int>(c->rows.size());
  DWORD s = styleOf(h);
  if (s & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
    bool asc = (s & LVS_SORTASCENDING) != 0;
    int k = 0;
    while (k < n) {
      int cmp = sortCompare(c->rows[static_cast<size_t>(k)].cells[0], text);
      if (asc ? cmp > 0 : cmp < 0) break;
      ++k;
    }
    return k;
  }
  return want < 0 || want > n ? n : want;
}

void lvCellCopy(const std::wstring& s, LPWSTR buf, int size) {
  if (!buf || size <= 0) return;
  size_t n = std::min(s.size(), static_cast<size_t>(size) - 1);
  std::wmemcpy(buf, s.data(), n);
  buf[n] = 0;
}

// --- Trees ----------------------------------------------------------------------------

TreeNode* treeNode(Ctl* c, HTREEITEM item) {
  uintptr_t id = reinterpret_cast<uintptr_t>(item);
  for (auto& n : c->nodes)
    if (n->id == id) return n.get();
  return nullptr;
}

HTREEITEM handleOf(TreeNode* n) { return n ? reinterpret_cast<HTREEITEM>(n->id) : nullptr; }

std::vector<TreeNode*>& siblingsOf(Ctl* c, TreeNode* n) { return n->parent ? n->parent->kids : c->roots; }

void treeErase(Ctl* c, TreeNode* n) {
  for (TreeNode* k : std::vector<TreeNode*>(n->kids)) treeErase(c, k);
  auto& sib = siblingsOf(c, n);
  sib.erase(std::remove(sib.begin(), sib.end(), n), sib.end());
  if (c->selected == n) c->selected = nullptr;
  c->nodes.erase(std::remove_if(c->nodes.begin(), c->nodes.end(),
                                [&](const std::unique_ptr<TreeNode>& p) { return p.get() == n; }),
                 c->nodes.end());
}

std::wstring treePath(TreeNode* n) {
  std::wstring p;
  while (n) {
    p = n->text + (p.empty() ? L"" : L"/" + p);
    n = n->parent;
  }
  return p;
}

// Selects a node with the notifications; false when the parent refused.
bool treeSelect(Ctl* c, TreeNode* n, UINT action) {
  if (c->selected == n) return true;
  HWND h = c->h;
  NMTREEVIEWW nm{};
  nm.action = action;
  nm.itemOld.hItem = handleOf(c->selected);
  nm.itemOld.lParam = c->selected ? c->selected->data : 0;
  nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
  nm.itemNew.hItem = handleOf(n);
  nm.itemNew.lParam = n ? n->data : 0;
  nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM;
  if (rt::notify(h, &nm.hdr, TVN_SELCHANGING)) return false;
  c = ctl(h);
  if (!c) return false;
  c->selected = n;
  for (TreeNode* p = n ? n->parent : nullptr; p; p = p->parent) p->expanded = true;
  InvalidateRect(h, nullptr, TRUE);
  rt::notify(h, &nm.hdr, TVN_SELCHANGED);
  return true;
}

// --- Up-down buttons ------------------------------------------------------------------

void setBuddyInt(Ctl* c) {
  if (!(styleOf(c->h) & UDS_SETBUDDYINT) || !IsWindow(c->buddy)) return;
  std::wstring t;
  if (c->base == 16) {
    wchar_t b[16];
    swprintf(b, 16, L"0x%X", static_cast<unsigned>(c->pos));
    t = b;
  } else {
    t = std::to_wstring(c->pos);
    if (!(styleOf(c->h) & UDS_NOTHOUSANDS) && std::abs(c->pos) >= 1000) {
      // Windows groups thousands with the locale's separator ("." in Dutch).
      std::wstring digits = std::to_wstring(std::abs(c->pos));
      std::wstring g;
      int k = 0;
      for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++k) {
        if (k && k % 3 == 0) g.insert(g.begin(), L'.');
        g.insert(g.begin(), *it);
      }
      t = (c->pos < 0 ? L"-" : L"") + g;
    }
  }
  SetWindowTextW(c->buddy, t.c_str());
}

int clampRange(const Ctl* c, int v) {
  int a = std::min(c->lo, c->hi), b = std::max(c->lo, c->hi);
  return std::clamp(v, a, b);
}

// The position as the buddy's text gives it (UDS_SETBUDDYINT reads it back
// before each click, as Windows does).
void readBuddyInt(Ctl* c) {
  if (!(styleOf(c->h) & UDS_SETBUDDYINT) || !IsWindow(c->buddy)) return;
  std::wstring t;
  for (wchar_t ch : textOf(c->buddy))
    if (ch != L'.' && ch != L' ') t += ch;
  wchar_t* end = nullptr;
  long v = std::wcstol(t.c_str(), &end, c->base == 16 ? 16 : 10);
  if (end != t.c_str()) c->pos = clampRange(c, static_cast<int>(v));
}

void spinOnce(Ctl* c, bool up) {
  HWND h = c->h;
  readBuddyInt(c);
  int dir = c->hi >= c->lo ? 1 : -1;
  NMUPDOWN nm{};
  nm.iPos = c->pos;
  nm.iDelta = up ? dir : -dir;
  if (rt::notify(h, &nm.hdr, UDN_DELTAPOS)) return;
  c = ctl(h);
  if (!c) return;
  int target = c->pos + nm.iDelta;
  int a = std::min(c->lo, c->hi), b = std::max(c->lo, c->hi);
  if (target < a || target > b) {
    if (!(styleOf(h) & UDS_WRAP)) target = std::clamp(target, a, b);
    else target = target < a ? b : a;
  }
  bool moved = target != c->pos;
  c->pos = target;
  if (moved) setBuddyInt(c);
  c = ctl(h);
  if (!c) return;
  UINT msg = (styleOf(h) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
  SendMessageW(GetParent(h), msg, MAKEWPARAM(SB_THUMBPOSITION, c->pos), reinterpret_cast<LPARAM>(h));
}

// --- Buttons --------------------------------------------------------------------------

DWORD buttonType(HWND h) { return styleOf(h) & BS_TYPEMASK; }

bool isCheckType(DWORD t) {
  return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
}
bool isRadioType(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

std::vector<HWND> radioGroup(HWND h);

void clickButton(Ctl* c) {
  HWND h = c->h;
  DWORD t = buttonType(h);
  if (t == BS_AUTOCHECKBOX) c->check = c->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  else if (t == BS_AUTO3STATE) c->check = (c->check + 1) % 3;
  else if (t == BS_AUTORADIOBUTTON) {
    // Clear the other automatic radio buttons of the group.
    for (HWND o : radioGroup(h))
      if (o != h)
        if (Ctl* oc = ctl(o); oc && buttonType(o) == BS_AUTORADIOBUTTON) oc->check = BST_UNCHECKED;
    c->check = BST_CHECKED;
  }
  InvalidateRect(h, nullptr, TRUE);
  rt::notify_command(h, BN_CLICKED);
}

// The radio buttons of h's group: from the last WS_GROUP control at or
// before h up to the next WS_GROUP control, in creation order (handles grow
// with creation).
std::vector<HWND> radioGroup(HWND h) {
  std::vector<HWND> order;
  HWND parent = GetParent(h);
  // Children in creation order: collect by walking the tab order of all
  // controls, which GetNextDlgTabItem cannot give for non-tab-stops; the
  // control table is ordered by handle, and handles grow with creation.
  for (auto& [hw, c] : ctls())
    if (GetParent(hw) == parent) order.push_back(hw);
  std::sort(order.begin(), order.end(),
            [](HWND a, HWND b) { return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b); });
  auto it = std::find(order.begin(), order.end(), h);
  if (it == order.end()) return {h};
  auto start = it;
  while (start != order.begin() && !(styleOf(*start) & WS_GROUP)) --start;
  std::vector<HWND> group;
  for (auto k = start; k != order.end(); ++k) {
    if (k != start && (styleOf(*k) & WS_GROUP)) break;
    if (rt::is_class(*k, L"BUTTON") && isRadioType(buttonType(*k))) group.push_back(*k);
  }
  return group;
}

}  // namespace

std::vector<HWND> radio_group_of(HWND button) { return radioGroup(button); }

namespace rt {

void control_attach(HWND h, HWND previous, HINSTANCE inst) {
  auto c = std::make_unique<Ctl>();
  c->h = h;
  if (is_class(h, L"BUTTON")) c->kind = Kind::Button;
  else if (is_class(h, L"EDIT")) c->kind = Kind::Edit;
  else if (is_class(h, L"STATIC")) c->kind = Kind::Static;
  else if (is_class(h, L"LISTBOX")) c->kind = Kind::ListBox;
  else if (is_class(h, L"COMBOBOX") || is_class(h, WC_COMBOBOXEXW)) c->kind = Kind::Combo;
  else if (is_class(h, WC_LISTVIEWW)) c->kind = Kind::ListView;
  else if (is_class(h, WC_TREEVIEWW)) c->kind = Kind::Tree;
  else if (is_class(h, UPDOWN_CLASSW)) { c->kind = Kind::UpDown; c->lo = 100; c->hi = 0; c->pos = 0; }
  else if (is_class(h, TRACKBAR_CLASSW)) c->kind = Kind::TrackBar;
  else if (is_class(h, WC_TABCONTROLW)) c->kind = Kind::Tab;
  else return;   // plain windows and dialogs keep no control state
  DWORD s = styleOf(h);
  if (c->kind == Kind::Static) {
    DWORD type = s & SS_TYPEMASK;
    const std::wstring& t = text_raw(h);
    if ((type == SS_ICON || type == SS_BITMAP) && !t.empty()) {
      // The template names the image: "#150" or a resource name.
      std::wstring name = t;
      LPCWSTR res = name.c_str();
      if (name[0] == L'#') res = MAKEINTRESOURCEW(std::wcstol(name.c_str() + 1, nullptr, 10));
      c->image = type == SS_ICON ? static_cast<HANDLE>(LoadIconW(inst, res))
                                 : static_cast<HANDLE>(LoadBitmapW(inst, res));
      if (!c->image) report(L"image " + name + L" of control " + std::to_wstring(idOf(h)) + L" not in the module's resources");
    }
  }
  if (c->kind == Kind::UpDown && (s & UDS_AUTOBUDDY) && previous) c->buddy = previous;
  ctls()[h] = std::move(c);
  if (Ctl* cc = ctl(h); cc && cc->kind == Kind::UpDown && cc->buddy) readBuddyInt(cc);
}

void control_detach(HWND h) {
  Ctl* c = ctl(h);
  if (!c) return;
  // Images the control was given stay the caller's; images it loaded from
  // its template are its own.
  ctls().erase(h);
}

bool control_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& r) {
  Ctl* c = ctl(h);
  if (!c) return false;
  r = 0;
  // Focus notifications.
  if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) {
    bool set = msg == WM_SETFOCUS;
    switch (c->kind) {
      case Kind::Edit: notify_command(h, set ? EN_SETFOCUS : EN_KILLFOCUS); break;
      case Kind::ListBox: notify_command(h, set ? LBN_SETFOCUS : LBN_KILLFOCUS); break;
      case Kind::Combo:
        if (!set && c->dropped) { c->dropped = false; notify_command(h, CBN_CLOSEUP); }
        notify_command(h, set ? CBN_SETFOCUS : CBN_KILLFOCUS);
        break;
      case Kind::Button:
        if (styleOf(h) & BS_NOTIFY) notify_command(h, set ? BN_SETFOCUS : BN_KILLFOCUS);
        break;
      case Kind::ListView:
      case Kind::Tree: {
        NMHDR hdr{};
        notify(h, &hdr, set ? NM_SETFOCUS : NM_KILLFOCUS);
        break;
      }
      default: break;
    }
    return true;
  }
  switch (c->kind) {
    case Kind::Tab: {
      int n = static_cast<int>(c->items.size());
      int i = static_cast<int>(wp);
      TCITEMW* it = reinterpret_cast<TCITEMW*>(lp);
      switch (msg) {
        case TCM_GETITEMCOUNT: r = n; return true;
        case TCM_GETCURSEL: r = c->cur; return true;
        case TCM_SETCURSEL:
          r = c->cur;
          if (i >= 0 && i < n) c->cur = i;
          else r = -1;
          return true;
        case TCM_INSERTITEMW: {
          if (!it) { r = -1; return true; }
          Item item;
          if ((it->mask & TCIF_TEXT) && it->pszText) item.text = it->pszText;
          if (it->mask & TCIF_PARAM) item.data = it->lParam;
          int at = std::clamp(i, 0, n);
          c->items.insert(c->items.begin() + at, item);
          if (c->cur < 0) c->cur = 0;
          else if (c->cur >= at && n > 0) ++c->cur;
          r = at;
          return true;
        }
        case TCM_DELETEITEM:
          if (i < 0 || i >= n) { r = FALSE; return true; }
          c->items.erase(c->items.begin() + i);
          if (c->cur >= static_cast<int>(c->items.size())) c->cur = static_cast<int>(c->items.size()) - 1;
          r = TRUE;
          return true;
        case TCM_SETITEMW:
          if (!it || i < 0 || i >= n) { r = FALSE; return true; }
          if ((it->mask & TCIF_TEXT) && it->pszText) c->items[static_cast<size_t>(i)].text = it->pszText;
          if (it->mask & TCIF_PARAM) c->items[static_cast<size_t>(i)].data = it->lParam;
          InvalidateRect(h, nullptr, TRUE);
          r = TRUE;
          return true;
        case TCM_GETITEMW:
          if (!it || i < 0 || i >= n) { r = FALSE; return true; }
          if ((it->mask & TCIF_TEXT) && it->pszText && it->cchTextMax > 0) {
            const std::wstring& t = c->items[static_cast<size_t>(i)].text;
            size_t k = std::min(t.size(), static_cast<size_t>(it->cchTextMax - 1));
            t.copy(it->pszText, k);
            it->pszText[k] = L'\0';
          }
          if (it->mask & TCIF_PARAM) it->lParam = c->items[static_cast<size_t>(i)].data;
          r = TRUE;
          return true;
      }
      return false;
    }
    case Kind::Button:
      switch (msg) {
        case BM_GETCHECK: r = c->check; return true;
        case BM_SETCHECK: c->check = static_cast<UINT>(wp) & 3; InvalidateRect(h, nullptr, TRUE); return true;
        case BM_GETSTATE: r = c->check | (GetFocus() == h ? BST_FOCUS : 0); return true;
        case BM_SETSTATE: return true;
        case BM_SETSTYLE:
          SetWindowLongPtrW(h, GWL_STYLE, static_cast<LONG_PTR>((styleOf(h) & ~0xFFFFu) | (wp & 0xFFFF)));
          return true;
        case BM_CLICK: if (IsWindowEnabled(h)) clickButton(c); return true;
        case BM_SETIMAGE: r = reinterpret_cast<LRESULT>(c->image); c->image = reinterpret_cast<HANDLE>(lp); return true;
        case BM_GETIMAGE: r = reinterpret_cast<LRESULT>(c->image); return true;
      }
      return false;
    case Kind::Static:
      switch (msg) {
        case STM_SETIMAGE:
        case STM_SETICON:
          r = reinterpret_cast<LRESULT>(c->image);
          c->image = msg == STM_SETICON ? reinterpret_cast<HANDLE>(wp) : reinterpret_cast<HANDLE>(lp);
          InvalidateRect(h, nullptr, TRUE);
          return true;
        case STM_GETIMAGE:
        case STM_GETICON: r = reinterpret_cast<LRESULT>(c->image); return true;
      }
      return false;
    case Kind::Edit:
      switch (msg) {
        case WM_SETTEXT:
          set_text_raw(h, lp ? reinterpret_cast<LPCWSTR>(lp) : L"");
          c->modified = false;
          c->selStart = c->selEnd = 0;
          InvalidateRect(h, nullptr, TRUE);
          editChanged(h);
          r = TRUE;
          return true;
        case EM_GETSEL: {
          if (wp) *reinterpret_cast<DWORD*>(wp) = static_cast<DWORD>(c->selStart);
          if (lp) *reinterpret_cast<DWORD*>(lp) = static_cast<DWORD>(c->selEnd);
          r = MAKELONG(c->selStart, c->selEnd);
          return true;
        }
        case EM_SETSEL: {
          int n = static_cast<int>(text_raw(h).size());
          int a = static_cast<int>(static_cast<intptr_t>(wp)), b = static_cast<int>(lp);
          if (a == -1) { c->selStart = c->selEnd; return true; }
          if (b < 0 || b > n) b = n;
          if (a < 0 || a > n) a = n;
          c->selStart = std::min(a, b);
          c->selEnd = std::max(a, b);
          return true;
        }
        case EM_REPLACESEL: {
          std::wstring t = text_raw(h);
          std::wstring ins = lp ? reinterpret_cast<LPCWSTR>(lp) : L"";
          int a = std::min(c->selStart, static_cast<int>(t.size()));
          int b = std::min(c->selEnd, static_cast<int>(t.size()));
          t.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), ins);
          set_text_raw(h, t);
          c->selStart = c->selEnd = a + static_cast<int>(ins.size());
          c->modified = true;
          editChanged(h);
          return true;
        }
        case EM_LIMITTEXT: c->limit = wp ? static_cast<int>(wp) : 0x7FFFFFFE; return true;
        case EM_GETLIMITTEXT: r = c->limit; return true;
        case EM_GETMODIFY: r = c->modified ? TRUE : FALSE; return true;
        case EM_SETMODIFY: c->modified = wp != 0; return true;
        case EM_SETREADONLY:
          SetWindowLongPtrW(h, GWL_STYLE, static_cast<LONG_PTR>(wp ? (styleOf(h) | ES_READONLY) : (styleOf(h) & ~ES_READONLY)));
          r = TRUE;
          return true;
        case EM_GETLINECOUNT: {
          const std::wstring& t = text_raw(h);
          r = 1 + static_cast<LRESULT>(std::count(t.begin(), t.end(), L'\n'));
          return true;
        }
      }
      return false;
    case Kind::ListBox:
    case Kind::Combo: {
      bool combo = c->kind == Kind::Combo;
      if (combo && is_class(h, WC_COMBOBOXEXW) && comboex_message(c, h, msg, wp, lp, r)) return true;
      bool multi = !combo && isMulti(h);
      int n = static_cast<int>(c->items.size());
      auto text = [&](int i) -> const std::wstring& { return c->items[static_cast<size_t>(i)].text; };
      // Combo messages share the list box's meanings; map them.
      UINT m = msg;
      if (combo) {
        switch (msg) {
          case CB_ADDSTRING: m = LB_ADDSTRING; break;
          case CB_INSERTSTRING: m = LB_INSERTSTRING; break;
          case CB_DELETESTRING: m = LB_DELETESTRING; break;
          case CB_RESETCONTENT: m = LB_RESETCONTENT; break;
          case CB_GETCOUNT: m = LB_GETCOUNT; break;
          case CB_GETCURSEL: m = LB_GETCURSEL; break;
          case CB_SETCURSEL: m = LB_SETCURSEL; break;
          case CB_GETLBTEXT: m = LB_GETTEXT; break;
          case CB_GETLBTEXTLEN: m = LB_GETTEXTLEN; break;
          case CB_FINDSTRING: m = LB_FINDSTRING; break;
          case CB_FINDSTRINGEXACT: m = LB_FINDSTRINGEXACT; break;
          case CB_SELECTSTRING: m = LB_SELECTSTRING; break;
          case CB_GETITEMDATA: m = LB_GETITEMDATA; break;
          case CB_SETITEMDATA: m = LB_SETITEMDATA; break;
          case CB_LIMITTEXT: c->limit = wp ? static_cast<int>(wp) : 0x7FFFFFFE; r = TRUE; return true;
          case CB_GETDROPPEDSTATE: r = c->dropped ? TRUE : FALSE; return true;
          case CB_SHOWDROPDOWN: c->dropped = wp != 0; r = TRUE; return true;
          case CB_GETEDITSEL: r = MAKELONG(c->selStart, c->selEnd); return true;
          case CB_SETEDITSEL: c->selStart = LOWORD(lp); c->selEnd = HIWORD(lp); r = TRUE; return true;
          case WM_GETTEXT:
          case WM_GETTEXTLENGTH:
            if (isDropList(h)) {
              std::wstring t = c->cur >= 0 && c->cur < n ? text(c->cur) : L"";
              if (msg == WM_GETTEXTLENGTH) { r = static_cast<LRESULT>(t.size()); return true; }
              if (!wp || !lp) return true;
              size_t k = std::min(t.size(), static_cast<size_t>(wp) - 1);
              std::wmemcpy(reinterpret_cast<LPWSTR>(lp), t.data(), k);
              reinterpret_cast<LPWSTR>(lp)[k] = 0;
              r = static_cast<LRESULT>(k);
              return true;
            }
            return false;
          case WM_SETTEXT:
            if (isDropList(h)) { r = FALSE; return true; }
            set_text_raw(h, lp ? reinterpret_cast<LPCWSTR>(lp) : L"");
            InvalidateRect(h, nullptr, TRUE);
            r = TRUE;
            return true;
          default: return false;
        }
      }
      auto syncEdit = [&] {
        if (combo && !isDropList(h)) set_text_raw(h, c->cur >= 0 && c->cur < static_cast<int>(c->items.size()) ? text(c->cur) : L"");
      };
      switch (m) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING: {
          std::wstring t = lp ? reinterpret_cast<LPCWSTR>(lp) : L"";
          bool sorted = (styleOf(h) & (combo ? CBS_SORT : LBS_SORT)) != 0;
          int at;
          if (m == LB_ADDSTRING) at = sorted ? sortedPosition(c->items, t) : n;
          else {
            at = static_cast<int>(static_cast<intptr_t>(wp));
            if (at < -1 || at > n) { r = LB_ERR; return true; }
            if (at == -1) at = n;
          }
          Item it;
          it.text = t;
          c->items.insert(c->items.begin() + at, it);
          if (!multi && c->cur >= at) ++c->cur;
          InvalidateRect(h, nullptr, TRUE);
          r = at;
          return true;
        }
        case LB_DELETESTRING: {
          int i = static_cast<int>(wp);
          if (i < 0 || i >= n) { r = LB_ERR; return true; }
          c->items.erase(c->items.begin() + i);
          if (c->cur == i) c->cur = -1;
          else if (c->cur > i) --c->cur;
          InvalidateRect(h, nullptr, TRUE);
          r = n - 1;
          return true;
        }
        case LB_RESETCONTENT:
          c->items.clear();
          c->cur = -1;
          c->top = 0;
          if (combo && !isDropList(h)) set_text_raw(h, L"");
          InvalidateRect(h, nullptr, TRUE);
          return true;
        case LB_GETCOUNT: r = n; return true;
        case LB_GETCURSEL:
          if (multi) { r = c->cur >= 0 && c->cur < n ? c->cur : LB_ERR; return true; }
          r = c->cur >= 0 && c->cur < n ? c->cur : LB_ERR;
          return true;
        case LB_SETCURSEL: {
          int i = static_cast<int>(static_cast<intptr_t>(wp));
          if (multi) { r = LB_ERR; return true; }
          c->cur = (i >= 0 && i < n) ? i : -1;
          syncEdit();
          InvalidateRect(h, nullptr, TRUE);
          r = (i >= 0 && i < n) ? i : LB_ERR;
          return true;
        }
        case LB_GETTEXT: {
          int i = static_cast<int>(wp);
          if (i < 0 || i >= n || !lp) { r = LB_ERR; return true; }
          std::wcscpy(reinterpret_cast<LPWSTR>(lp), text(i).c_str());
          r = static_cast<LRESULT>(text(i).size());
          return true;
        }
        case LB_GETTEXTLEN: {
          int i = static_cast<int>(wp);
          r = (i < 0 || i >= n) ? LB_ERR : static_cast<LRESULT>(text(i).size());
          return true;
        }
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
        case LB_SELECTSTRING: {
          std::wstring t = lp ? reinterpret_cast<LPCWSTR>(lp) : L"";
          int i = findString(c->items, static_cast<int>(static_cast<intptr_t>(wp)), t, m == LB_FINDSTRINGEXACT);
          if (m == LB_SELECTSTRING && i >= 0) {
            if (multi) c->items[static_cast<size_t>(i)].sel = true;
            c->cur = i;
            syncEdit();
            InvalidateRect(h, nullptr, TRUE);
          }
          r = i >= 0 ? i : LB_ERR;
          return true;
        }
        case LB_GETITEMDATA: {
          int i = static_cast<int>(wp);
          r = (i < 0 || i >= n) ? LB_ERR : c->items[static_cast<size_t>(i)].data;
          return true;
        }
        case LB_SETITEMDATA: {
          int i = static_cast<int>(wp);
          if (i < 0 || i >= n) { r = LB_ERR; return true; }
          c->items[static_cast<size_t>(i)].data = lp;
          return true;
        }
      }
      if (combo) return false;
      switch (msg) {
        case LB_SETSEL: {
          if (!multi) { r = LB_ERR; return true; }
          int i = static_cast<int>(lp);
          if (i == -1) for (auto& it : c->items) it.sel = wp != 0;
          else if (i >= 0 && i < n) { c->items[static_cast<size_t>(i)].sel = wp != 0; c->cur = i; }
          else { r = LB_ERR; return true; }
          InvalidateRect(h, nullptr, TRUE);
          return true;
        }
        case LB_GETSEL: {
          int i = static_cast<int>(wp);
          if (i < 0 || i >= n) { r = LB_ERR; return true; }
          r = multi ? (c->items[static_cast<size_t>(i)].sel ? 1 : 0) : (c->cur == i ? 1 : 0);
          return true;
        }
        case LB_GETSELCOUNT: {
          if (!multi) { r = LB_ERR; return true; }
          r = std::count_if(c->items.begin(), c->items.end(), [](const Item& it) { return it.sel; });
          return true;
        }
        case LB_GETSELITEMS: {
          if (!multi) { r = LB_ERR; return true; }
          int k = 0;
          int* out = reinterpret_cast<int*>(lp);
          for (int i = 0; i < n && k < static_cast<int>(wp); ++i)
            if (c->items[static_cast<size_t>(i)].sel) out[k++] = i;
          r = k;
          return true;
        }
        case LB_SELITEMRANGE:
        case LB_SELITEMRANGEEX: {
          if (!multi) { r = LB_ERR; return true; }
          int a, b;
          bool on = true;
          if (msg == LB_SELITEMRANGE) { on = wp != 0; a = LOWORD(lp); b = HIWORD(lp); }
          else { a = static_cast<int>(wp); b = static_cast<int>(lp); if (b < a) { on = false; std::swap(a, b); } }
          for (int i = std::max(0, a); i <= std::min(b, n - 1); ++i) c->items[static_cast<size_t>(i)].sel = on;
          InvalidateRect(h, nullptr, TRUE);
          return true;
        }
        case LB_GETTOPINDEX: r = c->top; return true;
        case LB_SETTOPINDEX: c->top = std::clamp(static_cast<int>(wp), 0, std::max(0, n - 1)); return true;
        case LB_GETCARETINDEX: r = c->cur; return true;
        case LB_SETCARETINDEX: c->cur = static_cast<int>(wp); return true;
        case LB_GETANCHORINDEX: r = c->anchor; return true;
        case LB_SETANCHORINDEX: c->anchor = static_cast<int>(wp); return true;
      }
      return false;
    }
    case Kind::ListView: {
      int n = static_cast<int>(c->rows.size());
      switch (msg) {
        case WM_PAINT: {
          // Each repaint of a list view asks its parent about custom drawing.
          NMCUSTOMDRAW cd{};
          cd.dwDrawStage = CDDS_PREPAINT;
          GetClientRect(h, &cd.rc);
          notify(h, &cd.hdr, NM_CUSTOMDRAW);
          return true;
        }
        case LVM_GETITEMCOUNT: r = n; return true;
        case LVM_INSERTCOLUMNW: {
          const LVCOLUMNW* col = reinterpret_cast<const LVCOLUMNW*>(lp);
          if (!col) { r = -1; return true; }
          int at = std::clamp(static_cast<int>(wp), 0, static_cast<int>(c->cols.size()));
          LvColumn lc;
          if ((col->mask & LVCF_TEXT) && col->pszText) lc.text = col->pszText;
          if (col->mask & LVCF_WIDTH) lc.width = col->cx;
          if (col->mask & LVCF_FMT) lc.fmt = col->fmt;
          c->cols.insert(c->cols.begin() + at, lc);
          for (auto& row : c->rows)
            if (at > 0 && static_cast<int>(row.cells.size()) > at) row.cells.insert(row.cells.begin() + at, L"");
          r = at;
          return true;
        }
        case LVM_DELETECOLUMN: {
          int i = static_cast<int>(wp);
          if (i < 0 || i >= static_cast<int>(c->cols.size())) { r = FALSE; return true; }
          c->cols.erase(c->cols.begin() + i);
          for (auto& row : c->rows)
            if (i > 0 && static_cast<int>(row.cells.size()) > i) row.cells.erase(row.cells.begin() + i);
          r = TRUE;
          return true;
        }
        case LVM_GETCOLUMNWIDTH: {
          int i = static_cast<int>(wp);
          r = i >= 0 && i < static_cast<int>(c->cols.size()) ? c->cols[static_cast<size_t>(i)].width : 0;
          return true;
        }
        case LVM_SETCOLUMNWIDTH: {
          int i = static_cast<int>(wp);
          if (i < 0 || i >= static_cast<int>(c->cols.size())) { r = FALSE; return true; }
          c->cols[static_cast<size_t>(i)].width = static_cast<int>(LOWORD(lp));
          r = TRUE;
          return true;
        }
        case LVM_GETCOLUMNW: {
          LVCOLUMNW* col = reinterpret_cast<LVCOLUMNW*>(lp);
          int i = static_cast<int>(wp);
          if (!col || i < 0 || i >= static_cast<int>(c->cols.size())) { r = FALSE; return true; }
          if (col->mask & LVCF_TEXT) lvCellCopy(c->cols[static_cast<size_t>(i)].text, col->pszText, col->cchTextMax);
          if (col->mask & LVCF_WIDTH) col->cx = c->cols[static_cast<size_t>(i)].width;
          if (col->mask & LVCF_FMT) col->fmt = c->cols[static_cast<size_t>(i)].fmt;
          r = TRUE;
          return true;
        }
        case LVM_SETCOLUMNW: {
          const LVCOLUMNW* col = reinterpret_cast<const LVCOLUMNW*>(lp);
          int i = static_cast<int>(wp);
          if (!col || i < 0 || i >= static_cast<int>(c->cols.size())) { r = FALSE; return true; }
          if ((col->mask & LVCF_TEXT) && col->pszText) c->cols[static_cast<size_t>(i)].text = col->pszText;
          if (col->mask & LVCF_WIDTH) c->cols[static_cast<size_t>(i)].width = col->cx;
          if (col->mask & LVCF_FMT) c->cols[static_cast<size_t>(i)].fmt = col->fmt;
          r = TRUE;
          return true;
        }
        case LVM_INSERTITEMW: {
          const LVITEMW* it = reinterpret_cast<const LVITEMW*>(lp);
          if (!it || it->iSubItem != 0) { r = -1; return true; }
          LvRow row;
          row.cells.push_back((it->mask & LVIF_TEXT) && it->pszText ? it->pszText : L"");
          if (it->mask & LVIF_PARAM) row.data = it->lParam;
          UINT state = (it->mask & LVIF_STATE) ? (it->state & it->stateMask) : 0;
          int at = lvInsertPosition(c, h, it->iItem, row.cells[0]);
          c->rows.insert(c->rows.begin() + at, row);
          InvalidateRect(h, nullptr, TRUE);
          NMLISTVIEW nm{};
          nm.iItem = at;
          notify(h, &nm.hdr, LVN_INSERTITEM);
          if (state && (c = ctl(h)) && at < static_cast<int>(c->rows.size())) {
            if (state & LVIS_SELECTED) lvSelect(c, at, true);
            if ((c = ctl(h)) && (state & LVIS_FOCUSED)) lvSetState(c, at, LVIS_FOCUSED, LVIS_FOCUSED);
          }
          r = at;
          return true;
        }
        case LVM_DELETEITEM: {
          int i = static_cast<int>(wp);
          if (i < 0 || i >= n) { r = FALSE; return true; }
          NMLISTVIEW nm{};
          nm.iItem = i;
          nm.lParam = c->rows[static_cast<size_t>(i)].data;
          notify(h, &nm.hdr, LVN_DELETEITEM);
          if ((c = ctl(h)) && i < static_cast<int>(c->rows.size())) c->rows.erase(c->rows.begin() + i);
          InvalidateRect(h, nullptr, TRUE);
          r = TRUE;
          return true;
        }
        case LVM_DELETEALLITEMS: {
          NMLISTVIEW nm{};
          nm.iItem = -1;
          notify(h, &nm.hdr, LVN_DELETEALLITEMS);
          if ((c = ctl(h))) c->rows.clear();
          InvalidateRect(h, nullptr, TRUE);
          r = TRUE;
          return true;
        }
        case LVM_GETITEMW: {
          LVITEMW* it = reinterpret_cast<LVITEMW*>(lp);
          if (!it || it->iItem < 0 || it->iItem >= n) { r = FALSE; return true; }
          LvRow& row = c->rows[static_cast<size_t>(it->iItem)];
          if (it->mask & LVIF_TEXT) {
            size_t sub = static_cast<size_t>(std::max(0, it->iSubItem));
            lvCellCopy(sub < row.cells.size() ? row.cells[sub] : L"", it->pszText, it->cchTextMax);
          }
          if (it->mask & LVIF_PARAM) it->lParam = row.data;
          if (it->mask & LVIF_STATE) it->state = row.state & it->stateMask;
          r = TRUE;
          return true;
        }
        case LVM_SETITEMW: {
          const LVITEMW* it = reinterpret_cast<const LVITEMW*>(lp);
          if (!it || it->iItem < 0 || it->iItem >= n) { r = FALSE; return true; }
          LvRow& row = c->rows[static_cast<size_t>(it->iItem)];
          if ((it->mask & LVIF_TEXT) && it->pszText) {
            size_t sub = static_cast<size_t>(std::max(0, it->iSubItem));
            if (row.cells.size() <= sub) row.cells.resize(sub + 1);
            row.cells[sub] = it->pszText;
          }
          if (it->mask & LVIF_PARAM) row.data = it->lParam;
          InvalidateRect(h, nullptr, TRUE);
          if (it->mask & LVIF_STATE) lvSetState(c, it->iItem, it->state, it->stateMask);
          r = TRUE;
          return true;
        }
        case LVM_SETITEMTEXTW: {
          const LVITEMW* it = reinterpret_cast<const LVITEMW*>(lp);
          int i = static_cast<int>(wp);
          if (!it || i < 0 || i >= n) { r = FALSE; return true; }
          LvRow& row = c->rows[static_cast<size_t>(i)];
          size_t sub = static_cast<size_t>(std::max(0, it->iSubItem));
          if (row.cells.size() <= sub) row.cells.resize(sub + 1);
          row.cells[sub] = it->pszText ? it->pszText : L"";
          InvalidateRect(h, nullptr, TRUE);
          r = TRUE;
          return true;
        }
        case LVM_GETITEMTEXTW: {
          LVITEMW* it = reinterpret_cast<LVITEMW*>(lp);
          int i = static_cast<int>(wp);
          if (!it || i < 0 || i >= n) { r = 0; return true; }
          LvRow& row = c->rows[static_cast<size_t>(i)];
          size_t sub = static_cast<size_t>(std::max(0, it->iSubItem));
          std::wstring s = sub < row.cells.size() ? row.cells[sub] : L"";
          lvCellCopy(s, it->pszText, it->cchTextMax);
          r = static_cast<LRESULT>(std::min(s.size(), static_cast<size_t>(std::max(0, it->cchTextMax - 1))));
          return true;
        }
        case LVM_SETITEMSTATE: {
          const LVITEMW* it = reinterpret_cast<const LVITEMW*>(lp);
          int i = static_cast<int>(static_cast<intptr_t>(wp));
          if (!it) { r = FALSE; return true; }
          if (i == -1) {
            for (int k = 0; (c = ctl(h)) && k < static_cast<int>(c->rows.size()); ++k)
              lvSetState(c, k, it->state, it->stateMask);
            r = TRUE;
            return true;
          }
          if (i < 0 || i >= n) { r = FALSE; return true; }
          if ((it->stateMask & LVIS_SELECTED) && (it->state & LVIS_SELECTED)) lvSelect(c, i, true);
          if ((c = ctl(h))) lvSetState(c, i, it->state, it->stateMask);
          r = TRUE;
          return true;
        }
        case LVM_GETITEMSTATE: {
          int i = static_cast<int>(wp);
          r = (i < 0 || i >= n) ? 0 : (c->rows[static_cast<size_t>(i)].state & static_cast<UINT>(lp));
          return true;
        }
        case LVM_GETNEXTITEM: {
          int start = static_cast<int>(static_cast<intptr_t>(wp));
          UINT flags = static_cast<UINT>(LOWORD(lp));
          r = -1;
          for (int k = start + 1; k < n; ++k) {
            UINT s = c->rows[static_cast<size_t>(k)].state;
            if ((flags & LVNI_SELECTED) && !(s & LVIS_SELECTED)) continue;
            if ((flags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED)) continue;
            r = k;
            break;
          }
          return true;
        }
        case LVM_GETSELECTEDCOUNT:
          r = std::count_if(c->rows.begin(), c->rows.end(), [](const LvRow& row) { return row.state & LVIS_SELECTED; });
          return true;
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
          r = c->lvEx;
          DWORD mask = wp ? static_cast<DWORD>(wp) : 0xFFFFFFFF;
          c->lvEx = (c->lvEx & ~mask) | (static_cast<DWORD>(lp) & mask);
          return true;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE: r = c->lvEx; return true;
        case LVM_ENSUREVISIBLE: r = TRUE; return true;
        case LVM_FINDITEMW: {
          const LVFINDINFOW* fi = reinterpret_cast<const LVFINDINFOW*>(lp);
          r = -1;
          if (!fi) return true;
          for (int k = static_cast<int>(static_cast<intptr_t>(wp)) + 1; k < n; ++k) {
            const LvRow& row = c->rows[static_cast<size_t>(k)];
            if ((fi->flags & LVFI_PARAM) && row.data == fi->lParam) { r = k; break; }
            if ((fi->flags & LVFI_STRING) && fi->psz) {
              bool m = (fi->flags & LVFI_PARTIAL) ? startsNoCase(row.cells[0], fi->psz)
                                                   : compare_nocase(row.cells[0].c_str(), fi->psz) == 0;
              if (m) { r = k; break; }
            }
          }
          return true;
        }
      }
      return false;
    }
    case Kind::Tree:
      switch (msg) {
        case TVM_INSERTITEMW: {
          const TVINSERTSTRUCTW* ins = reinterpret_cast<const TVINSERTSTRUCTW*>(lp);
          if (!ins) { r = 0; return true; }
          TreeNode* parent = (ins->hParent == TVI_ROOT || !ins->hParent) ? nullptr : treeNode(c, ins->hParent);
          if (ins->hParent && ins->hParent != TVI_ROOT && !parent) { r = 0; return true; }
          auto node = std::make_unique<TreeNode>();
          node->id = c->nextNode++;
          node->parent = parent;
          if ((ins->item.mask & TVIF_TEXT) && ins->item.pszText) node->text = ins->item.pszText;
          if (ins->item.mask & TVIF_PARAM) node->data = ins->item.lParam;
          if (ins->item.mask & TVIF_CHILDREN) node->children = ins->item.cChildren;
          if ((ins->item.mask & TVIF_STATE) && (ins->item.stateMask & TVIS_EXPANDED))
            node->expanded = (ins->item.state & TVIS_EXPANDED) != 0;
          TreeNode* raw = node.get();
          auto& sib = parent ? parent->kids : c->roots;
          if (ins->hInsertAfter == TVI_FIRST) sib.insert(sib.begin(), raw);
          else if (ins->hInsertAfter == TVI_SORT) {
            auto at = std::find_if(sib.begin(), sib.end(), [&](TreeNode* k) { return sortCompare(k->text, raw->text) > 0; });
            sib.insert(at, raw);
          } else if (ins->hInsertAfter == TVI_LAST || !ins->hInsertAfter) sib.push_back(raw);
          else {
            TreeNode* after = treeNode(c, ins->hInsertAfter);
            auto at = std::find(sib.begin(), sib.end(), after);
            sib.insert(at == sib.end() ? sib.end() : at + 1, raw);
          }
          c->nodes.push_back(std::move(node));
          InvalidateRect(h, nullptr, TRUE);
          r = reinterpret_cast<LRESULT>(handleOf(raw));
          return true;
        }
        case TVM_DELETEITEM: {
          HTREEITEM item = reinterpret_cast<HTREEITEM>(lp);
          if (item == TVI_ROOT || !item) {
            c->roots.clear();
            c->nodes.clear();
            c->selected = nullptr;
          } else if (TreeNode* n = treeNode(c, item)) treeErase(c, n);
          else { r = FALSE; return true; }
          InvalidateRect(h, nullptr, TRUE);
          r = TRUE;
          return true;
        }
        case TVM_GETCOUNT: r = static_cast<LRESULT>(c->nodes.size()); return true;
        case TVM_GETNEXTITEM: {
          TreeNode* n = treeNode(c, reinterpret_cast<HTREEITEM>(lp));
          TreeNode* out = nullptr;
          switch (wp) {
            case TVGN_ROOT: out = c->roots.empty() ? nullptr : c->roots.front(); break;
            case TVGN_CARET: out = c->selected; break;
            case TVGN_PARENT: out = n ? n->parent : nullptr; break;
            case TVGN_CHILD:
              if (!lp || reinterpret_cast<HTREEITEM>(lp) == TVI_ROOT) out = c->roots.empty() ? nullptr : c->roots.front();
              else out = n && !n->kids.empty() ? n->kids.front() : nullptr;
              break;
            case TVGN_NEXT:
            case TVGN_PREVIOUS:
              if (n) {
                auto& sib = siblingsOf(c, n);
                auto it = std::find(sib.begin(), sib.end(), n);
                if (wp == TVGN_NEXT && it + 1 != sib.end()) out = *(it + 1);
                if (wp == TVGN_PREVIOUS && it != sib.begin()) out = *(it - 1);
              }
              break;
          }
          r = reinterpret_cast<LRESULT>(handleOf(out));
          return true;
        }
        case TVM_SELECTITEM: {
          TreeNode* n = treeNode(c, reinterpret_cast<HTREEITEM>(lp));
          if (wp != TVGN_CARET) { r = TRUE; return true; }
          r = treeSelect(c, n, TVC_UNKNOWN) ? TRUE : FALSE;
          return true;
        }
        case TVM_GETITEMW:
        case TVM_SETITEMW: {
          TVITEMW* it = reinterpret_cast<TVITEMW*>(lp);
          TreeNode* n = it ? treeNode(c, it->hItem) : nullptr;
          if (!n) { r = FALSE; return true; }
          if (msg == TVM_GETITEMW) {
            if (it->mask & TVIF_TEXT) lvCellCopy(n->text, it->pszText, it->cchTextMax);
            if (it->mask & TVIF_PARAM) it->lParam = n->data;
            if (it->mask & TVIF_CHILDREN) it->cChildren = n->children >= 0 ? n->children : (n->kids.empty() ? 0 : 1);
            if (it->mask & TVIF_STATE)
              it->state = ((c->selected == n) ? TVIS_SELECTED : 0) | (n->expanded ? TVIS_EXPANDED : 0);
          } else {
            if ((it->mask & TVIF_TEXT) && it->pszText) n->text = it->pszText;
            if (it->mask & TVIF_PARAM) n->data = it->lParam;
            if (it->mask & TVIF_CHILDREN) n->children = it->cChildren;
            InvalidateRect(h, nullptr, TRUE);
          }
          r = TRUE;
          return true;
        }
        case TVM_EXPAND: {
          TreeNode* n = treeNode(c, reinterpret_cast<HTREEITEM>(lp));
          if (!n) { r = FALSE; return true; }
          if (wp == TVE_EXPAND) n->expanded = true;
          else if (wp == TVE_COLLAPSE) n->expanded = false;
          else if (wp == TVE_TOGGLE) n->expanded = !n->expanded;
          r = TRUE;
          return true;
        }
        case TVM_ENSUREVISIBLE: r = TRUE; return true;
        case TVM_SETIMAGELIST: r = 0; return true;
      }
      return false;
    case Kind::UpDown:
      switch (msg) {
        case UDM_SETRANGE: c->hi = static_cast<short>(LOWORD(lp)); c->lo = static_cast<short>(HIWORD(lp)); c->pos = clampRange(c, c->pos); return true;
        case UDM_GETRANGE: r = MAKELONG(static_cast<short>(c->hi), static_cast<short>(c->lo)); return true;
        case UDM_SETRANGE32: c->lo = static_cast<int>(wp); c->hi = static_cast<int>(lp); c->pos = clampRange(c, c->pos); return true;
        case UDM_GETRANGE32:
          if (wp) *reinterpret_cast<int*>(wp) = c->lo;
          if (lp) *reinterpret_cast<int*>(lp) = c->hi;
          return true;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
          int v = msg == UDM_SETPOS ? static_cast<short>(LOWORD(lp)) : static_cast<int>(lp);
          readBuddyInt(c);
          r = c->pos;
          c->pos = clampRange(c, v);
          setBuddyInt(c);
          return true;
        }
        case UDM_GETPOS:
        case UDM_GETPOS32: {
          readBuddyInt(c);
          if (msg == UDM_GETPOS32) { if (lp) *reinterpret_cast<BOOL*>(lp) = FALSE; r = c->pos; }
          else r = MAKELONG(static_cast<short>(c->pos), 0);
          return true;
        }
        case UDM_SETBUDDY: r = reinterpret_cast<LRESULT>(c->buddy); c->buddy = reinterpret_cast<HWND>(wp); return true;
        case UDM_GETBUDDY: r = reinterpret_cast<LRESULT>(c->buddy); return true;
        case UDM_SETACCEL: {
          // Kept so a dialog's steps can be read back; no timing of held
          // arrows is simulated.
          const auto* a = reinterpret_cast<const UDACCEL*>(lp);
          if (!a && wp) { r = FALSE; return true; }
          c->accels.assign(a, a + wp);
          r = TRUE;
          return true;
        }
        case UDM_GETACCEL: {
          auto* out = reinterpret_cast<UDACCEL*>(lp);
          size_t n = std::min(static_cast<size_t>(wp), c->accels.size());
          for (size_t k = 0; out && k < n; ++k) out[k] = c->accels[k];
          r = static_cast<LRESULT>(c->accels.size());
          return true;
        }
        case UDM_SETBASE: r = c->base; if (wp == 10 || wp == 16) c->base = static_cast<int>(wp); return true;
        case UDM_GETBASE: r = c->base; return true;
      }
      return false;
    case Kind::TrackBar:
      switch (msg) {
        case TBM_GETPOS: r = c->pos; return true;
        case TBM_SETPOS: c->pos = clampRange(c, static_cast<int>(lp)); InvalidateRect(h, nullptr, TRUE); return true;
        case TBM_SETRANGE: c->lo = static_cast<short>(LOWORD(lp)); c->hi = static_cast<short>(HIWORD(lp)); c->pos = clampRange(c, c->pos); return true;
        case TBM_SETRANGEMIN: c->lo = static_cast<int>(lp); c->pos = clampRange(c, c->pos); return true;
        case TBM_SETRANGEMAX: c->hi = static_cast<int>(lp); c->pos = clampRange(c, c->pos); return true;
        case TBM_GETRANGEMIN: r = c->lo; return true;
        case TBM_GETRANGEMAX: r = c->hi; return true;
        case TBM_SETTICFREQ:
        case TBM_SETPAGESIZE:
        case TBM_SETLINESIZE:
        case TBM_SETTIC: return true;
      }
      return false;
    default:
      return false;
  }
}

bool control_action(HWND h, const std::wstring& verb, const std::wstring& args, std::wstring& err) {
  Ctl* c = ctl(h);
  std::wstring name = std::to_wstring(idOf(h));
  if (!c) { err = L"control " + name + L" takes no actions"; return false; }
  DWORD s = styleOf(h);
  auto focusFirst = [&]() {
    if (!click_focus(h)) { err = L"the focus did not reach control " + name; return false; }
    return (c = ctl(h)) != nullptr;
  };
  switch (c->kind) {
    case Kind::Button: {
      DWORD t = buttonType(h);
      if (verb == L"press") {
        if (t == BS_GROUPBOX) { err = L"control " + name + L" is a group box"; return false; }
        clickButton(c);
        return true;
      }
      if (verb == L"check") {
        std::wstring a = args;
        a.erase(0, a.find_first_not_of(L' '));
        UINT want = a.empty() ? 1u : static_cast<UINT>(std::wcstoul(a.c_str(), nullptr, 10));
        if (isRadioType(t)) {
          if (want == 0) { err = L"radio button " + name + L" is cleared by checking another"; return false; }
          if (!focusFirst()) return false;
          clickButton(c);
          return true;
        }
        if (!isCheckType(t)) { err = L"control " + name + L" is not a check box"; return false; }
        if (want > 2 || (want == 2 && t != BS_3STATE && t != BS_AUTO3STATE)) { err = L"state " + a + L" not possible"; return false; }
        if (c->check == want) return true;
        if (!focusFirst()) return false;
        // Click until the box shows the state (one click; two on a 3-state box).
        for (int k = 0; k < 3 && (c = ctl(h)) && c->check != want; ++k) {
          clickButton(c);
          if (t == BS_CHECKBOX || t == BS_3STATE) break;   // the program decides
        }
        return true;
      }
      break;
    }
    case Kind::Edit:
      if (verb == L"set") {
        if (s & ES_READONLY) { err = L"edit " + name + L" is read-only"; return false; }
        if (!focusFirst()) return false;
        std::wstring t;
        bool dropped = false;
        for (size_t i = 0; i < args.size(); ++i) {
          wchar_t ch = args[i];
          if ((s & ES_MULTILINE) && ch == L'\\' && i + 1 < args.size() && args[i + 1] == L'n') {
            t += L"\r\n";
            ++i;
            continue;
          }
          if ((s & ES_NUMBER) && !iswdigit(ch)) { dropped = true; continue; }
          if (s & ES_UPPERCASE) ch = fold_upper(ch);
          if (s & ES_LOWERCASE) ch = fold_lower(ch);
          t += ch;
        }
        if (dropped) report(L"edit " + name + L" takes digits only; the other characters were not taken");
        bool cut = static_cast<int>(t.size()) > c->limit;
        if (cut) t.resize(static_cast<size_t>(c->limit));
        set_text_raw(h, t);
        c->modified = true;
        c->selStart = c->selEnd = static_cast<int>(t.size());
        InvalidateRect(h, nullptr, TRUE);
        editChanged(h);
        if (cut) {
          report(L"edit " + name + L" takes at most " + std::to_wstring(ctl(h) ? ctl(h)->limit : 0) + L" characters");
          notify_command(h, EN_MAXTEXT);
        }
        return true;
      }
      break;
    case Kind::Static:
      if (verb == L"click") {
        if (!(s & SS_NOTIFY)) { err = L"static " + name + L" does not take clicks"; return false; }
        int x = 0, y = 0;
        swscanf(args.c_str(), L"%d,%d", &x, &y);
        SendMessageW(h, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
        SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        notify_command(h, 0 /* STN_CLICKED */);
        return true;
      }
      break;
    case Kind::ListBox:
    case Kind::Combo: {
      bool combo = c->kind == Kind::Combo;
      int n = static_cast<int>(c->items.size());
      std::vector<int> rows;
      if (verb == L"set" && (!combo || isDropList(h))) {
        // Typing into a list selects the item of that text.
        int i = findString(c->items, -1, args, true);
        if (i < 0) { err = L"no item " + quoted(args) + L" in list " + name; return false; }
        rows = {i};
      } else if (verb == L"set" && combo) {
        if (!focusFirst()) return false;
        std::wstring t = args;
        if (static_cast<int>(t.size()) > c->limit) t.resize(static_cast<size_t>(c->limit));
        set_text_raw(h, t);
        c->cur = -1;
        InvalidateRect(h, nullptr, TRUE);
        notify_command(h, CBN_EDITUPDATE);
        notify_command(h, CBN_EDITCHANGE);
        return true;
      } else if (verb == L"pick" || verb == L"dblclick") {
        bool ok = false;
        rows = parseRows(args, ok);
        if (!ok) { err = L"row numbers expected"; return false; }
      } else break;
      for (int r : rows)
        if (r < 0 || r >= n) { err = L"list " + name + L" has no row " + std::to_wstring(r); return false; }
      bool multi = !combo && isMulti(h);
      if (rows.size() > 1 && !multi) { err = L"list " + name + L" takes one row"; return false; }
      if (verb == L"dblclick" && rows.size() != 1) { err = L"double-click one row"; return false; }
      if (!focusFirst()) return false;
      if (combo) {
        c->dropped = true;
        notify_command(h, CBN_DROPDOWN);
        if (!(c = ctl(h))) return true;
        c->cur = rows[0];
        notify_command(h, CBN_SELCHANGE);
        if (!(c = ctl(h))) return true;
        // The edit shows the new text once the list closes, as on Windows.
        if (!isDropList(h) && c->cur >= 0 && c->cur < static_cast<int>(c->items.size()))
          set_text_raw(h, c->items[static_cast<size_t>(c->cur)].text);
        InvalidateRect(h, nullptr, TRUE);
        notify_command(h, CBN_SELENDOK);
        if ((c = ctl(h)) && c->dropped) { c->dropped = false; notify_command(h, CBN_CLOSEUP); }
        if (verb == L"dblclick") notify_command(h, CBN_DBLCLK);
        return true;
      }
      bool changed = false;
      if (multi) {
        for (int k = 0; k < n; ++k) {
          bool on = std::find(rows.begin(), rows.end(), k) != rows.end();
          if (c->items[static_cast<size_t>(k)].sel != on) changed = true;
          c->items[static_cast<size_t>(k)].sel = on;
        }
        c->cur = rows.back();
        c->anchor = rows.front();
      } else {
        changed = c->cur != rows[0];
        c->cur = rows[0];
      }
      InvalidateRect(h, nullptr, TRUE);
      bool notifyOn = (s & LBS_NOTIFY) != 0;
      if (notifyOn && (changed || verb == L"pick")) notify_command(h, LBN_SELCHANGE);
      if (notifyOn && verb == L"dblclick" && ctl(h)) notify_command(h, LBN_DBLCLK);
      return true;
    }
    case Kind::ListView: {
      if (verb != L"pick" && verb != L"dblclick") break;
      bool ok = false;
      std::vector<int> rows = parseRows(args, ok);
      if (!ok) { err = L"row numbers expected"; return false; }
      int n = static_cast<int>(c->rows.size());
      for (int r : rows)
        if (r < 0 || r >= n) { err = L"list " + name + L" has no row " + std::to_wstring(r); return false; }
      if (rows.size() > 1 && (s & LVS_SINGLESEL)) { err = L"list " + name + L" takes one row"; return false; }
      if (!focusFirst()) return false;
      // A click: rows that leave the selection first, then the new ones.
      for (int k = 0; (c = ctl(h)) && k < static_cast<int>(c->rows.size()); ++k) {
        bool on = std::find(rows.begin(), rows.end(), k) != rows.end();
        if (!on) lvSetState(c, k, 0, LVIS_SELECTED | LVIS_FOCUSED);
      }
      for (int r : rows)
        if ((c = ctl(h)) && r < static_cast<int>(c->rows.size()))
          lvSetState(c, r, LVIS_SELECTED | (r == rows.back() ? LVIS_FOCUSED : 0), LVIS_SELECTED | LVIS_FOCUSED);
      NMITEMACTIVATE nm{};
      nm.iItem = rows.back();
      notify(h, &nm.hdr, NM_CLICK);
      if (verb == L"dblclick" && ctl(h)) {
        nm = NMITEMACTIVATE{};
        nm.iItem = rows.back();
        notify(h, &nm.hdr, NM_DBLCLK);
      }
      return true;
    }
    case Kind::Tree: {
      if (verb != L"select") break;
      // The path's texts, "/" between levels.
      std::vector<std::wstring> parts;
      size_t b = 0;
      while (b <= args.size()) {
        size_t e = args.find(L'/', b);
        if (e == std::wstring::npos) e = args.size();
        parts.push_back(args.substr(b, e - b));
        b = e + 1;
      }
      std::vector<TreeNode*>* level = &c->roots;
      TreeNode* found = nullptr;
      for (const auto& p : parts) {
        found = nullptr;
        for (TreeNode* k : *level)
          if (k->text == p) { found = k; break; }
        if (!found)
          for (TreeNode* k : *level)
            if (compare_nocase(k->text.c_str(), p.c_str()) == 0) { found = k; break; }
        if (!found) { err = L"no item " + quoted(args) + L" in tree " + name; return false; }
        if (&p != &parts.back() && !found->expanded) {
          // Opening a level as the user does.
          NMTREEVIEWW nm{};
          nm.action = TVE_EXPAND;
          nm.itemNew.hItem = handleOf(found);
          nm.itemNew.lParam = found->data;
          HWND hh = h;
          if (notify(hh, &nm.hdr, TVN_ITEMEXPANDING)) { err = L"item could not be opened"; return false; }
          if (!(c = ctl(h))) return false;
          found->expanded = true;
          notify(hh, &nm.hdr, TVN_ITEMEXPANDED);
          if (!(c = ctl(h))) return false;
        }
        level = &found->kids;
      }
      if (!focusFirst()) return false;
      treeSelect(c, found, TVC_BYMOUSE);
      if (ctl(h)) {
        NMHDR hdr{};
        notify(h, &hdr, NM_CLICK);
      }
      return true;
    }
    case Kind::UpDown: {
      if (verb != L"spin") break;
      std::wstring a = args;
      size_t sp = a.find(L' ');
      std::wstring dir = fold_lower(sp == std::wstring::npos ? a : a.substr(0, sp));
      int count = sp == std::wstring::npos ? 1 : static_cast<int>(std::wcstol(a.c_str() + sp + 1, nullptr, 10));
      if (dir != L"up" && dir != L"down") { err = L"spin up or down"; return false; }
      if (count < 1) { err = L"spin count must be at least 1"; return false; }
      for (int k = 0; k < count && (c = ctl(h)); ++k) spinOnce(c, dir == L"up");
      if (ctl(h)) {
        UINT msg = (s & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        SendMessageW(GetParent(h), msg, MAKEWPARAM(SB_ENDSCROLL, ctl(h)->pos), reinterpret_cast<LPARAM>(h));
      }
      return true;
    }
    case Kind::TrackBar: {
      if (verb != L"slide") break;
      wchar_t* end = nullptr;
      long v = std::wcstol(args.c_str(), &end, 10);
      if (end == args.c_str()) { err = L"slider position expected"; return false; }
      if (!focusFirst()) return false;
      c->pos = clampRange(c, static_cast<int>(v));
      InvalidateRect(h, nullptr, TRUE);
      UINT msg = (s & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
      SendMessageW(GetParent(h), msg, MAKEWPARAM(TB_THUMBPOSITION, c->pos), reinterpret_cast<LPARAM>(h));
      if (ctl(h)) SendMessageW(GetParent(h), msg, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(h));
      return true;
    }
    default:
      break;
  }
  err = L"control " + name + L" does not take '" + verb + L"'";
  return false;
}

std::wstring control_describe(HWND h) {
  Ctl* c = ctl(h);
  std::wstring text = textOf(h);
  if (!c) {
    wchar_t cls[64];
    GetClassNameW(h, cls, 64);
    return std::wstring(cls) + L" " + quoted(text);
  }
  DWORD s = styleOf(h);
  switch (c->kind) {
    case Kind::Button: {
      DWORD t = buttonType(h);
      if (isCheckType(t)) return L"checkbox " + quoted(text) + L" = " + std::to_wstring(c->check);
      if (isRadioType(t)) return L"radio " + quoted(text) + L" = " + std::to_wstring(c->check);
      if (t == BS_GROUPBOX) return L"group " + quoted(text);
      return L"button " + quoted(text);
    }
    case Kind::Edit: return L"edit " + quoted(text);
    case Kind::Static: {
      ImageInfo info;
      if (c->image && image_info(c->image, info)) return L"picture " + info.name;
      return L"static " + quoted(text);
    }
    case Kind::ListBox:
    case Kind::Combo: {
      bool multi = c->kind == Kind::ListBox && isMulti(h);
      std::wstring o = c->kind == Kind::Combo ? L"combo " : L"listbox ";
      if (c->kind == Kind::Combo) {
        std::wstring shown = isDropList(h) ? (c->cur >= 0 && c->cur < static_cast<int>(c->items.size()) ? c->items[static_cast<size_t>(c->cur)].text : L"") : text;
        o += quoted(shown) + L" ";
      }
      o += L"[" + std::to_wstring(c->items.size()) + L"]";
      for (size_t i = 0; i < c->items.size(); ++i) {
        bool sel = multi ? c->items[i].sel : static_cast<int>(i) == c->cur;
        o += L" " + std::wstring(sel ? L"*" : L"") + quoted(c->items[i].text);
        if (c->items[i].image >= 0) o += L"<" + std::to_wstring(c->items[i].image) + L">";
      }
      return o;
    }
    case Kind::ListView: {
      std::wstring o = L"listview [";
      for (size_t i = 0; i < c->cols.size(); ++i) o += (i ? L"|" : L"") + quoted(c->cols[i].text);
      o += L"]";
      for (size_t r = 0; r < c->rows.size(); ++r) {
        o += std::wstring(r ? L";" : L"") + L" " + ((c->rows[r].state & LVIS_SELECTED) ? L"*" : L"") +
             std::to_wstring(r) + L":";
        for (size_t k = 0; k < c->rows[r].cells.size(); ++k) o += (k ? L"|" : L"") + quoted(c->rows[r].cells[k]);
      }
      return o;
    }
    case Kind::Tree:
      return L"tree [" + std::to_wstring(c->nodes.size()) + L"] selected " + quoted(treePath(c->selected));
    case Kind::UpDown:
      return L"spin " + std::to_wstring(c->pos) + L" (" + std::to_wstring(c->lo) + L".." + std::to_wstring(c->hi) +
             L")" + (c->buddy ? L" buddy " + std::to_wstring(idOf(c->buddy)) : L"") +
             ((s & UDS_SETBUDDYINT) ? L" setbuddyint" : L"");
    case Kind::Tab: {
      std::wstring o = L"tabs [" + std::to_wstring(c->items.size()) + L"]";
      for (size_t i = 0; i < c->items.size(); ++i)
        o += L" " + std::wstring(static_cast<int>(i) == c->cur ? L"*" : L"") + quoted(c->items[i].text);
      return o;
    }
    case Kind::TrackBar:
      return L"slider " + std::to_wstring(c->pos) + L" (" + std::to_wstring(c->lo) + L".." + std::to_wstring(c->hi) + L")";
    default:
      return quoted(text);
  }
}

}  // namespace rt
}  // namespace arv

void InitCommonControls() {}
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*) { return TRUE; }
