// The machine's settings: MODE13_ environment variables, read as a PC emulator reads its
// configuration. The program itself never sees them. The host table reads which host
// runs, whether a mouse is installed, the driver folder and the machine's speed; each host
// reads its own (see its header). docs/machine.md lists them all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pc {

// A setting and the values it takes.
struct Setting {
  std::string_view name;   // "MODE13_SCALE"
  std::string_view takes;  // as a refusal names them: "1 to 8"
  bool (*accepts)(std::string_view value);
};

// The value a setting is given; nothing when it is unset or empty.
std::optional<std::string> setting_value(std::string_view name);

// The line that refuses `value` for `setting`, naming what it takes; outside bytes shown
// as '?'.
std::string refusal(const Setting& setting, std::string_view value);

// Values of the usual kinds.
bool accepts_any(std::string_view value);
bool accepts_on_or_off(std::string_view value);

}  // namespace pc
