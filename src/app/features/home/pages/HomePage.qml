import QtQuick
import Lanmere.Home

// The router's page for every home branch: always the desktop shell.
HomeDesktopPage {}
