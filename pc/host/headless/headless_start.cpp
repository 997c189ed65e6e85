// The headless host started from its settings: the script it plays and the recording.
#include <cstdio>
#include <optional>
#include <string>

#include "pc/host/headless/gif_recorder.h"
#include "pc/host/headless/headless_host.h"
#include "pc/text/text_fields.h"

namespace pc {

namespace {

bool accepts_gif_name(std::string_view value) {
  constexpr std::string_view kSuffix = ".gif";
  // The size is checked first: for a value such as "gif", 3 - 4 would wrap round and substr()
  // would throw.
  return value.size() >= kSuffix.size() &&
         same_name(value.substr(value.size() - kSuffix.size()), kSuffix);
}

constexpr Setting kHeadlessSettings[] = {
    {"MODE13_SCRIPT", "a file", accepts_any},
    {"MODE13_RECORD", "a file whose name ends in .gif", accepts_gif_name},
};

std::unique_ptr<Host> start_headless_host(std::string& failure) {
  std::unique_ptr<HeadlessHost> host;
  const std::optional<std::string> script_path = setting_value("MODE13_SCRIPT");
  if (script_path) {
    // Opening checks every line, so a wrong script fails here, before a recorder is attached.
    std::unique_ptr<ScriptFile> script = ScriptFile::open(*script_path, failure);
    if (!script) return nullptr;
    host = std::make_unique<HeadlessHost>(std::move(script));
  } else {
    host = std::make_unique<HeadlessHost>();
  }
  if (const auto path = setting_value("MODE13_RECORD");
      path && !attach_gif_recorder(*host, *path, failure))
    return nullptr;
  // Said only once nothing more can fail, so a refused start gives just its own failure.
  if (!script_path)
    std::fputs(
        "mode13: no input will come: the headless host has no script (set MODE13_SCRIPT to "
        "give one)\n",
        stderr);
  return host;
}

}  // namespace

// The header's extern declaration gives this const object external linkage; without that include
// the host table could not link to it.
const HostEntry kHeadlessHost{"headless", kHeadlessSettings, start_headless_host};

}  // namespace pc
