// The window's speaker stream, fed tone changes and asked for buffers as an audio device
// asks: evenly, unevenly, after a stall at start, on a sample clock that drifts from the
// program's. Each tone must come out as many samples long as its time says, to within one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "heard_tones.h"
#include "pc/host/sdl/speaker_stream.h"

namespace {

using mode13_test::heard_tones;
using mode13_test::HeardTone;
using pc::SpeakerStream;

constexpr int kRate = 48000;
constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kNsPerSecond = 1'000'000'000;

// A tone the program plays: `hertz` from `at_ns` for `length_ns`, its changes made by the
// program at their times plus `made_late_ns`.
struct PlayedTone {
  unsigned hertz;
  std::int64_t at_ns;
  std::int64_t length_ns;
  std::int64_t made_late_ns = 0;
};

struct Request {
  std::int64_t now_ns;
  std::int64_t first_sample;
  bool playing_after;
};

struct Recording {
  std::vector<std::int16_t> samples;
  std::vector<Request> requests;
  std::int64_t delay_ns = 0;

  // Where on the clock sample `s` belongs by its request: a delay behind the request.
  std::int64_t heard_at(std::int64_t s) const {
    auto r = std::upper_bound(requests.begin(), requests.end(), s,
                              [](std::int64_t v, const Request& q) { return v < q.first_sample; });
    --r;
    return r->now_ns - delay_ns + (s - r->first_sample) * kNsPerSecond / kRate;
  }
};

// Plays `tones` through a stream asked for `buffer` samples at each time `request_at(k)`
// gives, until `end_ns`.
Recording play(const std::vector<PlayedTone>& tones, int buffer,
               const std::function<std::int64_t(int)>& request_at, std::int64_t end_ns) {
  struct Made {
    std::int64_t made_ns, at_ns;
    unsigned hertz;
  };
  std::vector<Made> changes;
  for (const PlayedTone& t : tones) {
    changes.push_back({t.at_ns + t.made_late_ns, t.at_ns, t.hertz});
    changes.push_back({t.at_ns + t.length_ns + t.made_late_ns, t.at_ns + t.length_ns, 0});
  }
  std::stable_sort(changes.begin(), changes.end(),
                   [](const Made& a, const Made& b) { return a.made_ns < b.made_ns; });

  SpeakerStream stream(kRate, buffer);
  Recording run;
  run.delay_ns = stream.delay_ns();
  std::size_t made = 0;
  for (int k = 0;; ++k) {
    const std::int64_t now = request_at(k);
    if (now > end_ns) break;
    for (; made < changes.size() && changes[made].made_ns <= now; ++made)
      stream.change(changes[made].at_ns, changes[made].hertz);
    const std::size_t first = run.samples.size();
    run.samples.resize(first + buffer);
    stream.fill(now, run.samples.data() + first, buffer);
    run.requests.push_back({now, static_cast<std::int64_t>(first), stream.playing()});
  }
  return run;
}

std::int64_t samples_in(std::int64_t ns) {
  return ns * kRate / kNsPerSecond;
}

// Every tone heard whole, at its frequency, and `on_time` ones a delay behind their time.
void expect_heard(const Recording& run, const std::vector<PlayedTone>& played,
                  const std::vector<bool>& on_time) {
  const std::vector<HeardTone> heard = heard_tones(run.samples, kRate, SpeakerStream::kAmplitude);
  ASSERT_EQ(heard.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE("tone " + std::to_string(i) + " of " + std::to_string(played[i].hertz) + " Hz");
    EXPECT_NEAR(heard[i].length, samples_in(played[i].length_ns), 1);
    EXPECT_NEAR(heard[i].hertz, played[i].hertz, played[i].hertz * 0.005);
    if (on_time[i]) {
      EXPECT_NEAR(run.heard_at(heard[i].first), played[i].at_ns, SpeakerStream::kMarginNs)
          << "not heard its delay behind the clock";
    }
  }
}

const std::vector<PlayedTone> kThreeTones = {
    {1000, 400 * kMs, 100 * kMs}, {440, 800 * kMs, 37 * kMs}, {2000, 1137 * kMs, 250 * kMs}};

// Requests a buffer's time apart, from `start_ns`, times `slowness` (1: the sample clock
// keeps the program's time).
std::function<std::int64_t(int)> even_requests(int buffer, std::int64_t start_ns = 0,
                                               double slowness = 1) {
  return [=](int k) {
    return start_ns +
           static_cast<std::int64_t>(k * double{kNsPerSecond} * buffer / kRate * slowness);
  };
}

class SpeakerStreamBuffers : public ::testing::TestWithParam<int> {};

TEST_P(SpeakerStreamBuffers, PlaysEachToneAsLongAsItsTimeAtItsPlaceBehindTheClock) {
  const int buffer = GetParam();
  const Recording run = play(kThreeTones, buffer, even_requests(buffer), 2000 * kMs);
  expect_heard(run, kThreeTones, {true, true, true});
  EXPECT_GE(run.delay_ns, std::int64_t{buffer} * kNsPerSecond / kRate) << "at least a buffer";
}

TEST_P(SpeakerStreamBuffers, KeepsTheLengthsWhenTheRequestsComeUnevenly) {
  const int buffer = GetParam();
  // Early or late by up to the margin, in a pattern that does not repeat with the tones.
  const auto uneven = [buffer](int k) {
    const std::int64_t jitter = ((k * 7919) % 17 - 8) * SpeakerStream::kMarginNs / 8;
    return std::max<std::int64_t>(0, even_requests(buffer)(k) + jitter);
  };
  const Recording run = play(kThreeTones, buffer, uneven, 2000 * kMs);
  expect_heard(run, kThreeTones, {true, true, true});
}

TEST_P(SpeakerStreamBuffers, AToneMadeAfterItsTimeIsHeardWholeAndShifted) {
  const int buffer = GetParam();
  // Its changes reach the stream after the buffer of its start has been played.
  const std::vector<PlayedTone> tones = {
      {1000, 400 * kMs, 100 * kMs, std::int64_t{buffer} * kNsPerSecond / kRate + 40 * kMs},
      {440, 900 * kMs, 37 * kMs}};
  const Recording run = play(tones, buffer, even_requests(buffer), 1500 * kMs);
  expect_heard(run, tones, {false, true});
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpeakerStreamBuffers, ::testing::Values(64, 256, 512, 1000, 4096),
                         [](const auto& info) { return std::to_string(info.param) + "Samples"; });

TEST(SpeakerStream, AStreamThatStallsAtStartPlaysTheFirstToneWholeAndIsNotPlayingUntilItRuns) {
  // As a sound service starting a stream: one buffer at once, then nothing for 1.5 s.
  constexpr int buffer = 512;
  const auto stalled = [](int k) {
    return k == 0 ? std::int64_t{0} : even_requests(buffer, 1500 * kMs)(k - 1);
  };
  const std::vector<PlayedTone> tones = {{1000, 400 * kMs, 100 * kMs},
                                         {440, 2000 * kMs, 100 * kMs}};
  const Recording run = play(tones, buffer, stalled, 2500 * kMs);
  expect_heard(run, tones, {false, true});

  for (const Request& r : run.requests) {
    SCOPED_TRACE("request at " + std::to_string(r.now_ns / kMs) + " ms");
    if (r.now_ns < 1500 * kMs + SpeakerStream::kSteadyForPlayingNs) {
      EXPECT_FALSE(r.playing_after);
    } else if (r.now_ns > 1500 * kMs + SpeakerStream::kSteadyForPlayingNs + 20 * kMs) {
      EXPECT_TRUE(r.playing_after);
    }
  }
}

TEST(SpeakerStream, ABurstOfRequestsAtStartIsNotPlaying) {
  constexpr int buffer = 256;
  const auto burst = [](int k) {
    return k < 40 ? std::int64_t{k} * 1000 : even_requests(buffer, 500 * kMs)(k - 40);
  };
  const Recording run = play(std::vector<PlayedTone>{}, buffer, burst, 520 * kMs);
  for (const Request& r : run.requests) EXPECT_FALSE(r.playing_after) << r.now_ns;
}

class SpeakerStreamDrift : public ::testing::TestWithParam<double> {};

TEST_P(SpeakerStreamDrift, StaysItsDelayBehindTheClockAndKeepsEveryLength) {
  // A tone every 700 ms for a minute, on a sample clock a little slow or fast.
  std::vector<PlayedTone> tones;
  std::vector<bool> on_time;
  for (std::int64_t at = 400 * kMs; at < 60'000 * kMs; at += 700 * kMs) {
    tones.push_back({1000, at, 100 * kMs});
    on_time.push_back(true);
  }
  const Recording run = play(tones, 512, even_requests(512, 0, GetParam()), 61'000 * kMs);
  expect_heard(run, tones, on_time);
}

INSTANTIATE_TEST_SUITE_P(Clocks, SpeakerStreamDrift, ::testing::Values(0.999, 1.001),
                         [](const auto& info) {
                           return info.param < 1 ? std::string("FastSamples")
                                                 : std::string("SlowSamples");
                         });

struct BurstCase {
  const char* name;
  unsigned last_hertz;
};

class SpeakerStreamFullQueue : public ::testing::TestWithParam<BurstCase> {};

TEST_P(SpeakerStreamFullQueue, EndsInTheProgramsLastTone) {
  SpeakerStream stream(kRate, 512);
  // More changes than the queue holds, a microsecond apart, before any request.
  const int changes = 3 * static_cast<int>(pc::ToneQueue::kCapacity);
  for (int i = 0; i < changes; ++i) stream.change(100 * kMs + i * 1000, i % 2 ? 0 : 700);
  stream.change(100 * kMs + changes * 1000, GetParam().last_hertz);
  std::vector<std::int16_t> samples(512);
  for (int k = 0; k < 40; ++k)
    stream.fill(even_requests(512)(k), samples.data(), static_cast<int>(samples.size()));
  const bool silent =
      std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; });
  EXPECT_EQ(silent, GetParam().last_hertz == 0);
}

INSTANTIATE_TEST_SUITE_P(Lasts, SpeakerStreamFullQueue,
                         ::testing::Values(BurstCase{"Silence", 0}, BurstCase{"ATone", 500}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
