// The headless host's input script: arbitrary bytes as its text. A script is taken with
// its events in time order, or refused with one line that names the file and the line.
// A script taken is then played on a machine, as a program that keeps reading the mouse
// and the keyboard sees it.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "pc/host/headless/headless_host.h"
#include "pc/host/headless/input_script.h"
#include "pc/machine.h"
#include "pc/runtime/dos.h"

namespace {

constexpr std::int64_t kLongestPlayNs = 5'000'000'000;  // five seconds of machine time

void check_events(const pc::InputScript& script) {
  std::int64_t last = 0;
  for (const pc::ScriptEvent& e : script.events) {
    MODE13_FUZZ_CHECK(e.time_ns >= last);
    last = e.time_ns;
    MODE13_FUZZ_CHECK(e.button >= 0 && e.button <= 2);
    MODE13_FUZZ_CHECK(e.x >= -32768 && e.x <= 32767 && e.y >= -32768 && e.y <= 32767);
  }
}

// Plays the script, its screenshots written into the work folder and its quit left out
// (it ends the process, as it must).
void play(pc::InputScript script) {
  std::int64_t end = 0;
  std::vector<pc::ScriptEvent> kept;
  for (pc::ScriptEvent& e : script.events) {
    if (e.is("quit")) continue;
    if (e.is("screenshot")) e.path = mode13_fuzz::work_folder() + "/screen.png";
    end = e.time_ns;
    kept.push_back(std::move(e));
  }
  if (end > kLongestPlayNs) return;
  script.events = std::move(kept);
  pc::Machine& m = pc::boot(std::make_unique<pc::HeadlessHost>(std::move(script)));
  while (m.clock.now() <= end + pc::Machine::kScanOutPeriodNs) {
    Registers regs;
    regs.ax.x = 0x0003;  // the pointer and buttons, as a program's loop reads them
    intr(0x33, regs);
    MODE13_FUZZ_CHECK(regs.bx.x <= 7);
    if (!m.keyboard.empty()) {
      regs.ax.x = 0x0000;  // a key waits: take it, as m_getch would
      intr(0x16, regs);
    }
    delay(1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  pc::InputScript script;
  std::string error;
  if (pc::parse_input_script(text, "fuzz.txt", script, error)) {
    check_events(script);
    play(std::move(script));
  } else {
    MODE13_FUZZ_CHECK(error.rfind("fuzz.txt:", 0) == 0);
    MODE13_FUZZ_CHECK(error.find('\n') == std::string::npos);
  }
  return 0;
}
