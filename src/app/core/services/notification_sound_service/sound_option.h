#pragma once

#include <QString>

#include <optional>

namespace lanmere {

// The alert tone. Its position is what the preferences store.
enum class SoundOption {
    coin,
    crisp,
    none,
};

namespace soundOption {

QString label(SoundOption option);
// The tone's file in the application's resources; none for `none`.
std::optional<QString> asset(SoundOption option);
int index(SoundOption option);
// A stored index, clamped to the known options (below 0 gives `coin`, past the end `none`).
SoundOption fromIndex(qint64 index);

} // namespace soundOption

} // namespace lanmere
