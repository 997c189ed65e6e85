// The window host for benchmarks: one window for the whole run, lent to each machine in
// turn, since the window's library does not open cleanly again in a process once shut down.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/host/host.h"

namespace mode13_bench {

// Hands the window's scan-outs and tones on, and counts the scan-outs.
class LentWindow : public pc::Host {
 public:
  explicit LentWindow(pc::Host& window) : window_(window) {}
  bool virtual_time() const override { return window_.virtual_time(); }
  void scan_out(std::int64_t now_ns, const pc::Frame& frame,
                std::vector<pc::InputEvent>& input) override {
    ++scan_outs_;
    window_.scan_out(now_ns, frame, input);
  }
  void tone(std::int64_t now_ns, unsigned hertz) override { window_.tone(now_ns, hertz); }
  std::int64_t scan_outs() const { return scan_outs_; }
  std::int64_t pictures_shown() const override { return window_.pictures_shown(); }

 private:
  pc::Host& window_;
  std::int64_t scan_outs_ = 0;
};

// The window on the display that DISPLAY names, opened at the first call; null, with
// `error` saying why, when there is no display or the window does not open.
pc::Host* the_window(std::string& error);

}  // namespace mode13_bench
