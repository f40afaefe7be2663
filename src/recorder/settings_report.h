// The effective settings as text: the fourteen values after clamping, in file order, then the five
// odds derived from them; one `name value` line each.
#pragma once

#include <string>

#include "config/settings.h"

namespace recorder {

// `asRead`: the settings before the derivation; `derived`: the same after it.
std::string SettingsReport(const config::Settings& asRead, const config::Settings& derived);

}  // namespace recorder
