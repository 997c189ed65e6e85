#include "sound_server.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

namespace mode13_test {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr milliseconds kServerStart{10000};

}  // namespace

SoundServer::SoundServer(int rate) : rate_(rate) {
  const std::string server = find_on_path("pulseaudio");
  if (server.empty()) {
    error_ = "pulseaudio is not installed";
    return;
  }
  std::filesystem::create_directory(files_ / "home");
  // Only what the test needs: the socket, and the sink, which is the default.
  write_file(files_ / "server.pa",
             "load-module module-native-protocol-unix auth-anonymous=1\n"
             "load-module module-null-sink sink_name=speaker format=s16le channels=1 rate=" +
                 std::to_string(rate) +
                 "\n"
                 "set-default-sink speaker\n");
  std::vector<std::string> environment = this->environment();
  // Not the user's session bus, on which their own server may be known.
  environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (files_ / "no-bus"));
  // The server's own priority, as a desktop's has: held back to a normal one, a busy machine
  // leaves its sink short of samples, and it plays silence inside a tone.
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{server, "--daemonize=no", "--use-pid-file=no", "-n", "-F",
                               files_ / "server.pa", "--exit-idle-time=-1", "--log-target=stderr"},
      environment, folder_.path(), "", files_ / "server.log");
  const auto deadline = steady_clock::now() + kServerStart;
  while (server_->started() && !answers()) {
    if (server_->wait_for_exit(milliseconds(0)) || steady_clock::now() >= deadline) {
      error_ = "the sound server did not start: " + log();
      server_.reset();
      return;
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
  if (!server_->started()) {
    error_ = "cannot start pulseaudio";
    server_.reset();
  }
}

SoundServer::~SoundServer() {
  recorder_.reset();
  server_.reset();
}

std::vector<std::string> SoundServer::environment() const {
  std::vector<std::string> environment{"XDG_RUNTIME_DIR=" + folder_.path(),
                                       "HOME=" + (files_ / "home")};
  // A user's environment may name their server outright; this one is named the same way.
  if (std::getenv("PULSE_SERVER"))
    environment.push_back("PULSE_SERVER=unix:" + (folder_ / "pulse/native"));
  return environment;
}

bool SoundServer::answers() const {
  const std::string pactl = find_on_path("pactl");
  return !pactl.empty() &&
         run_to_end({pactl, "info"}, environment(), milliseconds(5000)) == std::optional<int>(0);
}

std::string SoundServer::log() const {
  return read_file(files_ / "server.log");
}

std::size_t SoundServer::recorded_bytes() const {
  struct stat st {};
  return stat((files_ / "sink.raw").c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

bool SoundServer::start_recording() {
  const std::string parec = find_on_path("parec");
  if (parec.empty()) {
    error_ = "parec is not installed";
    return false;
  }
  recorder_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{parec, "--device=speaker.monitor", "--raw", "--format=s16le",
                               "--channels=1", "--rate=" + std::to_string(rate_),
                               files_ / "sink.raw"},
      environment(), "", "", files_ / "parec.log");
  // The sink's monitor hands its samples over in large blocks; the first one shows that the
  // recording runs.
  const auto deadline = steady_clock::now() + kServerStart;
  while (recorded_bytes() == 0) {
    if (!recorder_->started() || recorder_->wait_for_exit(milliseconds(0)) ||
        steady_clock::now() >= deadline) {
      error_ = "parec does not record: " + read_file(files_ / "parec.log");
      return false;
    }
    std::this_thread::sleep_for(milliseconds(10));
  }
  return true;
}

std::vector<std::int16_t> SoundServer::stop_recording(milliseconds at_least) {
  const std::size_t wanted = static_cast<std::size_t>(at_least.count()) * rate_ / 1000 * 2;
  const auto deadline = steady_clock::now() + at_least + kServerStart;
  while (recorded_bytes() < wanted && steady_clock::now() < deadline)
    std::this_thread::sleep_for(milliseconds(20));
  recorder_.reset();
  const std::string bytes = read_file(files_ / "sink.raw");
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  return samples;
}

bool sound_server_installed() {
  return !find_on_path("pulseaudio").empty() && !find_on_path("parec").empty() &&
         !find_on_path("pactl").empty();
}

}  // namespace mode13_test
