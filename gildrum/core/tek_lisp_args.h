// Reading the arguments of a LISP function of the drafting module, and the
// answer to wrong ones: a line feed, message 8/10 (wrong type) or 8/11
// (missing argument), the function's usage message of section 8, and nil.
//
//   TekLispArgs a(14);                // usage message 8/14
//   if (!a.check("SI")) return RTNORM; // a string and an integer
//   std::wstring s = a.text(0);
//
// Kinds in a check: S string, I integer, N number (integer or real), P
// point (2D or 3D), L list, * any value. Arguments beyond the kinds are
// ignored. Texts are taken whole, whatever their length.
#pragma once
#include <string>
#include <vector>

#include "arx/adsdef.h"

enum {
  TEK_LISP_WRONG_TYPE = 10,    // message 8/10
  TEK_LISP_MISSING = 11,       // message 8/11
  TEK_LISP_ANSWER_LEN = 129,   // a typed answer: the host's 128 characters
  TEK_LISP_TEXT_LEN = 512,     // a catalogue text used as a prompt or format
};

class TekLispArgs {
 public:
  // Takes the running function's arguments; usage is its message of
  // section 8 (0: none).
  explicit TekLispArgs(int usage);
  ~TekLispArgs();
  TekLispArgs(const TekLispArgs&) = delete;
  TekLispArgs& operator=(const TekLispArgs&) = delete;

  // True when the arguments fit kinds; otherwise answers them as wrong
  // (8/11 when one is missing, 8/10 when one has the wrong type) and
  // returns false, nil returned to LISP.
  bool check(const char* kinds);
  // Answers the arguments as wrong with message 8/which; returns RTNORM.
  int wrong(int which);
  // The number of arguments (a list counts as one).
  int count() const;
  // The n-th argument's first item (null when there is none).
  const resbuf* raw(int n) const;
  std::wstring text(int n) const;
  long integer(int n) const;
  double number(int n) const;
  // A 2D point gets z = 0.
  void point(int n, double out[3]) const;
  // The elements of a list argument as texts; false (after answering the
  // arguments as wrong) when one is not a text.
  bool strings(int n, std::vector<std::wstring>& out);

 private:
  resbuf* args_;
  int usage_;
};

// The item after one whole argument (a list is skipped to its end).
const resbuf* tek_lisp_next_arg(const resbuf* rb);
