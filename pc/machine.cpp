#include "pc/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/memory.h"
#include "pc/settings.h"

namespace pc {

Machine* current_machine = nullptr;

namespace {

void shut_down_at_exit() {
  if (current_machine) current_machine->shut_down();
}

}  // namespace

Machine::Machine(std::unique_ptr<Host> host) : clock(host->virtual_time()), host_(std::move(host)) {
  std::memset(memory, 0, kMemorySize);
  video.set_mode(0x03);
  input_.reserve(64);
}

Machine::~Machine() {
  shut_down();
}

void Machine::shut_down() {
  if (shut_down_) return;
  shut_down_ = true;
  if (speaker_hertz) host_->tone(program_time(), 0);
  host_->shut_down();
}

const Frame& Machine::capture_frame() {
  frame_.mode = video.mode;
  if (is_text_mode(video.mode)) {
    std::memcpy(frame_.video.data(), far_pointer(kTextSegment, 0), 80 * 25 * 2);
  } else {
    std::memcpy(frame_.video.data(), vga_window(), kVgaWindowSize);
  }
  frame_.dac = video.dac;
  frame_.cursor_shown = mouse.cursor_shown();
  // Two driver units a pixel across, but in 80-column text, whose screen is 640 wide.
  frame_.cursor_x = frame_width(video.mode) == 640 ? mouse.x : mouse.x / 2;
  frame_.cursor_y = mouse.y;
  return frame_;
}

void Machine::scan_out() {
  const std::int64_t now = clock.now();
  host_->scan_out(now, capture_frame(), input_);
  // A button pressed and released within one scan-out stays down until the next one, so
  // that a program polling the driver sees the click, as it would between interrupts.
  std::uint16_t pressed_now = 0;
  std::size_t applied = 0;
  for (; applied < input_.size(); ++applied) {
    const InputEvent& event = input_[applied];
    const std::uint16_t bit =
        event.button >= 0 && event.button < 16 ? static_cast<std::uint16_t>(1u << event.button) : 0;
    if (event.kind == InputEvent::Kind::release && (pressed_now & bit)) break;
    if (event.kind == InputEvent::Kind::press) pressed_now |= bit;
    apply(event);
  }
  input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(applied));
  next_scan_out_ += kScanOutPeriodNs;
  // After a long stretch without entry points, start the beat again from now.
  if (next_scan_out_ <= now) next_scan_out_ = now + kScanOutPeriodNs;
}

void Machine::apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::move:
      mouse.host_move(event.x, event.y);
      return;
    case InputEvent::Kind::press:
      mouse.host_press(event.button);
      return;
    case InputEvent::Kind::release:
      mouse.host_release(event.button);
      return;
    case InputEvent::Kind::key:
      keyboard.strike(event.scan_code, event.character);
      return;
    case InputEvent::Kind::quit:
      // The window was closed: the program ends as if it had returned.
      std::exit(0);
  }
}

void Machine::scan_out_at_entry() {
  const std::int64_t start = clock.now();
  scan_out();
  keep_off_program_time(clock.now() - start);
}

void Machine::wait_until(std::int64_t ns) {
  const std::int64_t start = program_time();
  for (;;) {
    catch_up();
    const std::int64_t now = clock.now();
    if (now >= ns) {
      // For the program the wait ends at its deadline, or where it began when that had
      // passed already, so that the program's time never goes back.
      late_ns_ = now - std::max(ns, start);
      return;
    }
    clock.pass_until(std::min(ns, next_scan_out_));
  }
}

void Machine::wait_for_key() {
  for (;;) {
    catch_up();
    if (!keyboard.empty()) {
      late_ns_ = 0;  // the key came now
      return;
    }
    if (clock.is_virtual() && host_->next_input_ns() == std::numeric_limits<std::int64_t>::max()) {
      std::fprintf(stderr,
                   "mode13: the program waits for a key, and the input script has no more "
                   "input\n");
      std::exit(1);
    }
    clock.pass_until(next_scan_out_);
  }
}

void Machine::set_tone(unsigned hertz) {
  if (hertz == speaker_hertz) return;
  speaker_hertz = hertz;
  const std::int64_t at = program_time();
  host_->tone(at, hertz);
  keep_off_program_time(program_time() - at);
}

Machine& boot(std::unique_ptr<Host> host) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(shut_down_at_exit);
  }
  delete current_machine;
  current_machine = nullptr;
  current_machine = new Machine(std::move(host));
  return *current_machine;
}

Machine& boot_from_settings() {
  const Settings settings = read_settings();
  std::string error;
  std::unique_ptr<Host> host =
      make_host(settings.host.value_or(default_host_name()), settings, error);
  if (!host) {
    if (settings.host) {
      std::fprintf(stderr, "mode13: the %s host cannot start: %s\n", settings.host->c_str(),
                   error.c_str());
    } else {
      std::fprintf(stderr,
                   "mode13: no display can be opened (%s); set MODE13_HOST=headless to run "
                   "without a window\n",
                   error.c_str());
    }
    std::exit(1);
  }
  Machine& m = boot(std::move(host));
  m.mouse.installed = settings.mouse;
  return m;
}

}  // namespace pc
