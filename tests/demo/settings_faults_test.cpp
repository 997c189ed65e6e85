// The built demo started with MODE13_ settings, checked as a whole before anything starts:
// a variable that is no setting, or a value a setting read does not take, is refused in one
// line with status 2 and the program never starts (nothing on standard output, no frame
// shown); a setting only another host reads is ignored with one warning line, and the run
// goes on as without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/machine_fixture.h"

namespace {

using mode13_test::run_program;
using mode13_test::TempFolder;
using mode13_test::write_file;

// Each case runs with MODE13_HOST=headless and a script that takes a screenshot and ends
// the demo, unless its settings name a host or a script of their own.
struct SettingsCase {
  const char* name;
  std::vector<std::string> settings;
  int status;
  const char* error;              // all of standard error
  std::vector<std::string> left;  // the files the run leaves, besides the driver and scripts
};

void PrintTo(const SettingsCase& c, std::ostream* out) {
  *out << c.name;
}

const SettingsCase kSettingsCases[] = {
    // Names that are no setting.
    {"MisspeltScale",
     {"MODE13_SCALLE=2"},
     2,
     "mode13: MODE13_SCALLE is not a setting; did you mean MODE13_SCALE?\n",
     {}},
    {"MisspeltScriptInLowerCase",
     {"MODE13_script=run.txt"},
     2,
     "mode13: MODE13_script is not a setting; did you mean MODE13_SCRIPT?\n",
     {}},
    {"MisspeltHostTwoLettersOff",
     {"MODE13_HOTS=headless"},
     2,
     "mode13: MODE13_HOTS is not a setting; did you mean MODE13_HOST?\n",
     {}},
    {"NothingNear",
     {"MODE13_COLOURS=256"},
     2,
     "mode13: MODE13_COLOURS is not a setting; the settings are MODE13_HOST, MODE13_MOUSE, "
     "MODE13_DRIVER_DIR, MODE13_SPEED, MODE13_SCALE, MODE13_FULLSCREEN, MODE13_SCRIPT, "
     "MODE13_RECORD\n",
     {}},
    {"EmptyButNoSetting",
     {"MODE13_SCALLE="},
     2,
     "mode13: MODE13_SCALLE is not a setting; did you mean MODE13_SCALE?\n",
     {}},
    {"ControlBytesInTheName",
     {"MODE13_\x1b[2J=1"},
     2,
     "mode13: MODE13_?[2J is not a setting; the settings are MODE13_HOST, MODE13_MOUSE, "
     "MODE13_DRIVER_DIR, MODE13_SPEED, MODE13_SCALE, MODE13_FULLSCREEN, MODE13_SCRIPT, "
     "MODE13_RECORD\n",
     {}},
    // Values the settings read do not take.
    {"MouseYes",
     {"MODE13_MOUSE=yes"},
     2,
     "mode13: MODE13_MOUSE=yes is not a value it takes; it takes on or off\n",
     {}},
    {"MouseInCapitals",
     {"MODE13_MOUSE=OFF"},
     2,
     "mode13: MODE13_MOUSE=OFF is not a value it takes; it takes on or off\n",
     {}},
    {"HostInCapitals",
     {"MODE13_HOST=HEADLESS"},
     2,
     "mode13: MODE13_HOST=HEADLESS is not a value it takes; it takes sdl, headless\n",
     {}},
    {"SpeedOfAnotherPc",
     {"MODE13_SPEED=8086"},
     2,
     "mode13: MODE13_SPEED=8086 is not a value it takes; it takes max, 386, 486 or pentium\n",
     {}},
    {"SpeedInCapitals",
     {"MODE13_SPEED=Pentium"},
     2,
     "mode13: MODE13_SPEED=Pentium is not a value it takes; it takes max, 386, 486 or pentium\n",
     {}},
    {"RecordingNotAGif",
     {"MODE13_RECORD=run.png"},
     2,
     "mode13: MODE13_RECORD=run.png is not a value it takes; it takes a file whose name ends in "
     ".gif\n",
     {}},
    {"RecordingWithGifInsideItsName",
     {"MODE13_RECORD=run.gif.txt"},
     2,
     "mode13: MODE13_RECORD=run.gif.txt is not a value it takes; it takes a file whose name "
     "ends in .gif\n",
     {}},
    // The window's settings, read when the window is chosen: refused before it opens.
    {"ScaleZeroForTheWindow",
     {"MODE13_HOST=sdl", "MODE13_SCALE=0"},
     2,
     "mode13: MODE13_SCALE=0 is not a value it takes; it takes 1 to 8\n",
     {}},
    {"ScaleTwoDigitsForTheWindow",
     {"MODE13_HOST=sdl", "MODE13_SCALE=10"},
     2,
     "mode13: MODE13_SCALE=10 is not a value it takes; it takes 1 to 8\n",
     {}},
    {"ScaleWithAUnitForTheWindow",
     {"MODE13_HOST=sdl", "MODE13_SCALE=3x"},
     2,
     "mode13: MODE13_SCALE=3x is not a value it takes; it takes 1 to 8\n",
     {}},
    {"FullscreenYesForTheWindow",
     {"MODE13_HOST=sdl", "MODE13_FULLSCREEN=yes"},
     2,
     "mode13: MODE13_FULLSCREEN=yes is not a value it takes; it takes on or off\n",
     {}},
    {"ScaleNegativeForTheWindowWhenNoHostIsNamed",
     {"MODE13_HOST=", "MODE13_SCALE=-3"},
     2,
     "mode13: MODE13_SCALE=-3 is not a value it takes; it takes 1 to 8\n",
     {}},
    // A setting of another host: a warning, and the run goes on.
    {"ScaleWithTheHeadlessHost",
     {"MODE13_SCALE=3"},
     0,
     "mode13: MODE13_SCALE is read by the sdl host only; the headless host ignores it\n",
     {"screen.png"}},
    {"ABadScaleWithTheHeadlessHostIsNotChecked",
     {"MODE13_SCALE=banana"},
     0,
     "mode13: MODE13_SCALE is read by the sdl host only; the headless host ignores it\n",
     {"screen.png"}},
    // Accepted.
    {"SpeedOfA486", {"MODE13_SPEED=486"}, 0, "", {"screen.png"}},
    {"RecordingInCapitals", {"MODE13_RECORD=RUN.GIF"}, 0, "", {"RUN.GIF", "screen.png"}},
    {"MouseOff", {"MODE13_MOUSE=off", "MODE13_SCRIPT=quit.txt"}, 0, "", {"screen.png"}},
    // A setting's value that names a file the host cannot use.
    {"ScriptThatDoesNotExist",
     {"MODE13_SCRIPT=no-such-script.txt"},
     1,
     "mode13: the headless host cannot start: no-such-script.txt: No such file or directory\n",
     {}},
    {"ScriptThatIsAFolder",
     {"MODE13_SCRIPT=."},
     1,
     "mode13: the headless host cannot start: .: Is a directory\n",
     {}},
    {"RecordingIntoAMissingFolder",
     {"MODE13_RECORD=no-such-folder/run.gif"},
     1,
     "mode13: the headless host cannot start: no-such-folder/run.gif: No such file or "
     "directory\n",
     {}},
};

class DemoSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(DemoSettings, AreCheckedAsAWholeBeforeTheProgramStarts) {
  const SettingsCase& c = GetParam();
  TempFolder folder;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  write_file(folder / "run.txt", "0 screenshot screen.png\n100 press right\n");
  write_file(folder / "quit.txt", "0 screenshot screen.png\n100 quit\n");
  std::vector<std::string> environment = c.settings;
  const auto names = [&](const char* prefix) {
    for (const std::string& s : c.settings)
      if (s.rfind(prefix, 0) == 0) return true;
    return false;
  };
  if (!names("MODE13_HOST=")) environment.push_back("MODE13_HOST=headless");
  if (!names("MODE13_SCRIPT=")) environment.push_back("MODE13_SCRIPT=run.txt");
  const auto result = run_program(REPELLED_LINE, environment, folder.path());
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.err, c.error);
  EXPECT_EQ(result.out, "");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string file = entry.path().filename().string();
    if (file != "SVGA256.BGI" && file != "run.txt" && file != "quit.txt") left.push_back(file);
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, c.left);
}

INSTANTIATE_TEST_SUITE_P(Settings, DemoSettings, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
