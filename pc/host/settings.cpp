/*
 * Reads settings from the environment and words the refusal of a bad value; testing a value with
 * its setting's accepts is left to the caller.
 */
#include "pc/host/settings.h"

#include <cstdlib>

#include "pc/text/text_fields.h"

namespace pc {

std::optional<std::string> setting_value(std::string_view name) {
  // getenv needs a terminating null, which a string_view need not have.
  const char* value = std::getenv(std::string(name).c_str());
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

std::string refusal(const Setting& setting, std::string_view value) {
  return std::string(setting.name) + "=" + shown(value) + " is not a value it takes; it takes " +
         std::string(setting.takes);
}

bool accepts_any(std::string_view) {
  return true;
}

bool accepts_on_or_off(std::string_view value) {
  return value == "on" || value == "off";
}

}  // namespace pc
