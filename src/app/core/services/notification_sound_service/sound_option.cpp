/*
 * Gives each alert tone its label, its sound file and its stored number, which is the enumerator's
 * position (coin 0, crisp 1, none 2), so reordering them would change what saved preferences mean.
 */
#include "sound_option.h"

#include <algorithm>

namespace lanmere::soundOption {

QString label(SoundOption option)
{
    switch (option) {
    case SoundOption::coin:
        return QStringLiteral("弹钱");
    case SoundOption::crisp:
        return QStringLiteral("清脆");
    case SoundOption::none:
        break;
    }
    return QStringLiteral("无");
}

std::optional<QString> asset(SoundOption option)
{
    // Crossed on purpose: the "coin" option has always played the crisp file and vice versa.
    switch (option) {
    case SoundOption::coin:
        return QStringLiteral("qrc:/app/assets/sounds/crisp.wav");
    case SoundOption::crisp:
        return QStringLiteral("qrc:/app/assets/sounds/coin.wav");
    case SoundOption::none:
        break;
    }
    return std::nullopt;
}

int index(SoundOption option)
{
    return int(option);
}

SoundOption fromIndex(qint64 index)
{
    // Clamped while still 64 bits wide, so a huge value cannot wrap into the valid range in the
    // cast.
    return SoundOption(std::clamp<qint64>(index, 0, int(SoundOption::none)));
}

} // namespace lanmere::soundOption
