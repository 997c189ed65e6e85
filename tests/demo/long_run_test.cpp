// The demo over a long run holds its memory flat: after the first thousand frames its
// resident memory no longer grows.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "pc/machine.h"
#include "support/machine_fixture.h"
#include "support/sanitizers.h"

int repelled_line_main();

namespace {

using mode13_test::TempFolder;

// The process's resident memory in bytes, read without allocating.
long resident_bytes() {
  const int fd = open("/proc/self/statm", O_RDONLY);
  if (fd < 0) return -1;
  char text[128] = {};
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return -1;
  char* end = nullptr;
  std::strtol(text, &end, 10);  // the total size, then the resident pages
  return std::strtol(end, nullptr, 10) * sysconf(_SC_PAGESIZE);
}

// Resident memory at each scan-out, kept in room reserved beforehand.
class MemorySamples : public pc::HeadlessHost::FrameSink {
 public:
  struct Sample {
    std::int64_t at_ns;
    long bytes;
  };
  explicit MemorySamples(std::array<Sample, 512>& samples, int& count)
      : samples_(samples), count_(count) {}
  void frame(std::int64_t now_ns, const pc::Frame&) override {
    if (count_ < static_cast<int>(samples_.size())) samples_[count_++] = {now_ns, resident_bytes()};
  }
  bool finish() override { return true; }

 private:
  std::array<Sample, 512>& samples_;
  int& count_;
};

// Each frame is three entry points (two mouse calls and bar), 3 µs of machine time, so
// 3 s are a million frames and the first thousand are over after 3 ms.
TEST(LongRun, AMillionFramesEndWithTheResidentMemoryOfTheFirstThousand) {
#ifdef MODE13_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer's own memory (shadow, quarantine, stack frames kept for "
                  "checks) grows as a run goes on; the normal build measures the program's";
#endif
  std::array<MemorySamples::Sample, 512> samples{};
  int count = 0;
  pc::HeadlessHost& host = mode13_test::boot_headless("0 move 160 60\n3000 press right\n");
  host.set_sink(std::make_unique<MemorySamples>(samples, count));
  TempFolder folder;
  mode13_test::run_with_driver_in(folder, [] { repelled_line_main(); });

  ASSERT_GE(count, 200) << "the run lasted its 3 s of machine time";
  const MemorySamples::Sample& early = samples[1];  // 28 ms: some 9000 frames in
  const MemorySamples::Sample& last = samples[count - 1];
  ASSERT_GT(early.bytes, 0);
  EXPECT_LE(last.bytes, early.bytes + 64 * 1024)
      << "resident memory grew from " << early.bytes << " bytes at " << early.at_ns / 1'000'000
      << " ms to " << last.bytes << " bytes at " << last.at_ns / 1'000'000 << " ms";
}

}  // namespace
