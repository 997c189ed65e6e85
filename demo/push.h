// The push 5/d² that the pointer gives each point of the row, d being distanza's distance
// from the pointer to the point, the quotient formed in extended precision and stored as a
// double. With the pointer on the point itself the push is infinite.
#pragma once

// The column of point k: every second column from 50 to 268, in 16-bit arithmetic.
inline int column_of(int k) {
  return k * 220 / 110 + 50;
}

// The push on point k at the given height, the reference: distanza and an extended division.
double push_of_point(int kx, int ky, int k, double height);

// valori[k] = push_of_point(kx, ky, k, heights[k]) for k below count, bit for bit, four points
// at a time where the processor can.
void pushes_of_points(int kx, int ky, const double* heights, double* valori, int count);

// Whether pushes_of_points uses the four-lane form on this processor.
bool four_lane_pushes_available();

// The four-lane form itself (AVX2 and FMA), only to be called where it is available.
void four_lane_pushes(int kx, int ky, const double* heights, double* valori, int count);
