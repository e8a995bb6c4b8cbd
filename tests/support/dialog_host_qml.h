#pragma once

#include <QByteArray>

namespace lanmere::testing {

// A page reading `title` (object name "pageText") under the root dialog host, as the root view
// lays them out.
inline QByteArray dialogHostQml(const QByteArray &title)
{
    return QByteArrayLiteral("import QtQuick\nimport Lanmere.Core\nimport Lanmere.Kit\n"
                             "Rectangle {\n    color: Theme.pageBackground\n"
                             "    AppText { objectName: \"pageText\"; x: 24; y: 24; text: \"")
        + title
        + QByteArrayLiteral("\"; font: Theme.titleLarge.font }\n"
                            "    DialogLayer { anchors.fill: parent }\n}\n");
}

} // namespace lanmere::testing
