// After initgraph has failed, every call of the library that needs its driver writes the
// library's message to standard output and ends the program with status 255, the machine
// adding its own line on standard error about the driver file it did not find; the calls
// that do not need it (graphresult, closegraph) go on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ostream>

#include "pc/machine.h"
#include "pc/runtime/graphics.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::TempFolder;

int detect_mode_0() {
  return 0;
}

struct LibraryCall {
  const char* name;
  void (*call)();
};

void PrintTo(const LibraryCall& c, std::ostream* out) {
  *out << c.name;
}

const LibraryCall kCalls[] = {
    {"setcolor", [] { setcolor(15); }},
    {"getcolor", [] { getcolor(); }},
    {"setfillstyle", [] { setfillstyle(SOLID_FILL, 0); }},
    {"getfillsettings",
     [] {
       fillsettingstype settings;
       getfillsettings(&settings);
     }},
    {"getmaxx", [] { getmaxx(); }},
    {"getmaxy", [] { getmaxy(); }},
    {"bar", [] { bar(10, 10, 310, 190); }},
    {"rectangle", [] { rectangle(1, 1, 5, 5); }},
    {"line", [] { line(0, 0, 319, 199); }},
    {"putpixel", [] { putpixel(1, 1, 4); }},
    {"getpixel", [] { getpixel(1, 1); }},
    {"pieslice", [] { pieslice(160, 100, 0, 360, 20); }},
    {"floodfill", [] { floodfill(160, 100, 15); }},
    {"outtextxy", [] { outtextxy(0, 0, "text"); }},
    {"setrgbpalette", [] { setrgbpalette(4, 63, 0, 0); }},
};

class CallWithoutADriver : public mode13_test::MachineTest,
                           public ::testing::WithParamInterface<LibraryCall> {
 protected:
  // initgraph with no driver file where it looks.
  void SetUp() override {
    MachineTest::SetUp();
    installuserdriver("SVGA256", detect_mode_0);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, empty_.path().c_str());
    ASSERT_EQ(graphresult(), grFileNotFound);
  }
  TempFolder empty_;
};

TEST_P(CallWithoutADriver, WritesTheLibrarysMessageAndEndsWithStatus255) {
  // Standard output goes to standard error in the child, where the death test reads it:
  // the library's message comes first, then the machine's line.
  EXPECT_EXIT(
      {
        std::fflush(stdout);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        GetParam().call();
      },
      ::testing::ExitedWithCode(255),
      "^\r\nBGI Error: Graphics not initialized \\(use 'initgraph'\\)\r\n\r\n"
      "mode13: SVGA256.BGI was not found in the folder initgraph was given \\([^\n]*\\)\n$");
}

INSTANTIATE_TEST_SUITE_P(Calls, CallWithoutADriver, ::testing::ValuesIn(kCalls),
                         [](const auto& info) { return std::string(info.param.name); });

// The library's own message stands alone when the driver file was there but held no
// driver: the machine has nothing to add.
TEST(CallWithAnInvalidDriverFile, AddsNoLineSinceTheFileWasThere) {
  mode13_test::boot_headless();
  TempFolder folder;
  mode13_test::write_file(folder / "SVGA256.BGI", "not a driver\n");
  installuserdriver("SVGA256", detect_mode_0);
  int driver = DETECT, mode = 0;
  initgraph(&driver, &mode, folder.path().c_str());
  ASSERT_EQ(graphresult(), grInvalidDriver);
  EXPECT_EXIT(
      {
        std::fflush(stdout);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        bar(0, 0, 1, 1);
      },
      ::testing::ExitedWithCode(255),
      "^\r\nBGI Error: Graphics not initialized \\(use 'initgraph'\\)\r\n\r\n$");
}

TEST_F(CallWithoutADriver, GraphresultAndClosegraphGoOn) {
  EXPECT_EQ(graphresult(), grOk) << "the failure was read once";
  closegraph();
  EXPECT_EQ(machine().video.mode, 0x03);
  EXPECT_FALSE(machine().graphics.open);
}

}  // namespace
