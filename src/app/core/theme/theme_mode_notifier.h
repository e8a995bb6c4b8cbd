#pragma once

#include "core/state/notifier.h"
#include "core/theme/theme_mode.h"

namespace lanmere {

class Preferences;

// The chosen theme mode. Read from the preferences when created, so the first frame already
// has the stored mode; "system" until something else is stored.
class ThemeModeNotifier : public Notifier<ThemeMode>
{
    Q_OBJECT
public:
    explicit ThemeModeNotifier(Preferences &preferences, QObject *parent = nullptr);

    // Takes effect at once, then is stored under "theme_mode".
    void setThemeMode(ThemeMode mode);

private:
    void loadTheme();

    Preferences &m_preferences;
};

} // namespace lanmere
