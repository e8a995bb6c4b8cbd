#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace lanmere {

// The session as the realtime socket follows it.
struct SocketSession
{
    bool authenticated = false;
    std::optional<QString> token;

    // Signed in with a token the socket can open with.
    bool hasToken() const { return authenticated && token && !token->isEmpty(); }
};

// Where the socket provider learns of the session: its state now and every change. The
// session service provides it (socketSessionSourceProvider).
class SocketSessionSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual SocketSession current() const = 0;

Q_SIGNALS:
    void changed(const lanmere::SocketSession &previous, const lanmere::SocketSession &next);
};

} // namespace lanmere
