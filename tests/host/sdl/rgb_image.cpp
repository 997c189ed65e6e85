/*
 * Decodes a PNG through libpng into rows of plain colours, then scans such pictures pixel by pixel
 * for the tests. Reading either fills the picture and returns true, or frees what libpng and the
 * file hold and returns false with a reason. The searches read pixels without a bounds check, so
 * the area searched must lie inside the picture.
 */
#include "rgb_image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace mode13_test {

bool read_png(const std::string& path, RgbImage& image, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = path + ": cannot be opened";
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::fclose(file);
    error = "out of memory";
    return false;
  }
  // Declared ahead of setjmp: a jump back over its construction would skip its destructor.
  std::vector<png_byte> row;
  // libpng reports errors by jumping back here, so a later failure can leave `image` already
  // resized and partly filled.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    error = path + ": not a whole PNG file";
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  const int color_type = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) != 8 ||
      (color_type != PNG_COLOR_TYPE_RGB && color_type != PNG_COLOR_TYPE_RGB_ALPHA)) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    error = path + ": not an 8-bit RGB PNG";
    return false;
  }
  const int channels = color_type == PNG_COLOR_TYPE_RGB ? 3 : 4;
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, Rgb{});
  row.resize(static_cast<std::size_t>(image.width) * channels);
  for (int y = 0; y < image.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < image.width; ++x) {
      // In an RGBA row pixel 2 starts at byte 8; its fourth byte, the alpha, is dropped.
      const png_byte* p = &row[static_cast<std::size_t>(x) * channels];
      image.pixels[static_cast<std::size_t>(y) * image.width + x] = {p[0], p[1], p[2]};
    }
  }
  // Reads on to the end chunk, so a file cut off after its pixels still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return true;
}

Box bounding_box(const RgbImage& image, const std::function<bool(const Rgb&)>& wanted,
                 const Box& within) {
  // Starts inside out, so the first hit sets all four sides: within 0..20 it begins as 21, 21, -1,
  // -1.
  Box box{within.x1 + 1, within.y1 + 1, within.x0 - 1, within.y0 - 1};
  bool found = false;
  for (int y = within.y0; y <= within.y1; ++y) {
    for (int x = within.x0; x <= within.x1; ++x) {
      if (!wanted(image.at(x, y))) continue;
      found = true;
      if (x < box.x0) box.x0 = x;
      if (y < box.y0) box.y0 = y;
      if (x > box.x1) box.x1 = x;
      if (y > box.y1) box.y1 = y;
    }
  }
  return found ? box : Box{};
}

// An image of no size gives x1 = -1, an empty box.
Box whole(const RgbImage& image) {
  return {0, 0, image.width - 1, image.height - 1};
}

// Goes row by row, so (319, 0) comes before (0, 1); no match gives an empty string.
std::string places_of(const RgbImage& image, Rgb color) {
  std::string places;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!(image.at(x, y) == color)) continue;
      if (!places.empty()) places += ' ';
      places += "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return places;
}

}  // namespace mode13_test
