// The tones in a recording of the speaker's square wave: runs of samples that are not
// silent, each with its place, its length and the frequency its rising edges give.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace mode13_test {

struct HeardTone {
  std::int64_t first = 0;   // its first sample
  std::int64_t length = 0;  // in samples
  double hertz = 0;         // from its rising edges; 0 for less than two periods
  bool full_swing = true;   // every sample +amplitude or -amplitude
};

inline std::vector<HeardTone> heard_tones(const std::vector<std::int16_t>& samples, int rate,
                                          int amplitude) {
  std::vector<HeardTone> tones;
  for (std::size_t i = 0; i < samples.size();) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    HeardTone tone;
    tone.first = static_cast<std::int64_t>(first);
    std::vector<std::size_t> rises;
    for (; i < samples.size() && samples[i] != 0; ++i) {
      tone.full_swing = tone.full_swing && std::abs(samples[i]) == amplitude;
      if (samples[i] > 0 && (i == first || samples[i - 1] < 0)) rises.push_back(i);
    }
    tone.length = static_cast<std::int64_t>(i - first);
    if (rises.size() > 2)
      tone.hertz = (rises.size() - 1) * static_cast<double>(rate) /
                   static_cast<double>(rises.back() - rises[0]);
    tones.push_back(tone);
  }
  return tones;
}

}  // namespace mode13_test
