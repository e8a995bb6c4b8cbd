#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace lanmere {

// Handing a file to the system's share sheet (`ShareSheet` in QML). This build has no share
// facility: it reports itself unavailable and shares nothing, and views hide their share
// buttons while it does, rather than pretending to share.
class ShareSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool available READ available CONSTANT)
public:
    using QObject::QObject;

    bool available() const { return false; }
    // False: nothing was shared.
    Q_INVOKABLE bool shareFile(const QString &path) const;
};

} // namespace lanmere
