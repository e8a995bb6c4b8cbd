#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The conversation page's own colours, which the app theme does not hold.
class ChatDetailPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Behind the wallpaper.
    Q_INVOKABLE static QColor pageBase(bool dark);
    // The pinned strip's tint, icon and bottom border; the announcement strip's the same.
    Q_INVOKABLE static QColor pinnedTint(bool dark);
    Q_INVOKABLE static QColor pinnedAccent();
    Q_INVOKABLE static QColor announcementTint(bool dark);
    Q_INVOKABLE static QColor announcementAccent();
    Q_INVOKABLE static QColor stripBorder(bool dark);
    Q_INVOKABLE static QColor stripText(bool dark);
};

} // namespace lanmere
