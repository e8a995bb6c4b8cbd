#pragma once

#include <QObject>

namespace lanmere {

// Whether the device has a network, and over what. "Other" covers every link whose kind
// the platform does not tell, including an unknown state: only a definite "no network"
// counts as offline, so an unsure platform never keeps the client from trying.
class Connectivity : public QObject
{
    Q_OBJECT
public:
    enum class Kind { None, Wifi, Ethernet, Mobile, Bluetooth, Other };
    Q_ENUM(Kind)

    using QObject::QObject;

    virtual Kind kind() const = 0;
    bool isOnline() const { return kind() != Kind::None; }

Q_SIGNALS:
    // Only on a real change; going from one online kind to another is a change too.
    void changed(lanmere::Connectivity::Kind kind);
};

} // namespace lanmere
