/*
 * Builds the choices of the attachment and camera sheets and turns them into variant maps. The
 * chat type decides which choices are made, and the order of the appends is their order on the
 * sheet.
 */
#include "features/chat/pages/chat_detail_page/attachment_options.h"

#include <QVariantMap>

namespace lanmere {

namespace {

AttachmentOption option(const char *value, const char *label, const char *glyph, QRgb color,
                        const char *imageAsset = "")
{
    // The labels hold Chinese text and need fromUtf8, while the other strings are plain ASCII.
    // fromRgba reads the top byte as alpha, so 0xFF4CAF50 is fully opaque.
    return {QString::fromLatin1(value), QString::fromUtf8(label), QString::fromLatin1(glyph),
            QString::fromLatin1(imageAsset), QColor::fromRgba(color)};
}

} // namespace

QList<AttachmentOption> AttachmentOption::optionsFor(ChatType chatType)
{
    // A group adds meeting and redPacket, a private chat adds redPacket and transfer, and another
    // type adds none of these, leaving gallery, camera, location, file and favorites.
    const bool isGroup = chatType == ChatType::Group;
    const bool isPrivate = chatType == ChatType::Private;
    QList<AttachmentOption> options{option("gallery", "相册", "photo", 0xFF4CAF50),
                                    option("camera", "相机", "photo_camera", 0xFF2196F3)};
    if (isGroup)
        options.append(option("meeting", "会议", "videocam", 0xFF6366F1));
    options.append(option("location", "位置", "location_on", 0xFFFF9800));
    options.append(option("file", "文件", "description", 0xFF00897B));
    if (isGroup || isPrivate)
        options.append(option("redPacket", "红包", "card_giftcard", 0xFFE53935, "qrc:/app/assets/stickers/hongbao.png"));
    if (isPrivate)
        options.append(option("transfer", "转账", "swap_horiz", 0xFFFF6D00, "qrc:/app/assets/stickers/zhuanzhang.png"));
    options.append(option("favorites", "收藏", "favorite_border", 0xFFE91E63));
    return options;
}

QList<AttachmentOption> AttachmentOption::captureOptions()
{
    return {option("photo", "拍照", "photo_camera", 0xFF2196F3), option("video", "录像", "videocam", 0xFF6366F1)};
}

QVariantList AttachmentOption::toVariantList(const QList<AttachmentOption> &options)
{
    QVariantList list;
    for (const AttachmentOption &entry : options) {
        // These keys are what a reader of the map looks up, so a renamed key has to be renamed
        // there too.
        list.append(QVariantMap{{QStringLiteral("value"), entry.value},
                                {QStringLiteral("label"), entry.label},
                                {QStringLiteral("glyph"), entry.glyph},
                                {QStringLiteral("imageAsset"), entry.imageAsset},
                                {QStringLiteral("color"), entry.color}});
    }
    return list;
}

} // namespace lanmere
