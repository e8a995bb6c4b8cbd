/*
 * Decides how a sticker message is drawn: bundled animation, remote animation, picture or
 * fallback. One source string is taken from the message, then tested in order: bundled path or
 * not, animation file or not, emoji or not. The small builders return a default sticker, whose
 * kind is Fallback, when they are given nothing usable, so a refused source needs no separate
 * error path.
 */
#include "features/chat/widgets/message_bubble/sticker_bubble.h"

#include <QFileInfo>

#include "core/constants/emoji_animations.h"
#include "features/chat/utils/media_reference.h"
#include "features/chat/widgets/message_bubble/bubble_emoji.h"
#include "shared/utils/web_image_url.h"
#include "shared/widgets/media_image_provider.h"

namespace lanmere {

namespace {

const QString kAssets = QStringLiteral("assets/");

bool hasParentStep(const QString &path)
{
    // Compares whole path segments, so "assets/../x" is caught while "assets/a..b" is not.
    return path.split(u'/').contains(QStringLiteral(".."));
}

// The bundled animation of that file name; empty when the client ships none.
QString bundledAnimation(const QString &fileName)
{
    for (const AnimatedEmoji &row : EmojiAnimations::table()) {
        // The match is exact and case-sensitive, whereas isLottieSource() ignores case.
        if (row.file == fileName)
            return EmojiAnimations::getPath(fileName);
    }
    return QString();
}

StickerBubble animation(const QString &asset)
{
    StickerBubble sticker;
    if (!asset.isEmpty()) {
        sticker.kind = StickerBubble::Animation;
        sticker.asset = asset;
    }
    return sticker;
}

// Only a file on the server: a local one is never handed to the player.
StickerBubble remoteAnimation(const MediaReference &reference)
{
    StickerBubble sticker;
    if (!reference.isLocal && isWebUrl(reference.url)) {
        sticker.kind = StickerBubble::RemoteAnimation;
        sticker.remote = reference.url;
    }
    return sticker;
}

StickerBubble picture(const QUrl &url)
{
    StickerBubble sticker;
    if (!url.isEmpty()) {
        sticker.kind = StickerBubble::Image;
        sticker.image = url;
    }
    return sticker;
}

} // namespace

QString StickerBubble::shows() const
{
    switch (kind) {
    case Animation:
        return QStringLiteral("animation");
    case RemoteAnimation:
        return QStringLiteral("remoteAnimation");
    case Image:
        return QStringLiteral("image");
    case Fallback:
        break;
    }
    return QStringLiteral("fallback");
}

QString StickerBubble::stickerSource(const MessageItem &message)
{
    const QString content = message.content.trimmed();
    if (content.startsWith(kAssets))
        return content;
    const QString media = message.mediaUrl.value_or(QString()).trimmed();
    return media.isEmpty() ? content : media;
}

bool StickerBubble::isLottieSource(const QString &source)
{
    const QUrl url(source, QUrl::StrictMode);
    const QString path = url.isValid() ? url.path() : source.section(u'?', 0, 0);
    return path.toLower().endsWith(QLatin1String(".json"));
}

StickerBubble StickerBubble::of(const MessageItem &message)
{
    const QString source = stickerSource(message);
    if (source.isEmpty())
        return {};
    const bool bundled = source.startsWith(kAssets);
    // Refused before any lookup, so that ".." cannot lead out of the assets folder.
    if (bundled && hasParentStep(source))
        return {};
    if (isLottieSource(source)) {
        if (bundled) {
            const QString file = source.section(u'?', 0, 0);
            // The table is searched by the last path part alone, so the found path must equal the
            // whole one: a known file name under another folder gives the fallback.
            return animation(bundledAnimation(file.mid(file.lastIndexOf(u'/') + 1)) == file ? file : QString());
        }
        // The bundled file of the same name plays without a download.
        const QUrl url(source, QUrl::StrictMode);
        const QString path = url.isValid() ? url.path() : source.section(u'?', 0, 0);
        const QString bundled = bundledAnimation(path.mid(path.lastIndexOf(u'/') + 1));
        if (!bundled.isEmpty())
            return animation(bundled);
        return remoteAnimation(MediaReference::of(message, source));
    }
    if (bundled) {
        // "assets/a.png" becomes ":/app/assets/a.png" for the file check and
        // "qrc:/app/assets/a.png" as the URL; a missing resource gives the fallback.
        const QString resource = QStringLiteral(":/app/") + source;
        return picture(QFileInfo(resource).isFile() ? QUrl(QStringLiteral("qrc") + resource) : QUrl());
    }
    // An emoji standing in for a sticker names no file: read as a reference it would load the
    // server's address plus the emoji.
    if (BubbleEmoji::detectPureEmoji(source))
        return {};
    const MediaReference reference = MediaReference::of(message, source);
    // A local file is shown from its own URL; only remote ones go through the media image
    // provider.
    if (reference.isLocal)
        return picture(reference.url);
    return picture(reference.isEmpty() ? QUrl() : MediaImageProvider::sourceOf(reference.url));
}

} // namespace lanmere
