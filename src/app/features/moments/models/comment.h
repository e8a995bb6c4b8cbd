#pragma once

#include <QMetaType>
#include <QString>
#include <QtQmlIntegration>

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

namespace json {
class JsonFields;
}

// One comment under a moment. Keys the client does not know are ignored.
struct Comment
{
    Q_GADGET
    QML_VALUE_TYPE(comment)
    Q_PROPERTY(QString userId MEMBER userId)
    Q_PROPERTY(QString userName MEMBER userName)
    Q_PROPERTY(QString avatarUrl READ avatarUrl)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString likeText READ likeText)
    Q_PROPERTY(QString timeAgo READ timeAgo)

public:
    QString id;
    QString userId;
    QString userName;
    std::optional<QString> userAvatar; // absolute media URL, or empty, or absent
    QString content;
    int likeCount = 0;
    Timestamp createdAt = Timestamp::now();

    static std::optional<Comment> fromJson(const boost::json::value &json);
    static Comment read(json::JsonFields &fields);

    // As a moment's age, but from a week on the month and day at once.
    QString timeAgo() const;
    QString avatarUrl() const { return userAvatar.value_or(QString()); }
    // The count beside the heart: none at 0.
    QString likeText() const { return likeCount > 0 ? QString::number(likeCount) : QString(); }

    friend bool operator==(const Comment &, const Comment &) = default;
};

} // namespace lanmere

Q_DECLARE_METATYPE(lanmere::Comment)
