// The keyboard through the BIOS, the clock and input status through DOS, and the beep.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "graph.h"
#include "lowlevel.h"
#include "pc/runtime/dos.h"
#include "support/machine_fixture.h"

namespace {

using mode13_test::boot_headless;
using mode13_test::MachineTest;

constexpr std::int64_t kMillisecond = 1'000'000;

// ---- keys waiting -----------------------------------------------------------------------

class Keyboard : public MachineTest {};

TEST_F(Keyboard, KeypressedGivesZeroAtOnceWhenNoKeyWaits) {
  const std::int64_t before = machine().clock.now();
  EXPECT_EQ(m_keypressed(), 0);
  EXPECT_LT(machine().clock.now() - before, kMillisecond) << "it does not wait";
}

TEST_F(Keyboard, KeypressedGivesMinusOneUntilTheKeyIsTaken) {
  machine().keyboard.strike(0x1E, 'a');
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m_keypressed(), -1) << "call " << i;
  EXPECT_EQ(machine().keyboard.size(), 1) << "the key is left waiting";
  unsigned char carat = 0;
  m_getch(carat);
  EXPECT_EQ(carat, 'a');
  EXPECT_EQ(m_keypressed(), 0);
}

TEST_F(Keyboard, ScangetThenGetchTakeTwoKeys) {
  machine().keyboard.strike(0x1E, 'a');
  machine().keyboard.strike(0x30, 'b');
  EXPECT_EQ(m_scanget(), 0x1E);
  unsigned char carat = 0;
  m_getch(carat);
  EXPECT_EQ(carat, 'b') << "the second key's character, not the first key's";
  EXPECT_TRUE(machine().keyboard.empty());
}

TEST_F(Keyboard, GetchWithoutArgumentTakesOneKeyAndDropsIt) {
  machine().keyboard.strike(0x10, 'q');
  machine().keyboard.strike(0x11, 'w');
  m_getch();
  EXPECT_EQ(m_scanget(), 0x11);
  EXPECT_EQ(m_keypressed(), 0);
}

TEST(KeyboardScript, KeysWithoutACharacterGiveZeroAndTheirScanCode) {
  struct Case {
    const char* name;
    unsigned char scan_code;
  } cases[] = {{"F1", 0x3B}, {"F10", 0x44}, {"Up", 0x48}, {"Left", 0x4B}, {"Delete", 0x53}};
  for (const Case& c : cases) {
    boot_headless(std::string("0 key ") + c.name + "\n0 key " + c.name + "\n");
    unsigned char carat = 0xFF;
    m_getch(carat);
    EXPECT_EQ(carat, 0) << c.name;
    EXPECT_EQ(m_scanget(), c.scan_code) << c.name;
  }
}

TEST(KeyboardScript, AFullBufferDropsTheSixteenthKey) {
  std::string script;
  for (char c = 'a'; c <= 'p'; ++c) script += std::string("0 key ") + c + "\n";
  boot_headless(script);
  for (char expected = 'a'; expected <= 'o'; ++expected) {
    unsigned char carat = 0;
    m_getch(carat);
    EXPECT_EQ(carat, expected);
  }
  EXPECT_EQ(m_keypressed(), 0) << "'p' came while the buffer was full";
}

TEST(KeyboardScript, GetchWaitsForAKeyWhileTheScreenGoesOnBeingShown) {
  pc::HeadlessHost& host = boot_headless("500 key x\n");
  unsigned char carat = 0;
  m_getch(carat);
  EXPECT_EQ(carat, 'x');
  EXPECT_GE(pc::machine().clock.now(), 500 * kMillisecond);
  EXPECT_GE(host.scan_outs(), 35) << "70 scan-outs a second during the wait";
}

TEST(KeyboardScriptDeathTest, AWaitForAKeyTheScriptNeverGivesEndsTheRun) {
  EXPECT_EXIT(
      {
        boot_headless("0 key a\n");
        m_getch();
        m_getch();
      },
      ::testing::ExitedWithCode(1), "waits for a key, and the input script has no more input");
}

// ---- clock ------------------------------------------------------------------------------

class Clock : public MachineTest {};

TEST_F(Clock, GettimeWritesHoursMinutesSecondsAndHundredths) {
  // A headless machine's day starts at noon, on its virtual clock.
  delay(((1 * 60 + 2) * 60 + 3) * 1000 + 450);
  unsigned char h = 255, m = 255, s = 255, c = 255;
  m_gettime(h, m, s, c);
  EXPECT_EQ(h, 13);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(s, 3);
  EXPECT_EQ(c, 45);
}

TEST_F(Clock, GettimeWrapsAtMidnight) {
  delay(12 * 3600 * 1000 + 61'000);
  unsigned char h = 255, m = 255, s = 255, c = 255;
  m_gettime(h, m, s, c);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(c, 0);
}

// The headless host on the host's real clock instead of virtual time.
class RealTimeHost : public pc::HeadlessHost {
 public:
  bool virtual_time() const override { return false; }
};

long hundredths_of_local_day() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local;
  localtime_r(&ts.tv_sec, &local);
  return ((local.tm_hour * 60L + local.tm_min) * 60 + local.tm_sec) * 100 + ts.tv_nsec / 10'000'000;
}

TEST(RealClock, GettimeReadsTheHostsLocalTimeOfDay) {
  pc::boot(std::make_unique<RealTimeHost>());
  const long before = hundredths_of_local_day();
  unsigned char h = 255, m = 255, s = 255, c = 255;
  m_gettime(h, m, s, c);
  const long after = hundredths_of_local_day();
  EXPECT_LE(h, 23);
  EXPECT_LE(m, 59);
  EXPECT_LE(s, 59);
  EXPECT_LE(c, 99);
  if (after < before) GTEST_SKIP() << "midnight passed during the read";
  const long read = ((h * 60L + m) * 60 + s) * 100 + c;
  EXPECT_GE(read, before);
  EXPECT_LE(read, after);
}

// ---- speaker ----------------------------------------------------------------------------

class Speaker : public MachineTest {};

TEST_F(Speaker, BeepSoundsOneThousandHertzForOneHundredMilliseconds) {
  const std::int64_t start = machine().clock.now();
  beep();
  ASSERT_EQ(host().tones().size(), 1u);
  const pc::ToneRecord& tone = host().tones()[0];
  EXPECT_EQ(tone.hertz, 1000u);
  EXPECT_EQ(tone.length_ns, 100 * kMillisecond + pc::Clock::kEntryStepNs)
      << "the delay, and the entry step of nosound itself";
  EXPECT_EQ(machine().speaker.hertz, 0u) << "the speaker is off when beep returns";
  EXPECT_GE(machine().clock.now() - start, 100 * kMillisecond) << "beep holds the caller";
}

TEST_F(Speaker, TwoBeepsAreTwoTones) {
  beep();
  delay(50);
  beep();
  ASSERT_EQ(host().tones().size(), 2u);
  EXPECT_EQ(host().tones()[1].hertz, 1000u);
  EXPECT_GE(host().tones()[1].start_ns - host().tones()[0].start_ns, 150 * kMillisecond);
  EXPECT_EQ(host().tones()[1].length_ns / kMillisecond, 100);
}

// A machine on the real clock whose scan-outs, once armed, take long, and whose tone
// changes may take the host a while too: as a sleep on a busy desktop can wake late, and
// as a page hands a frame to the browser.
class SlowHost : public RealTimeHost {
 public:
  void scan_out(std::int64_t now_ns, const pc::Frame& frame,
                std::vector<pc::InputEvent>& input) override {
    RealTimeHost::scan_out(now_ns, frame, input);
    if (slow_scan_outs == 0) return;
    --slow_scan_outs;
    pause(scan_out_ns);
  }
  void tone(std::int64_t now_ns, unsigned hertz) override {
    RealTimeHost::tone(now_ns, hertz);
    pause(tone_ns);
  }
  static void pause(std::int64_t ns) {
    timespec t{0, static_cast<long>(ns)};
    nanosleep(&t, nullptr);
  }

  int slow_scan_outs = 0;
  std::int64_t scan_out_ns = 30 * kMillisecond;
  std::int64_t tone_ns = 0;
};

// The first tone, a 20 ms delay long, with each tone change keeping the host 3 ms: the delay
// still counts from the change.
void expect_a_first_tone_as_long_as_its_delay(SlowHost& host) {
  host.tone_ns = 3 * kMillisecond;
  sound(1000);
  delay(20);
  nosound();
  ASSERT_EQ(host.tones().size(), 1u);
  EXPECT_NEAR(host.tones()[0].length_ns, 20 * kMillisecond, kMillisecond);
}

TEST(RealClockSpeaker, ATonesEndCarriesTheDelaysDeadlineNotTheLateWaking) {
  auto owned = std::make_unique<SlowHost>();
  SlowHost& host = *owned;
  pc::boot(std::move(owned));
  sound(1000);
  host.slow_scan_outs = 1;  // the first within the delay
  const std::int64_t started = pc::machine().clock.now();
  delay(20);
  EXPECT_GE(pc::machine().clock.now() - started, 30 * kMillisecond)
      << "the delay met the slow scan-out and woke late";
  nosound();
  ASSERT_EQ(host.tones().size(), 1u);
  EXPECT_NEAR(host.tones()[0].length_ns, 20 * kMillisecond, 2 * kMillisecond);

  // The next delay counts from there too: the tone it holds is as long as the delay.
  sound(440);
  delay(10);
  nosound();
  ASSERT_EQ(host.tones().size(), 2u);
  EXPECT_NEAR(host.tones()[1].length_ns, 10 * kMillisecond, 2 * kMillisecond);

  // A wait for a time already past ends, for the program, where it began: its time never
  // goes back, and the next tone starts after the last one ended.
  pc::machine().wait_until(0);
  sound(440);
  ASSERT_EQ(host.tones().size(), 3u);
  EXPECT_GE(host.tones()[2].start_ns, host.tones()[1].start_ns + host.tones()[1].length_ns);
}

TEST(RealClockSpeaker, AToneChangeTakesNoneOfTheDelayAfterItInAProgramThatNeverWaited) {
  auto owned = std::make_unique<SlowHost>();
  SlowHost& host = *owned;
  pc::boot(std::move(owned));
  // Slow scan-outs, with no wait between them: more of the machine's work than it keeps off
  // the program's time.
  host.scan_out_ns = 5 * kMillisecond;
  host.slow_scan_outs = 3;
  while (host.slow_scan_outs > 0) {
    SlowHost::pause(kMillisecond);
    pc::catch_up();
  }
  ASSERT_NO_FATAL_FAILURE(expect_a_first_tone_as_long_as_its_delay(host));
}

TEST(RealClockSpeaker, TheMachinesOwnWorkTakesNoneOfTheProgramsTime) {
  auto owned = std::make_unique<SlowHost>();
  SlowHost& host = *owned;
  pc::boot(std::move(owned));
  pc::catch_up();  // the first scan-out

  ASSERT_NO_FATAL_FAILURE(expect_a_first_tone_as_long_as_its_delay(host));

  // A silence, and tone changes that keep the host no time: the machine keeps at most 10 ms
  // of its own work since a wait off the program's time, and a busy desktop can stretch the
  // host's 3 ms past that.
  delay(20);
  host.tone_ns = 0;

  // The program works 15 ms, or as long as that takes on a busy desktop, then a scan-out
  // at an entry point takes 5 ms: the work counts, the scan-out does not.
  sound(440);
  const std::int64_t work_start = pc::machine().clock.now();
  SlowHost::pause(15 * kMillisecond);
  const std::int64_t work_ns = pc::machine().clock.now() - work_start;
  host.slow_scan_outs = 1;
  host.scan_out_ns = 5 * kMillisecond;
  pc::catch_up();
  EXPECT_EQ(host.slow_scan_outs, 0) << "the entry point met the scan-out";
  delay(20);
  nosound();
  ASSERT_EQ(host.tones().size(), 2u);
  EXPECT_NEAR(host.tones()[1].length_ns, work_ns + 20 * kMillisecond, kMillisecond)
      << "the program worked " << work_ns << " ns";
}

}  // namespace
