// Argument reading of the drafting module's LISP functions (tek_lisp_args.h).
#include "core/tek_lisp_args.h"

#include "arx/acedads.h"
#include "arx/lispapi.h"
#include "zv_catalog.h"
#include "zv_types.h"

// Skips one whole argument by counting list depth. For ("a" (1 2) 3), starting at the list's
// opening item, depth goes 1, then back to 0 at its end, so the item 3 is returned. A dotted pair
// closes at its dotted end. An unclosed list gives null.
const resbuf* tek_lisp_next_arg(const resbuf* rb) {
  if (!rb) return nullptr;
  if (rb->restype != RTLB) return rb->rbnext;
  int depth = 0;
  for (; rb; rb = rb->rbnext) {
    if (rb->restype == RTLB) ++depth;
    else if ((rb->restype == RTLE || rb->restype == RTDOTE) && --depth == 0) return rb->rbnext;
  }
  return nullptr;
}

// The arguments are held until the destructor releases them, so pointers from raw() must not
// outlive this object.
TekLispArgs::TekLispArgs(int usage) : args_(acedGetArgs()), usage_(usage) {}

TekLispArgs::~TekLispArgs() { acutRelRb(args_); }

int TekLispArgs::wrong(int which) {
  acutPrintf(L"\n");
  zv_print_message(8, which, ZV_T_NONE, nullptr);
  if (usage_ > 0) zv_print_message(8, usage_, ZV_T_NONE, nullptr);
  return acedRetNil();
}

// Reads one kind letter per argument, in order, and stops at the first problem. With "SI" and only
// ("x"), the second step finds no item and answers "missing". A letter outside the listed kinds
// accepts any value.
bool TekLispArgs::check(const char* kinds) {
  const resbuf* rb = args_;
  for (const char* k = kinds; *k; ++k, rb = tek_lisp_next_arg(rb)) {
    if (!rb) {
      wrong(TEK_LISP_MISSING);
      return false;
    }
    short t = rb->restype;
    bool fits = false;
    switch (*k) {
      case 'S': fits = t == RTSTR; break;
      case 'I': fits = t == RTSHORT || t == RTLONG; break;
      case 'N': fits = t == RTSHORT || t == RTLONG || t == RTREAL; break;
      case 'P': fits = t == RTPOINT || t == RT3DPOINT; break;
      case 'L': fits = t == RTLB; break;
      default: fits = true; break;
    }
    if (!fits) {
      wrong(TEK_LISP_WRONG_TYPE);
      return false;
    }
  }
  return true;
}

int TekLispArgs::count() const {
  int n = 0;
  for (const resbuf* rb = args_; rb; rb = tek_lisp_next_arg(rb)) ++n;
  return n;
}

// An n past the last argument gives null, as does a null argument list.
const resbuf* TekLispArgs::raw(int n) const {
  const resbuf* rb = args_;
  for (int k = 0; k < n && rb; ++k) rb = tek_lisp_next_arg(rb);
  return rb;
}

std::wstring TekLispArgs::text(int n) const {
  const resbuf* rb = raw(n);
  return rb && rb->restype == RTSTR && rb->resval.rstring ? rb->resval.rstring : L"";
}

// A real argument gives 0, not its truncated value.
long TekLispArgs::integer(int n) const {
  const resbuf* rb = raw(n);
  if (!rb) return 0;
  if (rb->restype == RTSHORT) return rb->resval.rint;
  if (rb->restype == RTLONG) return rb->resval.rlong;
  return 0;
}

// Any type that is not a real or an integer reaches integer() and so gives 0.
double TekLispArgs::number(int n) const {
  const resbuf* rb = raw(n);
  if (rb && rb->restype == RTREAL) return rb->resval.rreal;
  return static_cast<double>(integer(n));
}

void TekLispArgs::point(int n, double out[3]) const {
  const resbuf* rb = raw(n);
  out[0] = out[1] = out[2] = 0.0;
  if (!rb || (rb->restype != RTPOINT && rb->restype != RT3DPOINT)) return;
  out[0] = rb->resval.rpoint[0];
  out[1] = rb->resval.rpoint[1];
  if (rb->restype == RT3DPOINT) out[2] = rb->resval.rpoint[2];
}

// Reads one list level only: a nested list is a wrong type. An empty list gives an empty vector
// and true.
bool TekLispArgs::strings(int n, std::vector<std::wstring>& out) {
  out.clear();
  const resbuf* rb = raw(n);
  if (!rb || rb->restype != RTLB) {
    wrong(TEK_LISP_WRONG_TYPE);
    return false;
  }
  for (rb = rb->rbnext; rb && rb->restype != RTLE; rb = rb->rbnext) {
    if (rb->restype != RTSTR) {
      wrong(TEK_LISP_WRONG_TYPE);
      return false;
    }
    out.push_back(rb->resval.rstring ? rb->resval.rstring : L"");
  }
  return true;
}
