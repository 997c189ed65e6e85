// The graphics driver file, NAME.BGI, in this library's own text format:
//
//   mode13-bgi-driver 1
//   name SVGA256
//   mode 0 320x200x256 bios=13 aspect=5:6
//
// Blank lines and lines starting with '#' are skipped. Each mode line names the driver mode
// number, its size and colours, the video BIOS mode that shows it (hexadecimal) and the
// pixel aspect as width:height of a pixel, by which circles are squashed vertically. A mode
// line must describe a graphics mode of the video card, one byte a pixel (the card has one:
// 320x200 with 256 colours in BIOS mode 13h). A file over 4096 bytes is refused unread, and
// so is a name that is no regular file (a folder, a FIFO, a device), at once: it is never
// waited on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc::bgi {

struct DriverMode {
  int number = 0;
  int width = 0, height = 0, colours = 0;
  std::uint8_t bios_mode = 0;
  int aspect_x = 1, aspect_y = 1;  // vertical radius = radius * aspect_x / aspect_y
};

struct DriverDescription {
  std::string name;
  std::vector<DriverMode> modes;
  const DriverMode* find(int number) const;
};

inline constexpr std::size_t kMaxDriverFileSize = 4096;

// Parses the text of a driver file. On failure returns false and names the fault in `error`.
bool parse_driver_file(std::string_view text, DriverDescription& out, std::string& error);

// Reads and parses `path`. Returns 0 or the library's error code: grFileNotFound when it
// is missing or cannot be read, grInvalidDriver when it is too big or not a driver. For a
// file that is there but cannot be read, `unreadable` says why; it is empty otherwise.
int load_driver_file(const std::string& path, DriverDescription& out, std::string& unreadable);
int load_driver_file(const std::string& path, DriverDescription& out);

}  // namespace pc::bgi
