// GIF recording of a headless run. Each frame carries the DAC colours of its scan-out as its
// colour table, so the file holds exactly the indices the screen held, and the driver's
// cursor in the palette's darkest and brightest colours.
//
// Browsers hold a frame shorter than 2/100 s for much longer, so a picture shown for less
// than that is merged into the next one: the file keeps every change that stayed 2/100 s.
// A picture shown for longer than a frame's longest delay (655.35 s) is written as several
// frames, so that every picture keeps its own time.
#include "pc/host/headless/gif_recorder.h"

#include <algorithm>
#include <cstdio>

#include "pc/host/images/gif_file.h"
#include "pc/host/picture.h"
#include "pc/text/text_fields.h"

namespace pc {

namespace {

constexpr std::int64_t kCentisecondNs = 10'000'000;
constexpr std::int64_t kShortestFrameNs = 2 * kCentisecondNs;

// Brightest and darkest entries of the palette, for the cursor's fill and outline.
std::uint8_t extreme_entry(const DacColours& dac, bool brightest) {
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
  out.width = frame.geometry.width;
  out.height = frame.geometry.height;
  out.dac = frame.dac;
  frame_indices(frame, out.indices);
  if (!frame.cursor_shown) return;
  // The same arrow the window shows, in the palette's darkest and brightest colours.
  const std::uint8_t ink = extreme_entry(out.dac, false), paper = extreme_entry(out.dac, true);
  draw_cursor(out.indices.data(), out.width, out.height, frame.cursor_x, frame.cursor_y, ink,
              paper);
}

class GifRecorder : public HeadlessHost::FrameSink {
 public:
  GifRecorder(std::unique_ptr<GifFile> gif, const std::string& path)
      : gif_(std::move(gif)), path_(path) {}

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

  bool finish() override {
    if (!gif_) return finished_;
    if (has_pending_) write(pending_, std::max(kShortestFrameNs, last_ns_ - pending_start_ns_));
    std::string reason;
    finished_ = gif_->close(reason);
    if (!finished_)
      std::fprintf(stderr, "mode13: cannot write the recording %s: %s\n", shown(path_).c_str(),
                   reason.c_str());
    gif_.reset();
    return finished_;
  }

 private:
  void write(const IndexedPicture& picture, std::int64_t shown_ns) {
    // Delays in hundredths, with the remainders carried so the total stays true.
    std::int64_t delay = (carried_ns_ + shown_ns) / kCentisecondNs;
    carried_ns_ = carried_ns_ + shown_ns - delay * kCentisecondNs;
    // Longer than one frame can say: the same picture again for the rest.
    for (; delay > GifFile::kLongestDelay; delay -= GifFile::kLongestDelay)
      gif_->add(picture, GifFile::kLongestDelay);
    gif_->add(picture, static_cast<int>(delay));
  }

  std::unique_ptr<GifFile> gif_;
  std::string path_;
  bool finished_ = true;
  bool has_pending_ = false;
  IndexedPicture pending_, scratch_;
  std::int64_t pending_start_ns_ = 0, last_ns_ = 0, carried_ns_ = 0;
};

}  // namespace

bool attach_gif_recorder(HeadlessHost& host, const std::string& path, std::string& error) {
  std::string reason;
  std::unique_ptr<GifFile> gif = GifFile::create(path, reason);
  if (!gif) {
    error = shown(path) + ": " + reason;
    return false;
  }
  host.set_sink(std::make_unique<GifRecorder>(std::move(gif), path));
  return true;
}

}  // namespace pc
