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
// whatever mode the display is when the move arrives. A line holds at most 4096 bytes.
//
// A script file is read twice, as a stream: once to check every line before the program
// starts, so that a fault stops it before it starts, then again to play it, an event at a
// time as the run reaches it. However long the file, the machine holds one line of it.
//
// The commands are one table (input_script.cpp): each entry reads its arguments and plays
// its event, so a new command is one entry.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host/input_event.h"
#include "pc/text/line_stream.h"

namespace pc {

// The longest line a script may hold, in bytes, its line end left out.
inline constexpr std::size_t kLongestScriptLine = 4096;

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

// A script's lines in order, each turned into its event; faults name the source and the
// line: "demo.txt:3: unknown command 'jump'".
class ScriptLines {
 public:
  explicit ScriptLines(std::string_view source);
  // Reads the next line. True with `has_event` when it holds an event (not only a comment
  // or blanks), false with `fault` when it is wrong.
  bool read(std::string_view line, ScriptEvent& event, bool& has_event, std::string& fault);
  // The fault of a line that is longer than a script's lines may be.
  std::string too_long();

 private:
  std::string where() const;

  std::string source_;  // shown as messages quote it
  int line_number_ = 0;
  std::int64_t last_ms_ = 0;
};

// A whole script in memory, for tests and tools that write their own.
struct InputScript {
  std::vector<ScriptEvent> events;
};

// Parses `text`. On failure returns false, with `error` naming the line and the fault.
// `source` names the file in that message.
bool parse_input_script(std::string_view text, std::string_view source, InputScript& out,
                        std::string& error);

// A script file, checked whole, whose events are then read as they are played.
class ScriptFile {
 public:
  // Reads every line of the file at `path` and checks it. Returns null when the file cannot
  // be read or a line is wrong, with `error` saying which and why in one line.
  static std::unique_ptr<ScriptFile> open(const std::string& path, std::string& error);
  ~ScriptFile();
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;

  // The next event of the second reading: false at the end of the script, or with `fault`
  // when the file no longer reads as it did when it was checked.
  bool next(ScriptEvent& event, std::string& fault);
  // The file's name as messages quote it.
  const std::string& name() const { return name_; }

 private:
  ScriptFile(std::FILE* file, std::string name);
  std::FILE* file_;
  std::string name_;
  LineStream stream_;
  ScriptLines lines_;
};

}  // namespace pc
