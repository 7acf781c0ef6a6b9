// Shared fixture of the prompt, selection and host tests: a fresh session
// per test (empty queue and transcript, one new drawing) and the script of
// answers it reads.
#pragma once
#include <gtest/gtest.h>

#include <string>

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
