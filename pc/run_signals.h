// The signals that end a run: SIGINT, SIGTERM and SIGHUP end it in any host as closing the
// window does. The handler only takes note: it marks the signal pending and makes the
// machine's next scan-out due at once, so that the next entry point, with its one clock
// read, finishes the host's work and ends the run by the same signal. When no entry point
// comes within a second (the program computes, or is stuck), a watchdog thread does it.
//
// A signal that the run was started with ignored (nohup, a background job) stays ignored.
// A file size limit makes a write fail, which the output then reports, instead of killing
// the run with its files unfinished.
#pragma once

#include <atomic>
#include <cstdint>

namespace pc::run_signals {

// Installs the handlers and starts the watchdog, once for the process; later calls do
// nothing. `on_watchdog` runs on the watchdog's thread, a second after the first signal.
void install(void (*on_watchdog)(int signal));

// The clock time of the next scan-out, which a signal sets to 0, so that it is due at once.
// Null: none.
void make_due_on_signal(std::atomic<std::int64_t>* due);

// The first signal that arrived, or 0 while none has.
inline std::atomic<int> pending_signal{0};
inline int pending() {
  return pending_signal.load(std::memory_order_relaxed);
}

// Ends the process by `signal` with its default action, so that the parent sees it.
[[noreturn]] void raise_again(int signal);

}  // namespace pc::run_signals
