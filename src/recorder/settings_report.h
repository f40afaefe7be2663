// The effective settings as text: the fourteen values after clamping, in file order, then the five
// odds derived from them; one `name value` line each.
#pragma once

#include <string>

#include "config/settings.h"

namespace recorder {

std::string SettingsReport(const config::Settings& settings, const config::Odds& odds);

}  // namespace recorder
