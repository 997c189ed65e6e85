// The table of hosts, picked by name.
#ifndef __EMSCRIPTEN__
#include "pc/host/headless/gif_recorder.h"
#include "pc/host/headless/headless_host.h"
#endif
#include "pc/host/host.h"
#include "pc/host/settings.h"

namespace pc {

#ifdef __EMSCRIPTEN__
std::unique_ptr<Host> make_web_host(const Settings& settings, std::string& error);
#else
std::unique_ptr<Host> make_sdl_host(const Settings& settings, std::string& error);
std::unique_ptr<Host> make_headless_host(const Settings& settings, std::string& error);
#endif

namespace {

struct HostEntry {
  const char* name;
  std::unique_ptr<Host> (*make)(const Settings&, std::string&);
};

// The first host is the one a machine starts on when no host is asked for.
constexpr HostEntry kHosts[] = {
#ifdef __EMSCRIPTEN__
    {"web", make_web_host},
#else
    {"sdl", make_sdl_host},
    {"headless", make_headless_host},
#endif
};

}  // namespace

#ifndef __EMSCRIPTEN__
std::unique_ptr<Host> make_headless_host(const Settings& settings, std::string& error) {
  InputScript script;
  if (!settings.script.empty() && !load_input_script(settings.script, script, error))
    return nullptr;
  auto host = std::make_unique<HeadlessHost>(std::move(script));
  if (!settings.record.empty() && !attach_gif_recorder(*host, settings.record, error))
    return nullptr;
  return host;
}
#endif

std::unique_ptr<Host> make_host(const std::string& name, const Settings& settings,
                                std::string& error) {
  for (const HostEntry& entry : kHosts)
    if (name == entry.name) return entry.make(settings, error);
  error = "no host is called '" + name + "'; there are " + host_names();
  return nullptr;
}

std::string default_host_name() {
  return kHosts[0].name;
}

bool is_host_name(const std::string& name) {
  for (const HostEntry& entry : kHosts)
    if (name == entry.name) return true;
  return false;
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
