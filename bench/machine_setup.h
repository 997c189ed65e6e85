// Machines for the benchmarks: a fresh one with the graphics library open on the SVGA256
// driver, as the demo's start-up leaves it, on the headless host or on the real clock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pc/machine.h"

namespace mode13_bench {

// A host on the real clock that shows nothing; when asked, it strikes the key 'a' at the
// first scan-out after `key_at_ns`.
class RealClockHost : public pc::Host {
 public:
  static constexpr std::int64_t kNoKey = -1;
  explicit RealClockHost(std::int64_t key_at_ns = kNoKey) : key_at_ns_(key_at_ns) {}
  bool virtual_time() const override { return false; }
  void scan_out(std::int64_t now_ns, const pc::Frame&, std::vector<pc::InputEvent>& input) override;
  void tone(std::int64_t, unsigned) override {}

 private:
  std::int64_t key_at_ns_;
};

// Boots a machine on `host` (headless when null) and opens the library from the driver file
// of the source tree. Ends the program with a message when the library does not open.
pc::Machine& boot_with_graphics(std::unique_ptr<pc::Host> host = nullptr);

}  // namespace mode13_bench
