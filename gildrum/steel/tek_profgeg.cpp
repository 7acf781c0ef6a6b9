// The LISP function t:profgeg: a profile's outline point count, its nine
// main values and its outline points, as one list for LISP programs. See
// tek_profile_cmds.h.
#include <cwchar>
#include <vector>

#include "arx/acedads.h"
#include "arx/adsdef.h"
#include "arx/lispapi.h"
#include "steel/tek_profile_cmds.h"
#include "steel/tl_outline.h"
#include "zv_catalog.h"
#include "zv_types.h"

namespace {

// The mode argument: a LISP integer (the host's short or long form).
bool integer_argument(const resbuf* rb, int* value) {
  if (!rb) return false;
  if (rb->restype == RTSHORT) {
    *value = rb->resval.rint;
    return true;
  }
  if (rb->restype == RTLONG) {
    *value = int(rb->resval.rlong);
    return true;
  }
  return false;
}

void print_line(const wchar_t* text) { acutPrintf(L"\n%ls", text); }

}  // namespace

void tek_list_append(resbuf* first, resbuf* node) {
  if (!first || !node) return;
  resbuf* last = first;
  while (last->rbnext) last = last->rbnext;
  last->rbnext = node;
}

int tek_lisp_profgeg() {
  resbuf* args = acedGetArgs();
  const resbuf* nameArg = args;
  const resbuf* modeArg = args ? args->rbnext : nullptr;
  if (!nameArg || !modeArg) {
    print_line(L"Couldn't create returnlist.");
    acutRelRb(args);
    acedRetNil();
    return 0;
  }
  int mode = 0;
  if (nameArg->restype != RTSTR || !nameArg->resval.rstring || !integer_argument(modeArg, &mode)) {
    // Any other type would be read as garbage: say so and give nil.
    zv_print_message(8, 10, ZV_T_NONE, nullptr);
    acutRelRb(args);
    acedRetNil();
    return 1;
  }
  // Room for the name as given and for the longest form the lookup writes.
  size_t length = wcslen(nameArg->resval.rstring);
  std::vector<wchar_t> name(length + 81, L'\0');
  wmemcpy(name.data(), nameArg->resval.rstring, length);
  acutRelRb(args);

  ProfileOutline outline = {};
  ProfileProperties props = {};
  tl_profile_outline(name.data(), nullptr, &outline, mode, &props);
  const int n = outline.count;

  int failures = 0;
  resbuf* head = acutBuildList(RTSHORT, n, 0);
  if (!head) {
    print_line(L"Couldn't create returnlist.");
    tl_outline_free(&outline);
    return 1;
  }
  if (n > 0) {
    resbuf* values = acutBuildList(RTLB, RTREAL, double(props.v[0]), RTREAL, double(props.v[1]),
                                   RTREAL, double(props.v[2]), RTREAL, double(props.v[3]), RTREAL,
                                   double(props.v[4]), RTREAL, double(props.v[5]), RTREAL,
                                   double(props.v[6]), RTREAL, double(props.v[7]), RTREAL,
                                   double(props.v[8]), RTLE, 0);
    resbuf* points = values ? acutBuildList(RTLB, 0) : nullptr;
    if (!values) {
      print_line(L"Couldn't create profile return list.");
      ++failures;
    } else if (!points) {
      print_line(L"Couldn't create profile description list.");
      ++failures;
    } else {
      int pointFailures = 0;
      for (int i = 0; i < n; ++i) {
        resbuf* pt = acutNewRb(RT3DPOINT);
        if (!pt) {
          print_line(L"Unable to allocate buffer.");
          ++pointFailures;
          continue;
        }
        pt->resval.rpoint[0] = outline.points[i].x;
        pt->resval.rpoint[1] = outline.points[i].y;
        pt->resval.rpoint[2] = mode == TL_ARC_BULGE ? outline.points[i].bulge : 0.0;
        tek_list_append(points, pt);
      }
      failures += pointFailures;
      resbuf* close = pointFailures ? nullptr : acutNewRb(RTLE);
      if (!pointFailures && !close) {
        print_line(L"Unable to allocate buffer.");
        ++failures;
      }
      if (close) {
        tek_list_append(points, close);
        tek_list_append(head, values);
        tek_list_append(head, points);
        values = points = nullptr;
      }
    }
    // Lists built but not handed on.
    acutRelRb(values);
    acutRelRb(points);
  }
  acedRetList(head);
  acutRelRb(head);
  tl_outline_free(&outline);
  return failures;
}
