// Opening the 256-colour graphics mode.
#include "graph.h"

int detectSVGA256() {
  return 0;
}

void grafica() {
  int gdriver, gmode;
  gdriver = installuserdriver("SVGA256", detectSVGA256);
  // Driver 0 asks the library to autodetect; detectSVGA256 answers mode 0, 320x200x256.
  gdriver = 0;
  initgraph(&gdriver, &gmode, "");
}
