#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "core/services/api/chat_media.h"
#include "core/state/paged_list_model.h"
#include "core/utils/timestamp.h"

namespace lanmere {

// What one shared item of a conversation draws in whichever list form its page shows, decided
// here so the views only lay it out. Names and texts come from other people: plain text only.
struct MediaListRow
{
    QString key; // the row's place: the server may list one item twice, and both show
    QString id;
    bool isVideo = false;
    QUrl picture;       // the grid cell's picture through the media images; empty for none
    QString badgeTime;  // a video's duration; empty when unknown
    QString voiceTitle; // "语音消息 " and the duration
    QString fileTitle;  // the file's name, or "未知文件"
    QString subtitle;   // voice and link rows: sender · date
    QString fileSubtitle; // size · sender · date
    QString fileIcon;
    QStringList links;  // the addresses in the text, one row each; none: the item takes no room
    QString mediaUrl;   // what the viewers open; empty for none
    QString voiceUrl;
    QString fileUrl;

    friend bool operator==(const MediaListRow &, const MediaListRow &) = default;

    // `key` names the row's place; dates read against `now`.
    static MediaListRow of(const ChatMediaItem &item, QString key, Timestamp now);

    // Roles: key, itemId, isVideo, picture, badgeTime, voiceTitle, fileTitle, subtitle, fileSubtitle, fileIcon,
    // links.
    static QList<PagedListModel<MediaListRow>::Role> roles();
};

} // namespace lanmere
