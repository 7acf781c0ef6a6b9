// The reinforcement module's benchmarks run in arv::BenchSession (see
// platform/bench_host.h) with the module linked in; sized_drawing keeps one
// generated drawing per size, bench_entity_walk is the baseline walk.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "arx/dbads.h"
#include "arx/rxapp.h"
#include "platform/bench_host.h"

using arv::bench_appdir;
using arv::BenchSession;

// The setup of a session with the reinforcement module.
inline BenchSession::Setup bewex_session() { return {.module = "BEWEX.ARX", .entry = acrxEntryPoint}; }

// The drawing the generator script makes of `size` (its first argument,
// then `more`): kept for the benchmarks of one size, made again when
// another size is asked, so one program measures two sizes.
inline BenchSession& sized_drawing(const char* script, const char* dxfName, int size, const std::string& more) {
  // Ended by an exit handler registered once the host has started, so that
  // the session ends before what the host set up at its start is gone.
  static auto* d = new std::optional<BenchSession>();
  static int open = 0;
  if (!d->has_value() || open != size) {
    d->reset();
    BenchSession::Setup setup = bewex_session();
    setup.generator = script;
    setup.args = std::to_string(size) + " " + more;
    setup.drawing = dxfName;
    setup.enter = true;
    d->emplace(setup);
    open = size;
    static const bool ends = (std::atexit([] { d->reset(); }), true);
    (void)ends;
  }
  return **d;
}

// Every entity of the open drawing read once with its data list, each
// iteration: what any drawing-wide command costs at least.
inline void bench_entity_walk(benchmark::State& state) {
  for (auto _ : state) {
    int n = 0;
    ads_name en;
    for (int rc = acdbEntNext(nullptr, en); rc == RTNORM; rc = acdbEntNext(en, en)) {
      resbuf* l = acdbEntGet(en);
      benchmark::DoNotOptimize(l);
      acutRelRb(l);
      ++n;
    }
    benchmark::DoNotOptimize(n);
  }
}
