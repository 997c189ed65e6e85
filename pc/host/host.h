// The one seam between the stand-in PC and what shows it: a host shows frames, hands over
// input and plays the speaker's tone. The machine knows hosts only through this and the
// frame; hosts know the machine only through the frame and the input events.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host/frame.h"
#include "pc/host/input_event.h"

namespace pc {

// How a run ends: the exit statuses the machine ends a program with.
enum class ExitStatus : int {
  ok = 0,           // the program returned, or its window was closed
  failure = 1,      // the host could not start, the input script failed or ended first, or an
                    // output (a screenshot, a recording) could not be written
  bad_setting = 2,  // a setting of the machine was refused
  graphics_not_initialized = 255,  // the graphics library's own end, as on DOS
  // Ended by a signal, after the host's work was finished: the signal is raised again, so
  // that the shell sees it (as 128 + its number, the statuses named here).
  hung_up = 128 + 1,      // SIGHUP
  interrupted = 128 + 2,  // SIGINT
  terminated = 128 + 15,  // SIGTERM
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

  // The input that has an end, as a message names it ("the input script run.txt"): once
  // next_input_ns() says no more will come, a run that goes on for a second of machine
  // time ends. Empty when no end is to be waited for (a headless run with no script).
  virtual std::string ending_input() const { return ""; }

  // True once something of the host's failed (a screenshot or a recording that could not
  // be written); the host has said so in one line. The run then ends with status 1 once
  // everything is finished.
  virtual bool failed() const { return false; }

  // Called once when the run ends: finish files, close the window. It may run on a thread
  // of the machine's own while the program's thread is stopped outside the host.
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
  std::string speed = "max";  // one of machine_speeds()
  std::string failure;
  ExitStatus failure_status = ExitStatus::failure;
};

// Defined by the host table that a program is linked with.
StartedHost start_host_from_settings();

// The speeds the machine keeps, slowest first and "max" last; defined by the machine.
std::span<const std::string_view> machine_speeds();

}  // namespace pc
