/*
 * Turns a driver file on disk into a DriverDescription, or into an error code and sometimes a
 * reason. The loader opens the path, insists on a regular file, reads it into a buffer one byte
 * longer than the limit and hands the text to the parser. The parser goes line by line: the header
 * must come first, then a name and mode lines in either order, and a mode line is kept only if the
 * video card's mode table agrees with it. The parser's fault text stops at the loader, whose
 * callers see just the code.
 */
#include "pc/bgi/driver_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "pc/hardware/video_modes.h"
#include "pc/runtime/graphics.h"
#include "pc/text/text_fields.h"

namespace pc::bgi {

// The pointer leads into modes, so adding a mode can invalidate it.
const DriverMode* DriverDescription::find(int number) const {
  for (const DriverMode& m : modes)
    if (m.number == number) return &m;
  return nullptr;
}

namespace {

std::string shown_hex(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

// "320x200x256"
bool parse_size(std::string_view text, DriverMode& mode) {
  // In "320x200x256" a is 3 and b is 7, which cuts out 320, 200 and 256. Without a first x, b
  // inherits npos from a, so one test covers both.
  const std::size_t a = text.find('x');
  const std::size_t b = a == std::string_view::npos ? a : text.find('x', a + 1);
  if (b == std::string_view::npos) return false;
  return parse_number(text.substr(0, a), mode.width) &&
         parse_number(text.substr(a + 1, b - a - 1), mode.height) &&
         parse_number(text.substr(b + 1), mode.colours);
}

bool parse_field(std::string_view word, std::string_view key, std::string_view& value) {
  // A bare key such as "bios=" is refused, because a value needs at least one character.
  if (word.size() <= key.size() || word.substr(0, key.size()) != key) return false;
  value = word.substr(key.size());
  return true;
}

bool parse_mode(const std::vector<std::string_view>& words, DriverMode& mode, std::string& error) {
  std::string_view bios, aspect;
  // The word count is tested first; short-circuiting then keeps words[1] to words[4] in range.
  if (words.size() != 5 || !parse_number(words[1], mode.number) || mode.number < 0 ||
      !parse_size(words[2], mode) || !parse_field(words[3], "bios=", bios) ||
      !parse_field(words[4], "aspect=", aspect)) {
    error = "a mode line reads: mode N WIDTHxHEIGHTxCOLOURS bios=HEX aspect=X:Y";
    return false;
  }
  int bios_mode = 0;
  const std::size_t colon = aspect.find(':');
  // Base 16 makes bios=13 the number 19, the card's mode 13h. The aspect parts end up in 1 to
  // 1000, so dividing by aspect_y cannot divide by zero.
  if (!parse_number(bios, bios_mode, 16) || colon == std::string_view::npos ||
      !parse_number(aspect.substr(0, colon), mode.aspect_x) ||
      !parse_number(aspect.substr(colon + 1), mode.aspect_y) || mode.aspect_x <= 0 ||
      mode.aspect_y <= 0 || mode.aspect_x > 1000 || mode.aspect_y > 1000) {
    error = "a mode's bios mode or aspect is not a number in range";
    return false;
  }
  // The mode must be one the card shows: a graphics mode of that size, one byte a pixel.
  const VideoMode* shown =
      bios_mode <= 0xFF ? find_video_mode(static_cast<std::uint8_t>(bios_mode)) : nullptr;
  // A number above FF hex has left shown null: narrowed first, 113 hex would become 13 hex and
  // match the wrong mode.
  if (!shown || shown->geometry.text() || shown->geometry.width != mode.width ||
      shown->geometry.height != mode.height || mode.colours != 256) {
    error = "the display has no graphics mode " + std::to_string(mode.width) + "x" +
            std::to_string(mode.height) + "x" + std::to_string(mode.colours) + " in bios mode " +
            shown_hex(bios_mode);
    return false;
  }
  mode.bios_mode = static_cast<std::uint8_t>(bios_mode);
  return true;
}

}  // namespace

bool parse_driver_file(std::string_view text, DriverDescription& out, std::string& error) {
  // Reset first and filled as lines pass, so after a failure out may hold what was read before the
  // fault.
  out = {};
  bool header = false;
  int line_number = 0;
  std::string_view line;
  while (next_line(text, line)) {
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // file as an editor shows it.
    ++line_number;
    const std::vector<std::string_view> words = split_words(line);
    if (words.empty() || words[0][0] == '#') continue;
    const std::string where = "line " + std::to_string(line_number) + ": ";
    if (!header) {
      if (words.size() != 2 || words[0] != "mode13-bgi-driver" || words[1] != "1") {
        error = where + "not a mode13-bgi-driver 1 file";
        return false;
      }
      header = true;
    } else if (words[0] == "name" && words.size() == 2 && out.name.empty()) {
      // A second name line never gets here: out.name is set by then, and the line falls through to
      // the unknown-line error.
      out.name = std::string(words[1]);
    } else if (words[0] == "mode") {
      DriverMode mode;
      if (!parse_mode(words, mode, error)) {
        error = where + error;
        return false;
      }
      if (out.find(mode.number)) {
        error = where + "mode " + std::to_string(mode.number) + " is given twice";
        return false;
      }
      out.modes.push_back(mode);
    } else {
      error = where + "unknown line";
      return false;
    }
  }
  if (!header || out.name.empty() || out.modes.empty()) {
    error = "a driver file needs its header, a name and at least one mode";
    return false;
  }
  return true;
}

int load_driver_file(const std::string& path, DriverDescription& out, std::string& unreadable) {
  unreadable.clear();
  // Not blocking: a FIFO without a writer is refused below instead of waited on.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT && errno != ENOTDIR) unreadable = std::strerror(errno);
    return grFileNotFound;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Opening a folder read-only succeeds, so folders are told apart here and get the system's own
    // wording.
    unreadable = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    close(fd);
    return grFileNotFound;
  }
  // The extra byte reveals an oversized file without relying on its reported size: 4096 bytes end
  // in a read of 0, while a longer file fills all 4097 and is refused below.
  std::string text(kMaxDriverFileSize + 1, '\0');
  std::size_t size = 0;
  while (size < text.size()) {
    const ssize_t n = read(fd, text.data() + size, text.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The reason is taken before close, which may change errno.
      unreadable = std::strerror(errno);
      close(fd);
      return grFileNotFound;
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  close(fd);
  if (size > kMaxDriverFileSize) return grInvalidDriver;
  // Cuts off the unused zero bytes, which the parser would otherwise see as text.
  text.resize(size);
  std::string error;
  return parse_driver_file(text, out, error) ? grOk : grInvalidDriver;
}

int load_driver_file(const std::string& path, DriverDescription& out) {
  std::string unreadable;
  return load_driver_file(path, out, unreadable);
}

}  // namespace pc::bgi
