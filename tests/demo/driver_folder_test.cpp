// The driver folder of the machine (MODE13_DRIVER_DIR): its driver file is offered to a
// program that looks in the current folder and finds none there, as an emulator mounts a
// folder for its program; the current folder's own file always comes first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/machine_fixture.h"

namespace {

using mode13_test::run_program;
using mode13_test::TempFolder;
using mode13_test::write_file;

const char kMessage[] = "\r\nBGI Error: Graphics not initialized (use 'initgraph')\r\n\r\n";

struct Case {
  const char* name;
  bool driver_here;     // a good SVGA256.BGI in the current folder
  const char* offered;  // what the driver folder holds: "good", "broken" or "none"
  bool set;             // MODE13_DRIVER_DIR set to that folder
  int status;
};

const Case kCases[] = {
    {"OfferedWhenTheCurrentFolderHasNone", false, "good", true, 0},
    {"NothingOfferedWhenUnset", false, "good", false, 255},
    {"AFolderWithoutOneOffersNothing", false, "none", true, 255},
    {"TheCurrentFoldersOwnComesFirst", true, "broken", true, 0},
    {"ABrokenOfferedFileFailsAsABrokenOneHere", false, "broken", true, 255},
};

class DriverFolder : public ::testing::TestWithParam<Case> {};

TEST_P(DriverFolder, OffersItsDriverFileOnlyWhereTheCurrentFolderHasNone) {
  const Case& c = GetParam();
  TempFolder here, offered;
  if (c.driver_here) std::filesystem::copy_file(MODE13_DRIVER_FILE, here / "SVGA256.BGI");
  if (std::string(c.offered) == "good")
    std::filesystem::copy_file(MODE13_DRIVER_FILE, offered / "SVGA256.BGI");
  if (std::string(c.offered) == "broken") write_file(offered / "SVGA256.BGI", "not a driver\n");
  write_file(here / "run.txt", "0 move 160 60\n100 screenshot screen.png\n200 press right\n");
  std::vector<std::string> environment{"MODE13_HOST=headless", "MODE13_SCRIPT=run.txt"};
  if (c.set) environment.push_back("MODE13_DRIVER_DIR=" + offered.path());
  const auto result = run_program(REPELLED_LINE, environment, here.path());
  EXPECT_EQ(result.status, c.status) << result.err;
  EXPECT_EQ(result.out, c.status == 255 ? kMessage : "");
  EXPECT_EQ(std::filesystem::exists(here / "screen.png"), c.status == 0)
      << "the screenshot goes to the current folder";
  // The machine's line on a missing driver names the driver folder where it was offered.
  const bool names_the_folder = result.err.find("MODE13_DRIVER_DIR") != std::string::npos;
  EXPECT_EQ(names_the_folder, c.status == 255 && c.set && std::string(c.offered) == "none")
      << result.err;
}

INSTANTIATE_TEST_SUITE_P(Folders, DriverFolder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
