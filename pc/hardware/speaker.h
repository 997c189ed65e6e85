// The PC speaker: a square wave of one frequency, or silence.
#pragma once

namespace pc {

struct Speaker {
  unsigned hertz = 0;  // 0: silent
};

}  // namespace pc
