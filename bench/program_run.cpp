#include "program_run.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/child_process.h"

namespace mode13_bench {

namespace {

// VmHWM of a running process, in KiB; 0 once it has ended.
double peak_resident_kib(const std::string& status_path) {
  std::ifstream in(status_path);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6);
  return 0;
}

// Whether the process `pid` runs `program` yet: until its exec, the child is a copy of this
// process, whose memory is not the program's.
bool runs_program(pid_t pid, const std::filesystem::path& program) {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
  return !error && exe == program;
}

}  // namespace

ProgramRun run_program(const std::string& program, const std::vector<std::string>& environment,
                       const std::string& folder) {
  ProgramRun run;
  const auto start = std::chrono::steady_clock::now();
  mode13_test::ChildProcess child({program}, environment, folder);
  if (!child.started()) return run;
  // The kernel's own peak for a child (ru_maxrss) also counts the memory of this process,
  // which the child shares until it starts the program. The program's own peak is read
  // from /proc while it runs instead, once it runs the program; the peak only grows, so the
  // last reading stands.
  const std::string status_path = "/proc/" + std::to_string(child.pid()) + "/status";
  const std::filesystem::path program_path = std::filesystem::weakly_canonical(program);
  rusage usage{};
  run.status = child.wait_with_usage(usage, [&] {
    if (!runs_program(child.pid(), program_path)) return;
    if (const double kib = peak_resident_kib(status_path); kib > run.peak_rss_kib)
      run.peak_rss_kib = kib;
  });
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  run.wall_seconds = took.count();
  run.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return run;
}

}  // namespace mode13_bench
