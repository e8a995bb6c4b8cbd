#include "sticker_pack.h"

#include "core/constants/emoji_animations.h"

namespace lanmere {

QString StickerPack::previewPath() const
{
    return EmojiAnimations::getPath(previewFile);
}

} // namespace lanmere
