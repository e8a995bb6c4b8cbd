#pragma once

#include <QList>
#include <QString>
#include <QtQmlIntegration>

namespace lanmere {

// One entry of a moment card's menu: what it says, its icon, the key its action goes by and
// whether it is drawn in red.
struct MomentMenuEntry
{
    Q_GADGET
    QML_VALUE_TYPE(momentMenuEntry)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(bool destructive MEMBER destructive)

public:
    QString key;
    QString label;
    QString icon; // a glyph of the kit's icon set
    bool destructive = false;

    // Own moments: make private, delete. Others': hide it, hide the author, report.
    static QList<MomentMenuEntry> forMoment(bool isOwnMoment);

    friend bool operator==(const MomentMenuEntry &, const MomentMenuEntry &) = default;
};

} // namespace lanmere
