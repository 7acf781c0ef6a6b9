// acedCommandC: the callback form of running host commands.
//
// A call made from a running command that leaves a host command asking for
// more input returns with the command waiting; the callback is then called
// to give it more (by further acedCommandC calls), and its result is the
// call's result. Pauses hand the waiting command's prompts to the user.
// Pauses alone with no command waiting have nothing to answer: RTNORM,
// never read as a command name.
#include "arx/aced_command.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace arv::host {
// True when the current caller left a host command waiting (host_cmdline.cpp).
bool command_waiting();
}  // namespace arv::host

int acedCommandC(AcEdCommandCallbackFn fn, void* data, int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  bool bad = false, only_pauses = true;
  for (int t = rtype; t != 0 && t != RTNONE && !bad; t = va_arg(ap, int)) {
    resbuf* rb = acutNewRb(t);
    if (!rb) {
      bad = true;
      break;
    }
    switch (t) {
      case RTSTR: {
        const ACHAR* s = va_arg(ap, const ACHAR*);
        if (!s) s = L"";
        rb->resval.rstring = static_cast<ACHAR*>(std::malloc((std::wcslen(s) + 1) * sizeof(ACHAR)));
        if (rb->resval.rstring) std::wcscpy(rb->resval.rstring, s);
        if (std::wcscmp(s, PAUSE) != 0) only_pauses = false;
        break;
      }
      case RTSHORT: rb->resval.rint = static_cast<short>(va_arg(ap, int)); only_pauses = false; break;
      case RTLONG: rb->resval.rlong = static_cast<int32_t>(va_arg(ap, int)); only_pauses = false; break;
      case RTREAL: case RTANG: case RTORINT: rb->resval.rreal = va_arg(ap, double); only_pauses = false; break;
      case RTPOINT: case RT3DPOINT: {
        const double* p = va_arg(ap, const double*);
        rb->resval.rpoint[0] = p[0];
        rb->resval.rpoint[1] = p[1];
        rb->resval.rpoint[2] = t == RT3DPOINT ? p[2] : 0.0;
        only_pauses = false;
        break;
      }
      case RTENAME: case RTPICKS: {
        const int64_t* n = va_arg(ap, const int64_t*);
        rb->resval.rlname[0] = n[0];
        rb->resval.rlname[1] = n[1];
        only_pauses = false;
        break;
      }
      default: bad = true; break;
    }
    if (tail) tail->rbnext = rb;
    else head = rb;
    tail = rb;
  }
  va_end(ap);
  bool run = !bad && !(only_pauses && !arv::host::command_waiting());
  int rc = bad ? RTERROR : (run ? acedCmdS(head) : RTNORM);
  acutRelRb(head);
  if (run && rc == RTNORM && fn && arv::host::command_waiting()) rc = fn(data);
  return rc;
}
