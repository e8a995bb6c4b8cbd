/*
 * Picks one redirect step from the sign-in status first and the path second; nothing means the
 * path may stay. The router asks again with each answer, so a target has to be a path that the
 * same state lets stay, or the steps would not settle.
 */
#include "app_redirect.h"

#include "core/services/api/auth_state.h"
#include "core/services/api/system_settings.h"

namespace lanmere {

namespace {

const QString kSplash = QStringLiteral("/");
const QString kHome = QStringLiteral("/home");
const QString kLogin = QStringLiteral("/login");
const QString kBindPhone = QStringLiteral("/bind-phone");

bool isSignInPage(const QString &path)
{
    return path == kLogin || path == QLatin1String("/register") || path == QLatin1String("/forgot-password");
}

bool phoneBindingRequired(const AuthState &auth, const std::optional<SystemSettings> &settings)
{
    if (!settings || !settings->requirePhoneBind)
        return false;
    // A missing user, a missing phone and one made only of spaces all count as having none.
    const bool hasPhone = auth.user && auth.user->phone && !auth.user->phone->trimmed().isEmpty();
    return !hasPhone;
}

std::optional<QString> to(const QString &target, const QString &path)
{
    if (path == target)
        return std::nullopt;
    return target;
}

} // namespace

std::optional<QString> appRedirect(const AuthState &auth, const std::optional<SystemSettings> &settingsInMemory,
                                   const QString &path)
{
    switch (auth.status) {
    case AuthStatus::Initial:
        return to(kSplash, path);
    case AuthStatus::Loading:
        if (path == kSplash || isSignInPage(path))
            return std::nullopt;
        return kSplash;
    case AuthStatus::Authenticated:
        if (phoneBindingRequired(auth, settingsInMemory))
            return to(kBindPhone, path);
        // Reached only when no phone is demanded, so "/bind-phone" has nothing left to ask and
        // gives way to home.
        if (path == kBindPhone || path == kSplash || isSignInPage(path))
            return kHome;
        return std::nullopt;
    case AuthStatus::Unauthenticated:
        break;
    }
    if (isSignInPage(path))
        return std::nullopt;
    return kLogin;
}

} // namespace lanmere
