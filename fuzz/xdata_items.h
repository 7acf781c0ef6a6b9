// The XData list of a record harness: the input read as items, each a type
// byte and its value (a text up to the next NUL byte, a real, a short, a
// long or a point, cut short at the end of the input), so that records too
// short, too long, with items of the wrong type and any count are all made.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "arx/adsdef.h"
#include "platform/codec.h"

namespace fuzzx {

// Copies up to sizeof v bytes of the input into v.
template <class T>
inline T take(const uint8_t*& p, const uint8_t* end) {
  T v{};
  const size_t n = std::min<size_t>(sizeof v, size_t(end - p));
  std::memcpy(&v, p, n);
  p += n;
  return v;
}

// The next item of the input as a resbuf; null at the end. An empty
// application name (1001) becomes app, so that a record's own name is
// easy to reach.
inline resbuf* next_item(const uint8_t*& p, const uint8_t* end, const char* app) {
  if (p >= end) return nullptr;
  static const short kCodes[] = {1000, 1040, 1070, 1071, 1002, 1001, 1005, 1010, -3};
  const short code = kCodes[*p++ % (sizeof kCodes / sizeof kCodes[0])];
  resbuf* rb = acutNewRb(code);
  if (!rb) return nullptr;
  switch (code) {
    case 1040: rb->resval.rreal = take<double>(p, end); break;
    case 1070: rb->resval.rint = short(take<uint16_t>(p, end)); break;
    case 1071: rb->resval.rlong = take<int32_t>(p, end); break;
    case 1010:
      for (double& c : rb->resval.rpoint) c = take<double>(p, end);
      break;
    case -3: break;
    default: {
      std::string t;
      while (p < end && *p) t += char(*p++);
      if (p < end) ++p;
      if (code == 1001 && t.empty()) t = app;
      const std::wstring w = arv::cp1252_decode(t);
      rb->resval.rstring = static_cast<wchar_t*>(std::malloc((w.size() + 1) * sizeof(wchar_t)));
      if (rb->resval.rstring) std::wcscpy(rb->resval.rstring, w.c_str());
      break;
    }
  }
  return rb;
}

// Appends at most max items of the input after last; returns the new last.
inline resbuf* append_items(resbuf* last, const uint8_t*& p, const uint8_t* end, const char* app,
                            int max = 512) {
  for (int i = 0; i < max; ++i) {
    resbuf* rb = next_item(p, end, app);
    if (!rb) break;
    last->rbnext = rb;
    last = rb;
  }
  return last;
}

}  // namespace fuzzx
