// The built demo started beside a driver file it cannot use: whatever the file holds, the
// library's message and status 255 follow at the first drawing call, as when the file is
// missing, and no hang. A file that holds no driver adds nothing; for a file that is
// missing or cannot be read (a folder, a FIFO, a device) the machine adds one line on
// standard error that names it and the folder it was looked for in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/machine_fixture.h"

namespace {

using mode13_test::run_program;
using mode13_test::TempFolder;
using mode13_test::write_file;

const char kMessage[] = "\r\nBGI Error: Graphics not initialized (use 'initgraph')\r\n\r\n";
const char kHeader[] = "mode13-bgi-driver 1\n";

struct BadDriver {
  const char* name;
  // Puts SVGA256.BGI, or what stands in its place, into `folder`.
  void (*make)(const TempFolder& folder);
  // The machine's line: nothing, or the reason it could not be read ("" when missing).
  enum class Line { none, not_found, cannot_be_read } line = Line::none;
  const char* reason = "";
};

void PrintTo(const BadDriver& d, std::ostream* out) {
  *out << d.name;
}

void write_driver(const TempFolder& folder, const std::string& bytes) {
  write_file(folder / "SVGA256.BGI", bytes);
}

const BadDriver kBadDrivers[] = {
    {"Empty", [](const TempFolder& f) { write_driver(f, ""); }},
    {"CutOffBeforeItsModes",
     [](const TempFolder& f) { write_driver(f, std::string(kHeader) + "name SVGA256\n"); }},
    {"CutOffInsideAModeLine",
     [](const TempFolder& f) {
       write_driver(f, std::string(kHeader) + "name SVGA256\nmode 0 320x20");
     }},
    {"AnImageFile",
     [](const TempFolder& f) {
       write_driver(f, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
     }},
    {"EveryByteValue",
     [](const TempFolder& f) {
       std::string bytes;
       for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
       write_driver(f, bytes);
     }},
    {"AnotherVersionOfTheFormat",
     [](const TempFolder& f) { write_driver(f, "mode13-bgi-driver 2\nname SVGA256\n"); }},
    {"AnotherDriversName",
     [](const TempFolder& f) {
       write_driver(f, std::string(kHeader) + "name VGA\nmode 0 320x200x256 bios=13 aspect=5:6\n");
     }},
    {"WithoutMode0",
     [](const TempFolder& f) {
       write_driver(f,
                    std::string(kHeader) + "name SVGA256\nmode 2 320x200x256 bios=13 aspect=5:6\n");
     }},
    {"AScreenTheDisplayDoesNotHave",
     [](const TempFolder& f) {
       write_driver(f,
                    std::string(kHeader) + "name SVGA256\nmode 0 640x480x16 bios=12 aspect=1:1\n");
     }},
    {"HugeAValidStartAndAMegabyteOfComments",
     [](const TempFolder& f) {
       write_driver(f, std::string(kHeader) +
                           "name SVGA256\nmode 0 320x200x256 bios=13 aspect=5:6\n" +
                           std::string(1 << 20, '#'));
     }},
    {"Missing", [](const TempFolder&) {}, BadDriver::Line::not_found},
    {"ALinkToNothing",
     [](const TempFolder& f) { std::filesystem::create_symlink("nowhere", f / "SVGA256.BGI"); },
     BadDriver::Line::not_found},
    {"EndlessALinkToDevZero",
     [](const TempFolder& f) { std::filesystem::create_symlink("/dev/zero", f / "SVGA256.BGI"); },
     BadDriver::Line::cannot_be_read, "not a regular file"},
    {"AFolder", [](const TempFolder& f) { std::filesystem::create_directory(f / "SVGA256.BGI"); },
     BadDriver::Line::cannot_be_read, "Is a directory"},
    {"AFifoNobodyWritesTo",
     [](const TempFolder& f) { ASSERT_EQ(mkfifo((f / "SVGA256.BGI").c_str(), 0600), 0); },
     BadDriver::Line::cannot_be_read, "not a regular file"},
};

std::string expected_line(const BadDriver& d, const TempFolder& folder) {
  const std::string where =
      "the current folder (" + std::filesystem::canonical(folder.path()).string() + ")";
  const std::string why =
      "; the graphics library reads its driver from the folder the program is started in\n";
  switch (d.line) {
    case BadDriver::Line::none:
      return "";
    case BadDriver::Line::not_found:
      return "mode13: SVGA256.BGI was not found in " + where + why;
    case BadDriver::Line::cannot_be_read:
      return "mode13: SVGA256.BGI in " + where + " cannot be read (" + d.reason + ")" + why;
  }
  return "";
}

class DemoWithABadDriverFile : public ::testing::TestWithParam<BadDriver> {};

TEST_P(DemoWithABadDriverFile, EndsWithTheLibrarysMessageAndStatus255) {
  TempFolder folder;
  GetParam().make(folder);
  write_file(folder / "run.txt", "0 move 160 60\n100 screenshot screen.png\n200 press right\n");
  const auto result =
      run_program(REPELLED_LINE, {"MODE13_HOST=headless", "MODE13_SCRIPT=run.txt"}, folder.path());
  EXPECT_EQ(result.status, 255) << result.err;
  EXPECT_EQ(result.out, kMessage);
  EXPECT_EQ(result.err, expected_line(GetParam(), folder));
  EXPECT_FALSE(std::filesystem::exists(folder / "screen.png")) << "no frame was ever shown";
}

INSTANTIATE_TEST_SUITE_P(Drivers, DemoWithABadDriverFile, ::testing::ValuesIn(kBadDrivers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
