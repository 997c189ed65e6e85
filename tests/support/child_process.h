// A built program started in the background, so that a test or a benchmark can drive it
// while it runs and then see how it ended. Still running at the end of the test, it is killed; it
// dies with the test process too, however that ends.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mode13_test {

// What a program is started with besides its environment: a limit on the size of the files
// it writes, as `ulimit -f` sets it (bytes; none when 0). The files its standard output and
// error go to are held to it too, so a limit leaves room for what they say.
struct ChildLimits {
  rlim_t file_size = 0;
};

class ChildProcess {
 public:
  // Starts `argv` (argv[0] is the program's path) in `folder`, with the test's environment
  // less its MODE13_ variables, plus `environment` (which replaces entries of the same name).
  // Its standard input is empty; standard output and error go to the files `out_path` and
  // `err_path` (empty: thrown away). Signals are as a shell's foreground command has them:
  // none ignored.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::string& folder, const std::string& out_path = "",
               const std::string& err_path = "", const ChildLimits& limits = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Waits up to `timeout` for the program to end. Its exit status, -1 when a signal ended
  // it, nothing while it still runs.
  std::optional<int> wait_for_exit(std::chrono::milliseconds timeout);
  // The signal that ended the program, once it has ended; 0 when it exited.
  int ended_by_signal() const { return signal_; }

  // Sends the program `signal`.
  void send(int signal);

  // Ends the program (SIGTERM, then SIGKILL after `grace`) and reaps it.
  void stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

  // Waits for the program to end, calling `while_running` every few milliseconds until it
  // does; its exit status (-1 for a signal), and in `usage` what it used.
  int wait_with_usage(rusage& usage, const std::function<void()>& while_running);

 private:
  void ended(int wait_status);

  pid_t pid_ = -1;
  std::optional<int> status_;
  int signal_ = 0;
};

// A built program run to its end in `folder` with environment additions: its status and
// what it wrote.
struct RunResult {
  int status = -1;  // exit status, or -1 when it did not exit normally or could not start
  std::string out;
  std::string err;
};
RunResult run_program(const std::string& path, const std::vector<std::string>& environment,
                      const std::string& folder, const ChildLimits& limits = {});

// Runs `argv` to its end, at most `timeout`; its exit status, or nothing on a time-out.
std::optional<int> run_to_end(const std::vector<std::string>& argv,
                              const std::vector<std::string>& environment,
                              std::chrono::milliseconds timeout);

// The full path of `program` found on PATH, or empty.
std::string find_on_path(const std::string& program);

}  // namespace mode13_test
