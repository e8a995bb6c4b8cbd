#pragma once

#include <QList>
#include <QString>
#include <QtQmlIntegration>

#include "core/state/diff_list_model.h"
#include "core/utils/timestamp.h"
#include "features/chat/providers/message_item.h"

namespace lanmere {

// One card of the official announcement channel as the page draws it, in time order (the
// oldest at the top). The text comes from the server: plain text only.
struct AnnouncementCardRow
{
    Q_GADGET
    QML_VALUE_TYPE(announcementCardRow)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(int position MEMBER position)
    Q_PROPERTY(QString divider MEMBER divider)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString imageSource MEMBER imageSource)
    Q_PROPERTY(bool imageRoundedTop MEMBER imageRoundedTop)
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(QString views MEMBER views)

public:
    QString key; // the message id
    int position = 0; // from the top
    // The day above the card ("今天", "昨天", "3月7日", "2024年3月7日") when it starts a day;
    // empty otherwise.
    QString divider;
    QString text;
    QString imageSource;          // an image message's picture ("image://media/…"); empty for none
    bool imageRoundedTop = false; // no text above the image
    QString time;
    QString views;

    // The one role, "row", carrying the whole row.
    static QList<DiffListModel<AnnouncementCardRow>::Role> roles();

    friend bool operator==(const AnnouncementCardRow &, const AnnouncementCardRow &) = default;
};

namespace official_announcement {

// The card's age: "刚刚", "N分钟前", "N小时前", "N天前", from seven days on local "MM/dd HH:mm".
QString formatTime(const Timestamp &time, const Timestamp &now);

// A decorative views figure, the same for one id on every run: 2000 + (|h| mod 8000) of the
// id's hash, written "2.0k" to "10.0k". No count exists behind it.
QString viewsFigure(const QString &messageId);

// The cards of a message list given newest first, the oldest at the top.
QList<AnnouncementCardRow> cardsOf(const QList<MessageItem> &newestFirst, const Timestamp &now);

} // namespace official_announcement

} // namespace lanmere
