#include "pc/host/settings.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "pc/host/host.h"
#include "pc/text/text_fields.h"

namespace pc {

namespace {

const char* variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

[[noreturn]] void refuse(const char* name, const char* value, const std::string& takes) {
  std::fprintf(stderr, "mode13: %s=%s is not a value it takes; it takes %s\n", name,
               shown(value).c_str(), takes.c_str());
  std::exit(2);
}

}  // namespace

Settings read_settings() {
  Settings s;
  if (const char* host = variable("MODE13_HOST")) {
    if (!is_host_name(host)) refuse("MODE13_HOST", host, host_names());
    s.host = host;
  }
  if (const char* script = variable("MODE13_SCRIPT")) s.script = script;
  if (const char* record = variable("MODE13_RECORD")) s.record = record;
  if (const char* scale = variable("MODE13_SCALE")) {
    const std::string_view v = scale;
    if (v.size() != 1 || v[0] < '1' || v[0] > '8') refuse("MODE13_SCALE", scale, "1 to 8");
    s.scale = v[0] - '0';
  }
  if (const char* mouse = variable("MODE13_MOUSE")) {
    const std::string_view v = mouse;
    if (v != "on" && v != "off") refuse("MODE13_MOUSE", mouse, "on or off");
    s.mouse = v == "on";
  }
  return s;
}

}  // namespace pc
