// Writes an animated GIF, frame by frame: each frame a picture of colour indices with its
// own 256-colour table (6-bit DAC colours) and its delay. Written through giflib into a
// file that takes its name only when closed whole (pc/files/replacement_file.h), so a
// recording that fails, or a run that never closes it, leaves what stood there as it was.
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
  // Starts the file for `path`; when it cannot be written, returns null and says why in
  // `reason`.
  static std::unique_ptr<GifFile> create(const std::string& path, std::string& reason);
  ~GifFile();
  GifFile(const GifFile&) = delete;
  GifFile& operator=(const GifFile&) = delete;

  // The longest delay a frame can carry: 65535 hundredths of a second.
  static constexpr int kLongestDelay = 65535;

  // Adds a frame shown for `delay` hundredths of a second (at most kLongestDelay). The
  // first frame sets the canvas's size; a picture of another size is scaled to it.
  void add(const IndexedPicture& picture, int delay);
  // Writes the trailer and gives the file its name; false with the reason when anything
  // could not be written, the name then keeping what it held.
  bool close(std::string& reason);

 private:
  struct Gif;
  explicit GifFile(Gif* gif);
  Gif* gif_;
  bool started_ = false, failed_ = false, closed_ = false;
  std::string reason_;  // why it failed, once it has
  int canvas_width_ = 0, canvas_height_ = 0;
};

}  // namespace pc
