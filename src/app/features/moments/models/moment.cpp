/*
 * Maps a post between its JSON record and the value the client holds. Reading turns wire numbers
 * into enums, with text and public for numbers it does not know; writing sends only part of the
 * fields, leaving out the id, the author, the counts and the status. The order of the enums
 * carries both the wire numbers and the name tables, so these change together. copyWith leaves its
 * source untouched and returns an altered copy.
 */
#include "features/moments/models/moment.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/services/api/api_config.h"
#include "core/services/api/record_fields.h"
#include "features/moments/models/age_text.h"

namespace lanmere {

using records::qText;

namespace {

QStringList texts(const std::vector<std::string> &list)
{
    QStringList out;
    out.reserve(qsizetype(list.size()));
    for (const std::string &text : list)
        out.append(qText(text));
    return out;
}

boost::json::array jsonTexts(const QStringList &list)
{
    boost::json::array out;
    for (const QString &text : list)
        out.push_back(records::jsonText(text));
    return out;
}

// The number 2 or 3 names a kind; a number written as text, a real or anything else does not.
MomentContentType readContentType(const json::JsonFields &f)
{
    // get_int64 does not check the kind of value itself, so is_int64 has to come first; a null
    // pointer ends as text.
    const boost::json::value *value = f.value("content_type");
    if (value && value->is_int64())
        return momentContentTypeFromWire(value->get_int64());
    return MomentContentType::text;
}

} // namespace

// The enum counts from 0 and the wire from 1, so video, at 2, goes out as 3. Reordering the enum
// would change what is sent.
int wireNumber(MomentContentType type)
{
    return int(type) + 1;
}

int wireNumber(MomentVisibility visibility)
{
    return int(visibility) + 1;
}

QString diagnosticText(MomentContentType type)
{
    // Indexed by the enum's value: a new kind needs its name at the same position, or the lookup
    // runs past the table.
    static const char *const names[] = {"text", "image", "video"};
    return QStringLiteral("MomentContentType.") + QLatin1String(names[int(type)]);
}

QString diagnosticText(MomentVisibility visibility)
{
    // The names leave out the underscore that C++ needs, so private_ prints as
    // "MomentVisibility.private".
    static const char *const names[] = {"public", "contacts", "selected", "private"};
    return QStringLiteral("MomentVisibility.") + QLatin1String(names[int(visibility)]);
}

MomentContentType momentContentTypeFromWire(std::int64_t number)
{
    switch (number) {
    case 2:
        return MomentContentType::image;
    case 3:
        return MomentContentType::video;
    // 1, the number of text, lands here together with the unknown ones; a 9 read here is sent back
    // as 1.
    default:
        return MomentContentType::text;
    }
}

MomentVisibility momentVisibilityFromWire(std::int64_t number)
{
    switch (number) {
    case 2:
        return MomentVisibility::contacts;
    case 3:
        return MomentVisibility::selected;
    case 4:
        return MomentVisibility::private_;
    default:
        return MomentVisibility::public_;
    }
}

std::optional<Moment> Moment::fromJson(const boost::json::value &json)
{
    return records::readWhole<Moment>(json);
}

Moment Moment::read(json::JsonFields &f)
{
    Moment moment;
    moment.id = qText(f.textForm("id"));
    moment.userId = qText(f.textForm("user_id"));
    moment.userName = qText(f.textView("user_name"));
    moment.userAvatar = records::mediaReference(f.optionalTextView("user_avatar"));
    moment.content = qText(f.textView("content"));
    moment.contentType = readContentType(f);
    // A reference that yields nothing becomes an empty text instead of being dropped, so the list
    // keeps the length and order of the record.
    for (const std::string &url : f.textList("media_urls"))
        moment.mediaUrls.append(records::mediaReference(std::string_view(url)).value_or(QString()));
    moment.videoThumbnail = records::mediaReference(f.optionalTextView("video_thumbnail"));
    moment.topics = texts(f.textList("topics"));
    moment.visibility = momentVisibilityFromWire(f.integer("visibility", 1));
    // Without the key the field stays unset, which differs from an empty list: toJson writes null
    // for the first and an empty array for the second.
    if (f.has("selected_contacts"))
        moment.selectedContacts = texts(f.textList("selected_contacts"));
    moment.createdAt = f.time("created_at", Timestamp::now());
    moment.likeCount = int(f.integer("like_count", 0));
    moment.commentCount = int(f.integer("comment_count", 0));
    moment.shareCount = int(f.integer("share_count", 0));
    moment.isLiked = f.boolean("is_liked", false);
    moment.status = int(f.integer("status", 1));
    moment.reviewReason = qText(f.optionalTextView("review_reason"));
    return moment;
}

boost::json::object Moment::toJson() const
{
    boost::json::object out;
    out["content"] = records::jsonText(content);
    out["content_type"] = wireNumber(contentType);
    out["media_urls"] = jsonTexts(mediaUrls);
    out["video_thumbnail"] = records::jsonTextOrNull(videoThumbnail);
    out["topics"] = jsonTexts(topics);
    out["visibility"] = wireNumber(visibility);
    if (selectedContacts)
        out["selected_contacts"] = jsonTexts(*selectedContacts);
    else
        out["selected_contacts"] = nullptr;
    return out;
}

Moment Moment::copyWith(const MomentChanges &changes) const
{
    // A set value wins even when it is 0 or false: isLiked set to false takes the like back, while
    // an unset isLiked keeps the present one.
    Moment copy = *this;
    copy.commentCount = changes.commentCount.value_or(commentCount);
    copy.isLiked = changes.isLiked.value_or(isLiked);
    copy.likeCount = changes.likeCount.value_or(likeCount);
    copy.visibility = changes.visibility.value_or(visibility);
    return copy;
}

QString Moment::coverUrl() const
{
    switch (contentType) {
    case MomentContentType::image:
        // constFirst must not be called on an empty list, hence the test for an image post without
        // media.
        return mediaUrls.isEmpty() ? QString() : mediaUrls.constFirst();
    case MomentContentType::video:
        return videoThumbnail.value_or(QString());
    // Named instead of using a default, which lets a compiler warn when a new kind is left out
    // here.
    case MomentContentType::text:
        break;
    }
    return QString();
}

QString Moment::timeAgo() const
{
    return ageText(createdAt, Timestamp::now(), true);
}

} // namespace lanmere
