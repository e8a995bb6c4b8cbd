#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "core/state/provider.h"

namespace lanmere {

class AlertTonePlayer;

// Where the incoming-call page gets its ringtone player (one per page): the multimedia
// library's, which says "no device" where nothing can sound, or a test's fake.
struct RingtonePlayers
{
    static inline const QString kRingtone = QStringLiteral("qrc:/app/assets/sounds/ringtone.wav");

    std::function<std::unique_ptr<AlertTonePlayer>()> create;
};

extern const Provider<RingtonePlayers> ringtonePlayersProvider;

} // namespace lanmere
