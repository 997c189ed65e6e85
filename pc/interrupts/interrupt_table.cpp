/*
 * Maps an interrupt number to its handler and service by a linear search of a constant table.
 */
#include "pc/interrupts/interrupt_table.h"

#include "pc/interrupts/int10_video_bios.h"
#include "pc/interrupts/int16_keyboard_bios.h"
#include "pc/interrupts/int21_dos.h"
#include "pc/interrupts/int33_mouse_driver.h"

namespace pc {

namespace {

struct InterruptEntry {
  int number;
  Interrupt interrupt;
};

constexpr InterruptEntry kInterrupts[] = {
    {0x10, {video_bios_10h, InterruptService::video_bios}},
    {0x16, {keyboard_bios_16h, InterruptService::keyboard_bios}},
    {0x21, {dos_21h, InterruptService::dos}},
    {0x33, {mouse_driver_33h, InterruptService::mouse_driver}},
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and is not the
// caller's to free.
const Interrupt* find_interrupt(int number) {
  for (const InterruptEntry& entry : kInterrupts)
    if (entry.number == number) return &entry.interrupt;
  return nullptr;
}

}  // namespace pc
