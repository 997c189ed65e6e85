// Runs the benchmarks, then prints the table of figures. With --check-one-store it only
// checks that m_putpixel compiled to one byte store.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>

#include "figures.h"
#include "results.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--check-one-store") == 0)
    return mode13_bench::check_one_store(std::cout);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  mode13_bench::Results results;
  benchmark::RunSpecifiedBenchmarks(&results);
  benchmark::Shutdown();
  const int missed = mode13_bench::print_figures(results, std::cout);
  return missed == 0 ? 0 : 3;
}
