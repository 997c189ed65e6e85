/*
 * Opens one window for the process behind a display check and keeps ownership of it.
 */
#include "window.h"

#include <cstdlib>

#include "pc/host/sdl/sdl_host.h"

namespace mode13_bench {

pc::Host* the_window(std::string& error) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    error = "no display: set DISPLAY, for instance to a virtual one";
    return nullptr;
  }
  // A failed start is not tried again, so its reason is kept for later calls.
  static std::string open_error;
  static const std::unique_ptr<pc::Host> window = pc::kSdlHost.start(open_error);
  error = window ? "" : "the window does not open: " + open_error;
  return window.get();
}

}  // namespace mode13_bench
