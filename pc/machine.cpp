#include "pc/machine.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/fpu/control.h"
#include "pc/hardware/memory.h"
#include "pc/hardware/rom_font.h"
#include "pc/run_signals.h"

namespace pc {

Machine* current_machine = nullptr;

namespace {

// The machine that boot made. It lives until the process ends (a window's thread may end
// the process while the program still runs), and the next boot replaces it.
std::unique_ptr<Machine>& booted() {
  static auto* machine = new std::unique_ptr<Machine>;
  return *machine;
}

// The program returned: exit() is under way with its status. A failed output still fails
// the run, and exit() cannot be called again to say so.
void shut_down_at_exit() {
  Machine* m = current_machine;
  if (!m) return;
  m->shut_down();
  if (m->host().failed()) {
    std::fflush(nullptr);
    _exit(static_cast<int>(ExitStatus::failure));
  }
}

ExitStatus status_of_signal(int signal) {
  switch (signal) {
    case SIGHUP:
      return ExitStatus::hung_up;
    case SIGINT:
      return ExitStatus::interrupted;
    default:
      return ExitStatus::terminated;
  }
}

int signal_of_status(ExitStatus status) {
  switch (status) {
    case ExitStatus::hung_up:
      return SIGHUP;
    case ExitStatus::interrupted:
      return SIGINT;
    case ExitStatus::terminated:
      return SIGTERM;
    default:
      return 0;
  }
}

// Set once stop() is under way on the program's thread, which then finishes the run itself.
std::atomic<bool> stopping{false};

// No entry point came within a second of the signal: the host's work is finished from the
// watchdog's thread, unless the host stays busy on the program's thread for another second.
// A run already ending on the program's thread is left to end there.
void end_from_watchdog(int signal) {
  if (stopping.load()) return;
  if (Machine* m = current_machine) m->shut_down_within(std::chrono::seconds(1));
  run_signals::raise_again(signal);
}

}  // namespace

Machine::Machine(std::unique_ptr<Host> host)
    : clock(host->virtual_time()), host_(std::move(host)), ending_input_(host_->ending_input()) {
  // The FPU starts as on the PC, whatever a library loaded into the process set before.
  fpu::write_control(fpu::kPowerOn);
  fpu_operations = {};  // unpaced: nothing counted
  std::memset(memory, 0, kMemorySize);
  video.set_mode(0x03);
  input_.reserve(64);
  run_signals::make_due_on_signal(&next_scan_out_);
}

Machine::~Machine() {
  run_signals::make_due_on_signal(nullptr);
  shut_down();
}

void Machine::shut_down() {
  std::lock_guard lock(host_busy_);
  finish_host();
}

bool Machine::shut_down_within(std::chrono::milliseconds patience) {
  std::unique_lock lock(host_busy_, patience);
  if (lock) finish_host();
  return lock.owns_lock();
}

void Machine::finish_host() {
  if (shut_down_) return;
  shut_down_ = true;
  if (speaker.hertz) host_->tone(program_time(), 0);
  host_->shut_down();
}

const Frame& Machine::capture_frame() {
  const VideoMode& mode = video.current();
  frame_.mode = mode.number;
  frame_.geometry = mode.geometry;
  std::memcpy(frame_.video.data(), far_pointer(mode.segment, 0),
              static_cast<std::size_t>(mode.geometry.bytes()));
  frame_.dac = video.dac;
  frame_.font = glyph(0);
  frame_.library_calls = graphics.calls;
  frame_.bars = graphics.bars;
  frame_.speed = pace.name();
  frame_.speeds = Pace::speeds();
  frame_.cursor_shown = mouse.cursor_shown();
  frame_.cursor_x = mouse.x * mode.geometry.width / MouseDriver::kUnitsAcross;
  frame_.cursor_y = mouse.y * mode.geometry.height / MouseDriver::kUnitsDown;
  return frame_;
}

void Machine::scan_out() {
  if (const int signal = run_signals::pending()) stop(status_of_signal(signal));
  const std::int64_t now = clock.now();
  {
    // Host code runs on the program's thread here; the program keeps its FPU settings.
    const std::lock_guard busy(host_busy_);
    const fpu::KeptControl kept;
    host_->scan_out(now, capture_frame(), input_);
  }
  // A button pressed and released within one scan-out stays down until the next one, so
  // that a program polling the driver sees the click, as it would between interrupts.
  std::uint16_t pressed_now = 0;
  std::size_t applied = 0;
  for (; applied < input_.size(); ++applied) {
    const InputEvent& event = input_[applied];
    const std::uint16_t bit =
        event.button >= 0 && event.button < 16 ? static_cast<std::uint16_t>(1u << event.button) : 0;
    if (event.kind == InputEvent::Kind::release && (pressed_now & bit)) break;
    if (event.kind == InputEvent::Kind::release_all && pressed_now) break;
    if (event.kind == InputEvent::Kind::press) pressed_now |= bit;
    apply(event);
  }
  input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(applied));
  std::int64_t next = next_scan_out() + kScanOutPeriodNs;
  // After a long stretch without entry points, start the beat again from now.
  if (next <= now) next = now + kScanOutPeriodNs;
  next_scan_out_.store(next, std::memory_order_relaxed);
  // A signal that came during this scan-out, its due time overwritten: due again.
  if (run_signals::pending()) next_scan_out_.store(0, std::memory_order_relaxed);
  end_after_input(now);
}

void Machine::end_after_input(std::int64_t now) {
  if (ending_input_.empty() || host_->next_input_ns() != std::numeric_limits<std::int64_t>::max())
    return;
  if (input_ended_ns_ < 0) input_ended_ns_ = now;
  if (now - input_ended_ns_ < kAfterInputEndsNs) return;
  std::fprintf(stderr, "mode13: %s ended before the program did\n", ending_input_.c_str());
  stop(ExitStatus::failure);
}

void Machine::apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::move:
      // From a pixel of the picture to the driver's units, which span the whole picture.
      if (event.width <= 0 || event.height <= 0) return;
      mouse.host_move(event.x * MouseDriver::kUnitsAcross / event.width,
                      event.y * MouseDriver::kUnitsDown / event.height);
      return;
    case InputEvent::Kind::move_by:
      // Motion, as a PC mouse reports it: from the driver's own position, within its ranges.
      if (event.width <= 0 || event.height <= 0) return;
      mouse.host_move_by(event.x * MouseDriver::kUnitsAcross / event.width,
                         event.y * MouseDriver::kUnitsDown / event.height);
      return;
    case InputEvent::Kind::press:
      mouse.host_press(event.button);
      return;
    case InputEvent::Kind::release:
      mouse.host_release(event.button);
      return;
    case InputEvent::Kind::release_all:
      for (int button = 0; button < MouseDriver::kButtons; ++button) mouse.host_release(button);
      return;
    case InputEvent::Kind::key:
      keyboard.strike(event.scan_code, event.character);
      return;
    case InputEvent::Kind::speed_step:
      pace.step(event.x);
      follow_pace();
      return;
    case InputEvent::Kind::speed_to:
      if (event.x >= 0 && static_cast<std::size_t>(event.x) < Pace::speeds().size())
        set_speed(Pace::speeds()[static_cast<std::size_t>(event.x)]);
      return;
    case InputEvent::Kind::quit:
      // The window was closed: the program ends as if it had returned.
      stop(ExitStatus::ok);
  }
}

bool Machine::set_speed(std::string_view name) {
  if (!pace.set(name)) return false;
  follow_pace();
  return true;
}

void Machine::follow_pace() {
  const bool paced = pace.period_pc() != nullptr;
  clock.set_paced(paced);
  // The new speed charges only what is done from now: what the library drew before, unpaced
  // or at another speed, is not its work.
  graphics.bytes_drawn = 0;
  fpu_operations = {};
  fpu_operations.counting = paced;
}

void Machine::charge_work() {
  pace.work.video_bytes += graphics.bytes_drawn;
  graphics.bytes_drawn = 0;
  for (int i = 0; i < kFpuOperations; ++i) {
    pace.work.fpu[i] += fpu_operations.count[i];
    fpu_operations.count[i] = 0;
  }
  clock.charge(pace.take_charge());
}

void Machine::count_memory(std::uint32_t linear, std::uint32_t bytes) {
  // The video card's memory, A0000h to BFFFFh, is reached over its bus.
  if (linear >= 0xA0000 && linear < 0xC0000) pace.work.video_bytes += bytes;
  pace.work.memory_bytes += bytes;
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
      kept_off_since_wait_ns_ = 0;
      return;
    }
    clock.pass_until(std::min(ns, next_scan_out()));
  }
}

void Machine::wait_for_key() {
  for (;;) {
    catch_up();
    if (!keyboard.empty()) {
      late_ns_ = 0;  // the key came now
      kept_off_since_wait_ns_ = 0;
      return;
    }
    if (clock.is_virtual() && host_->next_input_ns() == std::numeric_limits<std::int64_t>::max()) {
      std::fprintf(stderr,
                   "mode13: the program waits for a key, and the input script has no more "
                   "input\n");
      stop(ExitStatus::failure);
    }
    clock.pass_until(next_scan_out());
  }
}

void Machine::set_tone(unsigned hertz) {
  if (hertz == speaker.hertz) return;
  speaker.hertz = hertz;
  const std::int64_t at = program_time();
  host_->tone(at, hertz);
  // Always kept off, past the limit for the machine's other work: a delay that follows
  // counts from the change itself, so that the tone is as long as the delay.
  late_ns_ += program_time() - at;
}

Machine& boot(std::unique_ptr<Host> host) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(shut_down_at_exit);
  }
  current_machine = nullptr;
  booted().reset();
  booted() = std::make_unique<Machine>(std::move(host));
  current_machine = booted().get();
  return *current_machine;
}

Machine& boot_from_settings() {
  // Before the host starts, so that a signal never finds a recording begun and unfinished.
  run_signals::install(end_from_watchdog);
  StartedHost started = start_host_from_settings();
  if (!started.host) {
    std::fprintf(stderr, "mode13: %s\n", started.failure.c_str());
    stop(started.failure_status);
  }
  Machine& m = boot(std::move(started.host));
  m.mouse.installed = started.mouse_installed;
  m.driver_folder = std::move(started.driver_folder);
  m.set_speed(started.speed);
  return m;
}

void stop(ExitStatus status) {
  stopping.store(true);
  std::fflush(stdout);
  if (Machine* m = current_machine) {
    m->shut_down();
    if (status == ExitStatus::ok && m->host().failed()) status = ExitStatus::failure;
  }
  if (const int signal = signal_of_status(status)) run_signals::raise_again(signal);
  std::exit(static_cast<int>(status));
}

}  // namespace pc
