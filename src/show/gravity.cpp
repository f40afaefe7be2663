/*
 * Keeps the frame counter; with gravityEvery 3 it runs 0, 1, 2, 0.
 */
#include "show/gravity.h"

#include "config/settings.h"

namespace show {

uint16_t gravityTick;

void CountGravity() {
  gravityTick = static_cast<uint16_t>(gravityTick + 1);
  if (gravityTick >= config::odds.gravityEvery) gravityTick = 0;
}

}  // namespace show
