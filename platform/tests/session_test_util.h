// Shared fixture of the prompt, selection and host tests: a fresh session
// per test (empty queue and transcript, one new drawing) and the script of
// answers it reads.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arx/aced_select.h"
#include "arx/dbads.h"
#include "platform/hostapi.h"
#include "platform/session.h"

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    arv::input_clear();
    arv::transcript_clear();
    arv::host_start();
    arv::host_new_drawing();
  }
  void TearDown() override {
    arv::host_end();
    arv::input_clear();
  }
  // The answers the next prompts read, in place of any still queued.
  static void script(const std::wstring& text) {
    arv::input_clear();
    arv::input_push_text(text);
  }
};

// The handles of a selection set's members in set order; the set is freed.
inline std::vector<std::wstring> take_set_handles(ads_name ss) {
  std::vector<std::wstring> out;
  int32_t n = 0;
  acedSSLength(ss, &n);
  for (int32_t i = 0; i < n; ++i) {
    ads_name e;
    acedSSName(ss, i, e);
    resbuf* l = acdbEntGet(e);
    std::wstring h;
    for (resbuf* rb = l; rb; rb = rb->rbnext)
      if (rb->restype == 5) h = rb->resval.rstring;
    acutRelRb(l);
    out.push_back(h);
  }
  acedSSFree(ss);
  return out;
}
