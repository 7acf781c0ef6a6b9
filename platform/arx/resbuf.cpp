// Result buffers: allocation, release, the list builder and the value kind
// of every type and group code.
#include "arx/adsdef.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

AcdbValueKind acdbValueKind(int t) {
  switch (t) {
    case RTNONE: case RTVOID: case RTLB: case RTLE: case RTDOTE: case RTNIL: case RTT:
      return kArvNone;
    case RTREAL: case RTANG: case RTORINT: return kArvReal;
    case RTPOINT: case RT3DPOINT: return kArvPoint;
    case RTSHORT: return kArvShort;
    case RTLONG: return kArvLong;
    case RTINT64: case RTLONG_PTR: return kArvInt64;
    case RTSTR: case RTDXF0: return kArvString;
    case RTENAME: case RTPICKS: return kArvName;
    default: break;
  }
  if (t == -1 || t == -2) return kArvName;
  if (t == -3) return kArvNone;
  if (t == -4 || t == -5) return kArvString;
  if (t < 0) return kArvNone;
  if (t <= 4 || (t >= 6 && t <= 9)) return kArvString;
  if (t == 5) return kArvHandle;
  // 38 and 39 (elevation, thickness) are reals; 20-37 only ever appear as
  // the y and z of a point in DXF text, never as items of their own.
  if (t >= 10 && t <= 37) return kArvPoint;
  if (t >= 38 && t <= 59) return kArvReal;
  if (t >= 60 && t <= 79) return kArvShort;
  if (t >= 90 && t <= 99) return kArvLong;
  if (t == 100 || t == 101 || t == 102) return kArvString;
  if (t == 105) return kArvHandle;
  if (t >= 110 && t <= 139) return kArvPoint;
  if (t >= 140 && t <= 149) return kArvReal;
  if (t >= 160 && t <= 169) return kArvInt64;
  if (t >= 170 && t <= 179) return kArvShort;
  if (t >= 210 && t <= 239) return kArvPoint;
  if (t >= 270 && t <= 299) return kArvShort;
  if (t >= 300 && t <= 309) return kArvString;
  if (t >= 310 && t <= 319) return kArvBinary;
  if (t >= 320 && t <= 329) return kArvHandle;
  if (t >= 330 && t <= 369) return kArvName;
  if (t >= 370 && t <= 389) return kArvShort;
  if (t >= 390 && t <= 399) return kArvName;
  if (t >= 400 && t <= 409) return kArvShort;
  if (t >= 410 && t <= 419) return kArvString;
  if (t >= 420 && t <= 429) return kArvLong;
  if (t >= 430 && t <= 439) return kArvString;
  if (t >= 440 && t <= 459) return kArvLong;
  if (t >= 460 && t <= 469) return kArvReal;
  if (t >= 470 && t <= 479) return kArvString;
  if (t >= 480 && t <= 481) return kArvName;
  if (t == 999) return kArvString;
  if (t == 1004) return kArvBinary;
  if (t == 1005) return kArvHandle;
  if (t >= 1000 && t <= 1009) return kArvString;
  if (t >= 1010 && t <= 1039) return kArvPoint;
  if (t >= 1040 && t <= 1059) return kArvReal;
  if (t >= 1060 && t <= 1070) return kArvShort;
  if (t == 1071) return kArvLong;
  return kArvNone;
}

resbuf* acutNewRb(int restype) {
  resbuf* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
  if (rb) rb->restype = static_cast<short>(restype);
  return rb;
}

int acutRelRb(resbuf* rb) {
  while (rb) {
    resbuf* next = rb->rbnext;
    switch (acdbValueKind(rb->restype)) {
      case kArvString: case kArvHandle: std::free(rb->resval.rstring); break;
      case kArvBinary: std::free(rb->resval.rbinary.buf); break;
      default: break;
    }
    std::free(rb);
    rb = next;
  }
  return RTNORM;
}

static ACHAR* dupString(const ACHAR* s) {
  if (!s) s = L"";
  size_t n = std::wcslen(s) + 1;
  ACHAR* d = static_cast<ACHAR*>(std::malloc(n * sizeof(ACHAR)));
  if (d) std::memcpy(d, s, n * sizeof(ACHAR));
  return d;
}

resbuf* acutBuildList(int rtype, ...) {
  va_list ap;
  va_start(ap, rtype);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  // The list ends at a single 0 or RTNONE, as on the host (group 0 of an
  // entity list is written RTDXF0 for that reason).
  for (int t = rtype; t != 0 && t != RTNONE; t = va_arg(ap, int)) {
    resbuf* rb = acutNewRb(t == RTDXF0 ? 0 : t);
    if (!rb) { acutRelRb(head); head = nullptr; break; }
    switch (acdbValueKind(t)) {
      case kArvString: case kArvHandle: rb->resval.rstring = dupString(va_arg(ap, const ACHAR*)); break;
      case kArvReal: rb->resval.rreal = va_arg(ap, double); break;
      case kArvPoint: {
        const double* p = va_arg(ap, const double*);
        rb->resval.rpoint[0] = p[0]; rb->resval.rpoint[1] = p[1];
        rb->resval.rpoint[2] = (t == RTPOINT) ? 0.0 : p[2];
        break;
      }
      case kArvShort: rb->resval.rint = static_cast<short>(va_arg(ap, int)); break;
      case kArvLong: rb->resval.rlong = static_cast<int32_t>(va_arg(ap, int)); break;
      case kArvInt64: rb->resval.mnInt64 = va_arg(ap, int64_t); break;
      case kArvName: {
        const int64_t* n = va_arg(ap, const int64_t*);
        rb->resval.rlname[0] = n[0]; rb->resval.rlname[1] = n[1];
        break;
      }
      case kArvBinary: {
        // A chunk is given as its length and bytes.
        int len = va_arg(ap, int);
        const char* bytes = va_arg(ap, const char*);
        rb->resval.rbinary.clen = static_cast<short>(len);
        rb->resval.rbinary.buf = static_cast<char*>(std::malloc(len > 0 ? len : 1));
        if (len > 0 && bytes) std::memcpy(rb->resval.rbinary.buf, bytes, len);
        break;
      }
      case kArvNone:
        if (t != RTLB && t != RTLE && t != RTDOTE && t != RTNIL && t != RTT && t != RTNONE &&
            t != RTVOID && t != -3) {
          std::free(rb); acutRelRb(head); head = nullptr; va_end(ap); return nullptr;
        }
        break;
    }
    if (tail) tail->rbnext = rb; else head = rb;
    tail = rb;
  }
  va_end(ap);
  return head;
}
