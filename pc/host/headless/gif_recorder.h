// Records a headless run's scan-outs as an animated GIF, in the screen's own 256 colours.
#pragma once

#include <string>

#include "pc/host/headless/headless_host.h"

namespace pc {

// Makes `host` record every scan-out that changed the picture into the GIF at `path`,
// written when the run ends. On failure (the file cannot be created) returns false.
bool attach_gif_recorder(HeadlessHost& host, const std::string& path, std::string& error);

}  // namespace pc
