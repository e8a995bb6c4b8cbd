#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The search page's light / dark colours that the app theme does not hold.
class SearchPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The page and its top bar: black or white.
    Q_INVOKABLE static QColor page(bool dark);
    Q_INVOKABLE static QColor searchBox(bool dark);
    // Section headers, subtitles, message texts and time labels.
    Q_INVOKABLE static QColor muted(bool dark);
    // "<sender>: " before a message text, a step stronger than the text.
    Q_INVOKABLE static QColor sender(bool dark);
    Q_INVOKABLE static QColor rowHover(bool dark);
};

} // namespace lanmere
