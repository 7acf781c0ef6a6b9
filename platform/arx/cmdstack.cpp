// The runtime class registry, the system registry and the host's command
// stack.
//
// Groups are searched newest first, so a module loaded later shadows a
// command name of an earlier one, as on the host. A command remembers the
// module that was in control when it was added; running it puts that module
// back in control with the command's function code, which is what
// acedGetFunCode answers inside the handler.
#include "arx/rxapp.h"
#include "host_internal.h"

#include <algorithm>

AcRxClass* AcRxObject::desc() {
  static AcRxClass c(L"AcRxObject", nullptr);
  return &c;
}

AcRxClass* AcRxDictionary::desc() {
  static AcRxClass c(L"AcRxDictionary", AcRxObject::desc());
  return &c;
}

AcRxClass* AcEdCommand::desc() {
  static AcRxClass c(L"AcEdCommand", AcRxObject::desc());
  return &c;
}

AcRxClass* AcEdCommandStack::desc() {
  static AcRxClass c(L"AcEdCommandStack", AcRxObject::desc());
  return &c;
}

AcRxObject* AcRxDictionary::at(const ACHAR* key) const {
  if (!key) return nullptr;
  std::wstring k = arv::host::upper(key);
  for (const auto& e : entries_)
    if (e.first == k) return e.second;
  return nullptr;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* obj) {
  if (!key) return nullptr;
  std::wstring k = arv::host::upper(key);
  for (auto& e : entries_)
    if (e.first == k) {
      AcRxObject* old = e.second;
      e.second = obj;
      return old;
    }
  entries_.emplace_back(k, obj);
  return nullptr;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key) {
  if (!key) return nullptr;
  std::wstring k = arv::host::upper(key);
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->first == k) {
      AcRxObject* old = it->second;
      entries_.erase(it);
      return old;
    }
  return nullptr;
}

AcRxDictionary* acrxSysRegistry() {
  static AcRxDictionary* reg = [] {
    // Lives for the whole process: modules may look it up while unloading.
    auto* d = new AcRxDictionary();
    d->atPut(ACRX_COMMAND_DOCK, new AcEdCommandStack());
    return d;
  }();
  return reg;
}

AcEdCommandStack* acedRegCmds() { return AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK)); }

// A name as commands are compared: upper case, without the "_" (global
// name) and "." (built-in command) prefixes.
static std::wstring bareName(const ACHAR* name) {
  std::wstring n = name ? name : L"";
  while (!n.empty() && (n[0] == L'_' || n[0] == L'.')) n.erase(0, 1);
  return arv::host::upper(n);
}

int AcEdCommand::run() const {
  using namespace arv::host;
  // The module that added the command is in control while it runs.
  ControlScope control(static_cast<Module*>(owner_));
  CallScope call(fcode_, nullptr);
  if (intFn_) return intFn_();
  if (fn_) fn_();
  return 0;
}

AcEdCommandStack::~AcEdCommandStack() {
  for (auto& g : groups_)
    for (AcEdCommand* c : g.cmds) delete c;
}

Acad::ErrorStatus AcEdCommandStack::add(const ACHAR* group, const ACHAR* g, const ACHAR* l, int32_t flags,
                                        AcRxFunctionPtr fn, AcRxIntFunctionPtr ifn, int fcode,
                                        HINSTANCE res, AcEdCommand** out) {
  if (out) *out = nullptr;
  if (!group || !*group || !g || !*g || (!fn && !ifn)) return Acad::eInvalidInput;
  std::wstring gname = arv::host::upper(group);
  auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& x) { return x.name == gname; });
  if (it == groups_.end()) {
    groups_.insert(groups_.begin(), Group{gname, {}});
    it = groups_.begin();
  }
  std::wstring key = bareName(g);
  for (AcEdCommand* c : it->cmds)
    if (bareName(c->globalName()) == key) return Acad::eDuplicateKey;
  auto* c = new AcEdCommand();
  c->group_ = gname;
  c->global_ = g;
  c->local_ = (l && *l) ? l : g;
  c->flags_ = flags;
  c->fn_ = fn;
  c->intFn_ = ifn;
  c->fcode_ = fcode;
  c->resource_ = res;
  c->owner_ = arv::host::module_in_control();
  it->cmds.push_back(c);
  if (out) *out = c;
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* group, const ACHAR* globalName,
                                               const ACHAR* localName, int32_t flags, AcRxFunctionPtr fn,
                                               AcEdUIContext*, int fcode, HINSTANCE resource,
                                               AcEdCommand** cmdOut) {
  return add(group, globalName, localName, flags, fn, nullptr, fcode, resource, cmdOut);
}

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* group, const ACHAR* globalName,
                                               const ACHAR* localName, int32_t flags, AcRxIntFunctionPtr fn,
                                               AcEdUIContext*, int fcode, HINSTANCE resource,
                                               AcEdCommand** cmdOut) {
  return add(group, globalName, localName, flags, nullptr, fn, fcode, resource, cmdOut);
}

Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* group, const ACHAR* globalName) {
  std::wstring gname = arv::host::upper(group ? group : L"");
  std::wstring key = bareName(globalName);
  for (auto& g : groups_) {
    if (g.name != gname) continue;
    for (auto it = g.cmds.begin(); it != g.cmds.end(); ++it)
      if (bareName((*it)->globalName()) == key) {
        delete *it;
        g.cmds.erase(it);
        return Acad::eOk;
      }
  }
  return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* group) {
  std::wstring gname = arv::host::upper(group ? group : L"");
  for (auto it = groups_.begin(); it != groups_.end(); ++it)
    if (it->name == gname) {
      for (AcEdCommand* c : it->cmds) delete c;
      groups_.erase(it);
      return Acad::eOk;
    }
  return Acad::eKeyNotFound;
}

AcEdCommand* AcEdCommandStack::lookupCmd(const ACHAR* name) const {
  std::wstring key = bareName(name);
  if (key.empty()) return nullptr;
  for (const auto& g : groups_)
    for (AcEdCommand* c : g.cmds)
      if (bareName(c->globalName()) == key || bareName(c->localName()) == key) return c;
  return nullptr;
}

AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const ACHAR* group, const ACHAR* name) const {
  std::wstring gname = arv::host::upper(group ? group : L"");
  std::wstring key = bareName(name);
  for (const auto& g : groups_)
    if (g.name == gname)
      for (AcEdCommand* c : g.cmds)
        if (bareName(c->globalName()) == key) return c;
  return nullptr;
}

void AcEdCommandStack::removeCommandsOf(const void* owner) {
  if (!owner) return;
  for (auto& g : groups_)
    for (auto it = g.cmds.begin(); it != g.cmds.end();)
      if ((*it)->owner_ == owner) {
        delete *it;
        it = g.cmds.erase(it);
      } else {
        ++it;
      }
}

std::vector<std::wstring> AcEdCommandStack::groupNames() const {
  std::vector<std::wstring> out;
  for (const auto& g : groups_) out.push_back(g.name);
  return out;
}

namespace arv {
namespace host {

void cmdstack_forget_module(Module* m) {
  if (AcEdCommandStack* cs = acedRegCmds()) cs->removeCommandsOf(m);
}

}  // namespace host
}  // namespace arv
