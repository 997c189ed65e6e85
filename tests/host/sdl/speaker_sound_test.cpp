// The speaker in a real window, heard through a desktop sound server of the test's own: a
// program plays tones with a plain sound, delay and nosound, and the server's null sink
// records what the window's stream gives it. Silence is 0 and a tone is a square wave of
// +4000 and -4000 that never touches 0, so each tone's first and last samples, and with
// them its length, are exact to a sample.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "heard_tones.h"
#include "pc/host/sdl/speaker_stream.h"
#include "sound_server.h"
#include "support/child_process.h"
#include "support/machine_fixture.h"
#include "virtual_display.h"

namespace {

using mode13_test::ChildProcess;
using mode13_test::heard_tones;
using mode13_test::HeardTone;
using mode13_test::read_file;
using mode13_test::SoundServer;
using mode13_test::TempFolder;
using mode13_test::VirtualDisplay;
using std::chrono::milliseconds;

constexpr int kRate = 48000;

struct PlayedTone {
  unsigned hertz;
  int milliseconds;
};

std::string describe(const std::vector<HeardTone>& tones) {
  std::ostringstream text;
  for (const HeardTone& t : tones)
    text << "\n  at sample " << t.first << ": " << t.length << " samples, " << t.hertz << " Hz";
  return text.str();
}

TEST(SpeakerSound, EachToneLastsItsDelayAtItsFrequencyAndTheFirstIsHeardWholeAndOnTime) {
  if (!mode13_test::xvfb_installed())
    GTEST_SKIP() << "Xvfb is not installed; Debian's xvfb package runs these tests";
  if (!mode13_test::sound_server_installed())
    GTEST_SKIP() << "no sound server; Debian's pulseaudio and pulseaudio-utils run this test";
  VirtualDisplay display;
  ASSERT_TRUE(display.ready()) << display.error();
  SoundServer server(kRate);
  ASSERT_TRUE(server.ready()) << server.error();
  ASSERT_TRUE(server.start_recording()) << server.error();

  // The first 400 ms after the graphics start, the next ones 300 ms after each other, the
  // last just before the program ends.
  const std::vector<PlayedTone> played = {
      {1000, 100}, {1000, 100}, {440, 37}, {2000, 250}, {3000, 3}};
  std::vector<std::string> argv{BEEPS};
  for (const PlayedTone& t : played)
    argv.push_back(std::to_string(t.hertz) + ":" + std::to_string(t.milliseconds));

  TempFolder folder, logs;
  std::filesystem::copy_file(MODE13_DRIVER_FILE, folder / "SVGA256.BGI");
  // The window on the test's display, the sound on the test's server; nothing else forced.
  std::vector<std::string> environment = server.environment();
  environment.push_back("DISPLAY=" + display.name());
  environment.push_back("WAYLAND_DISPLAY=");
  const auto started = std::chrono::steady_clock::now();
  ChildProcess program(argv, environment, folder.path(), logs / "out", logs / "err");
  ASSERT_TRUE(program.started());
  const auto status = program.wait_for_exit(milliseconds(20000));
  ASSERT_EQ(status, std::optional<int>(0)) << read_file(logs / "err");
  EXPECT_EQ(read_file(logs / "err"), "") << "the program said something";

  const auto ran =
      std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started);
  const std::vector<HeardTone> heard = heard_tones(server.stop_recording(ran + milliseconds(500)),
                                                   kRate, pc::SpeakerStream::kAmplitude);
  ASSERT_EQ(heard.size(), played.size()) << "heard:" << describe(heard) << "\n" << server.log();
  for (std::size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE("tone " + std::to_string(i) + ": " + std::to_string(played[i].hertz) + " Hz for " +
                 std::to_string(played[i].milliseconds) + " ms; heard:" + describe(heard));
    const std::size_t samples = played[i].milliseconds * kRate / 1000;
    EXPECT_NEAR(static_cast<double>(heard[i].length), static_cast<double>(samples), 1);
    EXPECT_TRUE(heard[i].full_swing) << "the sink changed the samples: the lengths are not exact";
    if (heard[i].hertz > 0) {
      EXPECT_NEAR(heard[i].hertz, played[i].hertz, played[i].hertz * 0.005);
    }
    if (i == 0) continue;
    // Silence may be stretched or shortened by the stream's margin, never more: the first
    // tone was not played late after a sound service that started the stream late.
    const double gap_ms =
        (heard[i].first - (heard[i - 1].first + heard[i - 1].length)) * 1000.0 / kRate;
    EXPECT_NEAR(gap_ms, 300, 10) << "the silence before it";
  }
}

}  // namespace
