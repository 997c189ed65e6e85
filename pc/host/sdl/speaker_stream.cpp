#include "pc/host/sdl/speaker_stream.h"

#include <algorithm>

namespace pc {

namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return q * b > a ? q - 1 : q;
}

}  // namespace

SpeakerStream::SpeakerStream(int rate, int buffer_samples)
    : rate_(rate),
      // A buffer, and the margin either way: a buffer asked for early by the margin, while
      // the stream's place is late by it, still plays only changes already made.
      delay_ns_(std::int64_t{buffer_samples} * kNsPerSecond / rate + 2 * kMarginNs) {}

std::int64_t SpeakerStream::time_of(std::int64_t sample) const {
  const std::int64_t since = sample - anchor_sample_;
  return anchor_ns_ + since / rate_ * kNsPerSecond + since % rate_ * kNsPerSecond / rate_;
}

std::int64_t SpeakerStream::sample_at(std::int64_t ns) const {
  // The ceiling of (ns - anchor) * rate / 1e9, in whole seconds and a rest, so that it
  // stays exact and within range however long the stream has run.
  const std::int64_t since = ns - anchor_ns_;
  const std::int64_t seconds = floor_div(since, kNsPerSecond);
  const std::int64_t rest = since - seconds * kNsPerSecond;
  return anchor_sample_ + seconds * rate_ + (rest * rate_ + kNsPerSecond - 1) / kNsPerSecond;
}

void SpeakerStream::note_pace(std::int64_t now_ns) {
  if (pace_since_ns_ >= 0) {
    const std::int64_t taken_ns = (next_sample_ - pace_since_sample_) * kNsPerSecond / rate_;
    const std::int64_t gap = taken_ns - (now_ns - pace_since_ns_);
    if (gap < -kMarginNs || gap > kMarginNs) pace_since_ns_ = -1;  // a burst, or a stall
  }
  if (pace_since_ns_ < 0) {
    pace_since_ns_ = now_ns;
    pace_since_sample_ = next_sample_;
  } else if (now_ns - pace_since_ns_ >= kSteadyForPlayingNs) {
    playing_.store(true, std::memory_order_release);
  }
}

void SpeakerStream::fill(std::int64_t now_ns, std::int16_t* samples, int count) {
  const std::int64_t behind_clock = now_ns - delay_ns_;  // where this buffer belongs
  if (!placed_) {
    placed_ = true;
    take_place(behind_clock, next_sample_);
  }
  note_pace(now_ns);
  const std::int64_t off = time_of(next_sample_) - behind_clock;
  if ((off < -kMarginNs || off > kMarginNs) && hertz_ == 0) {
    // Silence can give or take the difference; a change due before the place behind the
    // clock starts the buffer, late.
    std::int64_t place = behind_clock;
    ToneChange next;
    if (queue_.front(next)) place = std::min(place, next.at_ns);
    take_place(place, next_sample_);
  }
  play(samples, count);
}

void SpeakerStream::play(std::int16_t* samples, int count) {
  const std::int64_t end = next_sample_ + count;
  ToneChange next;
  while (next_sample_ < end) {
    std::int64_t until = end;  // the current tone lasts until this sample
    bool change_due = false;
    if (queue_.front(next)) {
      std::int64_t at = sample_at(next.at_ns);
      if (at < next_sample_) {
        if (hertz_ == 0) {
          // A tone whose start is late starts with the next buffer: its end, made as late,
          // is then in the queue before the stream comes to it.
          take_place(next.at_ns, end);
          at = end;
        } else {
          // A sounding tone changes here, the least it can be lengthened.
          take_place(next.at_ns, next_sample_);
          at = next_sample_;
        }
      }
      if (at < end) {
        until = at;
        change_due = true;
      }
    }
    for (; next_sample_ < until; ++next_sample_, ++samples) {
      if (hertz_ == 0) {
        *samples = 0;
        continue;
      }
      *samples = 2 * phase_ < rate_ ? kAmplitude : -kAmplitude;
      phase_ = (phase_ + hertz_) % rate_;
    }
    if (change_due) {
      queue_.pop();
      if (hertz_ == 0) phase_ = 0;  // a tone out of silence starts on its rising edge
      hertz_ = next.hertz;
    }
  }
}

}  // namespace pc
