#pragma once

#include <QString>

#include "core/constants/emoji_category.h"

namespace lanmere {

// One emoji and its animation file; a row for an emoji outside the table has no file.
struct AnimatedEmoji
{
    QString emoji;
    QString name;
    QString file;
    EmojiCategory category = EmojiCategory::faces;

    // The asset path of the animation.
    QString path() const;
};

} // namespace lanmere
