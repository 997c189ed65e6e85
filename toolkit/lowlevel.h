// lowlevel.h: the frame buffer, memory, video modes, keyboard and clock, reached directly
// without the graphics library.
#pragma once

#include "pc/runtime/dos.h"  // the runtime beside it: intr, sound, delay, nosound

// ---- frame buffer -----------------------------------------------------------------------
// Pixel (x, y) is byte y*320 + x of segment A000h, the offset taken modulo 65536; nothing
// is clipped, and no pair reaches outside the 64 KiB window.
void m_putpixel(int m_x, int m_y, unsigned char m_color);
int m_getpixel(int m_x, int m_y);  // 0 to 255

// ---- video modes through the BIOS -------------------------------------------------------
void m_grafica();     // mode 13h: 320x200 with 256 colours, cleared
void m_closegraph();  // mode 00h: 40x25 text

// ---- memory by segment and offset -------------------------------------------------------
void m_putmem(unsigned int segmento, unsigned int off, unsigned char valore);
unsigned char m_getmem(unsigned int segmento, unsigned int off);
// Copies `lunghezza` bytes in 16-bit words towards higher addresses, then the odd byte;
// offsets wrap within their segments.
void m_movmem(unsigned int seg_src, unsigned int off_src, unsigned int seg_dst,
              unsigned int off_dst, unsigned int lunghezza);

// ---- keyboard and clock -----------------------------------------------------------------
void m_gettime(unsigned char& h, unsigned char& m, unsigned char& s, unsigned char& c);
void m_getch(unsigned char& carat);  // waits for a key; its character code (0: none)
void m_getch();                      // waits for a key and drops it
signed char m_keypressed();          // -1 while a key waits, 0 otherwise; never waits
unsigned char m_scanget();           // waits for a key; its scan code
