// acedCommandC: the callback form of running host commands.
//
// Built-in commands run to their end inside the call that starts them (see
// cmd_core.cpp), so the "command still waiting" case that the callback
// serves never arises after a call returns: the callback is kept for the
// form's sake and is not called. The one list that would only make sense
// with a waiting command, pauses alone, is answered with RTNORM instead of
// being read as a command name.
#include "arx/aced_command.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>

int acedCommandC(AcEdCommandCallbackFn, void*, int rtype, ...) {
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
  int rc = bad ? RTERROR : (only_pauses ? RTNORM : acedCmdS(head));
  acutRelRb(head);
  return rc;
}
