// Runs a built program to its end in a folder of its own and measures it from outside:
// wall time, processor time and peak resident memory.
#pragma once

#include <string>
#include <vector>

#include "support/files.h"

namespace mode13_bench {

using mode13_test::read_file;
using mode13_test::TempFolder;
using mode13_test::write_file;

struct ProgramRun {
  int status = -1;          // exit status, or -1 when it did not exit normally
  double wall_seconds = 0;  // from start to end
  double cpu_seconds = 0;   // user and system, all threads
  double peak_rss_kib = 0;  // the largest resident set it reached
};

// Runs `program` in `folder` with the current environment (less MODE13_ settings) plus
// `environment`; its standard input is empty and its output is dropped.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& environment,
                       const std::string& folder);

}  // namespace mode13_bench
