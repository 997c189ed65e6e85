/*
 * Picks the minimum, the median, a lone run or an error out of each reported batch and files it
 * under the function's name, then passes the whole batch on to the console. Lookups only see
 * batches reported before them.
 */
#include "results.h"

namespace mode13_bench {

void Results::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    const bool aggregate = run.run_type == Run::RT_Aggregate;
    const bool fastest = aggregate && run.aggregate_name == "min";
    const bool median = aggregate && run.aggregate_name == "median";
    const bool only_run = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    if (!fastest && !median && !only_run && !run.error_occurred) continue;
    Measure& measure = measures_[run.run_name.function_name];
    if (run.error_occurred) {
      // An error wipes the figures stored so far, which leaves ok false.
      measure = Measure{};
      measure.error = run.error_message;
      continue;
    }
    std::map<std::string, double> counters;
    for (const auto& [name, counter] : run.counters) counters[name] = counter.value;
    // Set before the skip below, so the median's counters are kept even when the minimum came
    // first.
    if (median || only_run) measure.median_counters = counters;
    // The fastest repetition where a benchmark reports it, else the median.
    if (median && measure.fastest) continue;
    measure.ok = true;
    measure.fastest = fastest;
    // The accumulated time is a total: 2 s over 4 iterations gives 0.5 s.
    measure.seconds = run.iterations > 0
                          ? run.real_accumulated_time / static_cast<double>(run.iterations)
                          : run.real_accumulated_time;
    measure.counters = counters;
  }
  ConsoleReporter::ReportRuns(runs);
}

Measure Results::find(const std::string& name) const {
  const auto it = measures_.find(name);
  if (it != measures_.end()) return it->second;
  Measure missing;
  missing.ran = false;
  missing.error = "not run";
  return missing;
}

}  // namespace mode13_bench
