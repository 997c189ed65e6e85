// A script file read as a stream: checked whole before the run, then played an event at a
// time, holding one line of it whatever its size or kind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "pc/host/headless/headless_host.h"
#include "pc/host/headless/input_script.h"
#include "pc/machine.h"
#include "pc/runtime/dos.h"
#include "support/machine_fixture.h"
#include "support/sanitizers.h"

namespace {

using mode13_test::TempFolder;
using mode13_test::write_file;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

constexpr std::int64_t kNoMoreInput = std::numeric_limits<std::int64_t>::max();

// The events of a script file, as its second reading gives them.
std::vector<pc::ScriptEvent> play_through(pc::ScriptFile& file) {
  std::vector<pc::ScriptEvent> events;
  pc::ScriptEvent event;
  std::string fault;
  while (file.next(event, fault)) events.push_back(event);
  EXPECT_EQ(fault, "");
  return events;
}

TEST(ScriptFile, IsCheckedWholeThenPlayedInOrder) {
  TempFolder folder;
  write_file(folder / "run.txt", "# a comment\n0 move 10 20\n\n50 key a\r\n90 quit\n");
  std::string error;
  std::unique_ptr<pc::ScriptFile> file = pc::ScriptFile::open(folder / "run.txt", error);
  ASSERT_TRUE(file) << error;
  const std::vector<pc::ScriptEvent> events = play_through(*file);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].is("move"));
  EXPECT_EQ(events[0].y, 20);
  EXPECT_EQ(events[1].time_ns, 50'000'000);
  EXPECT_TRUE(events[2].is("quit"));
}

// Lines up to the limit are read; the first line past it is the script's fault, named.
TEST(ScriptFile, ALineLongerThan4096BytesIsAFaultNamingTheLine) {
  TempFolder folder;
  const std::string longest = "0 move 1 1 #" + std::string(4096 - 12, 'x');
  ASSERT_EQ(longest.size(), 4096u);
  struct Case {
    const char* name;
    std::string text;
    const char* error;  // empty: taken
  } cases[] = {
      {"at the limit", longest + "\n" + longest + "\r\n", ""},
      {"one byte past it", longest + "\n" + longest + "x\n", "2: a line longer than 4096 bytes"},
      {"past it, with no line end", "\n\n" + longest + "xyz", "3: a line longer than 4096 bytes"},
  };
  for (const Case& c : cases) {
    write_file(folder / "s.txt", c.text);
    std::string error;
    const bool opened = pc::ScriptFile::open(folder / "s.txt", error) != nullptr;
    EXPECT_EQ(opened, *c.error == '\0') << c.name << ": " << error;
    if (*c.error) {
      EXPECT_EQ(error, folder / "s.txt:" + c.error) << c.name;
    }
  }
}

// A file with no line ends at all, such as /dev/zero, is refused after one line's bytes.
TEST(ScriptFile, DevZeroIsRefusedAtItsFirstLine) {
  std::string error;
  EXPECT_FALSE(pc::ScriptFile::open("/dev/zero", error));
  EXPECT_EQ(error, "/dev/zero:1: a line longer than 4096 bytes");
}

// A FIFO can be read once: what its first reading checked is what is played.
TEST(ScriptFile, AFifoIsPlayedFromWhatWasChecked) {
  TempFolder folder;
  const std::string fifo = folder / "run.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    const int fd = open(fifo.c_str(), O_WRONLY);
    const char script[] = "0 move 1 2\n10 press left\n20 release left\n";
    const bool written = fd >= 0 && write(fd, script, sizeof script - 1) == sizeof script - 1;
    _exit(written ? 0 : 1);
  }
  std::string error;
  std::unique_ptr<pc::ScriptFile> file = pc::ScriptFile::open(fifo, error);
  int status = -1;
  waitpid(writer, &status, 0);
  ASSERT_TRUE(file) << error;
  const std::vector<pc::ScriptEvent> events = play_through(*file);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[2].is("release"));
}

// The file rewritten between the two readings: the host says so, stops playing there, and
// the run will end with status 1.
TEST(ScriptFile, AFileThatChangesWhileItPlaysEndsItsScriptThere) {
  TempFolder folder;
  const std::string path = folder / "run.txt";
  // Past the stream's buffer, so that the second reading reads the changed bytes.
  std::string comments;
  for (int i = 0; i < 8000; ++i) comments += "#234567\n";
  write_file(path, "0 move 1 1\n" + comments + "100 move 2 2\n");
  std::string error;
  std::unique_ptr<pc::ScriptFile> file = pc::ScriptFile::open(path, error);
  ASSERT_TRUE(file) << error;
  pc::HeadlessHost host(std::move(file));
  {
    std::fstream rewrite(path, std::ios::in | std::ios::out | std::ios::binary);
    rewrite.seekp(static_cast<std::streamoff>(11 + comments.size()));
    rewrite << "100 jump 2 \n";
  }
  mode13_test::boot_headless();
  pc::Frame frame = pc::machine().capture_frame();
  std::vector<pc::InputEvent> input;
  CaptureStderr();
  host.scan_out(0, frame, input);
  const std::string err = GetCapturedStderr();
  EXPECT_EQ(input.size(), 1u) << "the first move was played";
  EXPECT_EQ(err, "mode13: " + path +
                     ":8002: unknown command 'jump' (the script changed while it played)\n");
  EXPECT_TRUE(host.failed());
  EXPECT_EQ(host.next_input_ns(), kNoMoreInput);
}

// The machine's resident memory, in bytes.
long resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// Samples resident memory at every scan-out.
class PeakResident : public pc::HeadlessHost::FrameSink {
 public:
  explicit PeakResident(long& peak) : peak_(peak) {}
  void frame(std::int64_t, const pc::Frame&) override {
    if (++frames_ % 64 == 0) peak_ = std::max(peak_, resident_bytes());
  }
  bool finish() override { return true; }

 private:
  long& peak_;
  long frames_ = 0;
};

// How much more resident memory playing the script file at `path` took than there was
// before it was opened.
long growth_while_playing(const std::string& path) {
  const long before = resident_bytes();
  long peak = before;
  std::string error;
  std::unique_ptr<pc::ScriptFile> file = pc::ScriptFile::open(path, error);
  EXPECT_TRUE(file) << error;
  if (!file) return -1;
  auto host = std::make_unique<pc::HeadlessHost>(std::move(file));
  host->set_sink(std::make_unique<PeakResident>(peak));
  pc::HeadlessHost& playing = *host;
  pc::boot(std::move(host));
  while (playing.next_input_ns() != kNoMoreInput) delay(100);
  peak = std::max(peak, resident_bytes());
  mode13_test::boot_headless();
  return peak - before;
}

TEST(ScriptFile, A100MegabyteScriptPlaysInTheMemoryOfAShortOne) {
#ifdef MODE13_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine; the normal build "
                  "measures the program's";
#endif
  TempFolder folder;
  write_file(folder / "short.txt", "0 move 1 1\n1000 move 2 2\n");
  {
    // Half a million events a millisecond apart, each line padded to 200 bytes.
    std::ofstream out(folder / "long.txt", std::ios::binary);
    char line[256];
    for (int ms = 0; ms < 500'000; ++ms) {
      const int n = std::snprintf(line, sizeof line, "%d move %d %d #", ms, ms % 320, ms % 200);
      out << std::string_view(line, static_cast<std::size_t>(n)) << std::string(199 - n, '-')
          << '\n';
    }
  }
  ASSERT_GE(std::filesystem::file_size(folder / "long.txt"), 100'000'000u);
  const long short_growth = growth_while_playing(folder / "short.txt");
  const long long_growth = growth_while_playing(folder / "long.txt");
  EXPECT_LE(long_growth, short_growth + 4 * 1024 * 1024)
      << "playing 100 MB took " << long_growth / 1024 << " KiB more resident memory, a short "
      << "script " << short_growth / 1024 << " KiB";
}

}  // namespace
