/*
 * Graphics mode is closed before any text is written, and the colour is reset after the last line.
 */
#include "app/shutdown.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/palette.h"

namespace app {

int ShutDown() {
  platform::CloseGraph();
  platform::ClearTextScreen();
  platform::SetTextColor(platform::kLightCyan);
  platform::WriteLine(kBanner);
  platform::WriteLine("");
  platform::ResetTextColor();
  return 0;
}

}  // namespace app
