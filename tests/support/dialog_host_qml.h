#pragma once

#include <QByteArray>
#include <QList>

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

// `type` of `module`, named "page", filling the window under the root dialog host; each of
// `inputs` is a property of the snippet (give it to loadQml) handed on to the page.
inline QByteArray pageUnderDialogsQml(const QByteArray &module, const QByteArray &type, const QList<QByteArray> &inputs)
{
    QByteArray qml = "import QtQuick\nimport Lanmere.Kit\nimport " + module + "\nItem {\n";
    for (const QByteArray &input : inputs)
        qml += "    required property var " + input + "\n";
    qml += "    " + type + " {\n        objectName: \"page\"\n        anchors.fill: parent\n";
    for (const QByteArray &input : inputs)
        qml += "        " + input + ": parent." + input + "\n";
    return qml + "    }\n    DialogLayer { anchors.fill: parent }\n}\n";
}

} // namespace lanmere::testing
