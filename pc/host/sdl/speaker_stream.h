// The speaker's square wave as a stream of samples that plays the clock a fixed delay
// behind it, each change of tone at the sample of its time.
//
// The audio device asks for samples a buffer at a time, when it likes; the program changes
// the tone when it likes. Each buffer starts, in the stream's own reckoning, at a place on
// the clock: the place of its first sample, advancing by a sample's time per sample. The
// stream keeps that place one buffer and a margin behind the clock of the request, so every
// change a buffer plays has been made when the buffer is filled, and a tone of n ms is n ms
// of samples, to within one, whatever the buffer's size.
//
// The sample clock and the program's clock drift apart slowly, and a sound service asks
// unevenly (in a burst at start, or not at all while it starts the stream). While the
// speaker is silent the stream takes its place behind the clock again whenever it has moved
// more than a margin off: silence may be stretched or shortened, never a tone. A change
// whose time has passed when the stream comes to it (the stream lagged, or the program
// made it late) moves the stream's place back to it, so the changes after it keep their
// distances and the tone still sounds whole, shifted.
#pragma once

#include <atomic>
#include <cstdint>

#include "pc/host/sdl/tone_queue.h"

namespace pc {

class SpeakerStream {
 public:
  // How far a request may come early or late, against the sample clock, before the
  // stream takes its place behind the clock again.
  static constexpr std::int64_t kMarginNs = 8'000'000;
  // How long the requests must keep the clock's pace, within the margin, before the stream
  // counts as playing.
  static constexpr std::int64_t kSteadyForPlayingNs = 50'000'000;
  static constexpr std::int16_t kAmplitude = 4000;

  // A stream of `rate` samples a second, asked for `buffer_samples` at a time.
  SpeakerStream(int rate, int buffer_samples);

  // How far behind the clock the stream plays.
  std::int64_t delay_ns() const { return delay_ns_; }

  // The program's thread: from `at_ns` on the tone is `hertz` (0: silence). Changes come
  // in the order of their times.
  void change(std::int64_t at_ns, unsigned hertz) { queue_.push({at_ns, hertz}); }

  // Whether changes wait that the stream has not yet played.
  bool has_pending() const { return queue_.has_pending(); }

  // The audio thread: the next `count` samples, for a request made at `now_ns`.
  void fill(std::int64_t now_ns, std::int16_t* samples, int count);

  // Whether the requests have followed the clock for a while: the sound service plays the
  // stream, and a tone now is heard at its time.
  bool playing() const { return playing_.load(std::memory_order_acquire); }

 private:
  // The place on the clock of sample `sample`, and the first sample at or after `ns`.
  std::int64_t time_of(std::int64_t sample) const;
  std::int64_t sample_at(std::int64_t ns) const;
  // From sample `sample` on, the stream's place runs from `ns`.
  void take_place(std::int64_t ns, std::int64_t sample) {
    anchor_ns_ = ns;
    anchor_sample_ = sample;
  }
  void note_pace(std::int64_t now_ns);
  void play(std::int16_t* samples, int count);

  const int rate_;
  const std::int64_t delay_ns_;
  ToneQueue queue_;

  // The audio thread's own.
  bool placed_ = false;
  std::int64_t anchor_ns_ = 0;      // the place of sample `anchor_sample_`
  std::int64_t anchor_sample_ = 0;  // the stream's place runs on from there by the rate
  std::int64_t next_sample_ = 0;    // samples filled so far
  unsigned hertz_ = 0;
  std::int64_t phase_ = 0;  // within the square wave's period, in 1/rate_ of a period
  // Since when, and since which sample, the requests have kept the clock's pace.
  std::int64_t pace_since_ns_ = -1;
  std::int64_t pace_since_sample_ = 0;
  std::atomic<bool> playing_{false};
};

}  // namespace pc
