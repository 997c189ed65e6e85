// SDL's video, started only on a driver that shows a window to a person. Where no display
// answers, SDL would quietly fall back to a driver that draws nowhere (offscreen, or the
// console's KMS without a desktop), and the program would run unseen.
#pragma once

#include <string>

namespace pc {

// Starts SDL's video: on the driver the user's SDL_VIDEODRIVER names, or else on X11 or
// Wayland as DISPLAY and WAYLAND_DISPLAY offer them, in SDL's own order. Empty when it
// started, else why not; SDL is then shut down again.
std::string start_video();

}  // namespace pc
