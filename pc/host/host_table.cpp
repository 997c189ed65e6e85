// The table of hosts, picked by name, and the start of the one the machine's settings ask
// for. The first host is the one a machine starts on when no host is asked for.
#include <string>
#include <string_view>

#include "pc/host/host_entry.h"
#include "pc/host/settings.h"
#ifdef __EMSCRIPTEN__
#include "pc/host/web/web_host.h"
#else
#include "pc/host/headless/headless_host.h"
#include "pc/host/sdl/sdl_host.h"
#endif

namespace pc {

namespace {

#ifdef __EMSCRIPTEN__
constexpr const HostEntry* kHosts[] = {&kWebHost};
#else
constexpr const HostEntry* kHosts[] = {&kSdlHost, &kHeadlessHost};
#endif

const HostEntry* find_host(std::string_view name) {
  for (const HostEntry* entry : kHosts)
    if (name == entry->name) return entry;
  return nullptr;
}

bool accepts_host(std::string_view value) {
  return find_host(value) != nullptr;
}

// "sdl, headless": the names the table knows, for messages.
const std::string& host_names() {
  static const std::string names = [] {
    std::string list;
    for (const HostEntry* entry : kHosts)
      list += (list.empty() ? "" : ", ") + std::string(entry->name);
    return list;
  }();
  return names;
}

// The first setting whose value it does not take, refused; empty when all are good.
std::string first_refusal(std::span<const Setting> settings) {
  for (const Setting& setting : settings) {
    const std::optional<std::string> value = setting_value(setting.name);
    if (value && !setting.accepts(*value)) return refusal(setting, *value);
  }
  return "";
}

}  // namespace

StartedHost start_host_from_settings() {
  const Setting machine_settings[] = {
      {"MODE13_HOST", host_names(), accepts_host},
      {"MODE13_MOUSE", "on or off", accepts_on_or_off},
      {"MODE13_DRIVER_DIR", "a folder", accepts_any},
  };
  StartedHost started;
  // Every setting is checked before anything starts.
  std::string refused = first_refusal(machine_settings);
  for (const HostEntry* entry : kHosts)
    if (refused.empty()) refused = first_refusal(entry->settings);
  if (!refused.empty()) {
    started.failure = refused;
    started.failure_status = ExitStatus::bad_setting;
    return started;
  }
  started.mouse_installed = setting_value("MODE13_MOUSE").value_or("on") == "on";
  started.driver_folder = setting_value("MODE13_DRIVER_DIR").value_or("");

  const std::optional<std::string> asked = setting_value("MODE13_HOST");
  const HostEntry& entry = asked ? *find_host(*asked) : *kHosts[0];
  std::string failure;
  started.host = entry.start(failure);
  if (started.host) return started;
  started.failure_status = ExitStatus::failure;
  if (asked) {
    started.failure = "the " + std::string(entry.name) + " host cannot start: " + failure;
  } else {
    started.failure = "no display can be opened (" + failure +
                      "); set MODE13_HOST=headless to run without a window";
  }
  return started;
}

}  // namespace pc
