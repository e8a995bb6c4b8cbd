import QtQuick
import app

// The router's page for every home branch: always the desktop shell.
HomeDesktopPage {}
