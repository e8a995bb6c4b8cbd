/*
 * Holds the sign-out callbacks and the optional avatar cache for the session, and runs the
 * callbacks so that one that throws cannot stop the others.
 */
#include "core/services/api/session_hooks.h"

#include <QtGlobal>

#include "core/services/api/avatar_file_cache.h"

namespace lanmere {

void SessionHooks::addSignOutHook(SignOutHook hook)
{
    // Calling an empty std::function would throw on each sign-out, so it is never stored.
    if (hook)
        m_signOutHooks.push_back(std::move(hook));
}

void SessionHooks::runSignOutHooks(ProviderContainer &container) const
{
    // A copy: a hook may register another one.
    const std::vector<SignOutHook> hooks = m_signOutHooks;
    // A hook added during this loop first runs at the next sign-out.
    for (const SignOutHook &hook : hooks) {
        try {
            hook(container);
        } catch (...) {
            qWarning("a sign-out hook failed; the session goes on ending");
        }
    }
}

void SessionHooks::setAvatarCache(std::shared_ptr<AvatarFileCache> cache)
{
    m_avatarCache = std::move(cache);
}

const Provider<SessionHooks> sessionHooksProvider{"sessionHooks", [](ProviderContainer &) {
    return std::make_shared<SessionHooks>();
}};

} // namespace lanmere
