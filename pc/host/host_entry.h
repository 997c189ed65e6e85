// A host as the host table lists it: its name, the settings it reads, and how it starts.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "pc/host/host.h"
#include "pc/host/settings.h"

namespace pc {

struct HostEntry {
  const char* name;
  std::span<const Setting> settings;
  // Starts the host from its settings, which are known to be valid; on failure returns
  // null and says why in `failure`.
  std::unique_ptr<Host> (*start)(std::string& failure);
};

}  // namespace pc
