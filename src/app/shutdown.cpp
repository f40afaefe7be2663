#include "app/shutdown.h"

#include "platform/console.h"
#include "platform/graphics.h"

namespace app {

int ShutDown() {
  platform::CloseGraph();
  platform::ClearTextScreen();
  platform::SetTextColor(11);
  platform::WriteLine(kBanner);
  platform::WriteLine("");
  platform::ResetTextColor();
  return 0;
}

}  // namespace app
