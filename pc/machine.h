// The stand-in PC: one piece of state with a part for each component of the real machine,
// the entry points at which the hardware catches up with the program, and the one way a
// run ends.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pc/bgi/library.h"
#include "pc/hardware/clock.h"
#include "pc/hardware/keyboard_buffer.h"
#include "pc/hardware/speaker.h"
#include "pc/hardware/video_card.h"
#include "pc/host/frame.h"
#include "pc/host/host.h"
#include "pc/interrupts/int33_mouse_driver.h"
#include "pc/pace/pace.h"

namespace pc {

class Machine {
 public:
  static constexpr std::int64_t kScanOutPeriodNs = 1'000'000'000 / 70;  // the VGA's 70 Hz
  // How long a run goes on after the end of its input (a script's last event) before the
  // machine ends it: time for a last key's beep or save to finish.
  static constexpr std::int64_t kAfterInputEndsNs = 1'000'000'000;

  explicit Machine(std::unique_ptr<Host> host);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  VideoCard video;
  MouseDriver mouse;
  KeyboardBuffer keyboard;
  Speaker speaker;
  bgi::Library graphics;
  Clock clock;
  // Like an emulator's mounted folder: the graphics library's driver files here are offered
  // as if they stood in the current folder, when that has none. Empty: nothing offered.
  std::string driver_folder;
  // The speed the machine keeps: a period PC's, or unpaced.
  Pace pace;

  // Sets the speed by its name ("max", "386", "486", "pentium"); false for another name.
  bool set_speed(std::string_view name);
  // Counts `bytes` the program's own memory calls moved at `linear`: the video card's memory
  // or main memory, which a period PC reached at its own costs.
  void count_memory(std::uint32_t linear, std::uint32_t bytes);

  // An entry point: when a scan-out is due, take input and show the frame. Otherwise this
  // is one read of the clock (or of the time-stamp counter, see Clock). A signal that ends
  // the run makes the scan-out due at once (see run_signals.h).
  void catch_up() {
    if (pace.period_pc()) charge_work();
    if (clock.entry_reaches(next_scan_out())) scan_out_at_entry();
  }

  // Waits, sleeping between scan-outs, until `ns` on the machine's clock.
  void wait_until(std::int64_t ns);
  // Waits until the keyboard buffer holds a key.
  void wait_for_key();
  // Starts or stops the speaker's tone, at the program's time.
  void set_tone(unsigned hertz);
  // Where the program stands on the machine's clock: the clock, less how late the last
  // wait woke past its deadline and the time the machine's own work took since. A wait
  // ends at its deadline, as a PC's delay loop does, even when the sleep overshoots it;
  // showing a frame or handing a tone to the host takes none of the program's time, as a
  // PC's video and speaker work beside its processor. Tones and delays count from there,
  // so a delay between two tone changes is their distance, and delays in a row keep their
  // pace.
  std::int64_t program_time() const { return clock.now() - late_ns_; }

  Host& host() { return *host_; }
  // The picture a scan-out now would show.
  const Frame& capture_frame();
  // Hands the host the frame and takes its input, now. A signal that came ends the run
  // here, and so does the end of the input when the program has outlived it.
  void scan_out();
  // Applies one input event as the hardware would.
  void apply(const InputEvent& event);
  // Ends the host's work: files finished, window closed, tone stopped. Once; later calls
  // do nothing. Safe from another thread than the program's.
  void shut_down();
  // As shut_down, for the watchdog: gives up when the host stays busy for `patience`.
  bool shut_down_within(std::chrono::milliseconds patience);

 private:
  // At most this much of the machine's own work since the last wait is kept off the
  // program's time, so that a program that never waits stays close to the clock.
  static constexpr std::int64_t kMachineWorkKeptOffNs = 10'000'000;

  void scan_out_at_entry();
  // Adds the work counted since the last entry point to the paced clock.
  void charge_work();
  // Paces the clock and counts the FPU's operations as the speed asks.
  void follow_pace();
  // Keeps the machine's own work of `ns` off the program's time.
  void keep_off_program_time(std::int64_t ns) {
    if (kept_off_since_wait_ns_ >= kMachineWorkKeptOffNs) return;
    kept_off_since_wait_ns_ += ns;
    late_ns_ += ns;
  }

  std::int64_t next_scan_out() const { return next_scan_out_.load(std::memory_order_relaxed); }
  void finish_host();
  // Ends the run when its input ended a while ago and the program still runs.
  void end_after_input(std::int64_t now);

  std::unique_ptr<Host> host_;
  // Written by a signal's handler too (run_signals.h); on the program's thread it is read
  // and written as a plain integer would be.
  std::atomic<std::int64_t> next_scan_out_{0};
  Frame frame_;
  std::vector<InputEvent> input_;  // taken from the host, not yet applied
  std::string ending_input_;       // the host's input that ends, as messages name it
  std::int64_t input_ended_ns_ = -1;
  // Held while host code runs, so that the watchdog never finishes the host under it.
  std::timed_mutex host_busy_;
  bool shut_down_ = false;
  std::int64_t late_ns_ = 0;                 // how far the program's time is behind the clock
  std::int64_t kept_off_since_wait_ns_ = 0;  // the machine's work in late_ns_, since the last wait
};

extern Machine* current_machine;
Machine& boot_from_settings();

// The machine the program runs on; the first call starts it on the host that the
// MODE13_ settings ask for, and takes over the signals that end a run (run_signals.h).
inline Machine& machine() {
  return current_machine ? *current_machine : boot_from_settings();
}

// Starts a fresh machine on `host`, with memory cleared: for tests and tools that drive
// the machine themselves, whose signals stay their own.
Machine& boot(std::unique_ptr<Host> host);

// Ends the run with `status`: the host's work is finished once (the recording's last frame,
// the window, the tone), then the process exits, or for a status of a signal is ended by
// that signal. A status of 0 becomes 1 when something of the host's failed (a screenshot
// or a recording that could not be written). Every end of a run comes through here.
[[noreturn]] void stop(ExitStatus status);

// An entry point of the machine: lets the hardware catch up.
inline void catch_up() {
  machine().catch_up();
}

}  // namespace pc
