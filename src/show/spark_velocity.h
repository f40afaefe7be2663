// A spark's velocity from its direction and speed: the last step of PrepareSpark.
//
// The show defines it in binary64 arithmetic, each operation rounded to nearest with ties to even:
//   v = speed / 1000.0;  dx = round(v * sin(theta)),  dy = round(v * cos(theta)),
// with the sines and cosines of direction_table.h and the last rounding to a whole number with
// halves away from zero. SparkVelocity gives exactly those values in whole-number arithmetic, so
// that every build gives them from its processor's baseline: no x87 excess precision, no FPU mode,
// no C library's sin, cos or round.
#pragma once

#include <cstdint>

namespace show {

struct Velocity {
  int dx = 0;  // sub-pixel units per frame; dx takes the sine, dy the cosine
  int dy = 0;
};

// theta: whole degrees 0..359 (0 points straight down, 90 to the right); speed: in
// thousandths of a sub-pixel unit per frame (the show gives 10..200000).
Velocity SparkVelocity(int theta, int32_t speed);

}  // namespace show
