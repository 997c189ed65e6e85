#include "program_run.h"
#include "support/child_environment.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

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

}  // namespace

ProgramRun run_program(const std::string& program, const std::vector<std::string>& environment,
                       const std::string& folder) {
  std::vector<std::string> env = mode13_test::child_environment(environment);
  std::vector<char*> envp = mode13_test::pointers_to(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::string name = program;
  char* argv[] = {name.data(), nullptr};
  ProgramRun run;
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  // The kernel's own peak for a child (ru_maxrss) also counts the memory of this process,
  // which the child shares until it starts the program. The program's own peak is read
  // from /proc while it runs instead; the peak only grows, so the last reading stands.
  const std::string status_path = "/proc/" + std::to_string(pid) + "/status";
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (const double kib = peak_resident_kib(status_path); kib > run.peak_rss_kib)
      run.peak_rss_kib = kib;
    usleep(2000);
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.wall_seconds = took.count();
  run.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return run;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mode13-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace mode13_bench
