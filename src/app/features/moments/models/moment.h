#pragma once

#include <QString>

namespace lanmere {

// One moment of the feed. The feed screens grow it; the desktop panel only carries it and
// writes its `id` into the panel request.
struct Moment
{
    QString id;
};

} // namespace lanmere
