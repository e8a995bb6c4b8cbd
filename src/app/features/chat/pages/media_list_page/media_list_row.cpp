/*
 * Turns one shared item into the finished texts, picture and icon a list row draws. of() fills the
 * fields for all list forms at once, without asking which form the page shows, and roles()
 * publishes them under the names the views use. The media, voice and file addresses get no role;
 * they stay on the row for C++ code to read.
 */
#include "features/chat/pages/media_list_page/media_list_row.h"

#include "features/chat/pages/media_list_page/media_list_rules.h"
#include "features/chat/utils/conversation_date_text.h"
#include "shared/utils/file_size_text.h"
#include "shared/widgets/media_image_provider.h"

namespace lanmere {

namespace {

constexpr std::int64_t kVideoType = 3;
const QString kSeparator = QStringLiteral(" · ");

using Role = PagedListModel<MediaListRow>::Role;

// Builds a role from a name and a pointer to member; the getter reads that field from whichever
// row it is given, so a new role needs only one line in roles().
template<typename Value>
Role role(const char *name, Value MediaListRow::*member)
{
    return {name, [member](const MediaListRow &row) { return QVariant::fromValue(row.*member); }};
}

} // namespace

MediaListRow MediaListRow::of(const ChatMediaItem &item, QString key, Timestamp now)
{
    MediaListRow row;
    row.key = std::move(key);
    row.id = item.id;
    row.isVideo = item.type == kVideoType;
    // A video's cell shows its thumbnail, other items the media itself. With no address, `picture`
    // stays an empty QUrl.
    const std::optional<QString> picture = row.isVideo ? item.thumbnailUrl() : item.mediaUrl();
    if (picture)
        row.picture = MediaImageProvider::sourceOf(QUrl(*picture, QUrl::StrictMode));
    const std::optional<std::int64_t> duration = item.duration();
    // A video of unknown length gets no badge, whereas the voice title below always carries a time
    // and counts a missing duration as 0 seconds.
    if (row.isVideo && duration)
        row.badgeTime = media_list::durationText(*duration);
    row.voiceTitle = QStringLiteral("语音消息 ") + media_list::durationText(duration.value_or(0));
    // An empty name reads as none: a row without a title would say nothing.
    const QString fileName = item.fileName().value_or(QString());
    row.fileTitle = fileName.isEmpty() ? QStringLiteral("未知文件") : fileName;
    const QString sender = item.senderName.value_or(QString());
    const QString date = conversation_date::text(item.createdAt, now, conversation_date::ThisYear::Day);
    row.subtitle = sender + kSeparator + date;
    // Extends the subtitle, so it has to be built after it; a missing size counts as 0 bytes.
    row.fileSubtitle = fileSizeText(item.fileSize().value_or(0)) + kSeparator + row.subtitle;
    // Goes by the item's own name, not the placeholder title.
    row.fileIcon = media_list::fileIcon(item.fileName());
    row.links = media_list::extractUrls(item.text().value_or(QString()));
    row.mediaUrl = item.mediaUrl().value_or(QString());
    row.voiceUrl = item.voiceUrl().value_or(QString());
    row.fileUrl = item.fileUrl().value_or(QString());
    return row;
}

QList<Role> MediaListRow::roles()
{
    return {role("key", &MediaListRow::key),
            role("itemId", &MediaListRow::id),
            role("isVideo", &MediaListRow::isVideo),
            role("picture", &MediaListRow::picture),
            role("badgeTime", &MediaListRow::badgeTime),
            role("voiceTitle", &MediaListRow::voiceTitle),
            role("fileTitle", &MediaListRow::fileTitle),
            role("subtitle", &MediaListRow::subtitle),
            role("fileSubtitle", &MediaListRow::fileSubtitle),
            role("fileIcon", &MediaListRow::fileIcon),
            role("links", &MediaListRow::links)};
}

} // namespace lanmere
