// Reading the host's transcript in a test of a host session: what was
// written since the last reading, and whether or how often a text occurs in
// it. A session fixture derives from TranscriptReader:
//
//   std::wstring out = fresh();
//   EXPECT_TRUE(has(out, L"Command:"));
#pragma once
#include <string>

#include "platform/session.h"

namespace arvtest {

class TranscriptReader {
 public:
  // The transcript written since the last call (all of it at the first).
  std::wstring fresh() {
    const std::wstring& t = arv::transcript_text();
    std::wstring out = t.substr(seen_ < t.size() ? seen_ : t.size());
    seen_ = t.size();
    return out;
  }
  static bool has(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
  }
  // How often part occurs in text, overlapping occurrences counted.
  static int count(const std::wstring& text, const std::wstring& part) {
    int n = 0;
    for (size_t p = text.find(part); p != std::wstring::npos; p = text.find(part, p + 1)) ++n;
    return n;
  }

 private:
  size_t seen_ = 0;  // transcript characters already handed out
};

}  // namespace arvtest
