// A first program on the toolkit: a panel with a button, until a key is struck.
#include "graph.h"
#include "lowlevel.h"
#include "mouse.h"

int main() {
  grafica();                        // 320x200 with 256 colours
  grafica_palette();                // the toolkit's standard palette
  barra(40, 40, 280, 160);          // a framed panel
  tasto(120, 92, 200, 0, "Hello");  // a button with a caption
  emblema(278, 40);                 // the emblem in the panel's corner
  m_getch();                        // waits for a key
  closegraph();
  return 0;
}
