#pragma once

#include <QList>
#include <QString>

namespace lanmere::testing {

// Finds, in a QML file, what a screen must take from the theme instead of writing it out: a
// "#rrggbb" colour, a colour made with Qt.rgba(), a choice made by `Theme.dark ? a : b`, and a
// font.pixelSize given as a number. Comments and the text inside other strings are skipped;
// an expression that computes a size (`0.8 * size`) passes.
class QmlLiteralScanner
{
public:
    struct Finding
    {
        int line = 0; // 1-based
        QString what;

        friend bool operator==(const Finding &, const Finding &) = default;
    };

    static QList<Finding> scan(const QString &qml);
};

} // namespace lanmere::testing
