#pragma once

#include <QString>

#include "core/services/api/auth_service.h"
#include "core/state/provider_container.h"

namespace lanmere::testing {

// Puts the session of `container` in the signed-in state of `user`, as a finished sign-in
// leaves it.
inline void signInAs(ProviderContainer &container, const User &user)
{
    AuthState state;
    state.status = AuthStatus::Authenticated;
    state.user = user;
    state.token = QStringLiteral("token");
    container.read(authServiceProvider)->setState(state);
}

// The same for Ada, user `id` / `uuid`.
inline void signIn(ProviderContainer &container, const QString &id = QStringLiteral("1"),
                   const QString &uuid = QStringLiteral("uuid-1"))
{
    User user;
    user.id = id;
    user.uuid = uuid;
    user.nickname = QStringLiteral("Ada");
    signInAs(container, user);
}

} // namespace lanmere::testing
