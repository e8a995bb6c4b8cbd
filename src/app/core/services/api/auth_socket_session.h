#pragma once

#include <memory>

#include "core/services/api/socket_session_source.h"

namespace lanmere {

class AuthService;
class ProviderContainer;

// The session as the realtime socket follows it, taken from the session service: signals
// each change of "authenticated with this token".
class AuthSocketSession final : public SocketSessionSource
{
    Q_OBJECT
public:
    explicit AuthSocketSession(std::shared_ptr<AuthService> auth, QObject *parent = nullptr);

    SocketSession current() const override { return m_current; }

    // The source over the container's session service (a dependency of the caller's
    // provider, so a rebuilt session service rebuilds it): what socketSessionSourceProvider
    // builds.
    static std::shared_ptr<SocketSessionSource> fromContainer(ProviderContainer &container);

private:
    void follow();

    std::shared_ptr<AuthService> m_auth;
    SocketSession m_current;
};

} // namespace lanmere
