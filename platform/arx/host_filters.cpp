// Window-message filters and scripted key presses.
//
// The host passes every message its main window receives to the registered
// filters, in registration order, until one takes it. There are no real
// keys: a script line "@key F1" (at any prompt, when no dialog is open) is
// one press of F1, delivered as the host's window would see it: the key-down
// message and the host's own help request for it (WM_HELP) while the key is
// held, then the key-up message once it is released. A filter that opens
// help on the first message it sees with F1 down and swallows the next thus
// opens help once per press.
#include "arx/acedads.h"
#include "arx/rxapp.h"
#include "host_internal.h"

#include <algorithm>

namespace arv {
namespace host {
namespace {

std::vector<AcedFilterWinMsgFn>& filters() {
  static std::vector<AcedFilterWinMsgFn> f;
  return f;
}

void deliver(UINT message, WPARAM wp) {
  MSG msg{};
  msg.hwnd = adsw_acadMainWnd();
  msg.message = message;
  msg.wParam = wp;
  std::vector<AcedFilterWinMsgFn> copy = filters();  // a filter may remove itself
  for (AcedFilterWinMsgFn fn : copy)
    if (fn(&msg)) break;
}

}  // namespace

void deliver_key(int vk) {
  keystate_set(vk, true);
  deliver(WM_KEYDOWN, static_cast<WPARAM>(vk));
  deliver(0x0053 /* WM_HELP */, 0);
  keystate_set(vk, false);
  deliver(WM_KEYUP, static_cast<WPARAM>(vk));
}

void filters_reset() { filters().clear(); }

void filters_forget_module(Module* m) {
  if (!m || !m->dl) return;
  auto& f = filters();
  f.erase(std::remove_if(f.begin(), f.end(),
                         [&](AcedFilterWinMsgFn fn) {
                           return module_handle_of(reinterpret_cast<const void*>(fn)) == m->handle;
                         }),
          f.end());
}

}  // namespace host
}  // namespace arv

bool acedRegisterFilterWinMsg(AcedFilterWinMsgFn fn) {
  auto& f = arv::host::filters();
  if (!fn || std::find(f.begin(), f.end(), fn) != f.end()) return false;
  f.push_back(fn);
  return true;
}

bool acedRemoveFilterWinMsg(AcedFilterWinMsgFn fn) {
  auto& f = arv::host::filters();
  auto it = std::find(f.begin(), f.end(), fn);
  if (it == f.end()) return false;
  f.erase(it);
  return true;
}
