// The plug-in side of the stand-in host: application messages, the runtime
// class registry, the command stack, window-message filters and the list of
// loaded modules.
//
// A module is a shared library exporting (extern "C"):
//   AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);
//   int acrxGetApiVersion();          // answers ARV_ARX_API_VERSION
// The host calls acrxEntryPoint with kInitAppMsg after loading (kRetError
// makes the host unload it again), kLoadDwgMsg for the current document and
// for every document opened later, kUnloadDwgMsg for each one closed
// (while it is still current), kInvkSubrMsg for a
// LISP function defined with acedDefun but without acedRegFunc, kSaveMsg
// before a save, and kEndMsg, kUnloadDwgMsg, kUnloadAppMsg at the end.
//
// Commands are added to the command stack found in the system registry under
// ACRX_COMMAND_DOCK; the host looks them up case-blind, with or without the
// "_" and "." prefixes, and calls their handler directly.
#pragma once
#include "arx/adsdef.h"
#include "arx/dbmain.h"
#include "win32/windefs.h"

#include <string>
#include <utility>
#include <vector>

#define ARV_ARX_API_VERSION 24

namespace AcRx {
// The host's application messages, by number.
enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
  kSuspendMsg = 16,
};
enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace AcRx

// Acad::ErrorStatus comes with the database's object interface.

// AcRxClass (name, parent, isDerivedFrom) comes with the database's object
// interface (arx/dbobj.h); the host's own runtime objects derive from
// AcRxObject.

// The root of the host's runtime classes.
class AcRxObject {
 public:
  virtual ~AcRxObject() = default;
  static AcRxClass* desc();
  virtual AcRxClass* isA() const { return desc(); }
  bool isKindOf(const AcRxClass* c) const { return isA()->isDerivedFrom(c); }
  static AcRxObject* cast(const AcRxObject* o) { return const_cast<AcRxObject*>(o); }
};

// A dictionary of named runtime objects (the system registry).
class AcRxDictionary : public AcRxObject {
 public:
  static AcRxClass* desc();
  AcRxClass* isA() const override { return desc(); }
  // The object under `key` (case-blind); null when absent or key is null.
  AcRxObject* at(const ACHAR* key) const;
  // Stores `obj` under `key`, returning what was there (null when nothing).
  AcRxObject* atPut(const ACHAR* key, AcRxObject* obj);
  // Takes out and returns the object under `key`; null when absent.
  AcRxObject* remove(const ACHAR* key);
  bool has(const ACHAR* key) const { return at(key) != nullptr; }

 private:
  std::vector<std::pair<std::wstring, AcRxObject*>> entries_;
};

// The host's system registry; never null.
AcRxDictionary* acrxSysRegistry();

#define ACRX_COMMAND_DOCK L"ACAD_REGISTERED_COMMANDS"

// Command flags.
#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004
#define ACRX_CMD_NOPERSPECTIVE 0x00000008
#define ACRX_CMD_NOMULTIPLE 0x00000010
#define ACRX_CMD_NOTILEMODE 0x00000020
#define ACRX_CMD_NOPAPERSPACE 0x00000040
#define ACRX_CMD_NOOEM 0x00000100
#define ACRX_CMD_UNDEFINED 0x00000200
#define ACRX_CMD_INPROGRESS 0x01000000
#define ACRX_CMD_DEFUN 0x02000000
#define ACRX_CMD_NOINTERNALLOCK 0x00000000
#define ACRX_CMD_DOCREADLOCK 0x00080000
#define ACRX_CMD_DOCEXCLUSIVELOCK 0x00000000
#define ACRX_CMD_SESSION 0x00200000
#define ACRX_CMD_INTERRUPTIBLE 0x00400000
#define ACRX_CMD_NOHISTORY 0x00800000

typedef void (*AcRxFunctionPtr)();
typedef int (*AcRxIntFunctionPtr)();  // the form command tables hold
class AcEdUIContext;

// One registered command.
class AcEdCommand : public AcRxObject {
 public:
  static AcRxClass* desc();
  AcRxClass* isA() const override { return desc(); }
  const ACHAR* globalName() const { return global_.c_str(); }
  const ACHAR* localName() const { return local_.c_str(); }
  const ACHAR* groupName() const { return group_.c_str(); }
  int32_t commandFlags() const { return flags_; }
  int functionCode() const { return fcode_; }
  HINSTANCE resourceHandle() const { return resource_; }
  // Runs the command's handler (with the function code set); the handler's
  // result, or 0 for a handler without one.
  int run() const;

 private:
  friend class AcEdCommandStack;
  std::wstring group_, global_, local_;
  int32_t flags_ = 0;
  AcRxFunctionPtr fn_ = nullptr;        // one of the two handler forms
  AcRxIntFunctionPtr intFn_ = nullptr;
  int fcode_ = -1;
  HINSTANCE resource_ = nullptr;
  void* owner_ = nullptr;               // host's record of the module in control when added
};

// The host's command stack: groups of commands, the newest group first.
class AcEdCommandStack : public AcRxObject {
 public:
  static AcRxClass* desc();
  AcRxClass* isA() const override { return desc(); }
  static AcEdCommandStack* cast(const AcRxObject* o) {
    return (o && o->isKindOf(desc())) ? static_cast<AcEdCommandStack*>(const_cast<AcRxObject*>(o)) : nullptr;
  }
  ~AcEdCommandStack() override;

  // Adds a command. eDuplicateKey when the group already holds that global
  // name (the first stays); eInvalidInput for an empty group or name or a
  // null function. A name already in another group is shadowed by the new
  // one (the newest group is searched first).
  Acad::ErrorStatus addCommand(const ACHAR* group, const ACHAR* globalName, const ACHAR* localName,
                               int32_t flags, AcRxFunctionPtr fn, AcEdUIContext* ui = nullptr,
                               int fcode = -1, HINSTANCE resource = nullptr,
                               AcEdCommand** cmdOut = nullptr);
  Acad::ErrorStatus addCommand(const ACHAR* group, const ACHAR* globalName, const ACHAR* localName,
                               int32_t flags, AcRxIntFunctionPtr fn, AcEdUIContext* ui = nullptr,
                               int fcode = -1, HINSTANCE resource = nullptr,
                               AcEdCommand** cmdOut = nullptr);
  // Removes one command of a group; eKeyNotFound when absent.
  Acad::ErrorStatus removeCmd(const ACHAR* group, const ACHAR* globalName);
  // Removes a whole group; eKeyNotFound when there is no such group.
  Acad::ErrorStatus removeGroup(const ACHAR* group);
  // A command by name in any group (global or local name, case-blind, the
  // "_" and "." prefixes ignored); null when none.
  AcEdCommand* lookupCmd(const ACHAR* name) const;
  // A command of one group by global name; null when none.
  AcEdCommand* lookupGlobalCmd(const ACHAR* group, const ACHAR* name) const;
  // Names of all groups, newest first.
  std::vector<std::wstring> groupNames() const;
  // Host use: drops every command a module added (it is being unloaded).
  void removeCommandsOf(const void* owner);

 private:
  struct Group {
    std::wstring name;
    std::vector<AcEdCommand*> cmds;
  };
  std::vector<Group> groups_;  // newest first
  Acad::ErrorStatus add(const ACHAR* group, const ACHAR* g, const ACHAR* l, int32_t flags,
                        AcRxFunctionPtr fn, AcRxIntFunctionPtr ifn, int fcode, HINSTANCE res,
                        AcEdCommand** out);
};

// The host's command stack (the one in the system registry).
AcEdCommandStack* acedRegCmds();

// Entry-point services. The packet is what the host passed with
// kInitAppMsg; both answer true for any packet the host gave, false for null.
bool acrxUnlockApplication(void* pkt);
bool acrxLockApplication(void* pkt);
bool acrxApplicationIsLocked(const ACHAR* appName);
bool acrxRegisterAppMDIAware(void* pkt);
bool acrxRegisterAppNotMDIAware(void* pkt);

// Window-message filters: called for every message the host's window
// receives, in registration order, until one returns TRUE (it took the
// message). A script line "@key F1" at a prompt is one press of the key:
// WM_KEYDOWN and WM_HELP with the key held down (GetKeyState), then WM_KEYUP
// with it released. Registering the same filter twice and removing an
// unknown one both answer false.
typedef BOOL (*AcedFilterWinMsgFn)(MSG*);
bool acedRegisterFilterWinMsg(AcedFilterWinMsgFn fn);
bool acedRemoveFilterWinMsg(AcedFilterWinMsgFn fn);

// Loaded modules: a list of RTSTR items, each the Windows-style path of one
// loaded module in load order (caller releases with acutRelRb); null when
// none is loaded.
resbuf* acedArxLoaded();
// Loads a module by path or application name (RTNORM, RTERROR when it cannot
// be loaded); unloads one by application name or path.
int acedArxLoad(const ACHAR* app);
int acedArxUnload(const ACHAR* app);
// The Windows-style path of the module in control (whose entry point or
// command runs now); "" when none.
const ACHAR* acedGetAppName();

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);
extern "C" int acrxGetApiVersion();

namespace arv {
// The handle of the loaded module whose code or data holds `address`; for
// code linked into the program itself (tests link module code statically),
// the program's handle, which is also GetModuleHandleW(nullptr). Null only
// for an address that belongs to nothing loaded.
HINSTANCE module_handle_of(const void* address);
}  // namespace arv
