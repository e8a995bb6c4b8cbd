#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace lanmere::probe_one {

// A type of the same name, in a header of the same name, as the other probe module's.
class Probe : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString origin READ origin CONSTANT)
public:
    using QObject::QObject;
    QString origin() const { return QStringLiteral("one"); }
};

} // namespace lanmere::probe_one
