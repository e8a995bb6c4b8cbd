#pragma once

#include <QString>

#include <optional>

namespace lanmere {

struct AuthState;
struct SystemSettings;

// Where the sign-in state sends a location path ("/home"): the location to go to instead, or
// nothing to stay. `settingsInMemory` are the server settings the settings service holds in
// memory; settings not loaded yet never demand a phone.
//   initial: only "/" stays; loading: "/" and the sign-in pages stay;
//   signed in: "/bind-phone" while a phone is required, else "/bind-phone", "/" and the
//   sign-in pages go to "/home"; signed out: the sign-in pages stay, all else goes to "/login".
std::optional<QString> appRedirect(const AuthState &auth, const std::optional<SystemSettings> &settingsInMemory,
                                   const QString &path);

} // namespace lanmere
