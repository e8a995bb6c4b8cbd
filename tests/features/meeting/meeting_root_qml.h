#pragma once

#include <QByteArray>

namespace lanmere::testing {

// The root view as the application lays it out: the meeting card's wrapper around the call
// card's, around the page stack; the feedback bars and the dialogs over everything.
inline const QByteArray kMeetingRootQml = QByteArrayLiteral(
    "import QtQuick\nimport Lanmere.Core\nimport Lanmere.Kit\nimport Lanmere.Call\nimport Lanmere.Meeting\n"
    "Rectangle {\n    color: Theme.pageBackground\n"
    "    MeetingOverlayWrapper { anchors.fill: parent\n"
    "        CallOverlayWrapper { anchors.fill: parent\n            RootStackView { anchors.fill: parent } } }\n"
    "    SnackBarLayer { anchors.fill: parent }\n"
    "    DialogLayer { anchors.fill: parent }\n}\n");

} // namespace lanmere::testing
