#pragma once

#include <optional>

#include <QString>

namespace lanmere {

// Follow the desktop, always light, always dark; stored under these names.
enum class ThemeMode { system, light, dark };

QString themeModeName(ThemeMode mode);
// The mode whose name equals the text exactly; nothing for any other text.
std::optional<ThemeMode> themeModeFromName(const QString &name);

} // namespace lanmere
