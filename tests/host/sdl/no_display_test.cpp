// The demo started where no display can be opened and no host is chosen, as from a terminal
// over ssh or on a Linux console: no DISPLAY, no WAYLAND_DISPLAY and no SDL variable at all,
// so that SDL may pick any driver it has (offscreen, KMS). One line saying what to set and
// status 1, instead of a program that nobody can see.
#include <gtest/gtest.h>
#include <unistd.h>  // environ

#include <algorithm>
#include <chrono>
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

// The demo run to its end, at most 10 s: a demo that SDL let run unseen would not end.
mode13_test::RunResult run_demo(const std::vector<std::string>& environment) {
  mode13_test::TempFolder folder, logs;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  const NoDesktopEnvironment no_desktop;
  mode13_test::RunResult result;
  mode13_test::ChildProcess demo({REPELLED_LINE}, environment, folder.path(), logs / "out",
                                 logs / "err");
  const auto status = demo.wait_for_exit(std::chrono::milliseconds(10000));
  EXPECT_TRUE(status) << "still running 10 s later, where nobody can see it";
  result.status = status.value_or(-1);
  result.err = mode13_test::read_file(logs / "err");
  return result;
}

TEST(NoDisplay, WithNoHostChosenTheDemoSaysWhatToSet) {
  const auto result = run_demo({});
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_NE(result.err.find("no display can be opened"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("set MODE13_HOST=headless"), std::string::npos) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

// A driver that SDL opens but that shows no window, asked for by the user in their own
// SDL_VIDEODRIVER (the setting under test), is refused alike.
TEST(NoDisplay, AVideoDriverThatShowsNoWindowIsRefused) {
  const auto result = run_demo({"SDL_VIDEODRIVER=offscreen"});
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_NE(result.err.find("offscreen shows no window"), std::string::npos) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

}  // namespace
