/*
 * Keeps the moments feed in one state object and changes it by copying that state, editing the
 * copy and publishing it with setState. Socket events raise the unread count, while the coroutines
 * load pages and send actions. After a wait, a coroutine that goes on to use the notifier first
 * checks that it still exists and is not disposed, then reads the state afresh so that changes
 * made meanwhile survive. The page number and the set of likes in flight live beside the state and
 * must stay in step with it.
 */
#include "moment_notifier.h"

#include <QPointer>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <memory>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/session_hooks.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/services/notification_sound_service/notification_sound_service.h"
#include "core/state/provider_container.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

namespace {

// A pair's index is also its slot in m_handlerIds, which has room for three ids; a further event
// needs a larger array in the header.
constexpr std::array kMomentEvents{
    std::pair{"moment_like", NotificationType::momentLike},
    std::pair{"moment_comment", NotificationType::momentComment},
    std::pair{"moment_reply", NotificationType::momentReply},
};

QueryParameters pageQuery(int page)
{
    return {{QStringLiteral("page"), QString::number(page)},
            {QStringLiteral("page_size"), QString::number(MomentNotifier::kPageSize)}};
}

// The moments of a feed page, all of them or, with the reason, none.
struct FeedPage
{
    QList<Moment> moments;
    // Unset means success. An empty text still counts as a failure, because callers test whether
    // it is set and not what it says.
    std::optional<QString> failure;
};

FeedPage readFeedPage(const ApiResponse<> &reply)
{
    if (!reply.isSuccess() || !reply.data() || reply.data()->is_null())
        return {{}, reply.message()};
    json::JsonFields fields(*reply.data());
    std::vector<Moment> list = fields.recordList("list", &Moment::read);
    // Checked after the list is read, so a reading error gives up the whole page instead of
    // showing part of it.
    if (!fields.ok())
        return {{}, QString::fromStdString(fields.error()->describe())};
    return {QList<Moment>(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end())), std::nullopt};
}

// The reply that stands when there is no client, so the loading flags are cleared by the same code
// as after a real request.
ApiResponse<> localFailure()
{
    return ApiResponse<>(-1, QStringLiteral("操作失败"));
}

} // namespace

MomentNotifier::MomentNotifier(ProviderContainer *container, std::shared_ptr<ApiClient> apiClient)
    : Notifier<MomentState>(MomentState{}), m_container(container), m_apiClient(std::move(apiClient))
{
    // Without a container m_socket stays null, and registering and unregistering handlers then do
    // nothing.
    if (m_container)
        m_socket = m_container->read(webSocketServiceProvider);
    registerSocketHandlers();
}

MomentNotifier::~MomentNotifier()
{
    // Does nothing after dispose(), which has already emptied the ids.
    unregisterSocketHandlers();
}

void MomentNotifier::registerSocketHandlers()
{
    if (!m_socket)
        return;
    // The handlers hold a guarded pointer, which turns null when the notifier is destroyed, so a
    // handler called late does nothing.
    const QPointer<MomentNotifier> self(this);
    for (std::size_t i = 0; i < kMomentEvents.size(); ++i) {
        const NotificationType type = kMomentEvents[i].second;
        // The returned id is kept because unregisterSocketHandlers() needs it to remove this very
        // handler.
        m_handlerIds[i] = m_socket->registerHandler(QString::fromLatin1(kMomentEvents[i].first),
                                                    [self, type](const boost::json::object &) {
                                                        if (self)
                                                            self->onMomentEvent(type);
                                                    });
    }
}

void MomentNotifier::unregisterSocketHandlers()
{
    for (std::optional<QString> &id : m_handlerIds) {
        if (id && m_socket)
            m_socket->unregisterHandler(*id);
        // Emptying the slot makes a second call harmless: both dispose() and the destructor come
        // through here.
        id.reset();
    }
}

void MomentNotifier::onMomentEvent(NotificationType type)
{
    if (isDisposed())
        return;
    // Counted before the sound is asked for, so the count does not depend on the sound service.
    incrementUnreadCount();
    // The tone is a courtesy: whatever it answers, the count stands.
    if (m_container)
        m_container->read(notificationSoundServiceProvider)->playNotification(type);
}

QCoro::Task<> MomentNotifier::initialize()
{
    // The check of isInitialized sits inside the shared run, so callers that arrive during the
    // first load wait for it instead of starting another.
    return m_initializing.run([this] { return initializeOnce(); });
}

QCoro::Task<> MomentNotifier::initializeOnce()
{
    if (state().isInitialized)
        co_return;
    const QPointer<MomentNotifier> self(this);
    co_await loadMoments();
    // The notifier may have been destroyed during the wait, and loadHotTopics() would then run on
    // a dead object.
    if (!self)
        co_return;
    co_await loadHotTopics();
}

QCoro::Task<> MomentNotifier::loadMoments()
{
    if (isDisposed())
        co_return;
    MomentState loading = state();
    loading.isLoading = true;
    loading.error.reset();
    setState(std::move(loading));
    // Reset together with the reload, so the next loadMoreMoments() asks for page 2 whatever page
    // had been reached.
    m_page = 1;

    const QPointer<MomentNotifier> self(this);
    // A local share keeps the client alive until the reply arrives, even if the notifier is
    // destroyed first.
    std::shared_ptr<ApiClient> client = m_apiClient;
    ApiResponse<> reply = localFailure();
    if (client) {
        ApiPath path("/moment/list");
        QueryParameters query = pageQuery(1);
        reply = co_await client->get(std::move(path), std::move(query), GetThrottle::WaitOut);
    }
    // The order matters: isDisposed() may be called only once the pointer shows that the object
    // still exists.
    if (!self || isDisposed())
        co_return;
    FeedPage page = readFeedPage(reply);
    // Taken again after the wait. Reusing the copy from before the request would lose, for
    // example, unread events counted meanwhile.
    MomentState next = state();
    next.isLoading = false;
    // Set after a failed page too, so a later initialize() returns at once; refresh() or
    // loadMoments() asks for the feed again.
    next.isInitialized = true;
    if (page.failure) {
        next.error = page.failure;
    } else {
        // A full page suggests more: 20 moments keep hasMore true, 19 end the feed. If the feed
        // ends exactly on a full page, one further request returns an empty list and clears the
        // flag.
        next.hasMore = page.moments.size() >= kPageSize;
        next.moments = std::move(page.moments);
    }
    setState(std::move(next));
}

QCoro::Task<> MomentNotifier::refresh()
{
    co_await loadMoments();
}

QCoro::Task<> MomentNotifier::loadMoreMoments()
{
    const MomentState &now = state();
    // isLoadingMore keeps a second call from asking for another page while one is under way;
    // isLoading keeps paging from starting while the feed is being replaced.
    if (isDisposed() || now.isLoadingMore || !now.hasMore || now.isLoading)
        co_return;
    MomentState loading = now;
    loading.isLoadingMore = true;
    setState(std::move(loading));
    // The number is kept in a local because m_page is shared and can change during the wait.
    const int page = ++m_page;

    const QPointer<MomentNotifier> self(this);
    std::shared_ptr<ApiClient> client = m_apiClient;
    ApiResponse<> reply = localFailure();
    if (client) {
        ApiPath path("/moment/list");
        QueryParameters query = pageQuery(page);
        reply = co_await client->get(std::move(path), std::move(query), GetThrottle::WaitOut);
    }
    if (!self || isDisposed())
        co_return;
    FeedPage read = readFeedPage(reply);
    MomentState next = state();
    next.isLoadingMore = false;
    if (read.failure) {
        // Gives the number back: from page 2, a failed request for page 3 returns m_page to 2, and
        // the next call asks for 3 again. The error field is left alone.
        --m_page;
    } else {
        next.hasMore = read.moments.size() >= kPageSize;
        // Appended to the feed as it stands now, so moments removed or changed during the request
        // stay so.
        next.moments.append(std::move(read.moments));
    }
    setState(std::move(next));
}

QCoro::Task<> MomentNotifier::loadHotTopics()
{
    if (isDisposed() || !m_apiClient)
        co_return;
    const QPointer<MomentNotifier> self(this);
    std::shared_ptr<ApiClient> client = m_apiClient;
    ApiPath path("/moment/topics/hot");
    const ApiResponse<> reply = co_await client->get(std::move(path));
    // Hot topics fail quietly: the earlier topics stay and no error is set.
    if (!self || isDisposed() || !reply.isSuccess() || !reply.data() || reply.data()->is_null())
        co_return;
    json::JsonFields fields(*reply.data());
    std::vector<Topic> topics = fields.recordList("list", &Topic::read);
    if (!fields.ok())
        co_return;
    MomentState next = state();
    next.hotTopics = QList<Topic>(std::make_move_iterator(topics.begin()), std::make_move_iterator(topics.end()));
    setState(std::move(next));
}

QCoro::Task<bool> MomentNotifier::blockUser(QString userId)
{
    co_return co_await act(Action::blockUser, std::move(userId));
}

QCoro::Task<bool> MomentNotifier::blockMoment(QString momentId)
{
    co_return co_await act(Action::blockMoment, std::move(momentId));
}

QCoro::Task<bool> MomentNotifier::deleteMoment(QString momentId)
{
    co_return co_await act(Action::deleteMoment, std::move(momentId));
}

QCoro::Task<bool> MomentNotifier::setPrivate(QString momentId)
{
    co_return co_await act(Action::setPrivate, std::move(momentId));
}

QCoro::Task<bool> MomentNotifier::act(Action action, QString id)
{
    // A blank id would name another path: refused here rather than sent.
    if (isDisposed() || !m_apiClient || id.trimmed().isEmpty())
        co_return false;
    // The id is a by-value parameter and lives in the coroutine, so it can still be compared with
    // the feed after the reply.
    const QPointer<MomentNotifier> self(this);
    std::shared_ptr<ApiClient> client = m_apiClient;
    const QString moment = QStringLiteral("moment");
    ApiResponse<> reply = localFailure();
    switch (action) {
    case Action::blockUser: {
        ApiPath path{moment, QStringLiteral("block-user"), id};
        reply = co_await client->post(std::move(path));
        break;
    }
    case Action::blockMoment: {
        ApiPath path{moment, id, QStringLiteral("block")};
        reply = co_await client->post(std::move(path));
        break;
    }
    case Action::deleteMoment: {
        ApiPath path{moment, id};
        reply = co_await client->deleteRequest(std::move(path));
        break;
    }
    case Action::setPrivate: {
        ApiPath path{moment, id};
        boost::json::value body = boost::json::object{{"visibility", wireNumber(MomentVisibility::private_)}};
        reply = co_await client->put(std::move(path), std::move(body));
        break;
    }
    }
    // A refusal leaves the feed as it was. The caller learns of it only from the false answer, as
    // no error is set here.
    if (!self || isDisposed() || !reply.isSuccess())
        co_return false;
    MomentState next = state();
    if (action == Action::setPrivate) {
        // The moment stays in the feed and only its visibility changes, unlike with the other
        // three actions.
        for (Moment &held : next.moments) {
            if (held.id == id)
                held.visibility = MomentVisibility::private_;
        }
    } else {
        // For blockUser the id is a user's, so every held moment by that author goes; for the
        // other removals it is matched against the moment's own id.
        const bool byAuthor = action == Action::blockUser;
        next.moments.removeIf([&](const Moment &held) { return (byAuthor ? held.userId : held.id) == id; });
    }
    setState(std::move(next));
    co_return true;
}

void MomentNotifier::changeMoment(const QString &id, const std::function<Moment(const Moment &)> &change)
{
    // `change` runs before this method returns, so callers may pass lambdas that capture their
    // locals by reference. The state is published even when no moment has the id.
    MomentState next = state();
    for (Moment &held : next.moments) {
        if (held.id == id)
            held = change(held);
    }
    setState(std::move(next));
}

QCoro::Task<> MomentNotifier::toggleLike(QString momentId)
{
    if (isDisposed() || !m_apiClient || momentId.trimmed().isEmpty() || m_likesInFlight.contains(momentId))
        co_return;
    // Inserted before the first wait, so a second tap finds the id already there. Both branches
    // below lead to the removal at the end.
    m_likesInFlight.insert(momentId);
    const QPointer<MomentNotifier> self(this);
    const auto inFeed = std::find_if(state().moments.cbegin(), state().moments.cend(),
                                     [&](const Moment &held) { return held.id == momentId; });
    if (inFeed == state().moments.cend()) {
        co_await likeOutsideFeed(momentId);
    } else {
        // Copied out first: changeMoment() replaces the state, after which the iterator must not
        // be used.
        const bool wasLiked = inFeed->isLiked;
        const int step = wasLiked ? -1 : 1;
        // Shown before the server answers: an unliked moment at 7 becomes liked at 8, a liked one
        // at 7 becomes unliked at 6.
        changeMoment(momentId, [&](const Moment &held) {
            return held.copyWith({.isLiked = !wasLiked, .likeCount = held.likeCount + step});
        });
        std::shared_ptr<ApiClient> client = m_apiClient;
        ApiPath path{QStringLiteral("moment"), momentId, wasLiked ? QStringLiteral("unlike") : QStringLiteral("like")};
        const ApiResponse<> reply = co_await client->post(std::move(path));
        // Undone on the count as it stands now, so changes made meanwhile are kept.
        if (self && !isDisposed() && !reply.isSuccess()) {
            // The step is taken back instead of restoring the old number: 7 went to 8, another
            // change made it 9, and a refusal leaves 8.
            changeMoment(momentId, [&](const Moment &held) {
                return held.copyWith({.isLiked = wasLiked, .likeCount = held.likeCount - step});
            });
        }
    }
    // The id must go after success and failure alike, or later taps on this moment would be
    // dropped.
    if (self)
        m_likesInFlight.remove(momentId);
}

// A moment shown from elsewhere (search, notifications): the server says whether it is liked;
// the feed does not hold it, so nothing changes here.
QCoro::Task<> MomentNotifier::likeOutsideFeed(QString momentId)
{
    const QPointer<MomentNotifier> self(this);
    std::shared_ptr<ApiClient> client = m_apiClient;
    ApiPath detailPath{QStringLiteral("moment"), momentId};
    QueryParameters noQuery;
    const ApiResponse<> detail = co_await client->get(std::move(detailPath), std::move(noQuery), GetThrottle::WaitOut);
    // If the like state cannot be fetched, nothing is sent, since the direction would be a guess.
    if (!self || isDisposed() || !detail.isSuccess() || !detail.data() || !detail.data()->is_object())
        co_return;
    const boost::json::value *liked = detail.data()->get_object().if_contains("is_liked");
    // A missing or non-boolean "is_liked" counts as not liked, so a like is sent.
    const bool isLiked = liked && liked->is_bool() && liked->get_bool();
    ApiPath path{QStringLiteral("moment"), momentId, isLiked ? QStringLiteral("unlike") : QStringLiteral("like")};
    co_await client->post(std::move(path));
}

void MomentNotifier::incrementUnreadCount()
{
    MomentState next = state();
    ++next.unreadCount;
    setState(std::move(next));
}

void MomentNotifier::clearUnreadCount()
{
    MomentState next = state();
    next.unreadCount = 0;
    setState(std::move(next));
}

void MomentNotifier::reset()
{
    // The state, page number and likes in flight go back together; the socket handlers stay
    // registered, so later events still count.
    setState(MomentState{});
    m_page = 1;
    m_likesInFlight.clear();
}

void MomentNotifier::dispose()
{
    // Handlers go first, so the socket holds none of them by the time the base class is disposed.
    unregisterSocketHandlers();
    m_likesInFlight.clear();
    Notifier::dispose();
}

void MomentNotifier::hookIntoSession(SessionHooks &hooks)
{
    hooks.addSignOutHook([](ProviderContainer &container) {
        // Reading the provider would build a notifier just to reset it, so one that was never
        // built is left alone.
        if (container.contains(momentProvider))
            container.read(momentProvider)->reset();
    });
}

const Provider<MomentNotifier> momentProvider{"moment", [](ProviderContainer &container) {
    std::shared_ptr<ApiClient> client = container.read(apiClientProvider);
    // The notifier keeps the container's address without owning it, so the container has to
    // outlive it.
    return std::make_shared<MomentNotifier>(&container, std::move(client));
}};

} // namespace lanmere
