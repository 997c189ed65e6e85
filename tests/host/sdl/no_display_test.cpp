// The demo started where no display can be opened and no host is chosen: one line saying
// what to set, status 1, instead of a program that nobody can see.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/machine_fixture.h"

namespace {

TEST(NoDisplay, WithNoHostChosenTheDemoSaysWhatToSet) {
  mode13_test::TempFolder folder;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  const auto result = mode13_test::run_program(
      REPELLED_LINE, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"}, folder.path());
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("set MODE13_HOST=headless"), std::string::npos) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

}  // namespace
