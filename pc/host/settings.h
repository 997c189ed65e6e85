// The machine's settings, read from MODE13_ environment variables, as a PC emulator reads
// its configuration. The program itself never sees them.
//
//   MODE13_HOST    sdl | headless       which host shows the machine (default: sdl, and a
//                                       clear stop when no display can be opened)
//   MODE13_SCRIPT  path                 headless: the input script to play
//   MODE13_SCALE   1 to 8               sdl: the window's starting size, in 320x240 steps
//   MODE13_MOUSE   on | off             off: no mouse driver is installed
//   MODE13_RECORD  path.gif             headless: record every changed scan-out as a GIF
#pragma once

#include <optional>
#include <string>

namespace pc {

struct Settings {
  std::optional<std::string> host;  // unset: sdl, or a clear stop without a display
  std::string script;
  int scale = 3;
  bool mouse = true;
  std::string record;
};

// Reads the settings; a value that a setting does not take gives one line on standard
// error naming the setting and its values, and ends the program with status 2.
Settings read_settings();

}  // namespace pc
