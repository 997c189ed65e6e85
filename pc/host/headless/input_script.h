// The headless host's input script: one event a line, each at a stated time of the run.
//
//   # a comment, which may also follow an event
//   0     move 160 60          # the pointer to pixel (160, 60)
//   100   press left           # a button down: left, right or middle
//   250   release left         # and up again
//   300   key a                # a key: a character, or a name such as Return, F1, Up
//   400   screenshot out.png   # the screen as it is shown then, written as PNG
//   500   quit                 # the window closed: the program ends with status 0
//
// Times are milliseconds of the machine's clock from the start and never go back. An
// event takes effect at the first scan-out at or after its time. Positions are pixels of
// the 320x200 screen that the toolkit's programs draw on, as coordmouse reports them, in
// whatever mode the display is when the move arrives.
//
// The commands are one table (input_script.cpp): each entry reads its arguments and plays
// its event, so a new command is one entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host/input_event.h"

namespace pc {

// The screen that script positions name.
inline constexpr int kScriptScreenWidth = 320;
inline constexpr int kScriptScreenHeight = 200;

// What playing an event does to the run, at the scan-out where it is due.
class ScriptPlayer {
 public:
  virtual ~ScriptPlayer() = default;
  // Input the machine takes at this scan-out.
  virtual void input(const InputEvent& event) = 0;
  // Writes the screen as it is shown now.
  virtual void screenshot(const std::string& path) = 0;
};

struct ScriptCommand;

struct ScriptEvent {
  std::int64_t time_ns = 0;
  const ScriptCommand* command = nullptr;
  int x = 0, y = 0;                           // move, in pixels
  int button = 0;                             // press, release
  std::uint8_t scan_code = 0, character = 0;  // key
  std::string path;                           // screenshot

  // Whether this is an event of the command called `name`.
  bool is(std::string_view name) const;
  // Plays the event; false when it ends the run, so that nothing after it is played.
  bool play(ScriptPlayer& player) const;
};

struct InputScript {
  std::vector<ScriptEvent> events;
};

// Parses `text`. On failure returns false, with `error` naming the line and the fault:
// "demo.txt:3: unknown command 'jump'". `source` names the file in that message.
bool parse_input_script(std::string_view text, std::string_view source, InputScript& out,
                        std::string& error);

// Reads and parses the file at `path`.
bool load_input_script(const std::string& path, InputScript& out, std::string& error);

}  // namespace pc
