/*
 * Opens the graphics library through a user driver whose detection function picks mode 0.
 */
#include "support/graphics_fixture.h"

#include <filesystem>

#include "pc/runtime/graphics.h"

namespace mode13_test {

namespace {
int detect_mode_0() {
  return 0;
}
}  // namespace

void open_graphics() {
  // Must come before initgraph, which looks for the driver under DETECT.
  installuserdriver("SVGA256", detect_mode_0);
  int driver = DETECT, mode = 0;
  const std::string folder = std::filesystem::path(MODE13_DRIVER_FILE).parent_path().string();
  initgraph(&driver, &mode, folder.c_str());
  ASSERT_EQ(graphresult(), grOk);
}

}  // namespace mode13_test
