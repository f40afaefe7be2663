/*
 * Looks a setting up by exact name in kSettingRanges and gives its one-based place.
 */
#include "config/setting_controls.h"

#include "config/settings.h"

namespace config {

int SettingNumber(std::string_view name) {
  for (int n = 1; n <= kSettingCount; ++n)
    if (kSettingRanges[static_cast<size_t>(n - 1)].name == name) return n;
  return 0;
}

}  // namespace config
