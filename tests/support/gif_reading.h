// An animated GIF read back whole with giflib, as an image tool reads it.
#pragma once

#include <gif_lib.h>

#include <string>
#include <vector>

namespace mode13_test {

struct ReadBack {
  bool whole = false;  // giflib read every frame and the trailer
  std::string error;   // why not
  int width = 0, height = 0;
  std::vector<int> delays;  // hundredths of a second
  std::vector<std::vector<GifByteType>> frames;
  std::vector<std::vector<GifColorType>> colours;
};

ReadBack read_gif(const std::string& path);

// The sum of the frames' delays, in hundredths of a second.
int total_delay(const ReadBack& gif);

}  // namespace mode13_test
