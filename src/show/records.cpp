/*
 * Defines the show's shared arrays and zeroes them together, so pixel ends match their sparks.
 */
#include "show/records.h"

namespace show {

OneBased<Shell, kSlotCount> shells;
OneBased<int16_t, 2> colorPair;
OneBased<OneBased<SparkPixels, kSparkSlots>, kSlotCount> sparkPixels;

void ResetShow() {
  shells = {};
  colorPair = {};
  sparkPixels = {};
}

}  // namespace show
