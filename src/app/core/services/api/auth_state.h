#pragma once

#include <QString>

#include <optional>

#include "core/services/api/user.h"

namespace lanmere {

// The phase of the sign-in session; `Initial` until the start-up restore ends. Never stored.
enum class AuthStatus { Initial, Loading, Authenticated, Unauthenticated };

// The session as everything else sees it: whether the user is signed in, who the user is
// and which bearer token the client uses. Replaced as a whole.
struct AuthState
{
    AuthStatus status = AuthStatus::Initial;
    std::optional<User> user;
    std::optional<QString> token;
    // The text of the last sign-in failure or of why the session ended.
    std::optional<QString> error;

    bool isAuthenticated() const { return status == AuthStatus::Authenticated; }

    friend bool operator==(const AuthState &, const AuthState &) = default;
};

} // namespace lanmere
