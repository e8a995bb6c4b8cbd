/*
 * Finds an emoji by a linear scan of a fixed table and builds its asset path from the name stored
 * beside it.
 */
#include "features/chat/pages/chat_page/chat_preview/preview_emoji.h"

#include <array>
#include <utility>

namespace lanmere::preview_emoji {

std::optional<QString> lottieFile(const QString &emoji)
{
    static const std::array<std::pair<const char *, const char *>, 12> kTable{{
        {"👋", "waving_hand"},
        {"😀", "grinning_face"},
        {"😍", "heart_eyes"},
        {"🎉", "party"},
        {"👍", "thumbs_up"},
        {"\u2764\uFE0F", "heart"},
        {"🔥", "fire"},
        {"😂", "joy"},
        {"🤔", "thinking"},
        {"😢", "sad"},
        {"🙏", "pray"},
        {"💪", "muscle"},
    }};
    for (const auto &[glyph, name] : kTable) {
        // The whole string must match: "🔥" gives assets/emoji/lottie/fire.json, while U+2764
        // without its U+FE0F selector finds nothing.
        if (emoji == QString::fromUtf8(glyph))
            return QStringLiteral("assets/emoji/lottie/") + QString::fromLatin1(name) + QStringLiteral(".json");
    }
    return std::nullopt;
}

} // namespace lanmere::preview_emoji
