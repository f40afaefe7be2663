// The effective settings as text: the fourteen values after clamping, in file order, then the five
// odds derived from them; one `name value` line each. What `pelmorix-record --settings` and
// `pelmorix-saver --settings` print.
#pragma once

#include <string>

#include "config/settings.h"

namespace config {

std::string SettingsReport(const Settings& settings, const Odds& odds);

}  // namespace config
