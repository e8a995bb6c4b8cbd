#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

#include "features/discover/models/discover_entry.h"

namespace lanmere {

// One discover card as the page draws it. The icon is the media images' source of an http(s)
// address, or empty (the compass then): a server entry never makes the view read a local file.
struct DiscoverCardRow
{
    Q_GADGET
    QML_VALUE_TYPE(discoverCardRow)
    Q_PROPERTY(QString entryId MEMBER entryId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QUrl icon MEMBER icon)
    Q_PROPERTY(QColor color MEMBER color)

public:
    QString entryId;
    QString title;
    QString url;
    QUrl icon;
    QColor color;
    QString key; // the list model's row id

    static DiscoverCardRow of(const DiscoverEntry &entry);

    friend bool operator==(const DiscoverCardRow &, const DiscoverCardRow &) = default;
};

} // namespace lanmere
