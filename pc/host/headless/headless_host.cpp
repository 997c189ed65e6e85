#include "pc/host/headless/headless_host.h"

#include <cstdio>
#include <limits>

#include "pc/host/images/png_file.h"

namespace pc {

HeadlessHost::HeadlessHost(InputScript script) : events_(std::move(script.events)) {}

void HeadlessHost::add(const ScriptEvent& event) {
  events_.push_back(event);
}

void HeadlessHost::scan_out(std::int64_t now_ns, const Frame& frame,
                            std::vector<InputEvent>& input) {
  ++scan_outs_;
  last_frame_ = &frame;
  if (sink_) sink_->frame(now_ns, frame);
  for (; next_ < events_.size() && events_[next_].time_ns <= now_ns; ++next_) {
    const ScriptEvent& e = events_[next_];
    switch (e.kind) {
      case ScriptEvent::Kind::move:
        input.push_back(InputEvent::move_to(e.x, e.y, kScriptScreenWidth, kScriptScreenHeight));
        break;
      case ScriptEvent::Kind::press:
        input.push_back(InputEvent::button_change(InputEvent::Kind::press, e.button));
        break;
      case ScriptEvent::Kind::release:
        input.push_back(InputEvent::button_change(InputEvent::Kind::release, e.button));
        break;
      case ScriptEvent::Kind::key:
        input.push_back(InputEvent::key_struck(e.scan_code, e.character));
        break;
      case ScriptEvent::Kind::screenshot: {
        std::string error;
        render_frame(frame, picture_);
        if (!write_png(e.path, picture_, error))
          std::fprintf(stderr, "mode13: cannot write the screenshot %s\n", error.c_str());
        break;
      }
      case ScriptEvent::Kind::quit:
        input.push_back(InputEvent::quit_request());
        return;
    }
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
