// GIF recording through giflib. Each frame carries the DAC colours of its scan-out as its
// colour table, so the file holds exactly the indices the screen held. The canvas takes
// the first frame's size; a frame of another size (80-column text) is fitted into it.
//
// Browsers hold a frame shorter than 2/100 s for much longer, so a picture shown for less
// than that is merged into the next one: the file keeps every change that stayed 2/100 s.
#include "pc/host/headless/gif_recorder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pc/hardware/rom_font.h"
#include "pc/interrupts/int10_video_bios.h"

namespace pc {

namespace {

constexpr std::int64_t kCentisecondNs = 10'000'000;
constexpr std::int64_t kShortestFrameNs = 2 * kCentisecondNs;

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;
  std::array<std::uint8_t, 768> dac{};
  bool operator==(const IndexedPicture&) const = default;
};

// Brightest and darkest entries of the palette, for the cursor's fill and outline.
std::uint8_t extreme_entry(const std::array<std::uint8_t, 768>& dac, bool brightest) {
  int best = 0, best_sum = brightest ? -1 : 1000;
  for (int i = 0; i < 256; ++i) {
    const int sum = dac[3 * i] + dac[3 * i + 1] + dac[3 * i + 2];
    if (brightest ? sum > best_sum : sum < best_sum) {
      best = i;
      best_sum = sum;
    }
  }
  return static_cast<std::uint8_t>(best);
}

void index_frame(const Frame& frame, IndexedPicture& out) {
  out.width = frame_width(frame.mode);
  out.height = kFrameHeight;
  out.dac = frame.dac;
  out.indices.resize(static_cast<std::size_t>(out.width) * out.height);
  if (!is_text_mode(frame.mode)) {
    std::memcpy(out.indices.data(), frame.video.data(), out.indices.size());
  } else {
    const int columns = text_columns(frame.mode);
    for (int row = 0; row < 25; ++row)
      for (int column = 0; column < columns; ++column) {
        const std::uint8_t* cell = &frame.video[2 * (row * columns + column)];
        const std::uint8_t* rows = glyph(cell[0]);
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x)
            out.indices[(row * 8 + y) * out.width + column * 8 + x] =
                (rows[y] & (0x80 >> x)) ? cell[1] & 0x0F : (cell[1] >> 4) & 0x07;
      }
  }
  if (!frame.cursor_shown) return;
  // The same arrow the window shows, in the palette's darkest and brightest colours.
  Picture arrow;
  arrow.width = 16;
  arrow.height = 16;
  arrow.pixels.assign(256, 0);
  draw_cursor(arrow, 0, 0);
  const std::uint8_t ink = extreme_entry(out.dac, false), paper = extreme_entry(out.dac, true);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const std::uint32_t p = arrow.pixels[y * 16 + x];
      const int px = frame.cursor_x + x, py = frame.cursor_y + y;
      if (p == 0 || px < 0 || px >= out.width || py < 0 || py >= out.height) continue;
      out.indices[py * out.width + px] = p == 0xFF000000u ? ink : paper;
    }
}

class GifRecorder : public HeadlessHost::FrameSink {
 public:
  explicit GifRecorder(GifFileType* gif) : gif_(gif) {}
  ~GifRecorder() override { finish(); }

  void frame(std::int64_t now_ns, const Frame& frame) override {
    index_frame(frame, scratch_);
    last_ns_ = now_ns;
    if (has_pending_ && scratch_ == pending_) return;
    if (has_pending_) {
      if (now_ns - pending_start_ns_ < kShortestFrameNs) {
        // Shown too briefly to keep: the new picture takes its place and its start.
        std::swap(pending_, scratch_);
        return;
      }
      write(pending_, now_ns - pending_start_ns_);
    }
    std::swap(pending_, scratch_);
    pending_start_ns_ = now_ns;
    has_pending_ = true;
  }

  void finish() override {
    if (!gif_) return;
    if (has_pending_) write(pending_, std::max(kShortestFrameNs, last_ns_ - pending_start_ns_));
    int error = 0;
    if (EGifCloseFile(gif_, &error) != GIF_OK || failed_)
      std::fprintf(stderr, "mode13: the recording could not be written completely\n");
    gif_ = nullptr;
  }

 private:
  void write(const IndexedPicture& picture, std::int64_t shown_ns) {
    if (failed_) return;
    if (!started_) {
      canvas_width_ = picture.width;
      canvas_height_ = picture.height;
      failed_ = EGifPutScreenDesc(gif_, canvas_width_, canvas_height_, 8, 0, nullptr) != GIF_OK;
      // Loop for ever.
      static const unsigned char kLoop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
      static const unsigned char kForever[] = {1, 0, 0};
      failed_ = failed_ || EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
                EGifPutExtensionBlock(gif_, sizeof kLoop, kLoop) != GIF_OK ||
                EGifPutExtensionBlock(gif_, sizeof kForever, kForever) != GIF_OK ||
                EGifPutExtensionTrailer(gif_) != GIF_OK;
      started_ = true;
    }
    // Delays in hundredths, with the remainders carried so the total stays true.
    const std::int64_t total = carried_ns_ + shown_ns;
    const int delay = static_cast<int>(std::min<std::int64_t>(total / kCentisecondNs, 65535));
    carried_ns_ = total - std::int64_t{delay} * kCentisecondNs;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    failed_ = failed_ || EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK;

    GifColorType colours[256];
    for (int i = 0; i < 256; ++i) {
      auto widen = [](std::uint8_t v) { return static_cast<GifByteType>((v << 2) | (v >> 4)); };
      colours[i] = {widen(picture.dac[3 * i]), widen(picture.dac[3 * i + 1]),
                    widen(picture.dac[3 * i + 2])};
    }
    ColorMapObject* map = GifMakeMapObject(256, colours);
    failed_ = failed_ || !map ||
              EGifPutImageDesc(gif_, 0, 0, canvas_width_, canvas_height_, false, map) != GIF_OK;
    GifFreeMapObject(map);
    std::vector<GifPixelType> line(static_cast<std::size_t>(canvas_width_));
    for (int y = 0; y < canvas_height_ && !failed_; ++y) {
      const int sy = y * picture.height / canvas_height_;
      for (int x = 0; x < canvas_width_; ++x)
        line[x] = picture.indices[sy * picture.width + x * picture.width / canvas_width_];
      failed_ = EGifPutLine(gif_, line.data(), canvas_width_) != GIF_OK;
    }
  }

  GifFileType* gif_;
  bool started_ = false, failed_ = false, has_pending_ = false;
  int canvas_width_ = 0, canvas_height_ = 0;
  IndexedPicture pending_, scratch_;
  std::int64_t pending_start_ns_ = 0, last_ns_ = 0, carried_ns_ = 0;
};

}  // namespace

bool attach_gif_recorder(HeadlessHost& host, const std::string& path, std::string& error) {
  // Opened here rather than by giflib, so the file gets the usual permissions.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  int code = 0;
  GifFileType* gif = EGifOpenFileHandle(fd, &code);
  if (!gif) {
    close(fd);
    error = path + ": " + GifErrorString(code);
    return false;
  }
  EGifSetGifVersion(gif, true);
  host.set_sink(std::make_unique<GifRecorder>(gif));
  return true;
}

}  // namespace pc
