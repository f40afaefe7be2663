#include "show/records.h"

namespace show {

OneBased<Shell, kSlotCount> shells;
OneBased<int16_t, 2> colorPair;
bool slotFree;
uint16_t gravityTick;

void ResetShow() {
  shells = {};
  colorPair = {};
  slotFree = false;
  gravityTick = 0;
}

}  // namespace show
