// The demo started where no display can be opened and no host is chosen, as from a terminal
// over ssh or on a Linux console: no DISPLAY, no WAYLAND_DISPLAY and no SDL variable at all,
// so that SDL may pick any driver it has (offscreen, KMS). One line saying what to set and
// status 1, instead of a program that nobody can see.
#include <gtest/gtest.h>
#include <unistd.h>  // environ

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/machine_fixture.h"

namespace {

// The test's own environment without the variables that name a display or steer SDL, put
// back afterwards; the program started meanwhile inherits it.
class NoDesktopEnvironment {
 public:
  NoDesktopEnvironment() {
    std::vector<std::string> names;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name.rfind("SDL_", 0) == 0)
        names.push_back(name);
    }
    for (const std::string& name : names) {
      saved_.emplace_back(name, std::getenv(name.c_str()));
      unsetenv(name.c_str());
    }
  }
  ~NoDesktopEnvironment() {
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST(NoDisplay, WithNoHostChosenTheDemoSaysWhatToSet) {
  mode13_test::TempFolder folder;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  const NoDesktopEnvironment no_desktop;
  const auto result = mode13_test::run_program(REPELLED_LINE, {}, folder.path());
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_NE(result.err.find("no display can be opened"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("set MODE13_HOST=headless"), std::string::npos) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

// A driver that SDL opens but that shows no window, asked for by the user, is refused alike.
TEST(NoDisplay, AVideoDriverThatShowsNoWindowIsRefused) {
  mode13_test::TempFolder folder;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  const NoDesktopEnvironment no_desktop;
  const auto result =
      mode13_test::run_program(REPELLED_LINE, {"SDL_VIDEODRIVER=offscreen"}, folder.path());
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_NE(result.err.find("offscreen shows no window"), std::string::npos) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

}  // namespace
