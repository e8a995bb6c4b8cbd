#include "emoji_animations.h"

namespace lanmere {

QString EmojiAnimations::getPath(const QString &fileName)
{
    return QStringLiteral("assets/emoji/lottie/") + fileName;
}

} // namespace lanmere
