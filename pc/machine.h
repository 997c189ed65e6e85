// The stand-in PC: one piece of state with a part for each component of the real machine,
// the entry points at which the hardware catches up with the program, and the one way a
// run ends.
#pragma once

#include <cstdint>
#include <memory>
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

namespace pc {

class Machine {
 public:
  static constexpr std::int64_t kScanOutPeriodNs = 1'000'000'000 / 70;  // the VGA's 70 Hz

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

  // An entry point: when a scan-out is due, take input and show the frame. Otherwise this
  // is one read of the clock (or of the time-stamp counter, see Clock).
  void catch_up() {
    if (clock.entry_reaches(next_scan_out_)) scan_out();
  }

  // Waits, sleeping between scan-outs, until `ns` on the machine's clock.
  void wait_until(std::int64_t ns);
  // Waits until the keyboard buffer holds a key.
  void wait_for_key();
  // Starts or stops the speaker's tone.
  void set_tone(unsigned hertz);

  Host& host() { return *host_; }
  // The picture a scan-out now would show.
  const Frame& capture_frame();
  // Hands the host the frame and takes its input, now.
  void scan_out();
  // Applies one input event as the hardware would.
  void apply(const InputEvent& event);
  // Ends the host's work: files finished, window closed, tone stopped. Once; later calls
  // do nothing.
  void shut_down();

 private:
  std::unique_ptr<Host> host_;
  std::int64_t next_scan_out_ = 0;
  Frame frame_;
  std::vector<InputEvent> input_;  // taken from the host, not yet applied
  bool shut_down_ = false;
};

extern Machine* current_machine;
Machine& boot_from_settings();

// The machine the program runs on; the first call starts it on the host that the
// MODE13_ settings ask for.
inline Machine& machine() {
  return current_machine ? *current_machine : boot_from_settings();
}

// Starts a fresh machine on `host`, with memory cleared: for tests and tools that drive
// the machine themselves.
Machine& boot(std::unique_ptr<Host> host);

// Ends the run with `status`: the host's work is finished once (the recording's last frame,
// the window, the tone), then the process exits. Every end of a run comes through here.
[[noreturn]] void stop(ExitStatus status);

// An entry point of the machine: lets the hardware catch up.
inline void catch_up() {
  machine().catch_up();
}

}  // namespace pc
