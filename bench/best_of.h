// How the benchmarks repeat. Short, steady work: other work on the machine only ever
// slows a repetition down, so the fastest of several is the work's own time. Figures set
// against a bound as the machine usually runs them read the median instead.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace mode13_bench {

// Repeats the benchmark `repetitions` times and reports, besides the usual aggregates, the
// fastest repetition as "min" (which the table of figures takes).
inline benchmark::internal::Benchmark* best_of(benchmark::internal::Benchmark* b, int repetitions) {
  return b->Repetitions(repetitions)
      ->DisplayAggregatesOnly()
      ->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
      });
}

// Repeats the benchmark `repetitions` times; the table of figures takes the median.
inline benchmark::internal::Benchmark* median_of(benchmark::internal::Benchmark* b,
                                                 int repetitions) {
  return b->Repetitions(repetitions)->DisplayAggregatesOnly();
}

// A run of real time that the benchmark times itself, such as a whole program or a wait:
// three runs of one iteration each, in milliseconds.
inline benchmark::internal::Benchmark* three_timed_runs(benchmark::internal::Benchmark* b) {
  return b->Iterations(1)->Repetitions(3)->UseManualTime()->DisplayAggregatesOnly()->Unit(
      benchmark::kMillisecond);
}

}  // namespace mode13_bench
