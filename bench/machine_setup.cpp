/*
 * Boots a machine, then registers the driver and opens the graphics library from its folder; the
 * real-clock host can also feed in one key press.
 */
#include "machine_setup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "pc/host/headless/headless_host.h"
#include "pc/runtime/graphics.h"

namespace mode13_bench {

namespace {
// Registered before initgraph, which under DETECT asks it for the mode to use.
int detect_mode_0() {
  return 0;
}
}  // namespace

void RealClockHost::scan_out(std::int64_t now_ns, const pc::Frame&,
                             std::vector<pc::InputEvent>& input) {
  if (key_at_ns_ == kNoKey || now_ns < key_at_ns_) return;
  input.push_back(pc::InputEvent::key_struck(0x1E, 'a'));
  // Forgetting the time makes the key strike once, not again at each later scan-out.
  key_at_ns_ = kNoKey;
}

pc::Machine& boot_with_graphics(std::unique_ptr<pc::Host> host) {
  if (!host) host = std::make_unique<pc::HeadlessHost>();
  pc::Machine& m = pc::boot(std::move(host));
  installuserdriver("SVGA256", detect_mode_0);
  int driver = DETECT, mode = 0;
  const std::string folder = std::filesystem::path(MODE13_DRIVER_FILE).parent_path().string();
  initgraph(&driver, &mode, folder.c_str());
  if (graphresult() != grOk) {
    std::fprintf(stderr, "mode13_bench: the graphics library does not open from %s\n",
                 folder.c_str());
    std::exit(1);
  }
  return m;
}

}  // namespace mode13_bench
