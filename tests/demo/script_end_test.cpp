// The built demo headless, whose input scripts end: a script's last event is its end, and a
// demo still polling a second of machine time after it is ended with status 1 and one line,
// its outputs finished. A script the demo ends on (its right button, quit) ends as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/gif_reading.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::read_gif;
using mode13_test::ReadBack;
using mode13_test::run_program;
using mode13_test::TempFolder;
using mode13_test::write_file;

const char kEndedFirst[] = "mode13: the input script run.txt ended before the program did\n";

struct ScriptCase {
  const char* name;
  std::string script;   // written to run.txt
  const char* setting;  // MODE13_SCRIPT's value
  int status;
  std::string error;              // all of standard error
  std::vector<std::string> left;  // the files the run leaves, besides the driver and script
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
  *out << c.name;
}

const std::string kTooLong = "0 move 160 60\n# " + std::string(5000, 'x') + "\n100 press right\n";

const ScriptCase kScriptCases[] = {
    {"EndsWithoutEndingTheDemo",
     "0 move 160 60\n100 screenshot screen.png\n",
     "run.txt",
     1,
     kEndedFirst,
     {"screen.png"}},
    {"Empty", "", "run.txt", 1, kEndedFirst, {}},
    {"OnlyComments", "# nothing to play\n\n", "run.txt", 1, kEndedFirst, {}},
    {"EndsTheDemoWithItsRightButton", "0 move 160 60\n100 press right\n", "run.txt", 0, "", {}},
    {"EndsWithQuit", "0 move 160 60\n100 quit\n", "run.txt", 0, "", {}},
    {"ALineTooLong",
     kTooLong,
     "run.txt",
     1,
     "mode13: the headless host cannot start: run.txt:2: a line longer than 4096 bytes\n",
     {}},
    {"DevZero",
     "",
     "/dev/zero",
     1,
     "mode13: the headless host cannot start: /dev/zero:1: a line longer than 4096 bytes\n",
     {}},
    {"APathWithControlBytes",
     "",
     "no\x1b[2Jsuch.txt",
     1,
     "mode13: the headless host cannot start: no?[2Jsuch.txt: No such file or directory\n",
     {}},
};

class DemoScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(DemoScript, EndsAsItsLastEventSays) {
  const ScriptCase& c = GetParam();
  TempFolder folder;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  write_file(folder / "run.txt", c.script);
  const auto result = run_program(
      REPELLED_LINE, {"MODE13_HOST=headless", std::string("MODE13_SCRIPT=") + c.setting},
      folder.path());
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.err, c.error);
  EXPECT_EQ(result.out, "");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string file = entry.path().filename().string();
    if (file != "SVGA256.BGI" && file != "run.txt") left.push_back(file);
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, c.left);
}

INSTANTIATE_TEST_SUITE_P(Scripts, DemoScript, ::testing::ValuesIn(kScriptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The second after the last event is machine time the recording shows, and the recording
// is finished: 500 ms of script, then a second, then the end.
TEST(DemoScriptEnd, ComesASecondAfterTheLastEventWithTheRecordingFinished) {
  TempFolder folder;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  write_file(folder / "run.txt", "0 move 160 60\n500 move 100 100\n");
  const auto result = run_program(
      REPELLED_LINE, {"MODE13_HOST=headless", "MODE13_SCRIPT=run.txt", "MODE13_RECORD=run.gif"},
      folder.path());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, kEndedFirst);
  const ReadBack gif = read_gif(folder / "run.gif");
  ASSERT_TRUE(gif.whole) << gif.error;
  EXPECT_NEAR(mode13_test::total_delay(gif), 150, 3) << "hundredths of a second";
}

}  // namespace
