// The graphics library of the stand-in PC: the subset of the BGI that programs of this
// machine use, with loadable drivers registered by name. It draws into the same frame
// buffer at A000h that programs also write directly.
#pragma once

// ---- error codes, as graphresult() gives them -------------------------------------------
enum graphics_errors {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grInvalidMode = -10,
  grError = -11,
};

enum graphics_drivers { DETECT = 0 };
enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1 };

struct fillsettingstype {
  int pattern;
  int color;
};

// ---- drivers and start-up ---------------------------------------------------------------
// Registers a driver NAME.BGI and its detection routine (which answers a mode, or a
// negative number to decline). Returns the driver's number, or grError when the table is
// full.
int installuserdriver(const char* name, int (*detect)());
// Opens the graphics library. With *graphdriver DETECT the registered detection routines
// are asked in order of registration and the first answer of 0 or more picks the driver
// and mode. The driver file is read from `path` ("" is the current directory). On failure
// *graphdriver receives the error code and the display keeps its mode.
void initgraph(int* graphdriver, int* graphmode, const char* path);
// Returns the display to the mode in use before initgraph; nothing when it is not open.
void closegraph();
// The result of the last operation that sets one, then grOk.
int graphresult();

// ---- state ------------------------------------------------------------------------------
void setcolor(int color);  // colour of lines, outlines and text
int getcolor();
void setfillstyle(int pattern, int color);  // EMPTY_FILL or SOLID_FILL; others: grError
void getfillsettings(fillsettingstype* settings);
int getmaxx();
int getmaxy();

// ---- drawing (clipped to the screen) ----------------------------------------------------
void bar(int left, int top, int right, int bottom);  // filled, both corners included
void rectangle(int left, int top, int right, int bottom);
void line(int x1, int y1, int x2, int y2);
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);
// A filled sector outlined in the current colour; its vertical radius follows the
// driver's aspect ratio, so that a disc looks round on the 4:3 screen.
void pieslice(int x, int y, int start_angle, int end_angle, int radius);
// Fills the region holding (x, y) up to pixels of `border`, spreading only across and down.
void floodfill(int x, int y, int border);
// Text in the built-in 8x8 font, the top left of the first character at (x, y).
void outtextxy(int x, int y, const char* text);

// ---- colours ----------------------------------------------------------------------------
// Sets DAC register `color` to red, green and blue of 0 to 63; shows at the next scan-out.
void setrgbpalette(int color, int red, int green, int blue);
