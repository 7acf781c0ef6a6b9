// The toolkit's resource-instance setting (see zv_resources.h).
#include "zv_resources.h"

namespace {
// The module that embedded zvtoolkit.rc; null until the module sets it.
HINSTANCE g_resourceInstance = nullptr;
}  // namespace

HINSTANCE zv_set_resource_instance(HINSTANCE instance) {
  HINSTANCE previous = g_resourceInstance;
  g_resourceInstance = instance;
  return previous;
}

HINSTANCE zv_resource_instance() { return g_resourceInstance; }
