// The one seam between the stand-in PC and what shows it: a host shows frames, hands over
// input and plays the speaker's tone. Hosts are picked by name from one table.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "pc/host/frame.h"
#include "pc/host/input_event.h"

namespace pc {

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

  // Called once when the program ends: finish files, close the window.
  virtual void shut_down() {}
};

struct Settings;

// A host by its name ("sdl", "headless"), set up from the machine's settings. On failure
// returns null and says why in `error`.
std::unique_ptr<Host> make_host(const std::string& name, const Settings& settings,
                                std::string& error);

// The names the table knows, for messages: "sdl, headless".
std::string host_names();
bool is_host_name(const std::string& name);
// The host a machine starts on when none is asked for: the window, or the page.
std::string default_host_name();

}  // namespace pc
