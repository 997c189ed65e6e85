// The demo's frame, as its main loop runs it, for benchmarks on any host.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "demo_frame_body.h"
#include "pc/host/host.h"

namespace mode13_bench {

// Boots a machine on `host` (headless when null), starts as the demo does, and runs one
// frame of the demo's loop for each iteration of `state`.
void run_demo_frames(benchmark::State& state, std::unique_ptr<pc::Host> host);

}  // namespace mode13_bench
