// Prints the scan codes of the next four keys struck, one a line in hexadecimal, for the
// window tests to strike keys with modifiers at.
#include <cstdio>

#include "lowlevel.h"

int main() {
  for (int i = 0; i < 4; ++i) {
    std::printf("%02X\n", m_scanget());
    std::fflush(stdout);
  }
  return 0;
}
