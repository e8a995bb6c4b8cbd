#pragma once

#include <QObject>

namespace lanmere {

// Whether the desktop prefers dark colours, for the "system" theme mode. Answers at once
// (light when nothing is known yet) and signals when the answer changes.
class SystemColorScheme : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool prefersDark() const = 0;

Q_SIGNALS:
    void changed();
};

} // namespace lanmere
