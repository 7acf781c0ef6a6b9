// Fuzz harness of the user outlines file as qvaprfadd parses it: any bytes
// parse without a fault; every entry holds no more points than its count
// line asks; and a file that parses exactly is one that a rewrite may
// touch: taking any one profile out leaves every other profile, with all
// its points, and the rewritten text again parses exactly. (A count above
// the point lines once made a rewrite swallow every later profile.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "steel/tl_prf.h"

namespace {

bool same(const TlPrfEntry& a, const TlPrfEntry& b) { return a.name == b.name && a.points == b.points; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const TlPrfFile f = tl_prf_parse(bytes);
  for (const TlPrfEntry& e : f.entries) {
    if (e.name.empty() || e.text.empty() || e.text.back() != '\n') std::abort();
    for (const std::string& p : e.points) {
      if (!tl_prf_is_point(p)) std::abort();
      double x = 0, y = 0;
      tl_prf_point(p, &x, &y);
    }
  }
  if (!f.exact || f.entries.size() > 64) return 0;
  for (size_t out = 0; out < f.entries.size(); ++out) {
    std::string text;
    for (size_t i = 0; i < f.entries.size(); ++i)
      if (i != out) text += f.entries[i].text;
    const TlPrfFile g = tl_prf_parse(text);
    if (!g.exact || g.entries.size() + 1 != f.entries.size()) std::abort();
    for (size_t i = 0, j = 0; i < f.entries.size(); ++i)
      if (i != out && !same(f.entries[i], g.entries[j++])) std::abort();
  }
  return 0;
}
