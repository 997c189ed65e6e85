// A picture as 8-bit red, green, blue bytes, read back from a PNG file or from the screen,
// and the searches the window tests make in it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mode13_test {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row after row
  const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads an 8-bit RGB or RGBA PNG file. On failure returns false and says why in `error`.
bool read_png(const std::string& path, RgbImage& image, std::string& error);

// The smallest rectangle holding every pixel that `wanted` picks; empty when none does.
struct Box {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // both corners included
  bool empty() const { return x1 < x0; }
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
  bool operator==(const Box&) const = default;
};
Box bounding_box(const RgbImage& image, const std::function<bool(const Rgb&)>& wanted,
                 const Box& within);
Box whole(const RgbImage& image);

// The places of the pixels that are exactly `color`, as "(x, y)" separated by spaces.
std::string places_of(const RgbImage& image, Rgb color);

}  // namespace mode13_test
