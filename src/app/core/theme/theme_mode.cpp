/*
 * Maps each theme mode to its stored name and back; the reverse lookup compares against the
 * forward one, so the names are written in one place.
 */
#include "core/theme/theme_mode.h"

namespace lanmere {

QString themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::system:
        break;
    }
    return QStringLiteral("system");
}

std::optional<ThemeMode> themeModeFromName(const QString &name)
{
    // A mode missing from this list would still get a name but could not be read back from it.
    for (ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
        if (name == themeModeName(mode))
            return mode;
    }
    return std::nullopt;
}

} // namespace lanmere
