// The toolkit tour, driven as a user drives it: clicks on its buttons and its keys.
#include <gtest/gtest.h>

#include <filesystem>

#include "pc/hardware/memory.h"
#include "support/machine_fixture.h"

int toolkit_tour_main();

namespace {

using mode13_test::boot_headless;
using mode13_test::read_file;
using mode13_test::TempFolder;

// The standard palette's ramps as the tour loads them, entry by entry.
std::array<std::uint8_t, 768> standard_palette() {
  std::array<std::uint8_t, 768> dac{};
  auto put = [&](int i, int r, int g, int b) {
    dac[3 * i] = static_cast<std::uint8_t>(r);
    dac[3 * i + 1] = static_cast<std::uint8_t>(g);
    dac[3 * i + 2] = static_cast<std::uint8_t>(b);
  };
  for (int b = 0; b < 32; ++b) {
    const int a = 2 * b;
    put(b + 31, 63 - a, 63 - a, 63);
    put(b, a, a, a);
    put(b + 94, 63 - a, a, 0);
    put(b + 63, a, 0, 63 - a);
    put(b + 157, 63, 63 - a, a);
    put(b + 126, a, 63, 0);
    put(b + 220, 0, 63 - a, 63 - a);
    put(b + 189, 63 - a, a, 63);
  }
  return dac;
}

// A click of the left button on screen pixel (x, y) at `ms`.
std::string click(int ms, int x, int y) {
  return std::to_string(ms) + " move " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(ms + 50) + " press left\n" + std::to_string(ms + 100) + " release left\n";
}

// Keeps the colours of the last graphics frame shown, since leaving graphics mode loads
// the default palette again.
class LastGraphicsColours : public pc::HeadlessHost::FrameSink {
 public:
  explicit LastGraphicsColours(std::array<std::uint8_t, 768>& dac) : dac_(dac) {}
  void frame(std::int64_t, const pc::Frame& frame) override {
    if (frame.mode == 0x13) dac_ = frame.dac;
  }
  bool finish() override { return true; }

 private:
  std::array<std::uint8_t, 768>& dac_;
};

class Tour : public ::testing::Test {
 protected:
  pc::HeadlessHost& run(const std::string& script) {
    pc::HeadlessHost& host = boot_headless(script);
    host.set_sink(std::make_unique<LastGraphicsColours>(shown_dac_));
    mode13_test::run_with_driver_in(folder_, [] { toolkit_tour_main(); });
    return host;
  }
  TempFolder folder_;
  std::array<std::uint8_t, 768> shown_dac_{};
};

TEST_F(Tour, EachButtonDoesWhatItSays) {
  // Save, Shift, Load (the saved palette comes back), Beep, then Quit.
  pc::HeadlessHost& host =
      run(click(100, 38, 181) + click(400, 162, 181) + "600 screenshot shifted.png\n" +
          click(800, 100, 181) + click(1100, 224, 181) + click(1500, 284, 181));
  const auto standard = standard_palette();
  const std::string saved = read_file(folder_ / "tour.pal");
  ASSERT_EQ(saved.size(), 768u);
  for (int i = 0; i < 252 * 3; ++i)
    ASSERT_EQ(static_cast<std::uint8_t>(saved[i]), standard[i] + 48) << "byte " << i;
  for (int i = 0; i < 252 * 3; ++i)
    ASSERT_EQ(shown_dac_[i], standard[i]) << "loaded back, byte " << i;
  ASSERT_EQ(host.tones().size(), 1u);
  EXPECT_EQ(host.tones()[0].hertz, 1000u);
  EXPECT_EQ(host.tones()[0].length_ns / 1'000'000, 100) << "100 ms, and the few µs of its calls";
  EXPECT_EQ(pc::machine().speaker.hertz, 0u);
  EXPECT_EQ(pc::machine().video.mode, 0x03) << "Quit closed graphics";
  EXPECT_LT(pc::machine().mouse.visibility, 0) << "and hid the cursor";
  EXPECT_TRUE(std::filesystem::exists(folder_ / "shifted.png"));
}

TEST_F(Tour, ShowsTheGridTheClockThePanelsAndTheCursor) {
  run("0 move 5 100\n300 key q\n");
  // The last screen stays in video memory after the text mode comes back.
  EXPECT_EQ(mode13_test::pixel(0, 0), 10) << "the title panel's outer frame";
  for (int colour : {0, 1, 17, 18, 100, 251}) {
    const int x = 10 + colour % 18 * 8 + 3, y = 40 + colour / 18 * 8 + 3;
    EXPECT_EQ(mode13_test::pixel(x, y), colour) << "grid cell " << colour;
  }
  int clock_ink = 0, status_ink = 0;
  for (int y = 132; y < 140; ++y)
    for (int x = 200; x < 264; ++x) clock_ink += mode13_test::pixel(x, y) == 157;
  for (int y = 155; y < 163; ++y)
    for (int x = 10; x < 300; ++x) status_ink += mode13_test::pixel(x, y) == 31;
  EXPECT_GT(clock_ink, 20) << "12:00:00 of the headless clock";
  EXPECT_GT(status_ink, 20);
}

TEST_F(Tour, KeysDoTheSameAsTheButtons) {
  run("100 key P\n300 key b\n500 key Escape\n");
  const auto standard = standard_palette();
  // Shifted once: colour 1 now shows what colour 2 was, colour 251 what colour 1 was.
  EXPECT_EQ(shown_dac_[3], standard[6]);
  EXPECT_EQ(shown_dac_[251 * 3], standard[3]);
  EXPECT_EQ(pc::machine().video.mode, 0x03);
}

TEST(TourProgram, RunsHeadlessFromAScriptAndSavesItsPalette) {
  TempFolder folder;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  mode13_test::write_file(folder / "run.txt",
                          click(100, 38, 181) + "400 screenshot tour.png\n" + click(500, 284, 181));
  const auto result = mode13_test::run_program(
      TOOLKIT_TOUR, {"MODE13_HOST=headless", "MODE13_SCRIPT=run.txt"}, folder.path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(read_file(folder / "tour.pal").size(), 768u);
  EXPECT_TRUE(std::filesystem::exists(folder / "tour.png"));
}

// A script that ends on a key, the tour still running: the key's save is finished in the
// second the machine waits, then the run ends with status 1 and a line saying why.
TEST(TourProgram, AScriptThatEndsOnAKeyLetsItsSaveFinish) {
  TempFolder folder;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  mode13_test::write_file(folder / "run.txt", "200 key s\n");
  const auto result = mode13_test::run_program(
      TOOLKIT_TOUR, {"MODE13_HOST=headless", "MODE13_SCRIPT=run.txt"}, folder.path());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "mode13: the input script run.txt ended before the program did\n");
  EXPECT_EQ(read_file(folder / "tour.pal").size(), 768u);
}

}  // namespace
