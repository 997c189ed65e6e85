/*
 * Reads and loads the calling thread's x87 and SSE control registers as a pair, or stands in with
 * fixed settings where the build lacks them.
 */
#include "pc/fpu/control.h"

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
#include <xmmintrin.h>
#endif

namespace pc::fpu {

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)

Control read_control() {
  Control c;
  __asm__ volatile("fnstcw %0" : "=m"(c.x87));
  c.mxcsr = _mm_getcsr();
  return c;
}

void write_control(const Control& control) {
  __asm__ volatile("fldcw %0" : : "m"(control.x87));
  _mm_setcsr(control.mxcsr);
}

#else

Control read_control() {
  // A constant, so comparing with kPowerOn always finds the settings unchanged.
  return kPowerOn;
}

void write_control(const Control&) {}

#endif

}  // namespace pc::fpu
