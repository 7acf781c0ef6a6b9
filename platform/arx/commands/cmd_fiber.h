// A stackful coroutine for host commands that wait between two
// acedCommandS calls.
//
// A host command asks its prompts from deep inside its own body; when the
// values of the call that drives it run out, the command must keep its place
// while the call returns to the module, and go on from that prompt when the
// next call brings more values. The command therefore runs on its own stack
// (a Fiber): the prompt yields back to the caller, and the next call
// resumes it. Fibers nest (a command run on a fiber may start another).
//
// The switches are annotated for AddressSanitizer, so stack checks stay
// exact across them. A fiber must run to its end before it is destroyed:
// objects on its stack are never unwound otherwise.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>

namespace arv::host {

class Fiber {
 public:
  // A fiber that will run body on a stack of stack_bytes (rounded up to
  // pages, with a guard page below; a module's command may run on it, so
  // it is generous); nothing runs before the first resume(). Throws
  // std::bad_alloc when no stack can be mapped. body must not let an exception escape
  // (one that does is swallowed at the fiber's base).
  explicit Fiber(std::function<void()> body, std::size_t stack_bytes = 1024 * 1024);
  ~Fiber();
  Fiber(const Fiber&) = delete;
  Fiber& operator=(const Fiber&) = delete;

  // Runs the fiber until it yields or its body returns; true when the body
  // has returned. Resuming a fiber that has ended returns true at once.
  bool resume();
  // Called on a fiber: hands control back to whoever resumed it; returns
  // when the fiber is resumed again. Must not be called outside a fiber.
  static void yield();
  // The fiber running now; null on the program's own stack.
  static Fiber* current();
  // True once the body has returned.
  bool done() const { return finished_; }

 private:
  struct Impl;
  static void entry();
  std::unique_ptr<Impl> impl_;
  bool finished_ = false;
};

}  // namespace arv::host
