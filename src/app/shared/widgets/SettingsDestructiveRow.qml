import QtQuick
import Lanmere.Core
import Lanmere.Kit

// An action that loses something (sign out, clear the history): its title in red.
SettingsRow {
    titleColor: Theme.colors.destructive
}
