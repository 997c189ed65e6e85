// The table of figures: each a benchmark set against its reference of the same run, with
// the bound it must reach.
#pragma once

#include <ostream>

#include "results.h"

namespace mode13_bench {

// Writes the table in Markdown, leaving out figures whose benchmarks were not run, and
// returns the number of figures missed or not measured.
int print_figures(const Results& results, std::ostream& out);

// The check of m_putpixel's code on its own: prints the code, returns 0 when it is one store.
int check_one_store(std::ostream& out);

}  // namespace mode13_bench
