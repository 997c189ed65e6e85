// The DOS runtime of the stand-in PC: software interrupts and the speaker, as a program of
// the time reaches them.
#pragma once

#include "pc/hardware/registers.h"  // Registers: AX, BX, CX, DX and their halves

// ---- software interrupts ---------------------------------------------------------------
// Calls interrupt `number` with `regs`. The machine provides 10h (video BIOS), 16h
// (keyboard BIOS), 21h (DOS) and 33h (mouse driver); a function it does not provide leaves
// the registers as they were.
void intr(int number, Registers& regs);

// ---- speaker and waiting ---------------------------------------------------------------
void sound(unsigned frequency);     // starts a tone of `frequency` Hz and returns at once
void nosound();                     // switches the speaker off
void delay(unsigned milliseconds);  // returns when the time has passed
