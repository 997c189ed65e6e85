// The demo's frame in WebAssembly under node (bench/page/demo_frame_page.cpp, built by the
// web build), set against the native frame in the same run. The program times its frames
// itself and prints the median; scripts/bench names it in MODE13_PAGE_DEMO_FRAME.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The frame time the program prints, in seconds; negative when it printed none.
double run_page_frames(const std::string& program) {
  const std::string command = "node '" + program + "'";
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(popen(command.c_str(), "r"), pclose);
  if (!out) return -1;
  char line[256];
  double ns = -1;
  while (std::fgets(line, sizeof line, out.get()))
    if (std::sscanf(line, "demo_frame_ns %lf", &ns) == 1) break;
  return ns < 0 ? -1 : ns * 1e-9;
}

void PageDemoFrameUnderNode(benchmark::State& state) {
  const char* program = std::getenv("MODE13_PAGE_DEMO_FRAME");
  if (!program || !std::filesystem::exists(program)) {
    state.SkipWithError("no program for node: scripts/bench builds it with emscripten");
    return;
  }
  for (auto _ : state) {
    const double seconds = run_page_frames(program);
    if (seconds < 0) {
      state.SkipWithError("the program under node printed no frame time");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
// Each run is one start of node, whose own repeats take their median; the table takes the
// median of three runs.
BENCHMARK(PageDemoFrameUnderNode)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->DisplayAggregatesOnly()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
