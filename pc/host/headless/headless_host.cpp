#include "pc/host/headless/headless_host.h"

#include <cstdio>
#include <limits>

#include "pc/host/images/png_file.h"

namespace pc {

HeadlessHost::HeadlessHost(InputScript script) : events_(std::move(script.events)) {}

void HeadlessHost::add(const ScriptEvent& event) {
  events_.push_back(event);
}

namespace {

// What the script's events do at one scan-out: input for the machine, and screenshots of
// the frame shown.
class Player : public ScriptPlayer {
 public:
  Player(const Frame& frame, Picture& picture, std::vector<InputEvent>& input)
      : frame_(frame), picture_(picture), input_(input) {}

  void input(const InputEvent& event) override { input_.push_back(event); }

  void screenshot(const std::string& path) override {
    std::string error;
    render_frame(frame_, picture_);
    if (!write_png(path, picture_, error))
      std::fprintf(stderr, "mode13: cannot write the screenshot %s\n", error.c_str());
  }

 private:
  const Frame& frame_;
  Picture& picture_;
  std::vector<InputEvent>& input_;
};

}  // namespace

void HeadlessHost::scan_out(std::int64_t now_ns, const Frame& frame,
                            std::vector<InputEvent>& input) {
  ++scan_outs_;
  last_frame_ = &frame;
  if (sink_) sink_->frame(now_ns, frame);
  Player player(frame, picture_, input);
  while (next_ < events_.size() && events_[next_].time_ns <= now_ns) {
    if (!events_[next_++].play(player)) return;
  }
}

const Picture& HeadlessHost::last_picture() {
  if (last_frame_) render_frame(*last_frame_, picture_);
  return picture_;
}

void HeadlessHost::tone(std::int64_t now_ns, unsigned hertz) {
  if (!tones_.empty() && tones_.back().length_ns < 0)
    tones_.back().length_ns = now_ns - tones_.back().start_ns;
  if (hertz) tones_.push_back({hertz, now_ns, -1});
}

std::int64_t HeadlessHost::next_input_ns() const {
  return next_ < events_.size() ? events_[next_].time_ns : std::numeric_limits<std::int64_t>::max();
}

void HeadlessHost::shut_down() {
  if (sink_) sink_->finish();
}

}  // namespace pc
