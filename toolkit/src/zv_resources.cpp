// The toolkit's resource-instance setting (see zv_resources.h).
#include "zv_resources.h"

#include "arx/acedads.h"

namespace {
// The module that embedded zvtoolkit.rc, as the module announced it; null
// until it does.
HINSTANCE g_resourceInstance = nullptr;
}  // namespace

HINSTANCE zv_set_resource_instance(HINSTANCE instance) {
  HINSTANCE previous = g_resourceInstance;
  g_resourceInstance = instance;
  return previous;
}

HINSTANCE zv_resource_instance() {
  if (g_resourceInstance) return g_resourceInstance;
  // This variable lives in the module that linked the toolkit: the module
  // holding its address is the one, as Windows answers for any address.
  HMODULE self = nullptr;
  const DWORD flags =
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  GetModuleHandleExW(flags, reinterpret_cast<LPCWSTR>(&g_resourceInstance), &self);
  return self;
}
