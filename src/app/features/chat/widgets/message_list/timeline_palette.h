#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The message list's own colours (pills, highlight, selection, jump button, drop overlay,
// empty view), which the app theme does not hold.
class TimelinePalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The accent of the highlight, the selection, the jump arrow and the drop overlay.
    Q_INVOKABLE static QColor accent();
    Q_INVOKABLE static QColor highlight();
    Q_INVOKABLE static QColor dividerPill();
    Q_INVOKABLE static QColor dividerText();
    Q_INVOKABLE static QColor linePill();
    Q_INVOKABLE static QColor lineText();
    Q_INVOKABLE static QColor selectedRow(bool dark);
    Q_INVOKABLE static QColor selectionBorder(bool dark);
    Q_INVOKABLE static QColor jumpButton(bool dark);
    Q_INVOKABLE static QColor dropTint();
    Q_INVOKABLE static QColor dropCard(bool dark);
    Q_INVOKABLE static QColor emptyTitle();
    Q_INVOKABLE static QColor emptyHint();
};

} // namespace lanmere
