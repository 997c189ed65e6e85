// Shows the benchmarks' runs as the console does and keeps each one's figures for the table:
// its fastest repetition where it reports one (see best_of.h), else the median of its
// repetitions, or its only run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace mode13_bench {

struct Measure {
  bool ran = true;  // false: left out of this run, as by a filter
  bool ok = false;
  std::string error;     // why it was not measured
  bool fastest = false;  // seconds and counters are those of the fastest repetition
  double seconds = 0;    // real time of one iteration
  std::map<std::string, double> counters;
  std::map<std::string, double> median_counters;  // the counters' medians
};

class Results : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;

  // The benchmark by its function's name; a measure that is not ok when it did not run.
  Measure find(const std::string& name) const;

 private:
  std::map<std::string, Measure> measures_;
};

}  // namespace mode13_bench
