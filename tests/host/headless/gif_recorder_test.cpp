// Recording a headless run as an animated GIF.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>

#include "pc/hardware/memory.h"
#include "pc/host/headless/gif_recorder.h"
#include "pc/machine.h"
#include "pc/runtime/dos.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::TempFolder;

struct ReadBack {
  int width = 0, height = 0;
  std::vector<int> delays;  // hundredths of a second
  std::vector<std::vector<GifByteType>> frames;
  std::vector<std::vector<GifColorType>> colours;
};

ReadBack read_gif(const std::string& path) {
  ReadBack out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  EXPECT_NE(gif, nullptr) << GifErrorString(error);
  if (!gif) return out;
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  for (int i = 0; i < gif->ImageCount; ++i) {
    GraphicsControlBlock control;
    DGifSavedExtensionToGCB(gif, i, &control);
    out.delays.push_back(control.DelayTime);
    const SavedImage& image = gif->SavedImages[i];
    out.frames.emplace_back(image.RasterBits, image.RasterBits + out.width * out.height);
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    out.colours.emplace_back(map->Colors, map->Colors + map->ColorCount);
  }
  DGifCloseFile(gif, &error);
  return out;
}

TEST(GifRecorder, OneFrameForEachLastingChangeWithItsDelayAndItsOwnColours) {
  TempFolder folder;
  const std::string path = folder / "run.gif";
  {
    pc::HeadlessHost& host = mode13_test::boot_headless();
    std::string error;
    ASSERT_TRUE(pc::attach_gif_recorder(host, path, error)) << error;
    Registers regs;
    regs.ax.x = 0x0013;  // mode 13h
    intr(0x10, regs);
    delay(100);
    pc::vga_window()[0] = 40;  // a red pixel, kept for 200 ms
    delay(200);
    pc::vga_window()[1] = 30;
    pc::vga_window()[0] = 0;
    for (int i = 0; i < 3; ++i) {  // three changes too brief to keep: merged into one
      pc::vga_window()[2] = static_cast<std::uint8_t>(i + 1);
      delay(5);
    }
    delay(300);
    pc::machine().shut_down();
  }
  const ReadBack gif = read_gif(path);
  EXPECT_EQ(gif.width, 320);
  EXPECT_EQ(gif.height, 200);
  ASSERT_EQ(gif.frames.size(), 3u) << "black, the red pixel, then the last of the brief changes";
  EXPECT_EQ(gif.frames[1][0], 40) << "the screen's own colour index";
  EXPECT_EQ(gif.colours[1][40].Red, 255);
  EXPECT_EQ(gif.colours[1][40].Green, 0);
  EXPECT_EQ(gif.frames[2][1], 30);
  EXPECT_EQ(gif.frames[2][2], 3) << "the brief changes merged into the last of them";
  int total = 0;
  for (int d : gif.delays) {
    EXPECT_GE(d, 2);
    total += d;
  }
  EXPECT_NEAR(gif.delays[1], 20, 2);
  EXPECT_NEAR(total, 62, 2) << "the delays add up to the run";
}

TEST(GifRecorder, AFileThatCannotBeMadeIsRefusedAtStart) {
  pc::HeadlessHost& host = mode13_test::boot_headless();
  std::string error;
  EXPECT_FALSE(pc::attach_gif_recorder(host, "/no/such/folder/run.gif", error));
  EXPECT_EQ(error, "/no/such/folder/run.gif: No such file or directory");
}

}  // namespace
