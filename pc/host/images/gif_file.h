// Writes an animated GIF, frame by frame: each frame a picture of colour indices with its
// own 256-colour table (6-bit DAC colours) and its delay. Written through giflib.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/host/frame.h"

namespace pc {

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // row after row
  DacColours dac{};
  bool operator==(const IndexedPicture&) const = default;
};

class GifFile {
 public:
  // Creates the file at `path`; on failure returns null and says why in `error`.
  static std::unique_ptr<GifFile> create(const std::string& path, std::string& error);
  ~GifFile();
  GifFile(const GifFile&) = delete;
  GifFile& operator=(const GifFile&) = delete;

  // The longest delay a frame can carry: 65535 hundredths of a second.
  static constexpr int kLongestDelay = 65535;

  // Adds a frame shown for `delay` hundredths of a second (at most kLongestDelay). The
  // first frame sets the canvas's size; a picture of another size is scaled to it.
  void add(const IndexedPicture& picture, int delay);
  // Writes the trailer and closes the file; false when anything could not be written.
  bool close();

 private:
  struct Gif;
  explicit GifFile(Gif* gif);
  Gif* gif_;
  bool started_ = false, failed_ = false, closed_ = false;
  int canvas_width_ = 0, canvas_height_ = 0;
};

}  // namespace pc
