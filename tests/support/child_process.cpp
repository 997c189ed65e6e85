/*
 * Starts a program with its own environment, output files and signal state, and follows it until
 * it has been reaped. The constructor forks and leaves the child's id in pid_; the waiting methods
 * and stop() pass the raw wait status to ended(), which fills status_ and signal_. A set status_
 * means the process is reaped, so from then on no method waits for it or signals it. The free
 * functions below wrap this for programs that are simply run to their end.
 */
#include "support/child_process.h"

#include "support/child_environment.h"
#include "support/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>

namespace mode13_test {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

int decode(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Called once, with the status of a successful reap. A program killed by SIGKILL gets status_ -1
// and signal_ 9; one that exits with 3 gets 3 and 0.
void ChildProcess::ended(int wait_status) {
  status_ = decode(wait_status);
  signal_ = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, const std::string& folder,
                           const std::string& out_path, const std::string& err_path,
                           const ChildLimits& limits) {
  // Everything the child needs is made before the fork: after it, only plain system calls.
  std::vector<std::string> env = mode13_test::child_environment(environment);
  // These pointers, and those in argp, point into the strings of env and args, so neither vector
  // may change before execve.
  std::vector<char*> envp = mode13_test::pointers_to(env);
  std::vector<std::string> args = argv;
  std::vector<char*> argp;
  for (std::string& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);
  const char* out = out_path.empty() ? "/dev/null" : out_path.c_str();
  const char* err = err_path.empty() ? "/dev/null" : err_path.c_str();
  const pid_t parent = getpid();

  const pid_t pid = fork();
  if (pid == 0) {
    // Dies with the test, even when the test itself is killed, so no server or window of
    // a test outlives it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would come; a changed parent id
    // shows that case.
    if (getppid() != parent) _exit(127);
    const int flags = O_WRONLY | O_CREAT | O_TRUNC;
    // Opened before the chdir below, so relative output paths are resolved from the test's own
    // folder.
    const int in_fd = open("/dev/null", O_RDONLY), out_fd = open(out, flags, 0600),
              err_fd = open(err, flags, 0600);
    if (in_fd < 0 || out_fd < 0 || err_fd < 0) _exit(127);
    dup2(in_fd, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
    // A test run from a background job would hand down SIGINT ignored.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) ::signal(signal, SIG_DFL);
    // A blocked signal mask survives execve, so it is cleared here, or SIGTERM from stop() might
    // stay pending.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (limits.file_size != 0) {
      const rlimit limit{limits.file_size, limits.file_size};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    execve(argp[0], argp.data(), envp.data());
    // Reached when execve fails. The fork did succeed, so started() is true and the failure shows
    // as exit status 127.
    _exit(127);
  }
  if (pid > 0) pid_ = pid;
}

ChildProcess::~ChildProcess() {
  stop();
}

std::optional<int> ChildProcess::wait_for_exit(milliseconds timeout) {
  if (status_ || pid_ <= 0) return status_;
  const auto deadline = steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    // The child is polled before the deadline is checked, so a timeout of zero still notices a
    // program that has ended.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      ended(status);
      return status_;
    }
    if (steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(milliseconds(5));
  }
}

int ChildProcess::wait_with_usage(rusage& usage, const std::function<void()>& while_running) {
  if (status_ || pid_ <= 0) return status_.value_or(-1);
  int status = 0;
  while (wait4(pid_, &status, WNOHANG, &usage) == 0) {
    while_running();
    std::this_thread::sleep_for(milliseconds(2));
  }
  ended(status);
  return *status_;
}

void ChildProcess::stop(milliseconds grace) {
  if (status_ || pid_ <= 0) return;
  kill(pid_, SIGTERM);
  if (wait_for_exit(grace)) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  ended(status);
}

void ChildProcess::send(int signal) {
  // Once reaped, the id may be given to an unrelated process, so nothing is sent after status_ is
  // set.
  if (!status_ && pid_ > 0) kill(pid_, signal);
}

RunResult run_program(const std::string& path, const std::vector<std::string>& environment,
                      const std::string& folder, const ChildLimits& limits) {
  TempFolder capture;
  const std::string out_path = capture / "out", err_path = capture / "err";
  RunResult result;
  {
    // The child is declared after the capture folder, so it is gone before the folder is removed.
    ChildProcess child({path}, environment, folder, out_path, err_path, limits);
    if (!child.started()) {
      result.err = "cannot start " + path;
      return result;
    }
    rusage usage{};
    result.status = child.wait_with_usage(usage, [] {});
  }
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  return result;
}

std::optional<int> run_to_end(const std::vector<std::string>& argv,
                              const std::vector<std::string>& environment, milliseconds timeout) {
  // On a time-out the destructor stops the child, which can add its grace period to the time this
  // call takes.
  ChildProcess child(argv, environment, "");
  if (!child.started()) return std::nullopt;
  return child.wait_for_exit(timeout);
}

std::string find_on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

}  // namespace mode13_test
