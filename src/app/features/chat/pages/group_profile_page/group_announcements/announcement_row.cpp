/*
 * Flattens an announcement from the service into display-ready strings and hands the finished row
 * to the list model through a single role.
 */
#include "features/chat/pages/group_profile_page/group_announcements/announcement_row.h"

#include <QDateTime>
#include <QUrl>

namespace lanmere {

namespace {

// The engine fetches the picture itself: only web addresses reach it.
QString webPicture(const std::optional<QString> &avatar)
{
    if (!avatar)
        return QString();
    const QUrl url(*avatar);
    const QString scheme = url.scheme().toLower();
    // A relative address such as "/img/a.png" has no scheme, so it yields an empty string.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) ? *avatar : QString();
}

} // namespace

AnnouncementRow AnnouncementRow::of(const AnnouncementItem &item)
{
    AnnouncementRow row;
    row.key = QString::number(item.id);
    row.id = item.id;
    row.content = item.content;
    // A missing name and an empty one are treated alike.
    row.author = item.authorName && !item.authorName->isEmpty() ? *item.authorName : QStringLiteral("管理员");
    row.authorAvatar = webPicture(item.authorAvatar);
    // Converted to local time before formatting, so the text depends on the device's time zone.
    row.time = item.createdAt.toQDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return row;
}

QList<PagedListModel<AnnouncementRow>::Role> AnnouncementRow::roles()
{
    return {{"row", [](const AnnouncementRow &row) { return QVariant::fromValue(row); }}};
}

} // namespace lanmere
