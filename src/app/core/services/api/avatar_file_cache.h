#pragma once

#include <QString>

#include <QCoroTask>

namespace lanmere {

// The avatar file cache as the session uses it: warmed after a sign-in or a restore, pruned
// when the user changes the avatar. The UI installs the real one (SessionHooks).
class AvatarFileCache
{
public:
    virtual ~AvatarFileCache() = default;

    // Fetches the avatar of a media reference in the background; never fails.
    virtual void prefetch(QString mediaReference) = 0;
    // Drops the cached file of that URL.
    virtual QCoro::Task<> removeFile(QString url) = 0;
};

} // namespace lanmere
