#include "pc/interrupts/int21_dos.h"

#include <ctime>

#include "pc/hardware/registers.h"
#include "pc/machine.h"

namespace pc {

namespace {

// Hundredths of a second since midnight. On virtual time the day starts at noon, so that a
// headless run reads the same clock every time.
std::int64_t hundredths_since_midnight(const Machine& machine) {
  constexpr std::int64_t kNoon = 12 * 3600 * 100;
  if (machine.clock.is_virtual()) return kNoon + machine.clock.now() / 10'000'000;
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local;
  localtime_r(&ts.tv_sec, &local);
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100LL +
         ts.tv_nsec / 10'000'000;
}

}  // namespace

void dos_21h(Machine& machine, Registers& regs) {
  switch (regs.ax.h()) {
    case 0x0B:  // INT 21h AH=0Bh: standard input status, AL = FFh when a character waits
      regs.ax.set_l(machine.keyboard.empty() ? 0x00 : 0xFF);
      return;
    case 0x2C: {  // INT 21h AH=2Ch: get time of day into CH:CL:DH:DL
      const std::int64_t t = hundredths_since_midnight(machine) % (24LL * 3600 * 100);
      regs.cx.set_h(static_cast<std::uint8_t>(t / 360000));
      regs.cx.set_l(static_cast<std::uint8_t>(t / 6000 % 60));
      regs.dx.set_h(static_cast<std::uint8_t>(t / 100 % 60));
      regs.dx.set_l(static_cast<std::uint8_t>(t % 100));
      return;
    }
    default:
      return;
  }
}

}  // namespace pc
