// The beep: a short tone on the PC speaker.
#include "graph.h"
#include "pc/runtime/dos.h"

void beep() {
  sound(1000);
  delay(100);
  nosound();
}
