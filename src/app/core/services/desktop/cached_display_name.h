#pragma once

#include <QString>

namespace lanmere {

class Preferences;

// The product name from the cached server settings whatever their age, "Lanmere" without
// them: what the desktop services show, read once when each starts.
QString cachedDisplayName(const Preferences &preferences);

} // namespace lanmere
