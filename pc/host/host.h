// The one seam between the stand-in PC and what shows it: a host shows frames, hands over
// input and plays the speaker's tone. The machine knows hosts only through this and the
// frame; hosts know the machine only through the frame and the input events.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "pc/host/frame.h"
#include "pc/host/input_event.h"

namespace pc {

// How a run ends: the exit statuses the machine ends a program with.
enum class ExitStatus : int {
  ok = 0,                          // the program returned, or its window was closed
  failure = 1,                     // the host could not start, or the input script failed
  bad_setting = 2,                 // a setting of the machine was refused
  graphics_not_initialized = 255,  // the graphics library's own end, as on DOS
};

class Host {
 public:
  virtual ~Host() = default;

  // True when the machine runs on virtual time (the run is then deterministic).
  virtual bool virtual_time() const = 0;

  // At a scan-out: show `frame` and append the input that arrived since the last one.
  virtual void scan_out(std::int64_t now_ns, const Frame& frame,
                        std::vector<InputEvent>& input) = 0;

  // The speaker: from `now_ns`, the program's time on the machine's clock, a square wave of
  // `hertz`, or silence for 0. A host that plays it does so at that time, not on arrival.
  virtual void tone(std::int64_t now_ns, unsigned hertz) = 0;

  // When the next input can arrive, for a host on virtual time; a wait for input that
  // will never come can then end the run instead of hanging.
  virtual std::int64_t next_input_ns() const { return std::numeric_limits<std::int64_t>::max(); }

  // Called once when the run ends: finish files, close the window.
  virtual void shut_down() {}

  // The pictures this host has put before a person so far (a window's presents), for
  // benchmarks and tests; 0 for a host that shows none.
  virtual std::int64_t pictures_shown() const { return 0; }
};

// The host that the machine's settings ask for, started, with the settings the machine
// itself takes. When no host can start, `host` is null and `failure` says why in one line.
struct StartedHost {
  std::unique_ptr<Host> host;
  bool mouse_installed = true;
  // A folder whose driver files are offered to the program as if they stood in the
  // current folder, when that has none; empty: nothing offered.
  std::string driver_folder;
  std::string failure;
  ExitStatus failure_status = ExitStatus::failure;
};

// Defined by the host table that a program is linked with.
StartedHost start_host_from_settings();

}  // namespace pc
