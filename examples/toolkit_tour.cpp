// The toolkit tour: one screen that uses the whole toolkit. The standard palette as a grid
// of its 252 colours, the time of day, a figure turned with rotax, and a panel of buttons
// that save the palette to a file, load it back, shift it, beep and quit. The driver's own
// cursor is shown; a button acts when the left button is released over it. Keys do the
// same: S save, L load, P shift, B beep, Q or Esc quit.
#include "graph.h"
#include "lowlevel.h"
#include "mouse.h"

namespace {

const char* const kPaletteFile = "tour.pal";

// ---- layout -------------------------------------------------------------------------------
const int kGridX = 10, kGridY = 40, kCell = 8, kGridColumns = 18;  // 18 x 14 cells
const int kFigureX = 232, kFigureY = 82, kFigureRadius = 34;
const int kClockX = 200, kClockY = 132;
const int kStatusY = 155;

struct Button {
  int x0, y0, x1;
  const char* caption;
  char key;
};
// A row of buttons along the bottom panel; each is 15 rows high.
const Button kButtons[] = {
    {10, 174, 66, "Save", 's'},   {72, 174, 128, "Load", 'l'},  {134, 174, 190, "Shift", 'p'},
    {196, 174, 252, "Beep", 'b'}, {258, 174, 310, "Quit", 'q'},
};
const int kButtonCount = sizeof kButtons / sizeof kButtons[0];

char palette[768];

// ---- drawing --------------------------------------------------------------------------------
void write_text(int x, int y, int colour, const char* text) {
  setcolor(colour);
  outtextxy(x, y, text);
}

void clear(int x0, int y0, int x1, int y1) {
  setfillstyle(1, 0);
  bar(x0, y0, x1, y1);
}

void draw_colour_grid() {
  for (int colour = 0; colour < 252; ++colour) {
    const int x = kGridX + colour % kGridColumns * kCell;
    const int y = kGridY + colour / kGridColumns * kCell;
    setfillstyle(1, colour);
    bar(x, y, x + kCell - 2, y + kCell - 2);
  }
}

void show_status(const char* text) {
  clear(kGridX, kStatusY, 309, kStatusY + 8);
  write_text(kGridX, kStatusY, 31, text);
}

// Two digits of a clock field.
void put_two_digits(char* at, int value) {
  at[0] = static_cast<char>('0' + value / 10);
  at[1] = static_cast<char>('0' + value % 10);
}

void draw_clock(unsigned char h, unsigned char m, unsigned char s) {
  char text[] = "00:00:00";
  put_two_digits(text, h);
  put_two_digits(text + 3, m);
  put_two_digits(text + 6, s);
  clear(kClockX, kClockY, kClockX + 8 * 8, kClockY + 7);
  write_text(kClockX, kClockY, 157, text);
}

// A triangle with a spoke, turned by `angle` degrees about the figure's centre.
void draw_figure(double angle) {
  clear(kFigureX - kFigureRadius - 1, kFigureY - kFigureRadius - 1, kFigureX + kFigureRadius + 1,
        kFigureY + kFigureRadius + 1);
  double x[3], y[3];
  for (int i = 0; i < 3; ++i)
    rotax(kFigureX + kFigureRadius, kFigureY, kFigureX, kFigureY, angle + 120.0 * i, x[i], y[i]);
  setcolor(63);
  for (int i = 0; i < 3; ++i)
    line(static_cast<int>(x[i]), static_cast<int>(y[i]), static_cast<int>(x[(i + 1) % 3]),
         static_cast<int>(y[(i + 1) % 3]));
  setcolor(126);
  line(kFigureX, kFigureY, static_cast<int>(x[0]), static_cast<int>(y[0]));
}

void draw_screen() {
  barra(0, 0, 319, 31);
  write_text(12, 12, 60, "mode13 toolkit tour");
  emblema(318, 0);
  draw_colour_grid();
  barra(0, 166, 319, 199);
  for (const Button& b : kButtons) tasto(b.x0, b.y0, b.x1, 0, b.caption);
  show_status("Click a button, or press S L P B Q");
}

// ---- actions --------------------------------------------------------------------------------
// Every colour of the ramps moves one place along; black and 252 to 255 stay.
void shift_palette() {
  get_palette(palette);
  char first[3] = {palette[3], palette[4], palette[5]};
  for (int i = 3; i < 251 * 3; ++i) palette[i] = palette[i + 3];
  for (int c = 0; c < 3; ++c) palette[251 * 3 + c] = first[c];
  set_palette(palette);
  show_status("Palette shifted");
}

// Does what button `index` says; false when it was Quit.
bool act(int index) {
  switch (kButtons[index].key) {
    case 's':
      get_palette(palette);
      show_status(save_palette(kPaletteFile, palette) == 0 ? "Saved tour.pal"
                                                           : "Cannot save tour.pal");
      return true;
    case 'l':
      if (load_palette(kPaletteFile, palette) == 0) {
        set_palette(palette);
        show_status("Loaded tour.pal");
      } else {
        show_status("Cannot load tour.pal");
      }
      return true;
    case 'p':
      shift_palette();
      return true;
    case 'b':
      show_status("Beep");
      beep();
      return true;
    default:
      return false;
  }
}

// The button under the pointer, or -1.
int button_under_pointer() {
  for (int i = 0; i < kButtonCount; ++i)
    if (getmouse(kButtons[i].x0, kButtons[i].y0, kButtons[i].x1, kButtons[i].y0 + 14)) return i;
  return -1;
}

int button_for_key(unsigned char key) {
  if (key == 27) return kButtonCount - 1;  // Esc quits
  if (key >= 'A' && key <= 'Z') key = static_cast<unsigned char>(key - 'A' + 'a');
  for (int i = 0; i < kButtonCount; ++i)
    if (kButtons[i].key == key) return i;
  return -1;
}

}  // namespace

int main() {
  grafica();
  grafica_palette();
  draw_screen();
  mostramouse();

  int last_second = -1, last_step = -1;
  bool running = true;
  while (running) {
    unsigned char h, m, s, c;
    m_gettime(h, m, s, c);
    if (s != last_second) {
      last_second = s;
      draw_clock(h, m, s);
    }
    // One turn every six seconds, in steps of 3 degrees.
    const int step = (s % 6 * 100 + c) * 120 / 600;
    if (step != last_step) {
      last_step = step;
      draw_figure(step * 3.0);
    }
    int pressed = -1;
    if (mousesrilasciato()) pressed = button_under_pointer();
    if (m_keypressed()) {
      unsigned char key;
      m_getch(key);
      pressed = button_for_key(key);
    }
    if (pressed >= 0) running = act(pressed);
    delay(10);
  }
  nascondimouse();
  closegraph();
  return 0;
}
