// A fresh host session per test: empty queue and transcript, one new drawing.
#pragma once
#include "platform/hostapi.h"
#include "platform/session.h"
#include "arv_transcript.h"
// The session fixture the platform's own prompt tests use.
#include "../../platform/tests/session_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

class HostSession : public SessionTest, protected arvtest::TranscriptReader {
 public:
  // The build tree: ARV_BUILD, else the folder above the installation tree
  // ARV_APPDIR (build/Arvelon), else the folder above the test's own.
  static std::string buildDir() {
    if (const char* b = std::getenv("ARV_BUILD"); b && *b) return b;
    std::string p;
    if (const char* a = std::getenv("ARV_APPDIR"); a && *a) {
      p = a;
    } else {
      char buf[4096];
      ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
      p = std::string(buf, n > 0 ? n : 0);
      p = p.substr(0, p.find_last_of('/'));
    }
    return p.substr(0, p.find_last_of('/'));
  }
  // The test module built beside the tests.
  static std::string testModulePath() { return buildDir() + "/testmods/HOSTTEST.ARX"; }
};
