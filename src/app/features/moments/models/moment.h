#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration>

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

namespace json {
class JsonFields;
}

// The wire number of each is its position plus one.
enum class MomentContentType { text, image, video };
// `public` and `private` are C++ keywords, hence the trailing underscore.
enum class MomentVisibility { public_, contacts, selected, private_ };

int wireNumber(MomentContentType type);
int wireNumber(MomentVisibility visibility);
// "MomentContentType.video", "MomentVisibility.private": the forms diagnostics print.
QString diagnosticText(MomentContentType type);
QString diagnosticText(MomentVisibility visibility);
// Only 2 and 3 name a kind; anything else is a text moment.
MomentContentType momentContentTypeFromWire(std::int64_t number);
// Only 2, 3 and 4 name a visibility; anything else is public.
MomentVisibility momentVisibilityFromWire(std::int64_t number);

// The four fields a moment may change while held (a like, a comment, made private).
struct MomentChanges
{
    std::optional<int> commentCount = std::nullopt;
    std::optional<bool> isLiked = std::nullopt;
    std::optional<int> likeCount = std::nullopt;
    std::optional<MomentVisibility> visibility = std::nullopt;
};

// One post of the moments square as the server sends it. Media references are made absolute
// while reading, so a moment only holds absolute URLs (or empty texts). QML carries it whole
// (page inputs, panel requests).
struct Moment
{
    Q_GADGET
    QML_VALUE_TYPE(moment)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString userId MEMBER userId)
    Q_PROPERTY(QString userName MEMBER userName)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QStringList mediaUrls MEMBER mediaUrls)
    Q_PROPERTY(int likeCount MEMBER likeCount)
    Q_PROPERTY(int commentCount MEMBER commentCount)
    Q_PROPERTY(bool isLiked MEMBER isLiked)
    Q_PROPERTY(QString timeAgo READ timeAgo)
    Q_PROPERTY(QString avatarUrl READ avatarUrl)
    Q_PROPERTY(QString coverUrl READ coverUrl)

public:
    QString id{};
    QString userId{};
    QString userName{};
    std::optional<QString> userAvatar{};
    QString content{};
    MomentContentType contentType = MomentContentType::text;
    QStringList mediaUrls{};
    std::optional<QString> videoThumbnail{};
    QStringList topics{};
    MomentVisibility visibility = MomentVisibility::public_;
    std::optional<QStringList> selectedContacts{};
    Timestamp createdAt = Timestamp::now();
    int likeCount = 0;
    int commentCount = 0;
    int shareCount = 0;
    bool isLiked = false;
    int status = 1;
    std::optional<QString> reviewReason{};

    static std::optional<Moment> fromJson(const boost::json::value &json);
    static Moment read(json::JsonFields &fields);
    // What the client sends back: content, kind, media, topics and who may see it.
    boost::json::object toJson() const;

    Moment copyWith(const MomentChanges &changes) const;

    // "刚刚", "5分钟前", "3小时前", "2天前", "1周前", then "3月5日".
    QString timeAgo() const;
    // The author's picture, empty for none.
    QString avatarUrl() const { return userAvatar.value_or(QString()); }
    // What a card shows of the media: the first picture, or a video's thumbnail; empty for
    // a text moment.
    QString coverUrl() const;

    friend bool operator==(const Moment &, const Moment &) = default;
};

} // namespace lanmere

Q_DECLARE_METATYPE(lanmere::Moment)
