/*
 * Plays a script of timed events on the machine's virtual clock: each scan-out gives its frame to
 * the sink, if one is set, then plays the events due by then as input or screenshots. Events wait
 * in one queue, which a script file refills one at a time, so an empty queue means no more input
 * unless add() supplies some. Failures set one flag that is never cleared, and the run goes on.
 */
#include "pc/host/headless/headless_host.h"

#include <cstdio>
#include <limits>

#include "pc/host/images/png_file.h"
#include "pc/text/text_fields.h"

namespace pc {

HeadlessHost::HeadlessHost(InputScript script)
    : ahead_(std::make_move_iterator(script.events.begin()),
             std::make_move_iterator(script.events.end())) {}

// The name is copied because ending_input() still needs it after the file is dropped at its end.
HeadlessHost::HeadlessHost(std::unique_ptr<ScriptFile> script)
    : file_(std::move(script)), file_name_(file_->name()) {
  look_ahead();
}

void HeadlessHost::add(const ScriptEvent& event) {
  ahead_.push_back(event);
}

void HeadlessHost::look_ahead() {
  if (!ahead_.empty() || !file_) return;
  ScriptEvent event;
  std::string fault;
  if (file_->next(event, fault)) {
    ahead_.push_back(std::move(event));
    return;
  }
  // The end of the script; or the file changed since it was checked, and its end is here.
  if (!fault.empty()) {
    std::fprintf(stderr, "mode13: %s (the script changed while it played)\n", fault.c_str());
    failed_ = true;
  }
  file_.reset();
}

namespace {

// What the script's events do at one scan-out: input for the machine, and screenshots of
// the frame shown.
class Player : public ScriptPlayer {
 public:
  Player(const Frame& frame, Picture& picture, std::vector<InputEvent>& input, bool& failed)
      : frame_(frame), picture_(picture), input_(input), failed_(failed) {}

  void input(const InputEvent& event) override { input_.push_back(event); }

  void screenshot(const std::string& path) override {
    std::string reason;
    render_frame(frame_, picture_);
    if (write_png(path, picture_, reason)) return;
    std::fprintf(stderr, "mode13: cannot write the screenshot %s: %s\n", shown(path).c_str(),
                 reason.c_str());
    failed_ = true;
  }

 private:
  const Frame& frame_;
  Picture& picture_;
  std::vector<InputEvent>& input_;
  bool& failed_;
};

}  // namespace

void HeadlessHost::scan_out(std::int64_t now_ns, const Frame& frame,
                            std::vector<InputEvent>& input) {
  ++scan_outs_;
  // Only the address is kept, so the frame must still exist when last_picture() is called.
  last_frame_ = &frame;
  if (sink_) sink_->frame(now_ns, frame);
  Player player(frame, picture_, input, failed_);
  // Only the front is looked at, so an added event waits behind those queued before it, even when
  // its own time has passed.
  while (!ahead_.empty() && ahead_.front().time_ns <= now_ns && input.size() < kMostInputAtOnce) {
    const ScriptEvent event = std::move(ahead_.front());
    ahead_.pop_front();
    // Refilled before the event plays, so next_input_ns() stays right even when a quit returns
    // below.
    look_ahead();
    if (!event.play(player)) return;
  }
}

const Picture& HeadlessHost::last_picture() {
  if (last_frame_) render_frame(*last_frame_, picture_);
  return picture_;
}

void HeadlessHost::tone(std::int64_t now_ns, unsigned hertz) {
  // A new tone or silence ends the one still sounding: 440 at time 1000, then 0 at 5000, leaves
  // one record of length 4000.
  if (!tones_.empty() && tones_.back().length_ns < 0)
    tones_.back().length_ns = now_ns - tones_.back().start_ns;
  if (hertz) tones_.push_back({hertz, now_ns, -1});
}

std::int64_t HeadlessHost::next_input_ns() const {
  return ahead_.empty() ? std::numeric_limits<std::int64_t>::max() : ahead_.front().time_ns;
}

std::string HeadlessHost::ending_input() const {
  return file_name_.empty() ? "" : "the input script " + file_name_;
}

void HeadlessHost::shut_down() {
  if (sink_ && !sink_->finish()) failed_ = true;
}

}  // namespace pc
