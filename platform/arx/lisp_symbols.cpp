// LISP symbols, the functions modules define, and calls into them.
//
// Symbols and function names are case-blind (kept upper-case). A defined
// function belongs to the module that was in control when acedDefun ran;
// calling it goes to the handler that module registered with acedRegFunc
// for the code, or else to its entry point with kInvkSubrMsg. Each call
// pushes a frame holding the code, the arguments and the result, so that a
// function calling another (acedInvoke) gets its own arguments back after.
#include "arx/acedads.h"
#include "arx/lispapi.h"
#include "host_internal.h"
#include "platform/session.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>

namespace arv {
namespace host {
namespace {

struct ListDeleter {
  void operator()(resbuf* rb) const { acutRelRb(rb); }
};

// A deep copy of a list (strings and binary chunks duplicated).
resbuf* copyList(const resbuf* rb) {
  // The copy is built by appending at the tail, so items keep their order; an empty input gives
  // null, and a failed allocation stops the copy early with the items made so far.
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (; rb; rb = rb->rbnext) {
    resbuf* c = acutNewRb(rb->restype);
    if (!c) break;
    // Copying the whole value first carries numbers, points and names across unchanged; only the
    // kinds that hold pointers get their own buffers below.
    c->resval = rb->resval;
    switch (acdbValueKind(rb->restype)) {
      case kArvString: case kArvHandle: {
        // A null string is copied as an empty one, so the copy owns a terminated buffer of its own
        // whenever allocation succeeds.
        const ACHAR* s = rb->resval.rstring ? rb->resval.rstring : L"";
        size_t n = std::wcslen(s) + 1;
        c->resval.rstring = static_cast<ACHAR*>(std::malloc(n * sizeof(ACHAR)));
        if (c->resval.rstring) std::memcpy(c->resval.rstring, s, n * sizeof(ACHAR));
        break;
      }
      case kArvBinary: {
        // A negative length counts as zero, and at least one byte is allocated; clen itself keeps
        // the source's value from the copy above.
        int n = rb->resval.rbinary.clen > 0 ? rb->resval.rbinary.clen : 0;
        c->resval.rbinary.buf = static_cast<char*>(std::malloc(n > 0 ? n : 1));
        if (c->resval.rbinary.buf && n > 0 && rb->resval.rbinary.buf)
          std::memcpy(c->resval.rbinary.buf, rb->resval.rbinary.buf, n);
        break;
      }
      default: break;
    }
    if (tail) tail->rbnext = c; else head = c;
    tail = c;
  }
  return head;
}

// The name keeps the spelling given to acedDefun for fault messages; module and code together pick
// the handler in lisp_call.
struct Definition {
  std::wstring name;   // as defined
  Module* module;      // null: defined outside any module
  int code;
};

// One frame per call in progress; set records whether any acedRet function ran, so a function that
// returns nothing reads as void.
struct Frame {
  int code;
  resbuf* args;       // owned copy
  resbuf* result = nullptr;  // owned
  bool isVoid = false;
  bool set = false;
};

struct LispState {
  std::map<std::wstring, resbuf*> symbols;        // upper-case name -> owned value
  std::map<std::wstring, Definition> functions;   // upper-case name -> definition
  std::map<int, AcedLispFunction> looseFuncs;     // acedRegFunc outside any module
  std::vector<Frame> frames;
};

// The single state, created on first use.
LispState& L() {
  static LispState s;
  return s;
}

// Takes ownership of value. Outside any call it is released at once; inside one, a later acedRet
// call replaces and releases an earlier result, so the last one wins.
void setResult(resbuf* value, bool isVoid) {
  LispState& s = L();
  if (s.frames.empty()) {
    acutRelRb(value);
    return;
  }
  Frame& f = s.frames.back();
  acutRelRb(f.result);
  f.result = value;
  f.isVoid = isVoid;
  f.set = true;
}

}  // namespace

// The frame holds a copy of the arguments, so the caller's list may be freed; acedGetArgs and
// acedGetFunCode read the newest frame.
CallScope::CallScope(int code, const resbuf* args) {
  L().frames.push_back(Frame{code, copyList(args)});
}

// Assumes its own frame is still the newest, which holds while scopes end in reverse order of
// creation.
CallScope::~CallScope() {
  Frame& f = L().frames.back();
  acutRelRb(f.args);
  acutRelRb(f.result);
  L().frames.pop_back();
}

// Returns a copy the caller owns; the call reads as void after acedRetVoid or when nothing was
// returned.
resbuf* CallScope::result(bool* isVoid, bool* wasSet) const {
  const Frame& f = L().frames.back();
  if (isVoid) *isVoid = f.isVoid || !f.set;
  if (wasSet) *wasSet = f.set;
  return copyList(f.result);
}

bool lisp_is_defined(const std::wstring& name) { return L().functions.count(upper(name)) != 0; }

// Looks the name up case-blind and prefers the handler registered for the code over the module's
// entry point.
int lisp_call(const std::wstring& name, const resbuf* args, resbuf** result, bool* isVoid) {
  if (result) *result = nullptr;
  if (isVoid) *isVoid = false;
  auto it = L().functions.find(upper(name));
  if (it == L().functions.end()) return RTERROR;
  // Copied, so the call keeps its name, module and code even if the map entry is erased while it
  // runs.
  Definition def = it->second;
  AcedLispFunction fn = nullptr;
  if (def.module) {
    auto f = def.module->regFuncs.find(def.code);
    if (f != def.module->regFuncs.end()) fn = f->second;
  } else {
    auto f = L().looseFuncs.find(def.code);
    if (f != L().looseFuncs.end()) fn = f->second;
  }
  // With neither a handler nor an entry point there is nothing to call: no frame is pushed and the
  // depth stays unchanged.
  if (!fn && (!def.module || !def.module->entry)) return RTERROR;
  set_lisp_depth_delta(1);
  int rc = RTNORM;
  {
    // The module is put in control for the call, so acedDefun and acedRegFunc inside it belong to
    // that module; the frame, declared after, is popped first.
    ControlScope control(def.module);
    CallScope call(def.code, args);
    try {
      if (fn) {
        // Only these five codes count as failure; any other return, RTNORM included, keeps the
        // call successful.
        int r = fn();
        if (r == RSERR || r == RTERROR || r == RTCAN || r == RTFAIL || r == RTREJ) rc = RTERROR;
      } else {
        if (def.module->entry(AcRx::kInvkSubrMsg, def.module) != AcRx::kRetOK) rc = RTERROR;
      }
    } catch (const std::exception& e) {
      // Exceptions never leave the call: they are written to the transcript and reported as
      // RTERROR.
      transcript_write(L"\n*** fault in (" + def.name + L"): " + widen(e.what()) + L"\n");
      rc = RTERROR;
    } catch (...) {
      transcript_write(L"\n*** fault in (" + def.name + L")\n");
      rc = RTERROR;
    }
    bool v = false;
    // The result is read while the frame is still pushed; a failed call discards whatever it
    // returned.
    resbuf* r = call.result(&v, nullptr);
    if (rc == RTNORM) {
      if (result) *result = r; else acutRelRb(r);
      if (isVoid) *isVoid = v;
    } else {
      acutRelRb(r);
    }
  }
  set_lisp_depth_delta(-1);
  return rc;
}

// Reals as the console prints them: six significant digits, always with a
// decimal point.
static std::wstring formatReal(double r) {
  // With %.6g, 2.0 prints "2" and gets ".0" appended; "1e+20", "inf" and "nan" contain one of the
  // searched letters and stay as printed.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", r);
  std::string s = buf;
  if (s.find_first_of(".eEni") == std::string::npos) s += ".0";
  return widen(s);
}

static std::wstring formatString(const ACHAR* s) {
  // Quotes, backslashes and control characters are escaped so the text reads back as a LISP
  // string.
  std::wstring out = L"\"";
  for (; s && *s; ++s) {
    switch (*s) {
      case L'"': out += L"\\\""; break;
      case L'\\': out += L"\\\\"; break;
      case L'\n': out += L"\\n"; break;
      case L'\t': out += L"\\t"; break;
      case L'\r': out += L"\\r"; break;
      default: out += *s;
    }
  }
  return out + L"\"";
}

// One item (and, for lists, what follows up to its end); advances rb.
static std::wstring formatItem(const resbuf*& rb) {
  // rb moves on before the switch, so the list case starts at the first element and consumes items
  // up to and including its closing mark.
  const resbuf* it = rb;
  rb = rb->rbnext;
  char buf[64];
  switch (it->restype) {
    case RTNIL: return L"nil";
    case RTT: return L"T";
    case RTSHORT: return std::to_wstring(it->resval.rint);
    case RTLONG: return std::to_wstring(it->resval.rlong);
    case RTREAL: case RTANG: case RTORINT: return formatReal(it->resval.rreal);
    case RTSTR: return formatString(it->resval.rstring);
    case RTPOINT:
      return L"(" + formatReal(it->resval.rpoint[0]) + L" " + formatReal(it->resval.rpoint[1]) + L")";
    case RT3DPOINT:
      return L"(" + formatReal(it->resval.rpoint[0]) + L" " + formatReal(it->resval.rpoint[1]) + L" " +
             formatReal(it->resval.rpoint[2]) + L")";
    case RTENAME:
      std::snprintf(buf, sizeof buf, "<Entity name: %llx>", static_cast<unsigned long long>(it->resval.rlname[0]));
      return widen(buf);
    case RTPICKS:
      std::snprintf(buf, sizeof buf, "<Selection set: %llx>", static_cast<unsigned long long>(it->resval.rlname[0]));
      return widen(buf);
    case RTLB: {
      // A list ends with RTLE; a dotted pair ends with RTDOTE instead.
      std::vector<std::wstring> items;
      while (rb && rb->restype != RTLE && rb->restype != RTDOTE) items.push_back(formatItem(rb));
      // A list ending in RTDOTE prints its last item after " . ": RTLB, RTSHORT 1, RTSHORT 2,
      // RTDOTE gives "(1 . 2)". A list that runs out without a closing mark ends at the end of the
      // chain.
      bool dotted = rb && rb->restype == RTDOTE;
      if (rb) rb = rb->rbnext;
      std::wstring out = L"(";
      for (size_t k = 0; k < items.size(); ++k) {
        if (k) out += (dotted && k + 1 == items.size()) ? L" . " : L" ";
        out += items[k];
      }
      return out + L")";
    }
    case RTVOID: return L"";
    default:
      // Group-code items of entity lists print as dotted pairs.
      switch (acdbValueKind(it->restype)) {
        case kArvString: case kArvHandle:
          return L"(" + std::to_wstring(it->restype) + L" . " + formatString(it->resval.rstring) + L")";
        case kArvReal: return L"(" + std::to_wstring(it->restype) + L" . " + formatReal(it->resval.rreal) + L")";
        case kArvShort: return L"(" + std::to_wstring(it->restype) + L" . " + std::to_wstring(it->resval.rint) + L")";
        case kArvLong: return L"(" + std::to_wstring(it->restype) + L" . " + std::to_wstring(it->resval.rlong) + L")";
        default: return L"(" + std::to_wstring(it->restype) + L")";
      }
  }
}

// Null prints "nil" and a single item prints as itself; several top-level items are wrapped, so
// RTSHORT 1 followed by RTSTR "a" prints (1 "a").
std::wstring lisp_format(const resbuf* value) {
  if (!value) return L"nil";
  std::wstring out;
  const resbuf* rb = value;
  // More than one top-level item is a list the function returned with
  // acedRetList without list brackets: the console shows it as a list.
  const resbuf* probe = value;
  std::wstring first = formatItem(probe);
  if (!probe) return first;
  out = L"(" + first;
  rb = probe;
  while (rb) out += L" " + formatItem(rb);
  return out + L")";
}

// Frees every symbol value and forgets all definitions and loose handlers; frames of calls in
// progress are left alone.
void lisp_reset() {
  LispState& s = L();
  for (auto& kv : s.symbols) acutRelRb(kv.second);
  s.symbols.clear();
  s.functions.clear();
  s.looseFuncs.clear();
}

// Only the definitions are dropped here; the module's registered handlers live in its own regFuncs
// table.
void lisp_forget_module(Module* m) {
  LispState& s = L();
  for (auto it = s.functions.begin(); it != s.functions.end();)
    if (it->second.module == m) it = s.functions.erase(it); else ++it;
}

}  // namespace host
}  // namespace arv

using namespace arv::host;

// An unknown symbol is not an error: it answers RTNORM with a fresh nil, and the caller owns
// whatever is returned.
int acedGetSym(const ACHAR* name, resbuf** value) {
  if (!name || !*name || !value) return RTERROR;
  auto it = L().symbols.find(upper(name));
  if (it == L().symbols.end() || !it->second) {
    *value = acutNewRb(RTNIL);
    return RTNORM;
  }
  *value = copyList(it->second);
  return RTNORM;
}

// The old value is released first; a null value or a lone nil leaves the symbol unset, and
// acedGetSym then answers nil.
int acedPutSym(const ACHAR* name, resbuf* value) {
  if (!name || !*name) return RTERROR;
  std::wstring key = upper(name);
  auto it = L().symbols.find(key);
  if (it != L().symbols.end()) {
    acutRelRb(it->second);
    L().symbols.erase(it);
  }
  if (!value || (value->restype == RTNIL && !value->rbnext)) return RTNORM;
  L().symbols[key] = copyList(value);
  return RTNORM;
}

// Defining an existing name replaces its definition, whichever module made it.
int acedDefun(const ACHAR* name, short code) {
  if (!name || !*name) return RTERROR;
  L().functions[upper(name)] = Definition{name, module_in_control(), code};
  return RTNORM;
}

// Succeeds only for the same code and the same module in control as at definition.
int acedUndef(const ACHAR* name, short code) {
  if (!name) return RTERROR;
  auto it = L().functions.find(upper(name));
  if (it == L().functions.end() || it->second.code != code || it->second.module != module_in_control())
    return RTERROR;
  L().functions.erase(it);
  return RTNORM;
}

// The handler goes to the module in control, or to the loose table outside any module; a null fn
// removes the registration.
int acedRegFunc(AcedLispFunction fn, int code) {
  Module* m = module_in_control();
  if (m) {
    if (fn) m->regFuncs[code] = fn; else m->regFuncs.erase(code);
  } else {
    if (fn) L().looseFuncs[code] = fn; else L().looseFuncs.erase(code);
  }
  return RTNORM;
}

// RTERROR when no function call is in progress.
int acedGetFunCode() {
  if (L().frames.empty()) return RTERROR;
  return L().frames.back().code;
}

resbuf* acedGetArgs() {
  if (L().frames.empty()) return nullptr;
  return copyList(L().frames.back().args);
}

int acedRetVoid() {
  setResult(nullptr, true);
  return RTNORM;
}

int acedRetNil() {
  setResult(acutNewRb(RTNIL), false);
  return RTNORM;
}

int acedRetT() {
  setResult(acutNewRb(RTT), false);
  return RTNORM;
}

// Values in the short range are returned as RTSHORT; 40000, for example, becomes RTLONG.
int acedRetInt(int value) {
  resbuf* rb;
  if (value >= -32768 && value <= 32767) {
    rb = acutNewRb(RTSHORT);
    if (rb) rb->resval.rint = static_cast<short>(value);
  } else {
    rb = acutNewRb(RTLONG);
    if (rb) rb->resval.rlong = value;
  }
  setResult(rb, false);
  return RTNORM;
}

int acedRetReal(ads_real value) {
  resbuf* rb = acutNewRb(RTREAL);
  if (rb) rb->resval.rreal = value;
  setResult(rb, false);
  return RTNORM;
}

int acedRetStr(const ACHAR* value) {
  setResult(acutBuildList(RTSTR, value ? value : L"", 0), false);
  return RTNORM;
}

int acedRetPoint(const ads_point value) {
  if (!value) return RTERROR;
  setResult(acutBuildList(RT3DPOINT, value, 0), false);
  return RTNORM;
}

// Items 1 and 2 become RTLB, 1, 2, RTLE; on an allocation failure nothing is returned and the
// previous result stays.
int acedRetList(const resbuf* list) {
  if (!list) {
    setResult(acutNewRb(RTNIL), false);
    return RTNORM;
  }
  // The items are the elements of the list LISP receives: the host puts
  // the brackets around them (a single item gives a list of one).
  resbuf* items = copyList(list);
  resbuf* lb = acutNewRb(RTLB);
  resbuf* le = acutNewRb(RTLE);
  if (!lb || !le) {
    acutRelRb(items);
    acutRelRb(lb);
    acutRelRb(le);
    return RTERROR;
  }
  lb->rbnext = items;
  resbuf* t = lb;
  while (t->rbnext) t = t->rbnext;
  t->rbnext = le;
  items = lb;
  setResult(items, false);
  return RTNORM;
}

int acedRetName(const ads_name name, int type) {
  if (!name || (type != RTENAME && type != RTPICKS)) return RTERROR;
  resbuf* rb = acutNewRb(type);
  if (rb) {
    rb->resval.rlname[0] = name[0];
    rb->resval.rlname[1] = name[1];
  }
  setResult(rb, false);
  return RTNORM;
}

// Only the first item is kept: the whole list is copied, then everything after its head is
// released.
int acedRetVal(const resbuf* value) {
  if (!value) return acedRetNil();
  resbuf* one = copyList(value);
  acutRelRb(one->rbnext);
  one->rbnext = nullptr;
  setResult(one, false);
  return RTNORM;
}

// The first item names the function and the rest are its arguments; every failure becomes RTERROR,
// and a successful result belongs to the caller.
int acedInvoke(const resbuf* args, resbuf** result) {
  if (result) *result = nullptr;
  if (!args || args->restype != RTSTR || !args->resval.rstring) return RTERROR;
  bool isVoid = false;
  resbuf* r = nullptr;
  int rc = lisp_call(args->resval.rstring, args->rbnext, &r, &isVoid);
  if (rc != RTNORM) return RTERROR;
  if (result) *result = r; else acutRelRb(r);
  return RTNORM;
}
