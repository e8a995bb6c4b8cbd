#pragma once

#include <QString>
#include <QtQmlIntegration>

#include <cstdint>

#include "core/services/api/chat_announcement.h"
#include "core/state/paged_list_model.h"

namespace lanmere {

// One announcement card as the page draws it. The content and the author come from other
// people: plain text only.
struct AnnouncementRow
{
    Q_GADGET
    QML_VALUE_TYPE(announcementRow)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString author MEMBER author)
    Q_PROPERTY(QString authorAvatar MEMBER authorAvatar)
    Q_PROPERTY(QString time MEMBER time)

public:
    QString key; // the announcement's id as text
    std::int64_t id = 0;
    QString content;
    QString author;       // "管理员" when the announcement names nobody
    QString authorAvatar; // an http(s) URL, or empty for the person icon
    QString time;         // local "yyyy-MM-dd HH:mm"

    static AnnouncementRow of(const AnnouncementItem &item);
    // The one role, "row", carrying the whole row.
    static QList<PagedListModel<AnnouncementRow>::Role> roles();

    friend bool operator==(const AnnouncementRow &, const AnnouncementRow &) = default;
};

using AnnouncementPages = PagedListModel<AnnouncementRow>;

} // namespace lanmere
