/*
 * Builds an emoji row's asset path by putting the shared directory in front of its file name.
 */
#include "animated_emoji.h"

#include "core/constants/emoji_animations.h"

namespace lanmere {

QString AnimatedEmoji::path() const
{
    return EmojiAnimations::getPath(file);
}

} // namespace lanmere
