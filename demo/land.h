// The row of points of the repelled-line demo, pushed away from the pointer.
#pragma once

const int max_P = 110;  // the number of points

// land[k]: the height of point k, its row on the screen; between 10 and 190 after each move.
extern double land[max_P];

void init_land();                // every height to 100
void move_land(int kx, int ky);  // pushes each point away from the pointer at (kx, ky)
void draw_land();                // plots the points in colour 30
