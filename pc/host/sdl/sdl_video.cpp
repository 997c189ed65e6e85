#include "pc/host/sdl/sdl_video.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace pc {

namespace {

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The drivers that put a window before a person.
bool shows_windows(std::string_view driver) {
  return driver == "x11" || driver == "wayland";
}

// SDL on X opens the input method XMODIFIERS names. One that is named but not running
// leaves SDL with none at all, and then dead keys and the Compose key compose nothing
// (^ then E types "^e"). IBus and Fcitx SDL reaches over D-Bus, and any other has nothing
// for a program that types code page 437: the method built into X, which composes as the
// desktop's layout and Compose key say, is the one to use.
void use_the_built_in_input_method() {
  const char* value = std::getenv("XMODIFIERS");
  const std::string_view named = value ? value : "";
  if (named.empty() || named.find("@im=ibus") != named.npos ||
      named.find("@im=fcitx") != named.npos)
    return;
  setenv("XMODIFIERS", "@im=none", 1);
}

}  // namespace

std::string start_video() {
  use_the_built_in_input_method();
  if (!set("SDL_VIDEODRIVER")) {
    // The desktops the environment names. Asking for no other keeps SDL from probing a
    // Wayland socket that no variable names, which fills standard error.
    std::string drivers;
    if (set("DISPLAY")) drivers = "x11";
    if (set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (drivers.empty()) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    // At default priority: a user's own SDL_VIDEODRIVER would still win.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::string error = SDL_GetError();
    SDL_Quit();
    return error;
  }
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (shows_windows(driver)) return "";
  SDL_Quit();
  return "SDL's video driver " + driver + " shows no window";
}

}  // namespace pc
