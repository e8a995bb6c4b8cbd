/*
 * Reduces every state change of the session service to a signed-in flag and a token, and signals
 * only when that pair differs from the one kept. The constructor takes the kept pair before it
 * connects, so the first notification is compared with the state at construction.
 */
#include "auth_socket_session.h"

#include "core/services/api/auth_service.h"
#include "core/state/provider_container.h"

namespace lanmere {

namespace {

SocketSession sessionOf(const AuthState &state)
{
    SocketSession session;
    session.authenticated = state.isAuthenticated();
    // A token held in any other status, Loading for example, is left out, so its changes there
    // signal nothing.
    if (session.authenticated)
        session.token = state.token;
    return session;
}

bool sameSession(const SocketSession &a, const SocketSession &b)
{
    return a.authenticated == b.authenticated && a.token == b.token;
}

} // namespace

AuthSocketSession::AuthSocketSession(std::shared_ptr<AuthService> auth, QObject *parent)
    : SocketSessionSource(parent), m_auth(std::move(auth)), m_current(sessionOf(m_auth->state()))
{
    connect(m_auth.get(), &NotifierBase::stateChanged, this, &AuthSocketSession::follow);
}

void AuthSocketSession::follow()
{
    const SocketSession next = sessionOf(m_auth->state());
    if (sameSession(next, m_current))
        return;
    // The kept session is replaced before the signal, so a slot that calls current() already sees
    // `next`; the old one travels only as the argument.
    const SocketSession previous = std::exchange(m_current, next);
    Q_EMIT changed(previous, next);
}

std::shared_ptr<SocketSessionSource> AuthSocketSession::fromContainer(ProviderContainer &container)
{
    return std::make_shared<AuthSocketSession>(container.read(authServiceProvider));
}

} // namespace lanmere
