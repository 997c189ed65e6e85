// The headless host started from its settings: the script it plays and the recording.
#include "pc/host/headless/gif_recorder.h"
#include "pc/host/headless/headless_host.h"

namespace pc {

namespace {

constexpr Setting kHeadlessSettings[] = {
    {"MODE13_SCRIPT", "a file", accepts_any},
    {"MODE13_RECORD", "a .gif file", accepts_any},
};

std::unique_ptr<Host> start_headless_host(std::string& failure) {
  InputScript script;
  if (const auto path = setting_value("MODE13_SCRIPT");
      path && !load_input_script(*path, script, failure))
    return nullptr;
  auto host = std::make_unique<HeadlessHost>(std::move(script));
  if (const auto path = setting_value("MODE13_RECORD");
      path && !attach_gif_recorder(*host, *path, failure))
    return nullptr;
  return host;
}

}  // namespace

const HostEntry kHeadlessHost{"headless", kHeadlessSettings, start_headless_host};

}  // namespace pc
