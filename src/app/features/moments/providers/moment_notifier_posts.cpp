// MomentNotifier's operations on one moment's comments and likes, and publishing.
#include "features/moments/providers/moment_notifier.h"

#include <QPointer>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/services/api/api_client.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

namespace {

const QString kMomentSegment = QStringLiteral("moment");
const QString kCommentNetworkError = QStringLiteral("评论失败，请检查网络连接");

// An empty list becomes an empty array, so "media_urls" and "topics" are present in the body of
// every post.
boost::json::array publishTexts(const QStringList &texts)
{
    boost::json::array out;
    for (const QString &text : texts)
        out.emplace_back(text.toStdString());
    return out;
}

// The "status" the server gave a new post: 0 holds it for review; anything unreadable counts
// as published.
std::int64_t reviewStatus(const ApiResponse<> &reply)
{
    if (!reply.data() || !reply.data()->is_object())
        return 1;
    const boost::json::value *status = reply.data()->get_object().if_contains("status");
    return status && status->is_int64() ? status->get_int64() : 1;
}

} // namespace

void MomentNotifier::setError(QString message)
{
    // Replaces only the error; the feed, the flags and any success message stay as they are.
    MomentState next = state();
    next.error = std::move(message);
    setState(std::move(next));
}

QCoro::Task<QList<Comment>> MomentNotifier::getComments(QString momentId)
{
    if (isDisposed() || !m_apiClient || momentId.trimmed().isEmpty())
        co_return {};
    std::shared_ptr<ApiClient> client = m_apiClient;
    ApiPath path{kMomentSegment, momentId, QStringLiteral("comments")};
    QueryParameters query{{QStringLiteral("page"), QStringLiteral("1")},
                          {QStringLiteral("page_size"), QString::number(kPageSize)}};
    // Nothing of the notifier is used after this wait, so no guard pointer is needed, and the
    // comments still reach the caller if the notifier is gone.
    const ApiResponse<> reply = co_await client->get(std::move(path), std::move(query), GetThrottle::WaitOut);
    if (!reply.isSuccess() || !reply.data() || !reply.data()->is_object())
        co_return {};
    json::JsonFields fields(*reply.data());
    std::vector<Comment> list = fields.recordList("list", &Comment::read);
    if (!fields.ok())
        co_return {};
    co_return QList<Comment>(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
}

QCoro::Task<std::optional<Comment>> MomentNotifier::addComment(QString momentId, QString content)
{
    if (isDisposed() || !m_apiClient || momentId.trimmed().isEmpty())
        co_return std::nullopt;
    const QPointer<MomentNotifier> self(this);
    // Held locally so that the client outlives the request even when the notifier does not.
    std::shared_ptr<ApiClient> client = m_apiClient;
    ApiPath path{kMomentSegment, momentId, QStringLiteral("comment")};
    boost::json::value body = boost::json::object{{"content", content.toStdString()}};
    const ApiResponse<> reply = co_await client->post(std::move(path), std::move(body));
    if (!self || isDisposed())
        co_return std::nullopt;
    // Kept apart from the parsing, so that an accepted but unreadable comment can be told from a
    // refusal when the message is chosen below.
    const bool answered = reply.isSuccess() && reply.data() && !reply.data()->is_null();
    std::optional<Comment> made = answered ? Comment::fromJson(*reply.data()) : std::nullopt;
    if (!made) {
        // No answer from the server, or an accepted comment that does not read: nothing the
        // server said explains it.
        setError(reply.code() == -1 || answered ? kCommentNetworkError : reply.message());
        co_return std::nullopt;
    }
    // Counted from the held value at this moment, so two comments sent side by side on a moment
    // with 4 end at 6. A moment outside the feed changes nothing, yet its comment is still
    // returned.
    changeMoment(momentId, [](const Moment &held) { return held.copyWith({.commentCount = held.commentCount + 1}); });
    co_return made;
}

QCoro::Task<bool> MomentNotifier::toggleLikeWithState(QString momentId, bool isLiked)
{
    if (isDisposed() || !m_apiClient || momentId.trimmed().isEmpty() || m_likesInFlight.contains(momentId))
        co_return isLiked;
    // The same set guards toggleLike(), so the two ways of liking cannot overlap for one moment.
    m_likesInFlight.insert(momentId);
    const QPointer<MomentNotifier> self(this);
    std::shared_ptr<ApiClient> client = m_apiClient;
    ApiPath path{kMomentSegment, momentId, isLiked ? QStringLiteral("unlike") : QStringLiteral("like")};
    const ApiResponse<> reply = co_await client->post(std::move(path));
    if (!self)
        co_return isLiked;
    // Removed before the reply is judged, so a refusal does not block later likes of this moment.
    m_likesInFlight.remove(momentId);
    if (isDisposed() || !reply.isSuccess())
        co_return isLiked;
    // The direction comes from the caller's isLiked, not from the feed: with true, a held count of
    // 5 becomes 4 and the moment is marked unliked.
    const int step = isLiked ? -1 : 1;
    changeMoment(momentId, [&](const Moment &held) {
        return held.copyWith({.isLiked = !isLiked, .likeCount = held.likeCount + step});
    });
    // Holds for a moment outside the feed as well, where the caller has only this answer to go by.
    co_return !isLiked;
}

QCoro::Task<bool> MomentNotifier::publishMoment(QString content, MomentContentType contentType, QStringList mediaUrls,
                                                QStringList topics, std::optional<QString> videoThumbnail,
                                                MomentVisibility visibility)
{
    if (isDisposed())
        co_return false;
    // Unlike the other operations here, a missing client is reported in `error`, because the
    // publishing page shows that text to the user.
    if (!m_apiClient) {
        setError(QStringLiteral("发布失败，请检查网络连接"));
        co_return false;
    }
    // The server reads the keys in this order.
    boost::json::object body;
    body["content"] = content.toStdString();
    body["content_type"] = wireNumber(contentType);
    body["media_urls"] = publishTexts(mediaUrls);
    // Without a thumbnail the key is left out altogether, not sent as an empty text.
    if (videoThumbnail)
        body["video_thumbnail"] = videoThumbnail->toStdString();
    body["topics"] = publishTexts(topics);
    body["visibility"] = wireNumber(visibility);

    const QPointer<MomentNotifier> self(this);
    std::shared_ptr<ApiClient> client = m_apiClient;
    ApiPath path{kMomentSegment, QStringLiteral("publish")};
    boost::json::value sent = std::move(body);
    const ApiResponse<> reply = co_await client->post(std::move(path), std::move(sent));
    if (!self || isDisposed())
        co_return false;
    if (reply.code() == -1) {
        // The request never got the server's answer (transport, a reply that is no envelope).
        setError(QStringLiteral("发布失败，请检查网络连接"));
        co_return false;
    }
    if (!reply.isSuccess()) {
        // The server's own reason goes first; the fixed text covers a refusal without one.
        setError(reply.message().isEmpty() ? QStringLiteral("发布失败，请重试") : reply.message());
        co_return false;
    }
    MomentState next = state();
    // Cleared in the same update that sets the success message, so listeners do not see an old
    // error beside it.
    next.error.reset();
    const bool heldForReview = reviewStatus(reply) == 0;
    if (heldForReview) {
        const QString &said = reply.message();
        // An empty message or the bare word "success" tells the user nothing about the review, so
        // a fixed text replaces it; other wording is passed on.
        next.successMessage =
            said.isEmpty() || said == QLatin1String("success") ? QStringLiteral("动态已提交审核") : said;
    } else {
        next.successMessage = QStringLiteral("发布成功");
    }
    // Published before the reload, which copies the state and so carries the success message
    // along.
    setState(std::move(next));
    // Fetches page 1 again so the new post can appear; a post held for review skips this. A failed
    // reload sets `error`, but the answer is still true because the post itself was taken.
    if (!heldForReview)
        co_await loadMoments();
    co_return true;
}

void MomentNotifier::clearPublishFeedback()
{
    // Clears both texts at once, so the verdict on one post is not read as that of the next.
    MomentState next = state();
    next.error.reset();
    next.successMessage.reset();
    setState(std::move(next));
}

} // namespace lanmere
