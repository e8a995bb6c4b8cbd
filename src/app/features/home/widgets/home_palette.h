#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The home shell's own light / dark colour pairs, which the app theme does not hold.
class HomePalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QColor window(bool dark);
    Q_INVOKABLE static QColor rail(bool dark);
    Q_INVOKABLE static QColor sidebar(bool dark);
    // The rail's right border, the divider and the line before the panel.
    Q_INVOKABLE static QColor line(bool dark);
    Q_INVOKABLE static QColor placeholder(bool dark);
    Q_INVOKABLE static QColor inactiveIcon(bool dark);
    Q_INVOKABLE static QColor placeholderTitle(bool dark);
    Q_INVOKABLE static QColor placeholderHint(bool dark);
    // The right panel's frames: top bar and the page under it.
    Q_INVOKABLE static QColor panelBar(bool dark);
    Q_INVOKABLE static QColor panelPage(bool dark);
    Q_INVOKABLE static QColor panelText(bool dark);
};

} // namespace lanmere
