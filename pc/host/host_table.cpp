// The table of hosts, picked by name.
#include "pc/host/headless/gif_recorder.h"
#include "pc/host/headless/headless_host.h"
#include "pc/host/host.h"
#include "pc/settings.h"

namespace pc {

std::unique_ptr<Host> make_sdl_host(const Settings& settings, std::string& error);
std::unique_ptr<Host> make_headless_host(const Settings& settings, std::string& error);

namespace {

struct HostEntry {
  const char* name;
  std::unique_ptr<Host> (*make)(const Settings&, std::string&);
};

constexpr HostEntry kHosts[] = {
    {"sdl", make_sdl_host},
    {"headless", make_headless_host},
};

}  // namespace

std::unique_ptr<Host> make_headless_host(const Settings& settings, std::string& error) {
  InputScript script;
  if (!settings.script.empty() && !load_input_script(settings.script, script, error))
    return nullptr;
  auto host = std::make_unique<HeadlessHost>(std::move(script));
  if (!settings.record.empty() && !attach_gif_recorder(*host, settings.record, error))
    return nullptr;
  return host;
}

std::unique_ptr<Host> make_host(const std::string& name, const Settings& settings,
                                std::string& error) {
  for (const HostEntry& entry : kHosts)
    if (name == entry.name) return entry.make(settings, error);
  error = "no host is called '" + name + "'; there are " + host_names();
  return nullptr;
}

std::string host_names() {
  std::string names;
  for (const HostEntry& entry : kHosts) {
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

}  // namespace pc
