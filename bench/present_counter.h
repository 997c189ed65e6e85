// Counts the window's presents from outside the window host: this program defines SDL's
// present itself, so the host's calls come here, and each is passed on to SDL.
#pragma once

#include <cstdint>

namespace mode13_bench {

// The presents made so far, by any thread.
std::int64_t presents();

}  // namespace mode13_bench
