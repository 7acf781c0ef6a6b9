// The fibers of waiting host commands: ucontext switches with the
// AddressSanitizer annotations that tell it which stack is live.
#include "cmd_fiber.h"

#include <cassert>
#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ARV_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARV_FIBER_ASAN 1
#endif
#endif

#ifdef ARV_FIBER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace arv::host {
namespace {

// Tells the sanitizer a switch to the stack [bottom, bottom+size) begins;
// fake is where the leaving stack's fake frames are kept (null: the leaving
// fiber is ending for good).
void start_switch(void** fake, const void* bottom, std::size_t size) {
#ifdef ARV_FIBER_ASAN
  __sanitizer_start_switch_fiber(fake, bottom, size);
#else
  (void)fake, (void)bottom, (void)size;
#endif
}

// Tells the sanitizer the switch has landed; old_* receive the stack that
// was left.
void finish_switch(void* fake, const void** old_bottom, std::size_t* old_size) {
#ifdef ARV_FIBER_ASAN
  __sanitizer_finish_switch_fiber(fake, old_bottom, old_size);
#else
  (void)fake, (void)old_bottom, (void)old_size;
#endif
}

thread_local Fiber* g_current = nullptr;

}  // namespace

struct Fiber::Impl {
  std::function<void()> body;          // what the fiber runs
  char* map = nullptr;                 // the mapping: guard page, then the stack
  std::size_t map_size = 0;
  char* stack = nullptr;               // its own stack (above the guard page)
  std::size_t size = 0;                // bytes of stack
  ucontext_t self{};                   // where the fiber stopped
  ucontext_t back{};                   // where the resumer waits
  const void* back_bottom = nullptr;   // the resumer's stack, for the sanitizer
  std::size_t back_size = 0;
  bool started = false;
  Fiber* owner = nullptr;              // the Fiber object (for entry())
};

Fiber::Fiber(std::function<void()> body, std::size_t stack_bytes) : impl_(new Impl) {
  impl_->body = std::move(body);
  // A guard page below the stack turns an overflow into a clean fault
  // instead of silently overwriting the heap.
  std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::size_t bytes = (stack_bytes + page - 1) / page * page;
  void* m = mmap(nullptr, bytes + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  mprotect(m, page, PROT_NONE);
  impl_->map = static_cast<char*>(m);
  impl_->map_size = bytes + page;
  impl_->stack = impl_->map + page;
  impl_->size = bytes;
  impl_->owner = this;
}

Fiber::~Fiber() {
  // A fiber stopped halfway would leak whatever its stack holds.
  assert(!impl_->started || finished_);
  munmap(impl_->map, impl_->map_size);
}

Fiber* Fiber::current() { return g_current; }

void Fiber::entry() {
  Fiber* f = g_current;
  Impl& m = *f->impl_;
  finish_switch(nullptr, &m.back_bottom, &m.back_size);
  try {
    m.body();
  } catch (...) {
  }
  f->finished_ = true;
  // This stack is never entered again: no fake frames to keep. Returning
  // lands on uc_link, the resumer's context.
  start_switch(nullptr, m.back_bottom, m.back_size);
}

bool Fiber::resume() {
  if (finished_) return true;
  Impl& m = *impl_;
  if (!m.started) {
    m.started = true;
    getcontext(&m.self);
    m.self.uc_stack.ss_sp = m.stack;
    m.self.uc_stack.ss_size = m.size;
    m.self.uc_link = &m.back;
    makecontext(&m.self, &Fiber::entry, 0);
  }
  Fiber* prev = g_current;
  g_current = this;
  void* fake = nullptr;
  start_switch(&fake, m.stack, m.size);
  swapcontext(&m.back, &m.self);
  finish_switch(fake, nullptr, nullptr);
  g_current = prev;
  return finished_;
}

void Fiber::yield() {
  Fiber* f = g_current;
  assert(f && "yield outside a fiber");
  if (!f) std::abort();
  Impl& m = *f->impl_;
  void* fake = nullptr;
  start_switch(&fake, m.back_bottom, m.back_size);
  swapcontext(&m.self, &m.back);
  // Resumed, perhaps from another stack than last time.
  finish_switch(fake, &m.back_bottom, &m.back_size);
}

}  // namespace arv::host
