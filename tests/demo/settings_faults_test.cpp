// The built demo started with a MODE13_ setting it cannot use: one line on standard error
// names the setting and what it takes, the exit status is not 0, and the program never
// starts (nothing on standard output, no frame shown).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/machine_fixture.h"

namespace {

using mode13_test::run_program;
using mode13_test::TempFolder;
using mode13_test::write_file;

struct BadSetting {
  const char* name;
  const char* setting;  // added to MODE13_HOST=headless and a script that takes a screenshot
  int status;
  const char* error;
};

const BadSetting kBadSettings[] = {
    {"ScaleZero", "MODE13_SCALE=0", 2,
     "mode13: MODE13_SCALE=0 is not a value it takes; it takes 1 to 8\n"},
    {"ScaleNine", "MODE13_SCALE=9", 2,
     "mode13: MODE13_SCALE=9 is not a value it takes; it takes 1 to 8\n"},
    {"ScaleTwoDigits", "MODE13_SCALE=10", 2,
     "mode13: MODE13_SCALE=10 is not a value it takes; it takes 1 to 8\n"},
    {"ScaleNegative", "MODE13_SCALE=-3", 2,
     "mode13: MODE13_SCALE=-3 is not a value it takes; it takes 1 to 8\n"},
    {"ScaleWithAUnit", "MODE13_SCALE=3x", 2,
     "mode13: MODE13_SCALE=3x is not a value it takes; it takes 1 to 8\n"},
    {"FullscreenYes", "MODE13_FULLSCREEN=yes", 2,
     "mode13: MODE13_FULLSCREEN=yes is not a value it takes; it takes on or off\n"},
    {"MouseYes", "MODE13_MOUSE=yes", 2,
     "mode13: MODE13_MOUSE=yes is not a value it takes; it takes on or off\n"},
    {"MouseInCapitals", "MODE13_MOUSE=OFF", 2,
     "mode13: MODE13_MOUSE=OFF is not a value it takes; it takes on or off\n"},
    {"HostInCapitals", "MODE13_HOST=HEADLESS", 2,
     "mode13: MODE13_HOST=HEADLESS is not a value it takes; it takes sdl, headless\n"},
    {"ScriptThatDoesNotExist", "MODE13_SCRIPT=no-such-script.txt", 1,
     "mode13: the headless host cannot start: no-such-script.txt: No such file or directory\n"},
    {"ScriptThatIsAFolder", "MODE13_SCRIPT=.", 1,
     "mode13: the headless host cannot start: .: cannot be read\n"},
    {"RecordingIntoAMissingFolder", "MODE13_RECORD=no-such-folder/run.gif", 1,
     "mode13: the headless host cannot start: no-such-folder/run.gif: No such file or "
     "directory\n"},
};

class DemoWithABadSetting : public ::testing::TestWithParam<BadSetting> {};

TEST_P(DemoWithABadSetting, SaysWhatItTakesInOneLineAndDoesNotStart) {
  const BadSetting& bad = GetParam();
  TempFolder folder;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  write_file(folder / "run.txt", "0 screenshot screen.png\n100 press right\n");
  const std::string setting = bad.setting;
  std::vector<std::string> environment{setting};
  if (setting.rfind("MODE13_HOST=", 0) != 0) environment.push_back("MODE13_HOST=headless");
  if (setting.rfind("MODE13_SCRIPT=", 0) != 0) environment.push_back("MODE13_SCRIPT=run.txt");
  const auto result = run_program(REPELLED_LINE, environment, folder.path());
  EXPECT_EQ(result.status, bad.status);
  EXPECT_EQ(result.err, bad.error);
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(std::filesystem::exists(folder / "screen.png"));
}

INSTANTIATE_TEST_SUITE_P(Settings, DemoWithABadSetting, ::testing::ValuesIn(kBadSettings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
