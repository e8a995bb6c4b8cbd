/*
 * Turns an image message into the values its bubble draws: a local picture keeps its own URL and
 * path, while a remote one gives the bubble a provider source and the viewer the full web URL.
 */
#include "features/chat/widgets/message_bubble/image_bubble.h"

#include "features/chat/utils/media_reference.h"
#include "shared/widgets/media_box.h"
#include "shared/widgets/media_image_provider.h"

namespace lanmere {

ImageBubble ImageBubble::of(const MessageItem &message)
{
    ImageBubble image;
    const MediaReference reference = MediaReference::of(message);
    image.isLocal = reference.isLocal;
    if (reference.isLocal) {
        image.source = reference.url;
        image.viewerReference = reference.localPath;
    } else if (!reference.isEmpty()) {
        image.source = MediaImageProvider::sourceOf(reference.url);
        image.viewerReference = reference.url.toString(QUrl::FullyEncoded);
    }
    const std::optional<QSizeF> box = MediaBox::sized(message.mediaWidth, message.mediaHeight);
    image.sized = box.has_value();
    image.box = box.value_or(MediaBox::unsized(0, 0));
    image.statusIcon = StatusIcon::of(message.status, Qt::white);
    return image;
}

} // namespace lanmere
