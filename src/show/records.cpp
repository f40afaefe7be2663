/*
 * Defines the show's shared state, zero from program start.
 */
#include "show/records.h"

namespace show {

OneBased<Shell, kSlotCount> shells;
OneBased<int16_t, 2> colorPair;

// Leaves gravityTick as it is.
void ResetShow() {
  shells = {};
  colorPair = {};
}

}  // namespace show
