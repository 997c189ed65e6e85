// The graphics library's driver registry, driver file and start-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "pc/bgi/driver_file.h"
#include "pc/hardware/memory.h"
#include "pc/runtime/graphics.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::MachineTest;
using mode13_test::TempFolder;

// Starts the graphics library on the headless machine with driver files placed in temporary
// folders, then checks the driver number, error code, video mode and text screen it leaves. A
// start-up test first registers a name with a detect routine through installuserdriver, then calls
// initgraph with DETECT, which asks the routines and loads the file of the accepted name. Only
// then is graphresult read. The last two tests skip the machine and hand driver files straight to
// the loader and the parser.
int detect_mode_0() {
  return 0;
}
// A negative answer declines, so the search goes on to the next registered routine; an answer of 0
// or more accepts and is the mode to start in.
int detect_decline() {
  return -1;
}

class GraphicsStartUp : public MachineTest {
 protected:
  // initgraph with autodetection and the driver file at `folder`.
  int open_from(const std::string& folder) {
    // initgraph takes both by pointer and writes its choice back, so they must be variables;
    // callers of this helper see only the error code.
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, folder.c_str());
    return graphresult();
  }
};

TEST_F(GraphicsStartUp, AutodetectAsksTheDetectRoutinesInOrder) {
  TempFolder folder;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  // User drivers are numbered in order of registration, here 11 and then 12. No file for NOPE is
  // needed, since its routine declines.
  EXPECT_EQ(installuserdriver("NOPE", detect_decline), 11);
  EXPECT_EQ(installuserdriver("SVGA256", detect_mode_0), 12);
  // The mode starts at -1 so that the 0 expected below can only have been written by initgraph.
  int driver = DETECT, mode = -1;
  initgraph(&driver, &mode, folder.path().c_str());
  EXPECT_EQ(graphresult(), grOk);
  EXPECT_EQ(driver, 12);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(machine().video.mode, 0x13);
  EXPECT_EQ(getmaxx(), 319);
  EXPECT_EQ(getmaxy(), 199);
}

TEST_F(GraphicsStartUp, DriverFileNamesAreFoundWithoutMindingCase) {
  TempFolder folder;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "svga256.bgi");
  installuserdriver("SVGA256", detect_mode_0);
  // The trailing slash checks that a folder is accepted with its separator as well as without.
  EXPECT_EQ(open_from(folder.path() + "/"), grOk);
}

TEST_F(GraphicsStartUp, FailuresLeaveTheDisplayInItsMode) {
  struct Case {
    const char* name;
    const char* contents;  // null: no file at all
    int expected;
  } cases[] = {
      {"missing", nullptr, grFileNotFound},
      {"empty", "", grInvalidDriver},
      {"another format", "\x89PNG\r\n\x1a\n", grInvalidDriver},
      {"truncated", "mode13-bgi-driver 1\nname SVGA256\n", grInvalidDriver},
      {"other name", "mode13-bgi-driver 1\nname OTHER\nmode 0 320x200x256 bios=13 aspect=5:6\n",
       grInvalidDriver},
      {"no mode 0", "mode13-bgi-driver 1\nname SVGA256\nmode 1 320x200x256 bios=13 aspect=5:6\n",
       grInvalidMode},
      {"huge", nullptr, grInvalidDriver},
  };
  for (const Case& c : cases) {
    // Each case boots afresh, so the mode and screen checked below owe nothing to the case before.
    mode13_test::boot_headless();
    TempFolder folder;
    if (c.contents) mode13_test::write_file(folder / "SVGA256.BGI", c.contents);
    // The first line is a valid one, so the refusal must come from what follows: 1048576 bytes of
    // '#' without a line end.
    if (std::string(c.name) == "huge")
      mode13_test::write_file(folder / "SVGA256.BGI",
                              "mode13-bgi-driver 1\n" + std::string(1 << 20, '#'));
    installuserdriver("SVGA256", detect_mode_0);
    // This is the first character cell of the colour text screen. Setting a mode normally clears
    // it, so a surviving 'Q' shows that the display was not switched to graphics and back, which
    // the mode number alone would not reveal.
    pc::memory[0xB8000] = 'Q';
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, folder.path().c_str());
    // A failed start reports its code twice: in the driver variable and through graphresult.
    EXPECT_EQ(driver, c.expected) << c.name;
    EXPECT_EQ(graphresult(), c.expected) << c.name;
    EXPECT_FALSE(machine().graphics.open) << c.name;
    EXPECT_EQ(machine().video.mode, 0x03) << c.name;
    EXPECT_EQ(pc::memory[0xB8000], 'Q') << c.name << ": the text screen is kept";
    closegraph();  // nothing to close
    EXPECT_EQ(machine().video.mode, 0x03) << c.name;
  }
}

TEST_F(GraphicsStartUp, NoRoutineAcceptingMeansNotDetected) {
  installuserdriver("NOPE", detect_decline);
  EXPECT_EQ(open_from(""), grNotDetected);
}

TEST(DriverFile, TheShippedFileDescribesTheScreen) {
  pc::bgi::DriverDescription d;
  ASSERT_EQ(pc::bgi::load_driver_file(MODE13_DRIVER_FILE, d), grOk);
  EXPECT_EQ(d.name, "SVGA256");
  const pc::bgi::DriverMode* m = d.find(0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->width, 320);
  EXPECT_EQ(m->height, 200);
  EXPECT_EQ(m->colours, 256);
  EXPECT_EQ(m->bios_mode, 0x13);
  // Cross-multiplying compares the ratio without integer division: 5:6 gives 30 on both sides, and
  // so would an unreduced 10:12 with 60.
  EXPECT_EQ(m->aspect_x * 6, m->aspect_y * 5) << "pixels 1.2 times as tall as wide";
}

TEST(DriverFile, MalformedLinesAreNamed) {
  struct Case {
    const char* text;
    const char* fault;
  } cases[] = {
      {"mode13-bgi-driver 2\n", "line 1: not a mode13-bgi-driver 1 file"},
      {"mode13-bgi-driver 1\nname A\nmode 0 320x200x256 bios=13\n", "line 3: a mode line"},
      {"mode13-bgi-driver 1\nname A\nmode 0 640x480x256 bios=13 aspect=1:1\n",
       "line 3: the display has no graphics mode 640x480x256 in bios mode 13"},
      {"mode13-bgi-driver 1\nname A\nmode 0 640x200x256 bios=3 aspect=1:1\n",
       "line 3: the display has no graphics mode 640x200x256 in bios mode 3"},
      {"mode13-bgi-driver 1\nname A\nmode 0 320x200x256 bios=zz aspect=5:6\n", "line 3: a mode's"},
      {"mode13-bgi-driver 1\nname A\nmode 0 320x200x256 bios=13 aspect=5:0\n", "line 3: a mode's"},
      {"mode13-bgi-driver 1\nname A\nfoo\n", "line 3: unknown line"},
      {"mode13-bgi-driver 1\nname A\nmode 0 320x200x256 bios=13 aspect=5:6\n"
       "mode 0 320x200x256 bios=13 aspect=5:6\n",
       "line 4: mode 0 is given twice"},
  };
  for (const Case& c : cases) {
    pc::bgi::DriverDescription d;
    std::string error;
    EXPECT_FALSE(pc::bgi::parse_driver_file(c.text, d, error)) << c.text;
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the fault and may go on with details.
    EXPECT_EQ(error.rfind(c.fault, 0), 0u) << error;
  }
}

}  // namespace
