// Loading and unloading modules, the application messages, and the module
// services of the entry point (unlock, MDI awareness, the loaded-module
// list).
//
// A module is a shared library opened with dlopen; its handle (HINSTANCE) is
// the base address of its code, the same value module_handle_of answers for
// any address inside it, so the dialog runtime can find a module's resources
// from a pointer to its code. A module linked into the program (tests) shares
// the program's handle. The packet passed with every message is the module's
// record, which is how acrxUnlockApplication knows whom it unlocks.
#include "arx/acedads.h"
#include "arx/rxapp.h"
#include "host_internal.h"
#include "platform/hostapi.h"
#include "platform/paths.h"
#include "platform/session.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace arv {
namespace host {
namespace {

Module*& inControl() {
  static Module* m = nullptr;
  return m;
}

std::wstring appNameOf(const std::wstring& winPath) {
  size_t p = winPath.find_last_of(L"\\/");
  std::wstring f = p == std::wstring::npos ? winPath : winPath.substr(p + 1);
  size_t dot = f.find_last_of(L'.');
  if (dot != std::wstring::npos) f.erase(dot);
  return upper(f);
}

}  // namespace

std::vector<Module*>& modules() {
  static std::vector<Module*> m;
  return m;
}

Module* module_in_control() { return inControl(); }

ControlScope::ControlScope(Module* m) : previous(inControl()) { inControl() = m; }
ControlScope::~ControlScope() { inControl() = previous; }

AcRx::AppRetCode send_message(Module* m, AcRx::AppMsgCode msg) {
  if (!m || !m->entry) return AcRx::kRetOK;
  ControlScope scope(m);
  try {
    return m->entry(msg, m);
  } catch (const std::exception& e) {
    transcript_write(L"\n*** " + m->appName + L": fault while handling message " + std::to_wstring(msg) +
                     L": " + widen(e.what()));
  } catch (...) {
    transcript_write(L"\n*** " + m->appName + L": fault while handling message " + std::to_wstring(msg));
  }
  return AcRx::kRetError;
}

void send_message_all(AcRx::AppMsgCode msg) {
  std::vector<Module*> mods = modules();  // a module may unload another
  for (Module* m : mods)
    if (std::find(modules().begin(), modules().end(), m) != modules().end()) send_message(m, msg);
}

Module* module_by_handle(HINSTANCE h) {
  if (!h) return nullptr;
  for (Module* m : modules())
    if (m->handle == h) return m;
  return nullptr;
}

Module* module_of_address(const void* fn) {
  if (!fn) return nullptr;
  HINSTANCE h = module_handle_of(fn);
  for (Module* m : modules())
    if (m->dl && m->handle == h) return m;
  return nullptr;
}

HINSTANCE program_handle() {
  Dl_info info;
  const void* phdr = reinterpret_cast<const void*>(getauxval(AT_PHDR));
  if (phdr && dladdr(phdr, &info) && info.dli_fbase) return static_cast<HINSTANCE>(info.dli_fbase);
  return nullptr;
}

std::string program_path() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return std::string();
  buf[n] = 0;
  return buf;
}

}  // namespace host

HINSTANCE module_handle_of(const void* address) {
  if (!address) return nullptr;
  Dl_info info;
  if (!dladdr(address, &info) || !info.dli_fbase) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

using host::Module;

// Resolves what the user named: a path (native or Windows-style), or an
// application name looked up in the installation's x64 folder.
static std::string resolveModule(const std::string& name) {
  bool isPath = name.find_first_of("/\\") != std::string::npos ||
                (name.size() > 4 && host::upper(host::widen(name.substr(name.size() - 4))) == L".ARX");
  if (isPath) {
    bool windows = name.find('\\') != std::string::npos || (name.size() > 1 && name[1] == ':');
    std::string native = windows ? host::native_path(host::widen(name)) : name;
    if (host::file_exists(native)) return native;
    // A bare "NAME.ARX" is also looked for in the installation.
    if (name.find_first_of("/\\") != std::string::npos) return native;
  }
  std::wstring app = host::widen(name);
  if (app.size() > 4 && host::upper(app.substr(app.size() - 4)) == L".ARX") app.erase(app.size() - 4);
  std::wstring win = host::windows_path(host_appdir()) + L"\\x64\\" + app + L".ARX";
  return host::native_path(win);
}

static void unload(Module* m, bool tell);

// Announces a loaded module; a module that answers kInitAppMsg with an
// error is unloaded again at once, as the host does. False then.
static bool finishLoad(Module* m, std::wstring* error) {
  host::modules().push_back(m);
  if (host::send_message(m, AcRx::kInitAppMsg) != AcRx::kRetOK) {
    if (error) *error = L"Module " + m->appName + L" refused to load.";
    unload(m, false);  // it never came up: no kUnloadAppMsg
    return false;
  }
  if (host::current_document() &&
      std::find(host::modules().begin(), host::modules().end(), m) != host::modules().end())
    host::send_message(m, AcRx::kLoadDwgMsg);
  return true;
}

HINSTANCE host_load_module(const std::string& name_or_path, std::wstring* error) {
  auto fail = [&](const std::wstring& msg) -> HINSTANCE {
    if (error) *error = msg;
    return nullptr;
  };
  if (name_or_path.empty()) return fail(L"No module named.");
  std::string native = resolveModule(name_or_path);
  if (!host::file_exists(native)) return fail(L"Module not found: " + host::widen(name_or_path));
  char real[PATH_MAX];
  if (!realpath(native.c_str(), real)) return fail(L"Module not found: " + host::widen(name_or_path));
  for (Module* m : host::modules())
    if (m->native == real) return fail(L"Module already loaded: " + m->appName);
  void* dl = dlopen(real, RTLD_NOW | RTLD_LOCAL);
  if (!dl) {
    const char* e = dlerror();
    return fail(L"Cannot load " + host::widen(real) + L": " + host::widen(e ? e : "unknown error"));
  }
  auto entry = reinterpret_cast<AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*)>(dlsym(dl, "acrxEntryPoint"));
  auto version = reinterpret_cast<int (*)()>(dlsym(dl, "acrxGetApiVersion"));
  // dlsym also searches what the module links; only its own symbols count.
  if (entry && host::module_handle_of_dl(dl) != module_handle_of(reinterpret_cast<void*>(entry))) entry = nullptr;
  if (!entry) {
    dlclose(dl);
    return fail(L"Not a module (no acrxEntryPoint): " + host::widen(real));
  }
  int api = version ? version() : 0;
  if (api != ARV_ARX_API_VERSION) {
    dlclose(dl);
    return fail(L"Module " + host::widen(real) + L" was built for API version " + std::to_wstring(api) +
                L", not " + std::to_wstring(ARV_ARX_API_VERSION) + L".");
  }
  Module* m = new Module();
  m->native = real;
  m->winPath = host::windows_path(real);
  m->appName = host::appNameOf(m->winPath);
  m->dl = dl;
  m->handle = module_handle_of(reinterpret_cast<void*>(entry));
  m->entry = entry;
  m->apiVersion = api;
  HINSTANCE h = m->handle;
  return finishLoad(m, error) ? h : nullptr;
}

HINSTANCE host_register_builtin_module(const std::string& path,
                                       AcRx::AppRetCode (*entry)(AcRx::AppMsgCode, void*)) {
  Module* m = new Module();
  m->native = path;
  m->winPath = path.find('\\') != std::string::npos ? host::widen(path) : host::windows_path(path);
  m->appName = host::appNameOf(m->winPath);
  m->handle = entry ? module_handle_of(reinterpret_cast<void*>(entry)) : host::program_handle();
  m->entry = entry;
  m->apiVersion = ARV_ARX_API_VERSION;
  HINSTANCE h = m->handle;
  return finishLoad(m, nullptr) ? h : nullptr;
}

static void unload(Module* m, bool tell) {
  if (tell) host::send_message(m, AcRx::kUnloadAppMsg);
  auto& mods = host::modules();
  mods.erase(std::remove(mods.begin(), mods.end(), m), mods.end());
  host::lisp_forget_module(m);
  host::cmdstack_forget_module(m);
  host::filters_forget_module(m);
  if (m->dl) dlclose(m->dl);
  delete m;
}

bool host_unload_module(HINSTANCE module) {
  // The newest module of that handle goes first (built-in modules share one).
  auto& mods = host::modules();
  for (auto it = mods.rbegin(); it != mods.rend(); ++it)
    if ((*it)->handle == module) {
      unload(*it, true);
      return true;
    }
  return false;
}

namespace host {
HINSTANCE module_handle_of_dl(void* dl) {
  // The base of a library: the handle of any symbol defined in it. The
  // link map gives it without needing a symbol name.
  struct link_map* lm = nullptr;
  if (dlinfo(dl, RTLD_DI_LINKMAP, &lm) != 0 || !lm) return nullptr;
  Dl_info info;
  if (lm->l_ld && dladdr(lm->l_ld, &info) && info.dli_fbase) return static_cast<HINSTANCE>(info.dli_fbase);
  return nullptr;
}
}  // namespace host

}  // namespace arv

using arv::host::Module;

static Module* modulePacket(void* pkt) {
  for (Module* m : arv::host::modules())
    if (m == pkt) return m;
  return nullptr;
}

bool acrxUnlockApplication(void* pkt) {
  Module* m = modulePacket(pkt);
  if (m) m->unlocked = true;
  return m != nullptr;
}

bool acrxLockApplication(void* pkt) {
  Module* m = modulePacket(pkt);
  if (m) m->unlocked = false;
  return m != nullptr;
}

bool acrxApplicationIsLocked(const ACHAR* appName) {
  if (!appName) return false;
  for (Module* m : arv::host::modules())
    if (arv::host::iequals(m->appName, appName)) return !m->unlocked;
  return false;
}

bool acrxRegisterAppMDIAware(void* pkt) {
  Module* m = modulePacket(pkt);
  if (m) m->mdiAware = true;
  return m != nullptr;
}

bool acrxRegisterAppNotMDIAware(void* pkt) {
  Module* m = modulePacket(pkt);
  if (m) m->mdiAware = false;
  return m != nullptr;
}

resbuf* acedArxLoaded() {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (Module* m : arv::host::modules()) {
    resbuf* rb = acutBuildList(RTSTR, m->winPath.c_str(), 0);
    if (!rb) break;
    if (tail) tail->rbnext = rb; else head = rb;
    tail = rb;
  }
  return head;
}

int acedArxLoad(const ACHAR* app) {
  if (!app) return RTERROR;
  std::wstring err;
  if (arv::host_load_module(arv::host::narrow(app), &err)) return RTNORM;
  arv::transcript_write(L"\n" + err + L"\n");
  return RTERROR;
}

int acedArxUnload(const ACHAR* app) {
  if (!app) return RTERROR;
  std::wstring name = arv::host::upper(app);
  for (Module* m : arv::host::modules())
    if (m->appName == name || arv::host::upper(m->winPath) == name ||
        arv::host::upper(m->winPath).ends_with(L"\\" + name)) {
      return arv::host_unload_module(m->handle) ? RTNORM : RTERROR;
    }
  return RTERROR;
}

const ACHAR* acedGetAppName() {
  static std::wstring name;
  Module* m = arv::host::module_in_control();
  name = m ? m->winPath : std::wstring();
  return name.c_str();
}
