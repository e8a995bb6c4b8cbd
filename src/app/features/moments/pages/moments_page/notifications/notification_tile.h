#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQmlIntegration>

#include <boost/json/fwd.hpp>

#include "core/utils/timestamp.h"

namespace lanmere {

// One row of the moment notifications page as its tile shows it, read from the server's
// object with the defaults of a missing key. Numbers and booleans count in their text form;
// lists, objects and null as missing. Nothing here fails.
struct NotificationTile
{
    Q_GADGET
    QML_VALUE_TYPE(notificationTile)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl)
    Q_PROPERTY(QString userId MEMBER userId)
    Q_PROPERTY(QString timeText MEMBER timeText)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString likeCount MEMBER likeCount)
    Q_PROPERTY(QString commentCount MEMBER commentCount)
    Q_PROPERTY(bool isPrivate MEMBER isPrivate)
    Q_PROPERTY(bool showsVideo MEMBER showsVideo)
    Q_PROPERTY(QUrl videoThumbnail MEMBER videoThumbnail)
    Q_PROPERTY(QList<QUrl> thumbnails MEMBER thumbnails)
    Q_PROPERTY(QString brief MEMBER brief)
    Q_PROPERTY(QString tagText MEMBER tagText)
    Q_PROPERTY(QColor tagColor MEMBER tagColor)

public:
    static constexpr int kMaxThumbnails = 3;

    enum class Kind { moment, like, comment };

    QString kind;      // "moment", "like" or "comment"
    QString name;
    QString avatarUrl; // absolute, or empty
    QString userId;
    QString timeText;
    QString content;
    QString likeCount;
    QString commentCount;
    bool isPrivate = false;
    bool showsVideo = false;   // the video box instead of the pictures
    QUrl videoThumbnail;       // empty: the dark box
    QList<QUrl> thumbnails;    // at most three
    QString brief;
    QString tagText;
    QColor tagColor;           // invalid: the accent colour

    // `accent` colours the tag of a comment of an unknown type.
    static NotificationTile read(const boost::json::value &item, Kind kind, const Timestamp &now, const QColor &accent);

    friend bool operator==(const NotificationTile &, const NotificationTile &) = default;
};

// The age of a notification: "刚刚" under a minute (and for a time ahead), minutes, hours and
// days ago below a week, then the local month and day ("3-7"). A text that is no ISO 8601
// time comes back unchanged.
QString notificationTimeText(const QString &text, const Timestamp &now);

// The moment tile's picture rule: entries under 5 characters drop, server-relative upload
// paths go under `serverUrl`, the development server's `devPrefix` (when set) becomes
// `serverUrl`, empties drop.
QStringList validMediaUrls(const QStringList &urls, const QString &serverUrl, const QString &devPrefix);

} // namespace lanmere
