#pragma once

#include <QString>

#include "core/services/api/auth_service.h"
#include "core/ui/state_feed.h"

namespace lanmere::signed_in_user {

// The session's user, or null.
inline const User *of(const StateFeed<AuthService> &session)
{
    const std::shared_ptr<AuthService> auth = session.get();
    return auth && auth->state().user ? &*auth->state().user : nullptr;
}

// The nickname, else the user name, else `fallback`.
inline QString displayName(const User *user, const QString &fallback)
{
    if (user && !user->nickname.isEmpty())
        return user->nickname;
    if (user && !user->username.isEmpty())
        return user->username;
    return fallback;
}

} // namespace lanmere::signed_in_user
