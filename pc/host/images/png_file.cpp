/*
 * Encodes the picture to a PNG wholly in memory, then hands the finished bytes to the replacement
 * file, so an encoding failure never touches the disk. Both writers share encode_png and differ in
 * the name: one replaces what stands at a path, the other tries numbered names until one is free.
 */
#include "pc/host/images/png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <vector>

#include "pc/files/replacement_file.h"

namespace pc {

namespace {

void append(png_structp png, png_bytep bytes, png_size_t size) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out.insert(out.end(), bytes, bytes + size);
}

// libpng falls back on its own flush, which expects a stdio FILE, when given none; a vector has
// nothing to flush.
void no_flush(png_structp) {}

// The picture encoded as a PNG, in memory; false when libpng fails (out of memory).
bool encode_png(const Picture& picture, std::vector<std::uint8_t>& out) {
  out.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Made before setjmp, so that a jump back from a libpng error does not skip its construction or
  // destruction.
  std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * 3);
  // libpng reports errors by jumping back here with a nonzero value, from any of the calls below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, append, no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    const std::uint32_t* pixels = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
    for (int x = 0; x < picture.width; ++x) {
      // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFF336699 gives
      // the bytes 33h, 66h, 99h, the top byte being dropped.
      row[3 * x] = static_cast<png_byte>(pixels[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(pixels[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(pixels[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_png(const std::string& path, const Picture& picture, std::string& reason) {
  std::vector<std::uint8_t> bytes;
  if (!encode_png(picture, bytes)) {
    reason = "the PNG could not be made (out of memory)";
    return false;
  }
  bool opened = false;
  return replace_file(path, bytes.data(), bytes.size(), reason, opened);
}

bool write_png_as_new(const std::function<std::string(int)>& name, int first, int last,
                      const Picture& picture, std::string& written, std::string& reason) {
  std::vector<std::uint8_t> bytes;
  if (!encode_png(picture, bytes)) {
    reason = "the PNG could not be made (out of memory)";
    return false;
  }
  ReplacementFile file;
  // The bytes are written once, before the search; the loop only tries names for the finished
  // file.
  if (!file.open_new(name(first), reason)) return false;
  file.write(bytes.data(), bytes.size());
  for (int n = first; n <= last; ++n) {
    bool taken = false;
    if (file.finish_as_new(name(n), taken, reason)) {
      written = name(n);
      return true;
    }
    // Only a taken name is worth trying the next number for; another failure ends the search with
    // its own reason.
    if (!taken) return false;
  }
  reason = "every name up to " + name(last) + " is taken";
  return false;
}

}  // namespace pc
