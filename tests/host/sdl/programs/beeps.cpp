// Plays the tones its arguments name, each HERTZ:MILLISECONDS as a plain sound, delay and
// nosound: the first 400 ms after the graphics start, each next one 300 ms after the last
// ends, and the program ends with the last. For the window tests to record the speaker
// through the desktop's sound service.
#include <cstdio>
#include <cstdlib>

#include "graph.h"
#include "pc/runtime/dos.h"

int main(int argc, char** argv) {
  grafica();
  delay(400);
  for (int i = 1; i < argc; ++i) {
    unsigned hertz = 0, milliseconds = 0;
    if (std::sscanf(argv[i], "%u:%u", &hertz, &milliseconds) != 2) {
      std::fprintf(stderr, "not HERTZ:MILLISECONDS: %s\n", argv[i]);
      return 2;
    }
    if (i > 1) delay(300);
    sound(hertz);
    delay(milliseconds);
    nosound();
  }
  closegraph();
  return 0;
}
