// A desktop sound server of the test's own: a private PulseAudio with one null sink, in a
// runtime folder of its own, so that it never meets a user's server. A program reaches it
// as a user's program reaches the desktop's: through XDG_RUNTIME_DIR. What the sink plays
// is recorded from its monitor as raw samples.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/machine_fixture.h"

namespace mode13_test {

class SoundServer {
 public:
  // Starts the server with a null sink of `rate` samples a second, 16-bit mono: the
  // speaker's own format, so that what the sink plays is the program's samples unchanged.
  // On failure `error()` says why.
  explicit SoundServer(int rate);
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  bool ready() const { return server_ != nullptr; }
  const std::string& error() const { return error_; }

  // What a program's environment holds to find this server as its desktop's own.
  std::vector<std::string> environment() const;

  // Records the sink from now on. False, with `error()` saying why, when it cannot.
  bool start_recording();
  // Ends the recording once it holds at least `at_least` of sound, and gives its samples.
  std::vector<std::int16_t> stop_recording(std::chrono::milliseconds at_least);

  // The server's own log, for messages.
  std::string log() const;

 private:
  bool answers() const;
  std::size_t recorded_bytes() const;

  const int rate_;
  TempFolder folder_;  // the runtime folder: the server's socket is in pulse/
  TempFolder files_;   // its home, configuration, log and the recording
  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<ChildProcess> recorder_;
  std::string error_;
};

// True when Debian's pulseaudio and pulseaudio-utils are installed.
bool sound_server_installed();

}  // namespace mode13_test
