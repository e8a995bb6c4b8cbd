#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/state/provider.h"

namespace lanmere {

class AvatarFileCache;
class ProviderContainer;

// Where features join the session's steps without the core knowing them: each feature
// registers at start-up (installFeatureHooks) and the session runs what is registered.
class SessionHooks
{
public:
    // Resets a feature's state of the user: when the session ends, and when another account's
    // data is cleared before a sign-in. Runs before the credentials are cleared.
    using SignOutHook = std::function<void(ProviderContainer &)>;

    void addSignOutHook(SignOutHook hook);
    // Runs every hook in registration order, each guarded on its own.
    void runSignOutHooks(ProviderContainer &container) const;

    void setAvatarCache(std::shared_ptr<AvatarFileCache> cache);
    // Null while none is installed: then no avatar is prefetched or removed.
    std::shared_ptr<AvatarFileCache> avatarCache() const { return m_avatarCache; }

private:
    std::vector<SignOutHook> m_signOutHooks;
    std::shared_ptr<AvatarFileCache> m_avatarCache;
};

extern const Provider<SessionHooks> sessionHooksProvider;

} // namespace lanmere
