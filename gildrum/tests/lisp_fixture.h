// A host session with the drafting module's own entry point, for tests that
// call its LISP functions from script lines and read the printed results.
#pragma once
#include <string>

#include "gildrum_fixture.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

namespace gildrumtest {

class LispSession : public GildrumSession {
 protected:
  EntryPoint entry() override { return acrxEntryPoint; }
  static std::string narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }
  // The last line of a transcript: what the console printed as the result.
  static std::wstring last_line(const std::wstring& t) {
    std::wstring s = t;
    while (!s.empty() && s.back() == L'\n') s.pop_back();
    size_t nl = s.rfind(L'\n');
    return nl == std::wstring::npos ? s : s.substr(nl + 1);
  }
  // Runs one LISP line; its printed result.
  std::wstring call(const std::wstring& line) { return last_line(run(line + L"\n")); }
};

}  // namespace gildrumtest
