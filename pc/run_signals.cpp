#include "pc/run_signals.h"

#include <cerrno>
#include <cstdlib>

#ifndef __EMSCRIPTEN__
#include <semaphore.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <thread>
#endif

namespace pc::run_signals {

namespace {

std::atomic<std::atomic<std::int64_t>*> due_on_signal{nullptr};

#ifndef __EMSCRIPTEN__
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

sem_t watchdog_wake;
void (*watchdog_action)(int) = nullptr;

void on_signal(int signal) {
  const int saved_errno = errno;
  int none = 0;
  // The first signal is the one the run ends by.
  if (pending_signal.compare_exchange_strong(none, signal)) {
    if (std::atomic<std::int64_t>* due = due_on_signal.load()) due->store(0);
    sem_post(&watchdog_wake);
  }
  errno = saved_errno;
}

// Sleeps until a signal comes, then gives the entry points a second to end the run.
void watch() {
  while (sem_wait(&watchdog_wake) != 0) {
    if (errno != EINTR) return;
  }
  timespec left{1, 0};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
  watchdog_action(pending_signal.load());
}
#endif

}  // namespace

void install(void (*on_watchdog)(int signal)) {
#ifndef __EMSCRIPTEN__
  static bool installed = false;
  if (installed) return;
  installed = true;
  watchdog_action = on_watchdog;
  sem_init(&watchdog_wake, 0, 0);
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : kEndingSignals) sigaddset(&ending, signal);
  // The watchdog never runs the handler itself, so that a signal never wakes its sleep.
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  std::thread(watch).detach();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  for (const int signal : kEndingSignals) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    if (action.sa_handler == SIG_IGN) continue;
    action = {};
    action.sa_handler = on_signal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
  signal(SIGXFSZ, SIG_IGN);
#else
  (void)on_watchdog;
#endif
}

void make_due_on_signal(std::atomic<std::int64_t>* due) {
  due_on_signal.store(due);
}

void raise_again(int signal) {
#ifndef __EMSCRIPTEN__
  ::signal(signal, SIG_DFL);
  sigset_t just;
  sigemptyset(&just);
  sigaddset(&just, signal);
  raise(signal);
  // The watchdog's thread blocks the signal: it is delivered as soon as it is unblocked.
  pthread_sigmask(SIG_UNBLOCK, &just, nullptr);
  _exit(128 + signal);
#else
  std::_Exit(128 + signal);
#endif
}

}  // namespace pc::run_signals
