#pragma once

#include <QString>

#include <optional>

namespace lanmere {

// The preview's own small table of animated emoji: twelve emoji, each with its animation
// among the application's assets ("assets/emoji/lottie/…").
namespace preview_emoji {

// The asset of the emoji, exactly as written (callers trim); nothing for any other text.
std::optional<QString> lottieFile(const QString &emoji);
inline bool isLottieEmoji(const QString &emoji) { return lottieFile(emoji).has_value(); }

} // namespace preview_emoji

} // namespace lanmere
