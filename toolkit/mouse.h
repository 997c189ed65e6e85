// mouse.h: the mouse services of the toolkit, over the mouse driver at interrupt 33h.
// Positions are screen pixels on both axes: horizontal values read from the driver are
// halved, those handed to it doubled. Tests give 1 for true and 0 for false.
#pragma once

// ---- the driver -------------------------------------------------------------------------
int mouseinit();    // resets the driver; its status word, -1 when installed and 0 when not
void mousereset();  // software reset of the driver

// ---- the driver's own cursor ------------------------------------------------------------
void mostramouse();                                                 // shows the cursor
void nascondimouse();                                               // hides the cursor
void mouseimpostaposizione(int x, int y);                           // places the pointer
void mouseimpostafinestra(int minx, int miny, int maxx, int maxy);  // limits its travel

// ---- position and buttons ---------------------------------------------------------------
void coordmouse(int& x, int& y);  // the pointer's position
// The button mask, and the press or release count of button `pulsante` (0 left, 1 right,
// 2 middle) since the last such query, which that count is then set back to 0 by.
void mouseottinfoppremuto(int& stato, int& conteggio, int pulsante);
void mouseottinfoprilasciato(int& stato, int& conteggio, int pulsante);

// ---- tests ------------------------------------------------------------------------------
// Each asks the driver for one button's press or release count, which is then 0. The press
// tests read only the button mask; a release is seen by one release test only.
int mousespremuto();     // the left button is down on its own
int mousedpremuto();     // the right button is down on its own
int mousepremuto();      // the left or the right button is down on its own
int mousesrilasciato();  // the left button was released, and no button is down
int mousedrilasciato();  // the right button was released, and no button is down
// The pointer lies inside the rectangle from (x, y) to (x1, y1), edges included; the
// six-argument form also hands back where the pointer is.
int getmouse(int x, int y, int x1, int y1, int& mx, int& my);
int getmouse(int x, int y, int x1, int y1);
