/*
 * Holds the current theme mode as notifier state and mirrors it to the preferences: construction
 * loads the stored name, and a later choice sets the state before it is written.
 */
#include "core/theme/theme_mode_notifier.h"

#include "core/platform/preferences.h"

namespace lanmere {

namespace {
const QString kThemeModeKey = QStringLiteral("theme_mode");
} // namespace

ThemeModeNotifier::ThemeModeNotifier(Preferences &preferences, QObject *parent)
    : Notifier<ThemeMode>(ThemeMode::system, parent)
    , m_preferences(preferences)
{
    loadTheme();
}

void ThemeModeNotifier::loadTheme()
{
    const std::optional<QString> stored = m_preferences.getString(kThemeModeKey);
    if (!stored)
        return;
    // Stored text that matches no mode, such as "Dark" with a capital, gives system; the stored
    // entry itself is not rewritten.
    setState(themeModeFromName(*stored).value_or(ThemeMode::system));
}

void ThemeModeNotifier::setThemeMode(ThemeMode mode)
{
    setState(mode);
    if (!m_preferences.setString(kThemeModeKey, themeModeName(mode)))
        qWarning("Theme mode: the choice could not be stored; it holds until the app closes");
}

} // namespace lanmere
