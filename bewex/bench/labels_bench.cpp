// The bar labels of a printed production drawing over mats of 500 and
// 2,000 bars: grouping the bars into runs of equal spacing and placing the
// runs' dimension lines clear of each other and of the bands, as printing
// a production file from the viewer does for each mat. kind 0, "mixed":
// seven positions interleaved, starts and ends staggered (many runs side
// by side); 1, "spaced": every bar of one position at one spacing (one
// run); 2, "equal": equal bars, one position at one distance; 3,
// "irregular": one position at spacings from 2 to 9 mm that hardly repeat
// (hundreds of steps to try from every bar, most runs of two), at 500 and
// 5,000 bars. Built with -DARV_BENCHMARKS=ON; not a test.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/bench_host.h"
#include "raveze/production/wap_render_labels.h"

namespace {

std::vector<BarLabel> bars(int n, int kind) {
  std::vector<BarLabel> out;
  double at = 0;
  for (int i = 0; i < n; ++i) {
    if (kind == 3) {
      at += 2.0 + double((i * 7919) % 700) / 100.0;
      out.push_back(wap_bar_label(1, 10, at, 0, 4000, 4000));
    } else if (kind == 1) {
      out.push_back(wap_bar_label(1, 10, 50 + 150.0 * i, 0, 4000, 4000));
    } else if (kind == 2) {
      out.push_back(wap_bar_label(1, 10, 500, 0, 4000, 4000));
    } else {
      double start = (i % 3) * 100.0, end = 4000 - (i % 5) * 100.0;
      out.push_back(wap_bar_label(1 + i % 7, 8 + 2 * (i % 7), 40 + 100.0 * i, start, end, end - start));
    }
  }
  return out;
}

void BM_BarLabels(benchmark::State& state) {
  const int kind = int(state.range(0));
  const int n = int(state.range(1));
  const double bands[] = {1000, 2000, 3000, 4000};
  std::vector<BarLabel> runs;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<BarLabel> labels = bars(n, kind);
    state.ResumeTiming();
    runs = wap_label_runs(labels);
    wap_label_place(runs, bands, 4, 30);
  }
  state.counters["runs"] = double(runs.size());
  state.counters["elements"] = n;
  const std::string path = arv::bench_output("labels_" + std::to_string(kind) + "_" + std::to_string(n) + ".txt");
  if (FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "w")) {
    for (const BarLabel& r : runs) {
      std::string members;
      for (double m : r.members) members += " " + std::to_string(m);
      std::fprintf(f, "%d %.6f %.6f %.6f %.6f %d %.6f:%s\n", r.position, r.spacing, r.xStart, r.xEnd, r.labelX,
                   r.memberCount, r.diameter, members.c_str());
    }
    std::fclose(f);
  }
}
BENCHMARK(BM_BarLabels)
    ->ArgNames({"kind", "bars"})
    ->Args({0, 500})
    ->Args({0, 2000})
    ->Args({1, 500})
    ->Args({1, 2000})
    ->Args({2, 500})
    ->Args({2, 2000})
    ->Args({3, 500})
    ->Args({3, 5000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
