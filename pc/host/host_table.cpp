// The table of hosts, picked by name, and the start of the one the machine's settings ask
// for. The first host is the one a machine starts on when no host is asked for.
//
// The settings are checked as a whole before anything starts: every MODE13_ variable of the
// environment must name a setting of the machine or of a host (a misspelt one is refused,
// with the nearest name), a setting only another host reads is ignored with a warning (a
// user may keep it exported), and the values of the settings that are read must be values
// they take.
#include <unistd.h>  // environ

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host/host_entry.h"
#include "pc/host/settings.h"
#include "pc/text/text_fields.h"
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

constexpr std::string_view kSettingPrefix = "MODE13_";

const HostEntry* find_host(std::string_view name) {
  for (const HostEntry* entry : kHosts)
    if (name == entry->name) return entry;
  return nullptr;
}

bool accepts_host(std::string_view value) {
  return find_host(value) != nullptr;
}

bool accepts_speed(std::string_view value) {
  for (std::string_view speed : machine_speeds())
    if (value == speed) return true;
  return false;
}

// "max, 386, 486 or pentium": the machine's speeds, fastest first, for messages.
const std::string& speed_names() {
  static const std::string names = [] {
    const auto speeds = machine_speeds();
    std::string list(speeds.back());
    for (std::size_t i = 0; i + 1 < speeds.size(); ++i)
      list += (i + 2 < speeds.size() ? ", " : " or ") + std::string(speeds[i]);
    return list;
  }();
  return names;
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

// The names of the MODE13_ variables of the environment, in order.
std::vector<std::string> setting_variables() {
  std::vector<std::string> names;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text = *entry;
    if (text.substr(0, kSettingPrefix.size()) == kSettingPrefix)
      names.emplace_back(text.substr(0, text.find('=')));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Edits (letters put in, left out or changed) from `a` to `b`, case aside.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = same_name(a.substr(i - 1, 1), b.substr(j - 1, 1));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Every setting there is: the machine's, then each host's.
std::vector<std::string_view> all_settings(std::span<const Setting> machine_settings) {
  std::vector<std::string_view> names;
  for (const Setting& setting : machine_settings) names.push_back(setting.name);
  for (const HostEntry* entry : kHosts)
    for (const Setting& setting : entry->settings)
      if (std::find(names.begin(), names.end(), setting.name) == names.end())
        names.push_back(setting.name);
  return names;
}

// The line that refuses the first MODE13_ variable that is no setting; empty when all are.
std::string unknown_variable(std::span<const Setting> machine_settings) {
  const std::vector<std::string_view> known = all_settings(machine_settings);
  for (const std::string& name : setting_variables()) {
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    constexpr std::size_t kFarthestSuggestion = 2;
    std::string_view nearest;
    std::size_t nearest_distance = kFarthestSuggestion + 1;
    for (std::string_view setting : known) {
      const std::size_t distance = edit_distance(name, setting);
      if (distance < nearest_distance) {
        nearest = setting;
        nearest_distance = distance;
      }
    }
    std::string line = shown(name) + " is not a setting; ";
    if (!nearest.empty()) return line + "did you mean " + std::string(nearest) + "?";
    line += "the settings are ";
    for (std::size_t i = 0; i < known.size(); ++i) line += (i ? ", " : "") + std::string(known[i]);
    return line;
  }
  return "";
}

// One line for each setting of another host that is set: `chosen` does not read it.
void warn_of_ignored_settings(const HostEntry& chosen) {
  for (const HostEntry* entry : kHosts) {
    if (entry == &chosen) continue;
    for (const Setting& setting : entry->settings) {
      const bool read_by_chosen =
          std::any_of(chosen.settings.begin(), chosen.settings.end(),
                      [&](const Setting& own) { return own.name == setting.name; });
      if (read_by_chosen || !setting_value(setting.name)) continue;
      std::fprintf(stderr, "mode13: %.*s is read by the %s host only; the %s host ignores it\n",
                   static_cast<int>(setting.name.size()), setting.name.data(), entry->name,
                   chosen.name);
    }
  }
}

}  // namespace

StartedHost start_host_from_settings() {
  const Setting machine_settings[] = {
      {"MODE13_HOST", host_names(), accepts_host},
      {"MODE13_MOUSE", "on or off", accepts_on_or_off},
      {"MODE13_DRIVER_DIR", "a folder", accepts_any},
      {"MODE13_SPEED", speed_names(), accepts_speed},
  };
  StartedHost started;
  started.failure_status = ExitStatus::bad_setting;
  started.failure = unknown_variable(machine_settings);
  if (started.failure.empty()) started.failure = first_refusal(machine_settings);
  if (!started.failure.empty()) return started;

  const std::optional<std::string> asked = setting_value("MODE13_HOST");
  const HostEntry& entry = asked ? *find_host(*asked) : *kHosts[0];
  started.failure = first_refusal(entry.settings);
  if (!started.failure.empty()) return started;
  warn_of_ignored_settings(entry);
  started.mouse_installed = setting_value("MODE13_MOUSE").value_or("on") == "on";
  started.driver_folder = setting_value("MODE13_DRIVER_DIR").value_or("");
  started.speed = setting_value("MODE13_SPEED").value_or("max");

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
