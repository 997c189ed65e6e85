// graph.h: graphics start-up, the standard palette and colour registers, panels and
// buttons, palette and buffer files, geometry and the beep.
#pragma once

#include "pc/runtime/graphics.h"

// ---- start-up ---------------------------------------------------------------------------
void grafica();       // opens the 320x200 256-colour mode through the SVGA256 driver
int detectSVGA256();  // the driver's detection routine: always mode 0

// ---- colour registers -------------------------------------------------------------------
// A palette buffer is 768 bytes: red, green and blue of registers 0 to 255, 0 to 63 each.
void grafica_palette();           // the standard palette: eight ramps in registers 0 to 251
void set_palette(char* palette);  // all 256 registers from a palette buffer
void get_palette(char* palette);  // all 256 registers into a palette buffer

// ---- files: 0 on success, 1 with one line on standard error on failure ------------------
// A palette file holds the 768 bytes of a buffer, each plus 48.
int save_palette(const char* FileName, char* palette);
int load_palette(const char* FileName, char* palette);
// A raw buffer file holds the buffer's first LungBuffer mod 65536 bytes, byte for byte.
int save_file(const char* FileName, unsigned char* Buffer, long LungBuffer);
int load_file(const char* FileName, unsigned char* Buffer, long LungBuffer);

// ---- panels, buttons, emblem ------------------------------------------------------------
// A black panel in a frame of colours 10, 15 and 20, greys of the standard palette.
void barra(int x1, int y1, int x2, int y2);
// A bevelled button with a caption; y1 = 0 makes it 15 rows high.
void tasto(int x0, int y0, int x1, int y1, const char* titolo);
void emblema(int x, int y);  // the round emblem; (0, 0) puts it at (640, 450)

// ---- angles, distances, rotations -------------------------------------------------------
float distanza(float x1, float y1, float x2, float y2);  // distance in the plane
// Degrees to radians by a factor 1/180 truncated to 0.00555555: 0.999999 of the exact value.
double grad_rad(double gradi);
double rad_grad(double radianti);  // radians to degrees
double distanza_3D(double x1, double y1, double h1, double x2, double y2, double h2);
// Turns (x, y) about (x0, y0) by `angle` degrees through grad_rad, clockwise on the screen.
void rotax(double x, double y, double x0, double y0, double angle, double& x1, double& y1);
// The same with a cosine and sine given; a scaled pair also scales the distance.
void rotax_pro(double x, double y, double x0, double y0, double cos_angle, double sin_angle,
               double& x1, double& y1);
// The number of bytes before the terminating zero, as a 16-bit signed count holds it.
int lung_string(const char* string);

// ---- sound ------------------------------------------------------------------------------
void beep();  // 1000 Hz for 100 ms

#include "toolkit/distance.h"  // distanza's definition
