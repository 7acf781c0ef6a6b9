// Windows and dialogs of the stand-in platform: the window records, message
// dispatch, focus, timers, dialogs built from templates, the modal loop and
// the script actions that drive it.
//
// Every window is a record in one table, addressed by a handle that is a
// small number, so a stale handle is detected instead of followed. Messages
// are delivered synchronously; a window that was subclassed (the MFC layer
// does it) gets them through its own procedure first, and the default
// procedure of its kind (dialog manager, control, plain window) after.
// The modal loop alternates idle work (posted messages, repaints, timers on
// the dialog clock) with one script line at a time.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/clock.h"
#include "platform/codec.h"
#include "platform/session.h"
#include "platform/text.h"
#include "win32/commctrl.h"
#include "win32/resources.h"
#include "win32/winuser.h"

namespace arv {
namespace {

struct Wnd {
  HWND h = nullptr;
  std::wstring cls;        // class name
  DWORD style = 0, exStyle = 0;
  int id = 0;
  std::wstring symbol;     // symbolic id from the template
  std::wstring text;
  RECT rc{};               // in the parent's client coordinates (screen for top level)
  HWND parent = nullptr;
  std::vector<HWND> children;   // in creation (tab) order
  WNDPROC wndproc = nullptr;    // subclass procedure, null for the default
  LONG_PTR user = 0;
  // Dialogs.
  bool isDialog = false;
  DLGPROC dlgproc = nullptr;
  LONG_PTR msgResult = 0, dlgUser = 0;
  bool modal = false, ended = false;
  INT_PTR result = 0;
  int defId = IDOK;
  HINSTANCE inst = nullptr;
  DialogHooks hooks;
  int templateId = -1;
  bool needsPaint = false;
  bool destroying = false;
  HWND ownerFocus = nullptr;   // focus before the dialog was built; it returns there
};

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  uint64_t due;
};

struct Posted {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

struct State {
  std::map<uintptr_t, std::unique_ptr<Wnd>> wnds;
  uintptr_t nextHandle = 0x1000;
  HWND focus = nullptr;
  std::vector<Timer> timers;
  std::vector<Posted> posted;
  std::vector<HWND> modalStack;
  uint64_t clock = 0;
  unsigned idleMs = 250;
  void (*createHook)(HWND, void*) = nullptr;
  void* createCtx = nullptr;
  std::vector<void (*)(HWND)> destroyListeners;
};

State& st() {
  static State s;
  return s;
}

Wnd* find(HWND h) {
  auto it = st().wnds.find(reinterpret_cast<uintptr_t>(h));
  return it == st().wnds.end() ? nullptr : it->second.get();
}

// Dialog base units of "MS Sans Serif" 8 points: 6 by 13 pixels for 4 by 8
// dialog units.
int dluX(int v) { return (v * 6 + (v >= 0 ? 2 : -2)) / 4; }
int dluY(int v) { return (v * 13 + (v >= 0 ? 4 : -4)) / 8; }

// Size of a top-level window's frame around its client area.
const int kFrameX = 3, kCaptionY = 25;

HWND newWindow(const std::wstring& cls, DWORD style, DWORD exStyle, const std::wstring& text,
               RECT rc, HWND parent, int id) {
  auto w = std::make_unique<Wnd>();
  HWND h = reinterpret_cast<HWND>(st().nextHandle);
  st().nextHandle += 4;
  w->h = h;
  w->cls = cls;
  w->style = style;
  w->exStyle = exStyle;
  w->text = text;
  w->rc = rc;
  w->parent = parent;
  w->id = id;
  w->needsPaint = true;
  st().wnds[reinterpret_cast<uintptr_t>(h)] = std::move(w);
  if (Wnd* p = find(parent)) p->children.push_back(h);
  return h;
}

bool visibleChain(Wnd* w) {
  while (w) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (!(w->style & WS_CHILD)) return true;
    w = find(w->parent);
  }
  return true;
}

HWND topLevelOf(HWND h) {
  Wnd* w = find(h);
  while (w && (w->style & WS_CHILD) && find(w->parent)) w = find(w->parent);
  return w ? w->h : nullptr;
}

// The dialog whose controls a window belongs to (its nearest dialog parent).
Wnd* dialogOf(HWND h) {
  Wnd* w = find(h);
  if (w) w = find(w->parent);
  while (w && !w->isDialog) w = find(w->parent);
  return w;
}

void collect(HWND h, std::vector<HWND>& out) {
  Wnd* w = find(h);
  if (!w) return;
  for (HWND c : w->children) {
    out.push_back(c);
    collect(c, out);
  }
}

std::wstring quoted(const std::wstring& s) {
  std::wstring out = L"\"";
  for (wchar_t c : s) {
    if (c == L'\n') out += L"\\n";
    else if (c == L'\r') continue;
    else out += c;
  }
  return out + L"\"";
}

// --- Dialogs ------------------------------------------------------------------

HWND buildDialog(HINSTANCE inst, const DialogTemplate& t, HWND parent, DLGPROC proc,
                 const DialogHooks* hooks, bool child) {
  DWORD style = t.style;
  if (child) style = (style & ~(WS_POPUP | WS_CAPTION | DS_MODALFRAME)) | WS_CHILD;
  style &= ~WS_VISIBLE;   // shown after WM_INITDIALOG
  RECT rc;
  if (child) {
    rc = {dluX(t.x), dluY(t.y), dluX(t.x) + dluX(t.cx), dluY(t.y) + dluY(t.cy)};
  } else {
    int left = 100 + 20 * static_cast<int>(st().modalStack.size());
    int top = 80 + 20 * static_cast<int>(st().modalStack.size());
    rc = {left, top, left + dluX(t.cx) + 2 * kFrameX, top + dluY(t.cy) + kCaptionY + kFrameX};
  }
  HWND focusBefore = st().focus;
  HWND h = newWindow(L"#32770", style, t.exStyle, t.caption, rc, parent, t.id);
  Wnd* d = find(h);
  if (!child) d->ownerFocus = focusBefore;
  d->isDialog = true;
  d->dlgproc = proc;
  d->inst = inst;
  d->templateId = t.id;
  d->symbol = t.name;
  if (hooks) d->hooks = *hooks;
  HWND prev = nullptr;
  for (const auto& it : t.items) {
    RECT r{dluX(it.x), dluY(it.y), dluX(it.x) + dluX(it.cx), dluY(it.y) + dluY(it.cy)};
    HWND c = newWindow(it.cls, it.style, it.exStyle, it.text, r, h, it.id);
    find(c)->symbol = it.symbol;
    if (rt::is_class(c, L"BUTTON") && (it.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) d->defId = it.id;
    rt::control_attach(c, prev, inst);
    prev = c;
  }
  if (d->hooks.created) d->hooks.created(h, d->hooks.ctx);
  return h;
}

HWND firstTabStop(HWND dlg) {
  std::vector<HWND> all;
  collect(dlg, all);
  for (HWND c : all) {
    Wnd* w = find(c);
    if (w && (w->style & WS_TABSTOP) && !(w->style & WS_DISABLED) && visibleChain(w)) return c;
  }
  return nullptr;
}

void initDialog(HWND h, LPARAM param, bool show) {
  HWND first = firstTabStop(h);
  LRESULT r = SendMessageW(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  Wnd* d = find(h);
  if (!d) return;
  if (show) {
    d->style |= WS_VISIBLE;
    SendMessageW(h, WM_SHOWWINDOW, TRUE, 0);
  }
  if (r && find(h)) {
    HWND f = firstTabStop(h);
    if (f) SetFocus(f);
  }
}

void destroyTree(HWND h) {
  Wnd* w = find(h);
  if (!w || w->destroying) return;
  w->destroying = true;
  SendMessageW(h, WM_DESTROY, 0, 0);
  w = find(h);
  if (!w) return;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) destroyTree(c);
  w = find(h);
  if (!w) return;
  SendMessageW(h, WM_NCDESTROY, 0, 0);
  auto& ts = st().timers;
  ts.erase(std::remove_if(ts.begin(), ts.end(), [&](const Timer& t) { return t.hwnd == h; }),
           ts.end());
  if (st().focus == h) st().focus = nullptr;
  for (auto* l : st().destroyListeners) l(h);
  rt::control_detach(h);
  w = find(h);
  if (!w) return;
  if (Wnd* p = find(w->parent)) {
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), h), c.end());
  }
  st().wnds.erase(reinterpret_cast<uintptr_t>(h));
}

// --- Idle work ---------------------------------------------------------------

void deliverPosted() {
  while (!st().posted.empty()) {
    Posted p = st().posted.front();
    st().posted.erase(st().posted.begin());
    if (find(p.hwnd)) SendMessageW(p.hwnd, p.msg, p.wp, p.lp);
  }
}

void paintPending(HWND dlg) {
  std::vector<HWND> all{dlg};
  collect(dlg, all);
  for (HWND h : all) {
    Wnd* w = find(h);
    if (!w || !w->needsPaint) continue;
    if (!visibleChain(w)) continue;
    w->needsPaint = false;
    SendMessageW(h, WM_PAINT, 0, 0);
  }
}

// Moves the dialog clock, and the host's fixed clock with it, so that the
// time a timer handler reads agrees with the timers that fired.
void advanceTo(uint64_t t) {
  if (t <= st().clock) return;
  clock_advance_ms(static_cast<uint32_t>(t - st().clock));
  st().clock = t;
}

void runTimers(HWND dlg, unsigned ms) {
  uint64_t until = st().clock + ms;
  while (true) {
    // The earliest due timer of this dialog's windows.
    Timer* next = nullptr;
    for (auto& t : st().timers) {
      if (t.due > until) continue;
      if (topLevelOf(t.hwnd) != topLevelOf(dlg)) continue;
      if (!next || t.due < next->due) next = &t;
    }
    if (!next) break;
    Timer t = *next;
    advanceTo(t.due);
    next->due = st().clock + std::max(1u, t.elapse);
    if (t.proc) t.proc(t.hwnd, WM_TIMER, t.id, static_cast<DWORD>(st().clock));
    else SendMessageW(t.hwnd, WM_TIMER, t.id, 0);
    deliverPosted();
    if (Wnd* d = find(dlg); !d || d->ended) return;
  }
  advanceTo(until);
}

void idle(HWND dlg, bool withTimers) {
  deliverPosted();
  if (!find(dlg)) return;
  paintPending(dlg);
  if (withTimers && st().idleMs) runTimers(dlg, st().idleMs);
  if (find(dlg)) paintPending(dlg);
}

// --- Script actions -------------------------------------------------------------

HWND findControl(HWND dlg, const std::wstring& name, bool& hidden) {
  hidden = false;
  Wnd* d = find(dlg);
  if (!d || name.empty()) return nullptr;
  int id = 0;
  bool numeric = false;
  {
    wchar_t* end = nullptr;
    long v = std::wcstol(name.c_str(), &end, 10);
    if (end && !*end) { id = static_cast<int>(v); numeric = true; }
  }
  static const std::pair<const wchar_t*, int> known[] = {
      {L"IDOK", IDOK}, {L"IDCANCEL", IDCANCEL}, {L"IDABORT", IDABORT}, {L"IDRETRY", IDRETRY},
      {L"IDIGNORE", IDIGNORE}, {L"IDYES", IDYES}, {L"IDNO", IDNO}, {L"IDCLOSE", IDCLOSE},
      {L"IDHELP", IDHELP}};
  if (!numeric) {
    for (auto& k : known)
      if (name == k.first) { id = k.second; numeric = true; }
  }
  std::vector<HWND> all;
  collect(dlg, all);
  HWND hiddenMatch = nullptr;
  for (HWND c : all) {
    Wnd* w = find(c);
    if (!w || w->isDialog) continue;
    bool match = numeric ? w->id == id : w->symbol == name;
    if (!match && !numeric) {
      // A symbol that the control's template spelled as a number.
      Wnd* owner = dialogOf(c);
      int v = 0;
      if (owner && resource_find_define(owner->inst, name, v) && v == w->id) match = true;
    }
    if (!match) continue;
    if (visibleChain(w)) return c;
    if (!hiddenMatch) hiddenMatch = c;
  }
  if (hiddenMatch) { hidden = true; return hiddenMatch; }
  return nullptr;
}

bool pressButton(HWND dlg, HWND btn, int id) {
  if (btn) {
    if (!IsWindowEnabled(btn)) { rt::report(L"button " + std::to_wstring(id) + L" is disabled"); return false; }
    if (!rt::click_focus(btn)) { rt::report(L"the click did not reach button " + std::to_wstring(id)); return false; }
    std::wstring err;
    return rt::control_action(btn, L"press", L"", err) || (rt::report(err), false);
  }
  SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  return true;
}

// Keys as IsDialogMessage handles them, after the extension's pretranslate.
bool sendKey(HWND dlg, UINT vk) {
  Wnd* d = find(dlg);
  if (!d) return false;
  MSG m{};
  m.hwnd = st().focus ? st().focus : dlg;
  m.message = WM_KEYDOWN;
  m.wParam = vk;
  m.time = static_cast<DWORD>(st().clock);
  if (d->hooks.pretranslate && d->hooks.pretranslate(dlg, &m, d->hooks.ctx)) return true;
  HWND focus = st().focus;
  if (vk == VK_ESCAPE) {
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
    return true;
  }
  if (vk == VK_RETURN) {
    Wnd* f = find(focus);
    if (f && rt::is_class(focus, L"EDIT") && (f->style & ES_MULTILINE) && (f->style & ES_WANTRETURN)) {
      SendMessageW(focus, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\r\n"));
      return true;
    }
    if (f && rt::is_class(focus, L"BUTTON")) {
      DWORD type = f->style & BS_TYPEMASK;
      if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
        SendMessageW(GetParent(focus), WM_COMMAND, MAKEWPARAM(f->id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(focus));
        return true;
      }
    }
    LRESULT def = SendMessageW(dlg, DM_GETDEFID, 0, 0);
    int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    HWND btn = GetDlgItem(dlg, id);
    if (btn && !IsWindowEnabled(btn)) return true;   // a disabled default does nothing
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(btn));
    return true;
  }
  if (vk == VK_F1) {
    HELPINFO hi{};
    hi.cbSize = sizeof hi;
    hi.iContextType = HELPINFO_WINDOW;
    Wnd* f = find(focus);
    hi.iCtrlId = f ? f->id : 0;
    hi.hItemHandle = focus ? static_cast<HANDLE>(focus) : static_cast<HANDLE>(dlg);
    SendMessageW(focus && find(focus) ? focus : dlg, WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
    return true;
  }
  if (focus) SendMessageW(focus, WM_KEYDOWN, vk, 0);
  return true;
}

bool perform(HWND dlg, const std::wstring& raw) {
  std::wstring line = raw;
  size_t sp = line.find(L' ');
  std::wstring verb = fold_lower(sp == std::wstring::npos ? line : line.substr(0, sp));
  std::wstring rest = sp == std::wstring::npos ? L"" : line.substr(sp + 1);
  Wnd* d = find(dlg);
  if (!d) return false;
  if (d->hooks.script && d->hooks.script(dlg, verb, rest, d->hooks.ctx)) return true;
  if (verb == L"show") { dialog_describe(dlg); return true; }
  if (verb == L"ok" || verb == L"yes" || verb == L"no" || verb == L"cancel") {
    int id = verb == L"ok" ? IDOK : verb == L"yes" ? IDYES : verb == L"no" ? IDNO : IDCANCEL;
    bool hidden = false;
    HWND btn = findControl(dlg, std::to_wstring(id), hidden);
    if (btn && hidden) btn = nullptr;
    if (id == IDCANCEL) {
      // Esc: no focus move, the dialog's cancel command.
      return sendKey(dlg, VK_ESCAPE);
    }
    if (!btn && (id == IDYES || id == IDNO)) {
      rt::report(L"the dialog has no " + std::wstring(id == IDYES ? L"IDYES" : L"IDNO") + L" button");
      return false;
    }
    return pressButton(dlg, btn, id);
  }
  if (verb == L"key") {
    std::wstring k = fold_lower(trimmed(rest));
    UINT vk = k == L"f1" ? VK_F1 : k == L"esc" || k == L"escape" ? VK_ESCAPE
            : k == L"enter" || k == L"return" ? VK_RETURN : k == L"tab" ? VK_TAB : 0;
    if (!vk) { rt::report(L"unknown key '" + trimmed(rest) + L"'"); return false; }
    return sendKey(dlg, vk);
  }
  static const wchar_t* controlVerbs[] = {L"set", L"pick", L"dblclick", L"check", L"press",
                                          L"click", L"spin", L"slide", L"select"};
  bool known = false;
  for (auto v : controlVerbs)
    if (verb == v) known = true;
  if (!known) { rt::report(L"unknown action '" + verb + L"'"); return false; }
  std::wstring ctl = rest;
  std::wstring args;
  size_t s2 = rest.find(L' ');
  if (s2 != std::wstring::npos) { ctl = rest.substr(0, s2); args = rest.substr(s2 + 1); }
  bool hidden = false;
  HWND c = findControl(dlg, ctl, hidden);
  if (!c) {
    if (verb == L"press") {
      // Buttons the dialog lacks but whose command the keys give (IDOK, IDCANCEL).
      if (ctl == L"IDOK" || ctl == L"1") return pressButton(dlg, nullptr, IDOK);
      if (ctl == L"IDCANCEL" || ctl == L"2") return sendKey(dlg, VK_ESCAPE);
    }
    rt::report(L"no control " + ctl + L" in this dialog");
    return false;
  }
  if (hidden) { rt::report(L"control " + ctl + L" is hidden"); return false; }
  if (!IsWindowEnabled(c)) { rt::report(L"control " + ctl + L" is disabled"); return false; }
  std::wstring err;
  if (verb == L"press" && rt::is_class(c, L"BUTTON")) {
    Wnd* w = find(c);
    return pressButton(dlg, c, w ? w->id : 0);
  }
  if (!rt::control_action(c, verb, args, err)) {
    rt::report(err.empty() ? L"action refused" : err);
    return false;
  }
  return true;
}

std::wstring describeLine(HWND c) {
  Wnd* w = find(c);
  if (!w) return L"";
  std::wstring out = L"  " + std::to_wstring(w->id);
  if (!w->symbol.empty()) out += L" " + w->symbol;
  out += L" " + rt::control_describe(c);
  if (w->style & WS_DISABLED) out += L" (disabled)";
  if (!visibleChain(w)) out += L" (hidden)";
  if (st().focus == c) out += L" (focus)";
  return out + L"\n";
}

}  // namespace

// --- rt seam -----------------------------------------------------------------

namespace rt {

void set_create_hook(void (*hook)(HWND, void*), void* ctx) {
  st().createHook = hook;
  st().createCtx = ctx;
}

void add_destroy_listener(void (*listener)(HWND)) {
  auto& l = st().destroyListeners;
  if (std::find(l.begin(), l.end(), listener) == l.end()) l.push_back(listener);
}

LRESULT default_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Wnd* w = find(h);
  if (!w) return 0;
  if (w->isDialog) return DefDlgProcW(h, msg, wp, lp);
  LRESULT r = 0;
  if (control_proc(h, msg, wp, lp, r)) return r;
  return DefWindowProcW(h, msg, wp, lp);
}

bool is_class(HWND h, const wchar_t* cls) {
  Wnd* w = find(h);
  return w && compare_nocase(w->cls.c_str(), cls) == 0;
}

void notify_command(HWND ctl, UINT code) {
  Wnd* w = find(ctl);
  if (!w || !find(w->parent)) return;
  SendMessageW(w->parent, WM_COMMAND, MAKEWPARAM(w->id, code), reinterpret_cast<LPARAM>(ctl));
}

LRESULT notify(HWND ctl, NMHDR* hdr, UINT code) {
  Wnd* w = find(ctl);
  if (!w || !find(w->parent)) return 0;
  hdr->hwndFrom = ctl;
  hdr->idFrom = static_cast<UINT_PTR>(w->id);
  hdr->code = code;
  return SendMessageW(w->parent, WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(hdr));
}

bool click_focus(HWND ctl) {
  if (st().focus == ctl) return true;
  SetFocus(ctl);
  return st().focus == ctl;
}

void report(const std::wstring& what) { transcript_write(L"*** dialog: " + what + L"\n"); }

void set_text_raw(HWND h, const std::wstring& text) {
  if (Wnd* w = find(h)) w->text = text;
}

const std::wstring& text_raw(HWND h) {
  static const std::wstring empty;
  Wnd* w = find(h);
  return w ? w->text : empty;
}

}  // namespace rt

// --- Public runtime surface ---------------------------------------------------

INT_PTR dialog_box_indirect(HINSTANCE inst, const DialogTemplate& t, HWND parent, DLGPROC proc,
                            LPARAM param, const DialogHooks* hooks) {
  HWND h = buildDialog(inst, t, parent, proc, hooks, false);
  find(h)->modal = true;
  initDialog(h, param, true);
  return dialog_run_modal(h);
}

HWND dialog_create_indirect(HINSTANCE inst, const DialogTemplate& t, HWND parent, DLGPROC proc,
                            LPARAM param, const DialogHooks* hooks) {
  bool child = (t.style & (DS_CONTROL | WS_CHILD)) != 0 && find(parent);
  HWND h = buildDialog(inst, t, parent, proc, hooks, child);
  initDialog(h, param, (t.style & WS_VISIBLE) != 0);
  return find(h) ? h : nullptr;
}

INT_PTR dialog_run_modal(HWND h) {
  Wnd* d = find(h);
  if (!d) return -1;
  d->modal = true;
  d->style |= WS_VISIBLE;
  HWND ownerFocus = d->ownerFocus;
  st().modalStack.push_back(h);
  std::wstring caption = d->text;
  transcript_write(L"[dialog " + (d->templateId >= 0 ? std::to_wstring(d->templateId) : d->symbol) +
                   L" " + quoted(caption) + L"]\n");
  {
    std::vector<HWND> all;
    collect(h, all);
    std::wstring s;
    for (HWND c : all)
      if (!find(c)->isDialog) s += describeLine(c);
    transcript_write(s);
  }
  while (true) {
    d = find(h);
    if (!d || d->ended) break;
    idle(h, true);
    d = find(h);
    if (!d || d->ended) break;
    std::wstring line;
    if (!input_next_dialog_line(line)) {
      transcript_write(L"@cancel (no further dialog action)\n");
      sendKey(h, VK_ESCAPE);
      d = find(h);
      if (d && !d->ended) {
        rt::report(L"the dialog did not close on Cancel; closed as cancelled");
        d->ended = true;
        d->result = IDCANCEL;
      }
      break;
    }
    transcript_write(L"@" + line + L"\n");
    perform(h, line);
  }
  st().modalStack.erase(std::remove(st().modalStack.begin(), st().modalStack.end(), h),
                        st().modalStack.end());
  d = find(h);
  INT_PTR result = d ? d->result : IDCANCEL;
  if (d) destroyTree(h);
  transcript_write(L"[dialog closed: " + std::to_wstring(result) + L"]\n");
  if (ownerFocus && find(ownerFocus)) SetFocus(ownerFocus);
  return result;
}

void dialog_set_idle_ms(unsigned ms) { st().idleMs = ms; }
unsigned dialog_idle_ms() { return st().idleMs; }
uint64_t dialog_clock_ms() { return st().clock; }

std::wstring dialog_describe(HWND dlg) {
  Wnd* d = find(dlg);
  if (!d) return L"";
  std::wstring s = L"[state of " + quoted(d->text) + L"]\n";
  std::vector<HWND> all;
  collect(dlg, all);
  for (HWND c : all)
    if (!find(c)->isDialog) s += describeLine(c);
  transcript_write(s);
  return s;
}

HWND dialog_active() { return st().modalStack.empty() ? nullptr : st().modalStack.back(); }

std::wstring control_symbol(HWND ctl) {
  Wnd* w = find(ctl);
  return w ? w->symbol : L"";
}

void dialog_pump(HWND dlg) { idle(dlg, true); }

bool dialog_action(HWND dlg, const std::wstring& line) {
  transcript_write(L"@" + line + L"\n");
  bool ok = perform(dlg, line);
  if (find(dlg)) idle(dlg, false);
  return ok;
}

}  // namespace arv

using arv::find;

// --- Windows API ----------------------------------------------------------------

LRESULT SendMessageW(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  arv::Wnd* w = find(h);
  if (!w) return 0;
  if (w->wndproc) return w->wndproc(h, msg, wp, lp);
  return arv::rt::default_proc(h, msg, wp, lp);
}

BOOL PostMessageW(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (!find(h)) return FALSE;
  arv::st().posted.push_back({h, msg, wp, lp});
  return TRUE;
}

LRESULT SendDlgItemMessageW(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp) {
  return SendMessageW(GetDlgItem(dlg, id), msg, wp, lp);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (!proc) return arv::rt::default_proc(h, msg, wp, lp);
  return proc(h, msg, wp, lp);
}

LRESULT DefWindowProcW(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  arv::Wnd* w = find(h);
  if (!w) return 0;
  switch (msg) {
    case WM_SETTEXT:
      w->text = lp ? reinterpret_cast<LPCWSTR>(lp) : L"";
      w->needsPaint = true;
      return TRUE;
    case WM_GETTEXT: {
      if (wp == 0 || !lp) return 0;
      LPWSTR buf = reinterpret_cast<LPWSTR>(lp);
      size_t n = std::min(w->text.size(), static_cast<size_t>(wp) - 1);
      std::wmemcpy(buf, w->text.data(), n);
      buf[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_HELP:
      // A child passes the help request on to its parent.
      if ((w->style & WS_CHILD) && find(w->parent)) return SendMessageW(w->parent, WM_HELP, wp, lp);
      return TRUE;
    case WM_PAINT: {
      w->needsPaint = false;
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(h);
      return 0;
    default:
      return 0;
  }
}

LRESULT DefDlgProcW(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  arv::Wnd* w = find(h);
  if (!w) return 0;
  if (w->dlgproc) {
    w->msgResult = 0;
    INT_PTR r = w->dlgproc(h, msg, wp, lp);
    w = find(h);
    if (!w) return r;
    if (msg == WM_INITDIALOG) return r;
    if (r) return msg == WM_NOTIFY ? w->msgResult : (w->msgResult ? w->msgResult : r);
  }
  switch (msg) {
    case DM_GETDEFID: return MAKELONG(w->defId, DC_HASDEFID);
    case DM_SETDEFID: w->defId = static_cast<int>(wp); return TRUE;
    case WM_CLOSE:
      SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(h, IDCANCEL)));
      return 0;
    case WM_INITDIALOG: return TRUE;
    default: return DefWindowProcW(h, msg, wp, lp);
  }
}

BOOL IsWindow(HWND h) { return find(h) ? TRUE : FALSE; }

BOOL DestroyWindow(HWND h) {
  if (!find(h)) return FALSE;
  arv::destroyTree(h);
  return TRUE;
}

HWND GetParent(HWND h) {
  arv::Wnd* w = find(h);
  return w ? w->parent : nullptr;
}

HWND GetDlgItem(HWND dlg, int id) {
  arv::Wnd* d = find(dlg);
  if (!d) return nullptr;
  for (HWND c : d->children)
    if (arv::Wnd* w = find(c); w && w->id == id) return c;
  return nullptr;
}

int GetDlgCtrlID(HWND h) {
  arv::Wnd* w = find(h);
  return w ? w->id : 0;
}

BOOL EnableWindow(HWND h, BOOL enable) {
  arv::Wnd* w = find(h);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (enable) w->style &= ~WS_DISABLED;
  else w->style |= WS_DISABLED;
  if (wasDisabled != !enable) {
    w->needsPaint = true;
    SendMessageW(h, WM_ENABLE, enable ? TRUE : FALSE, 0);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND h) {
  arv::Wnd* w = find(h);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND h, int cmd) {
  arv::Wnd* w = find(h);
  if (!w) return FALSE;
  BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  bool show = cmd != SW_HIDE;
  if (show) w->style |= WS_VISIBLE;
  else w->style &= ~WS_VISIBLE;
  if (was != (show ? TRUE : FALSE)) {
    w->needsPaint = show;
    SendMessageW(h, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  }
  return was;
}

BOOL IsWindowVisible(HWND h) {
  arv::Wnd* w = find(h);
  return w && arv::visibleChain(w) ? TRUE : FALSE;
}

HWND SetFocus(HWND h) {
  HWND old = arv::st().focus;
  if (h == old) return old;
  if (h && !find(h)) return nullptr;
  arv::st().focus = h;
  if (old && find(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(h), 0);
  // A kill-focus handler may have sent the focus elsewhere; then the new
  // window never gets it.
  if (arv::st().focus == h && h) SendMessageW(h, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return arv::st().focus; }

BOOL SetWindowTextW(HWND h, LPCWSTR text) {
  if (!find(h)) return FALSE;
  return SendMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE : FALSE;
}

int GetWindowTextW(HWND h, LPWSTR buf, int size) {
  if (!buf || size <= 0) return 0;
  buf[0] = 0;
  return static_cast<int>(SendMessageW(h, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buf)));
}

int GetWindowTextLengthW(HWND h) { return static_cast<int>(SendMessageW(h, WM_GETTEXTLENGTH, 0, 0)); }

BOOL MoveWindow(HWND h, int x, int y, int cx, int cy, BOOL repaint) {
  arv::Wnd* w = find(h);
  if (!w) return FALSE;
  w->rc = {x, y, x + cx, y + cy};
  if (repaint) w->needsPaint = true;
  SendMessageW(h, WM_SIZE, 0, MAKELPARAM(cx, cy));
  return TRUE;
}

namespace {
// Screen position of a window's client origin.
POINT clientOrigin(HWND h) {
  POINT p{0, 0};
  arv::Wnd* w = find(h);
  while (w) {
    p.x += w->rc.left;
    p.y += w->rc.top;
    if (!(w->style & WS_CHILD)) {
      if (w->isDialog && !(w->style & WS_CHILD)) { p.x += arv::kFrameX; p.y += arv::kCaptionY; }
      break;
    }
    w = find(w->parent);
  }
  return p;
}
}  // namespace

BOOL GetWindowRect(HWND h, LPRECT r) {
  arv::Wnd* w = find(h);
  if (!w || !r) return FALSE;
  if (!(w->style & WS_CHILD) || !find(w->parent)) { *r = w->rc; return TRUE; }
  POINT o = clientOrigin(w->parent);
  *r = {w->rc.left + o.x, w->rc.top + o.y, w->rc.right + o.x, w->rc.bottom + o.y};
  return TRUE;
}

BOOL GetClientRect(HWND h, LPRECT r) {
  arv::Wnd* w = find(h);
  if (!w || !r) return FALSE;
  int cx = w->rc.right - w->rc.left, cy = w->rc.bottom - w->rc.top;
  if (w->isDialog && !(w->style & WS_CHILD)) { cx -= 2 * arv::kFrameX; cy -= arv::kCaptionY + arv::kFrameX; }
  *r = {0, 0, std::max(0, cx), std::max(0, cy)};
  return TRUE;
}

BOOL ScreenToClient(HWND h, LPPOINT p) {
  if (!find(h) || !p) return FALSE;
  POINT o = clientOrigin(h);
  p->x -= o.x;
  p->y -= o.y;
  return TRUE;
}

BOOL ClientToScreen(HWND h, LPPOINT p) {
  if (!find(h) || !p) return FALSE;
  POINT o = clientOrigin(h);
  p->x += o.x;
  p->y += o.y;
  return TRUE;
}

BOOL InvalidateRect(HWND h, const RECT*, BOOL) {
  arv::Wnd* w = find(h);
  if (!w) return FALSE;
  w->needsPaint = true;
  return TRUE;
}

BOOL UpdateWindow(HWND h) {
  arv::Wnd* w = find(h);
  if (!w) return FALSE;
  if (w->needsPaint && arv::visibleChain(w)) {
    w->needsPaint = false;
    SendMessageW(h, WM_PAINT, 0, 0);
  }
  return TRUE;
}

BOOL RedrawWindow(HWND h, const RECT* rect, void*, UINT flags) {
  arv::Wnd* w = find(h);
  if (!w) return FALSE;
  if (flags & RDW_INVALIDATE) {
    InvalidateRect(h, rect, TRUE);
    if (flags & RDW_ALLCHILDREN) {
      std::vector<HWND> all;
      arv::collect(h, all);
      for (HWND c : all) InvalidateRect(c, nullptr, TRUE);
    }
  }
  if (flags & RDW_UPDATENOW) arv::paintPending(h);
  return TRUE;
}

LONG_PTR GetWindowLongPtrW(HWND h, int index) {
  arv::Wnd* w = find(h);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->wndproc ? w->wndproc : &arv::rt::default_proc);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA: return w->user;
    case DWLP_MSGRESULT: return w->msgResult;
    case DWLP_USER: return w->dlgUser;
    default: return 0;
  }
}

LONG_PTR SetWindowLongPtrW(HWND h, int index, LONG_PTR v) {
  arv::Wnd* w = find(h);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtrW(h, index);
  switch (index) {
    case GWLP_WNDPROC: {
      WNDPROC p = reinterpret_cast<WNDPROC>(v);
      w->wndproc = p == &arv::rt::default_proc ? nullptr : p;
      break;
    }
    case GWLP_ID: w->id = static_cast<int>(v); break;
    case GWL_STYLE: w->style = static_cast<DWORD>(v); break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(v); break;
    case GWLP_USERDATA: w->user = v; break;
    case DWLP_MSGRESULT: w->msgResult = v; break;
    case DWLP_USER: w->dlgUser = v; break;
    default: return 0;
  }
  return old;
}

int GetClassNameW(HWND h, LPWSTR buf, int size) {
  arv::Wnd* w = find(h);
  if (!w || !buf || size <= 0) return 0;
  size_t n = std::min(w->cls.size(), static_cast<size_t>(size) - 1);
  std::wmemcpy(buf, w->cls.data(), n);
  buf[n] = 0;
  return static_cast<int>(n);
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR cls, LPCWSTR text, DWORD style, int x, int y, int cx,
                     int cy, HWND parent, HMENU id, HINSTANCE inst, LPVOID param) {
  if (!cls) return nullptr;
  RECT r{x, y, x + cx, y + cy};
  HWND prev = nullptr;
  if (arv::Wnd* p = find(parent); p && !p->children.empty()) prev = p->children.back();
  HWND h = arv::newWindow(cls, style, exStyle, text ? text : L"", r, parent,
                          static_cast<int>(reinterpret_cast<intptr_t>(id)));
  arv::rt::control_attach(h, prev, inst);
  if (arv::st().createHook) {
    auto hook = arv::st().createHook;
    void* ctx = arv::st().createCtx;
    arv::st().createHook = nullptr;
    hook(h, ctx);
  }
  CREATESTRUCTW cs{param, inst, id, parent, cy, cx, y, x, static_cast<LONG>(style), text, cls, exStyle};
  if (SendMessageW(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  return h;
}

int MapDialogRect(HWND, LPRECT r) {
  if (!r) return FALSE;
  r->left = arv::dluX(r->left);
  r->right = arv::dluX(r->right);
  r->top = arv::dluY(r->top);
  r->bottom = arv::dluY(r->bottom);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
  std::vector<HWND> all;
  arv::collect(dlg, all);
  std::vector<HWND> stops;
  for (HWND c : all) {
    arv::Wnd* w = find(c);
    if ((w->style & WS_TABSTOP) && !(w->style & WS_DISABLED) && arv::visibleChain(w)) stops.push_back(c);
  }
  if (stops.empty()) return nullptr;
  auto it = std::find(stops.begin(), stops.end(), ctl);
  if (it == stops.end()) return stops.front();
  if (previous) return it == stops.begin() ? stops.back() : *(it - 1);
  return (it + 1 == stops.end()) ? stops.front() : *(it + 1);
}

INT_PTR DialogBoxParamW(HINSTANCE inst, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  const arv::DialogTemplate* t = arv::resource_find_dialog(inst, name);
  if (!t) {
    std::wstring n = IS_INTRESOURCE(name) ? std::to_wstring(reinterpret_cast<ULONG_PTR>(name))
                                          : std::wstring(name ? name : L"");
    arv::rt::report(L"dialog template " + n + L" not found in the module's resources");
    return -1;
  }
  if (!arv::resource_dialog_usable(*t)) return -1;
  arv::DialogTemplate copy = *t;   // the registry may be re-parsed while it runs
  return arv::dialog_box_indirect(inst, copy, parent, proc, param);
}

HWND CreateDialogParamW(HINSTANCE inst, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  const arv::DialogTemplate* t = arv::resource_find_dialog(inst, name);
  if (!t) {
    arv::rt::report(L"dialog template not found in the module's resources");
    return nullptr;
  }
  if (!arv::resource_dialog_usable(*t)) return nullptr;
  arv::DialogTemplate copy = *t;
  return arv::dialog_create_indirect(inst, copy, parent, proc, param);
}

BOOL EndDialog(HWND dlg, INT_PTR result) {
  arv::Wnd* d = find(dlg);
  if (!d || !d->isDialog) return FALSE;
  d->result = result;
  d->ended = true;
  if (!d->modal) ShowWindow(dlg, SW_HIDE);
  return TRUE;
}

BOOL SetDlgItemTextW(HWND dlg, int id, LPCWSTR text) { return SetWindowTextW(GetDlgItem(dlg, id), text); }

UINT GetDlgItemTextW(HWND dlg, int id, LPWSTR buf, int size) {
  return static_cast<UINT>(GetWindowTextW(GetDlgItem(dlg, id), buf, size));
}

BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
  std::wstring t = isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
  return SetDlgItemTextW(dlg, id, t.c_str());
}

UINT GetDlgItemInt(HWND dlg, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  HWND c = GetDlgItem(dlg, id);
  if (!c) return 0;
  int n = GetWindowTextLengthW(c);
  std::wstring t(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(c, t.data(), n + 1);
  t.resize(static_cast<size_t>(n));
  // As Windows: leading and trailing blanks allowed, nothing else.
  std::wstring s = arv::trimmed(t);
  if (s.empty()) return 0;
  size_t i = 0;
  bool neg = false;
  if (isSigned && (s[0] == L'-' || s[0] == L'+')) { neg = s[0] == L'-'; i = 1; }
  if (i >= s.size()) return 0;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < L'0' || s[i] > L'9') return 0;
    v = v * 10 + static_cast<uint64_t>(s[i] - L'0');
    if (v > (isSigned ? 0x80000000ull : 0xFFFFFFFFull)) return 0;
  }
  if (isSigned && !neg && v > 0x7FFFFFFFull) return 0;
  if (translated) *translated = TRUE;
  return neg ? static_cast<UINT>(-static_cast<int64_t>(v)) : static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND dlg, int id, UINT check) {
  HWND c = GetDlgItem(dlg, id);
  if (!c) return FALSE;
  SendMessageW(c, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dlg, int id) {
  HWND c = GetDlgItem(dlg, id);
  return c ? static_cast<UINT>(SendMessageW(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dlg, int first, int last, int check) {
  for (int id = first; id <= last; ++id)
    if (HWND c = GetDlgItem(dlg, id)) SendMessageW(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

BOOL IsDialogMessageW(HWND dlg, LPMSG msg) {
  if (!msg || !find(dlg)) return FALSE;
  if (msg->message != WM_KEYDOWN) return FALSE;
  return arv::sendKey(dlg, static_cast<UINT>(msg->wParam)) ? TRUE : FALSE;
}

UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (h && !find(h)) return 0;
  auto& ts = arv::st().timers;
  for (auto& t : ts)
    if (t.hwnd == h && t.id == id) {
      t.elapse = elapse;
      t.proc = proc;
      t.due = arv::st().clock + std::max(1u, elapse);
      return id;
    }
  if (!h) id = 0x100 + ts.size();
  ts.push_back({h, id, elapse, proc, arv::st().clock + std::max(1u, elapse)});
  return id ? id : 1;
}

BOOL KillTimer(HWND h, UINT_PTR id) {
  auto& ts = arv::st().timers;
  auto it = std::find_if(ts.begin(), ts.end(), [&](const arv::Timer& t) { return t.hwnd == h && t.id == id; });
  if (it == ts.end()) return FALSE;
  ts.erase(it);
  return TRUE;
}
