// GetKeyState: the keys the host session holds down while it delivers a
// scripted key press (see host_filters.cpp); every other key is up.
#include "arx/acedads.h"
#include "../arx/host_internal.h"

#include <set>

static std::set<int>& keysDown() {
  static std::set<int> k;
  return k;
}

namespace arv {
namespace host {
void keystate_set(int vk, bool down) {
  if (down) keysDown().insert(vk); else keysDown().erase(vk);
}
}  // namespace host
}  // namespace arv

SHORT GetKeyState(int virtKey) {
  // The high bit of a SHORT (0x8000) on Windows; callers test 0x80 or < 0.
  return keysDown().count(virtKey) ? static_cast<SHORT>(0xFF80) : 0;
}
