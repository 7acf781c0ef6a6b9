// acedCommandS and acedCmdS: a module runs host commands by handing the
// command line its name and answers as typed values.
//
// Each value becomes the answer a user would type: texts as they stand (an
// empty text is Enter, PAUSE lets the user - the script - answer), numbers
// in full precision, points as "x,y" or "x,y,z", an entity by its handle
// (which entity picks accept), a selection set as "*SS:<word>,<word>" for
// the selection prompts to take back. A command still asking when a
// module's values run out waits for that module's next call (see
// run_command_tokens).
#include "arx/acedads.h"
#include "arx/dbads.h"
#include "host_internal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace arv::host {
// True when the current caller left a host command waiting for more values
// (host_cmdline.cpp); its next call continues that command.
bool command_waiting();
}  // namespace arv::host

namespace {

std::wstring number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return arv::host::widen(buf);
}

std::wstring entityToken(const int64_t name[2]) {
  ads_name n = {name[0], name[1]};
  resbuf* list = acdbEntGet(n);
  std::wstring handle;
  for (resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 5 && rb->resval.rstring) {
      handle = rb->resval.rstring;
      break;
    }
  acutRelRb(list);
  // Marked as a handle, so that "C" or "F" can never be read as an option.
  return handle.empty() ? handle : L"#" + handle;
}

std::wstring picksToken(const int64_t name[2]) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "*SS:%llx,%llx", static_cast<unsigned long long>(name[0]),
                static_cast<unsigned long long>(name[1]));
  return arv::host::widen(buf);
}

// The answer text of one value; false for a type that cannot be typed.
bool tokenOf(const resbuf* rb, std::wstring& out) {
  switch (rb->restype) {
    case RTSTR: out = rb->resval.rstring ? rb->resval.rstring : L""; return true;
    case RTSHORT: out = std::to_wstring(rb->resval.rint); return true;
    case RTLONG: out = std::to_wstring(rb->resval.rlong); return true;
    case RTREAL: case RTANG: case RTORINT: out = number(rb->resval.rreal); return true;
    case RTPOINT: out = number(rb->resval.rpoint[0]) + L"," + number(rb->resval.rpoint[1]); return true;
    case RT3DPOINT:
      out = number(rb->resval.rpoint[0]) + L"," + number(rb->resval.rpoint[1]) + L"," + number(rb->resval.rpoint[2]);
      return true;
    case RTENAME: out = entityToken(rb->resval.rlname); return true;
    case RTPICKS: out = picksToken(rb->resval.rlname); return true;
    case RTNONE: case RTNIL: out.clear(); return true;
    default: return false;
  }
}

// An entity picked at a point, given as RTLB, RTENAME, a point, RTLE:
// the token "#handle@x,y,z"; advances rb past the RTLE. False when the
// list does not have that form.
bool pickToken(const resbuf*& rb, std::wstring& out) {
  const resbuf* e = rb->rbnext;
  const resbuf* p = e ? e->rbnext : nullptr;
  const resbuf* le = p ? p->rbnext : nullptr;
  if (!e || e->restype != RTENAME || !p || (p->restype != RTPOINT && p->restype != RT3DPOINT) ||
      !le || le->restype != RTLE)
    return false;
  std::wstring handle = entityToken(e->resval.rlname);
  if (handle.empty()) return false;
  out = handle + L"@" + number(p->resval.rpoint[0]) + L"," + number(p->resval.rpoint[1]) + L"," +
        number(p->restype == RT3DPOINT ? p->resval.rpoint[2] : 0.0);
  rb = le;
  return true;
}

int runList(const resbuf* rb) {
  // A new call names a command first; a call that continues a waiting
  // command starts with its next answer, which may be a point or a number.
  if (!rb || (rb->restype != RTSTR && !arv::host::command_waiting())) return RTERROR;
  std::vector<std::wstring> tokens;
  for (; rb; rb = rb->rbnext) {
    std::wstring t;
    if (rb->restype == RTLB) {
      if (!pickToken(rb, t)) return RTERROR;
    } else if (!tokenOf(rb, t)) {
      return RTERROR;
    }
    tokens.push_back(t);
  }
  return arv::host::run_command_tokens(tokens);
}

}  // namespace

int acedCmdS(const resbuf* rb, bool, AcApDocument*) { return runList(rb); }

int acedCommandS(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  bool bad = false;
  // The list ends at RTNONE (or 0); an Enter is passed as an empty RTSTR.
  for (int t = rtype; t != 0 && t != RTNONE && !bad; t = va_arg(ap, int)) {
    resbuf* rb = acutNewRb(t);
    if (!rb) { bad = true; break; }
    switch (t) {
      case RTSTR: {
        const ACHAR* s = va_arg(ap, const ACHAR*);
        rb->resval.rstring = static_cast<ACHAR*>(std::malloc((std::wcslen(s ? s : L"") + 1) * sizeof(ACHAR)));
        if (rb->resval.rstring) std::wcscpy(rb->resval.rstring, s ? s : L"");
        break;
      }
      case RTSHORT: rb->resval.rint = static_cast<short>(va_arg(ap, int)); break;
      case RTLONG: rb->resval.rlong = static_cast<int32_t>(va_arg(ap, int)); break;
      case RTREAL: case RTANG: case RTORINT: rb->resval.rreal = va_arg(ap, double); break;
      case RTPOINT: case RT3DPOINT: {
        const double* p = va_arg(ap, const double*);
        rb->resval.rpoint[0] = p[0];
        rb->resval.rpoint[1] = p[1];
        rb->resval.rpoint[2] = t == RT3DPOINT ? p[2] : 0.0;
        break;
      }
      case RTENAME: case RTPICKS: {
        const int64_t* n = va_arg(ap, const int64_t*);
        rb->resval.rlname[0] = n[0];
        rb->resval.rlname[1] = n[1];
        break;
      }
      case RTLB: case RTLE: case RTNIL: break;
      default: bad = true; break;
    }
    if (tail) tail->rbnext = rb; else head = rb;
    tail = rb;
  }
  va_end(ap);
  int rc = bad ? RTERROR : runList(head);
  acutRelRb(head);
  return rc;
}
