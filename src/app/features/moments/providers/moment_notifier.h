#pragma once

#include <QSet>
#include <QString>

#include <QCoroTask>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/services/notification_sound_service/notification_type.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/state/single_flight.h"
#include "features/moments/models/comment.h"
#include "features/moments/providers/moment_state.h"

namespace lanmere {

class ApiClient;
class ProviderContainer;
class SessionHooks;
class WebSocketService;

// The one holder of the moments square: the feed and its pages, the hot topics, the actions on
// a moment and a count of the moment events the socket brings (each plays its sound).
// Replies that land after dispose() are dropped.
class MomentNotifier : public Notifier<MomentState>
{
public:
    static constexpr int kPageSize = 20;

    // Without a container or client (a test's stand-in) every request fails locally. The
    // socket, when the container gives one, hears "moment_like", "moment_comment" and
    // "moment_reply".
    explicit MomentNotifier(ProviderContainer *container = nullptr, std::shared_ptr<ApiClient> apiClient = {});
    ~MomentNotifier() override;

    // The first page and then the hot topics, while the feed never loaded. A call while one
    // runs joins it.
    QCoro::Task<> initialize();
    // Page 1 replaces the feed; a failure keeps the feed and sets `error`.
    QCoro::Task<> loadMoments();
    QCoro::Task<> refresh();
    // The next page, appended; a failed page is asked for again next time.
    QCoro::Task<> loadMoreMoments();
    QCoro::Task<> loadHotTopics();

    // Each answers whether the server agreed; only then does the feed change.
    QCoro::Task<bool> blockUser(QString userId);
    QCoro::Task<bool> blockMoment(QString momentId);
    QCoro::Task<bool> deleteMoment(QString momentId);
    QCoro::Task<bool> setPrivate(QString momentId);
    // Optimistic for a moment in the feed (undone on refusal); one request per moment at a
    // time, a tap meanwhile is dropped.
    QCoro::Task<> toggleLike(QString momentId);

    // The first page of a moment's comments; any failure gives none and touches no state.
    QCoro::Task<QList<Comment>> getComments(QString momentId);
    // The comment the server made, counted on every feed entry of the moment; nothing on a
    // refusal, whose message goes to `error`.
    QCoro::Task<std::optional<Comment>> addComment(QString momentId, QString content);
    // Not optimistic: the feed changes once the server agreed. Answers the like state after
    // the call (the given one when refused or while a like of the moment is in flight).
    QCoro::Task<bool> toggleLikeWithState(QString momentId, bool isLiked);
    // Whether the server took the post; the verdict lands in `successMessage` or `error`.
    QCoro::Task<bool> publishMoment(QString content, MomentContentType contentType, QStringList mediaUrls,
                                    QStringList topics, std::optional<QString> videoThumbnail,
                                    MomentVisibility visibility);
    void clearPublishFeedback();

    void incrementUnreadCount();
    void clearUnreadCount();

    // Back to the state of a fresh start: initial state, first page, no likes in flight.
    void reset();
    void dispose() override;

    // Signing out resets the feed's state, when one was built.
    static void hookIntoSession(SessionHooks &hooks);

    int page() const { return m_page; }
    const QSet<QString> &likesInFlight() const { return m_likesInFlight; }

protected:
    int m_page = 1;
    QSet<QString> m_likesInFlight; // moment ids

private:
    QCoro::Task<> initializeOnce();
    void setError(QString message);

    enum class Action { blockUser, blockMoment, deleteMoment, setPrivate };
    // Sends the removal or visibility request; on success applies it to the feed.
    QCoro::Task<bool> act(Action action, QString id);
    // Publishes the feed with `change` applied to every moment of that id.
    void changeMoment(const QString &id, const std::function<Moment(const Moment &)> &change);
    QCoro::Task<> likeOutsideFeed(QString momentId);
    void onMomentEvent(NotificationType type);
    void registerSocketHandlers();
    void unregisterSocketHandlers();

    ProviderContainer *m_container = nullptr;
    std::shared_ptr<ApiClient> m_apiClient;
    std::shared_ptr<WebSocketService> m_socket;
    std::array<std::optional<QString>, 3> m_handlerIds;
    SingleFlight<void> m_initializing;
};

// Kept for the container's life; rebuilt (the old one disposed) with the REST client.
extern const Provider<MomentNotifier> momentProvider;

} // namespace lanmere
