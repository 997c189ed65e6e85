// The window host on a machine without any sound service or sound card: the speaker's
// tones go nowhere, and the program goes on, its delays returning and its drawing shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pc/host/headless/headless_host.h"
#include "pc/host/host.h"
#include "pc/host/sdl/sdl_host.h"
#include "pc/machine.h"
#include "pc/runtime/dos.h"
#include "pc/runtime/graphics.h"
#include "rgb_image.h"
#include "support/graphics_fixture.h"
#include "support/machine_fixture.h"
#include "virtual_display.h"

namespace {

using mode13_test::TempFolder;
using mode13_test::VirtualDisplay;
using std::chrono::milliseconds;

// Environment variables set for one test and put back after it.
class ScopedEnvironment {
 public:
  void set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(NoAudioDevice, TheSpeakerIsSilentAndTheProgramGoesOn) {
  if (!mode13_test::xvfb_installed())
    GTEST_SKIP() << "Xvfb is not installed; Debian's xvfb package runs these tests";
  VirtualDisplay display;
  ASSERT_TRUE(display.ready()) << display.error();

  // No sound server answers and ALSA knows no device, whatever this machine has.
  TempFolder nowhere;
  mode13_test::write_file(nowhere / "alsa.conf", "");
  ScopedEnvironment environment;
  environment.set("DISPLAY", display.name());
  environment.set("WAYLAND_DISPLAY", "");
  environment.set("XDG_RUNTIME_DIR", nowhere.path());
  environment.set("PULSE_SERVER", "unix:" + (nowhere / "no-pulse"));
  environment.set("PIPEWIRE_REMOTE", nowhere / "no-pipewire");
  environment.set("ALSA_CONFIG_PATH", nowhere / "alsa.conf");

  environment.set("MODE13_SCALE", "1");
  std::string error;
  std::unique_ptr<pc::Host> host = pc::kSdlHost.start(error);
  ASSERT_TRUE(host) << error;
  pc::boot(std::move(host));
  mode13_test::open_graphics();

  sound(1000);
  delay(20);
  setfillstyle(SOLID_FILL, 4);  // red in the default palette
  bar(0, 0, 319, 199);
  delay(100);
  nosound();
  sound(440);
  delay(20);
  nosound();
  EXPECT_EQ(pc::machine().speaker.hertz, 0u);

  const auto window = display.wait_for_window(getpid(), milliseconds(10000));
  ASSERT_TRUE(window) << "no window within 10 s";
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(10000);
  bool red = false;
  while (!red && std::chrono::steady_clock::now() < deadline) {
    delay(10);  // scan-outs go on while the test looks
    const mode13_test::RgbImage image = display.capture(*window);
    red = image.width > 160 && image.height > 120 && image.at(160, 120).r > 0 &&
          image.at(160, 120).g == 0 && image.at(160, 120).b == 0;
  }
  EXPECT_TRUE(red) << "the bar drawn after the tone did not reach the window";

  // A fresh machine ends this one: its window closes and its thread ends.
  mode13_test::boot_headless();
  EXPECT_FALSE(display.window_shown(*window));
}

}  // namespace
