// The headless host: the machine with no window.
//
// What it is: the machine runs on virtual time, input comes from a script, and the screen
// is written to PNG files when the script asks, or recorded as an animated GIF. Tests and
// benchmarks run on it; the same script gives the same run, byte for byte.
//
// Settings:
//   MODE13_SCRIPT  a file     the input script to play (see input_script.h)
//   MODE13_RECORD  a .gif file  records every scan-out that changed the picture
//
// Limits: it cannot play sound: the speaker's tones are kept as a list instead. With no
// script, no input ever comes (it says so as it starts), and the run ends when the program
// ends, or by a signal. A script's last event is its end: a run still going a second after
// it ends with status 1. A scan-out hands the machine at most 1024 events; more that are due
// at once wait for the next scan-out. A screenshot or a recording that cannot be written
// says so in one line and makes the run end with status 1.
//
// Depends on: the PNG and GIF writers.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "pc/host/headless/input_script.h"
#include "pc/host/host.h"
#include "pc/host/host_entry.h"
#include "pc/host/picture.h"

namespace pc {

struct ToneRecord {
  unsigned hertz = 0;
  std::int64_t start_ns = 0;
  std::int64_t length_ns = -1;  // -1 while it still sounds
};

class HeadlessHost : public Host {
 public:
  // Plays a script held in memory, as tests and tools write them: it has no end to wait
  // for, the run going on until the program ends.
  explicit HeadlessHost(InputScript script = {});
  // Plays a script file, reading its events as the run reaches them.
  explicit HeadlessHost(std::unique_ptr<ScriptFile> script);

  // The most events one scan-out hands the machine.
  static constexpr std::size_t kMostInputAtOnce = 1024;

  bool virtual_time() const override { return true; }
  void scan_out(std::int64_t now_ns, const Frame& frame, std::vector<InputEvent>& input) override;
  void tone(std::int64_t now_ns, unsigned hertz) override;
  std::int64_t next_input_ns() const override;
  std::string ending_input() const override;
  bool failed() const override { return failed_; }
  void shut_down() override;

  // Events added while running, after those the host holds, as if the script had held them.
  void add(const ScriptEvent& event);

  const std::vector<ToneRecord>& tones() const { return tones_; }
  std::int64_t scan_outs() const { return scan_outs_; }
  // The picture of the last scan-out.
  const Picture& last_picture();

  // Something to do with each scan-out's frame, such as recording it.
  class FrameSink {
   public:
    virtual ~FrameSink() = default;
    virtual void frame(std::int64_t now_ns, const Frame& frame) = 0;
    // At the end of the run; false when what it made could not be finished (it has said
    // so in one line).
    virtual bool finish() = 0;
  };
  void set_sink(std::unique_ptr<FrameSink> sink) { sink_ = std::move(sink); }

 private:
  // Reads the script file's next event into `ahead_`, when there is none there.
  void look_ahead();

  std::deque<ScriptEvent> ahead_;     // events held, not yet played; the next first
  std::unique_ptr<ScriptFile> file_;  // where more events come from, until it ends
  std::string file_name_;
  bool failed_ = false;
  std::vector<ToneRecord> tones_;
  std::int64_t scan_outs_ = 0;
  const Frame* last_frame_ = nullptr;
  Picture picture_;
  std::unique_ptr<FrameSink> sink_;
};

// The headless host as the host table starts it, from its settings.
extern const HostEntry kHeadlessHost;

}  // namespace pc
