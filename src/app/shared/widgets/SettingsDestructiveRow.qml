import QtQuick
import app

// An action that loses something (sign out, clear the history): its title in red.
SettingsRow {
    titleColor: Theme.colors.destructive
}
