#pragma once

#include <QString>

#include "core/services/api/auth_service.h"
#include "core/state/provider_container.h"

namespace lanmere::testing {

// Puts the session of `container` in the signed-in state of user `id` / `uuid`, as a finished
// sign-in leaves it.
inline void signIn(ProviderContainer &container, const QString &id = QStringLiteral("1"),
                   const QString &uuid = QStringLiteral("uuid-1"))
{
    User user;
    user.id = id;
    user.uuid = uuid;
    user.nickname = QStringLiteral("Ada");
    AuthState state;
    state.status = AuthStatus::Authenticated;
    state.user = user;
    state.token = QStringLiteral("token");
    container.read(authServiceProvider)->setState(state);
}

} // namespace lanmere::testing
