#pragma once

#include <QList>
#include <QString>

#include <QCoroTask>

#include <boost/json/fwd.hpp>

#include <chrono>

#include <memory>
#include <optional>

#include "core/services/api/api_client.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/scheduler.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere {

class WebSocketService;

// The signed-in user's contact list, shared by every screen. It shows the local store's
// copy first, fetches the whole list from the server, skips refetches within 500 ms of the
// last start and while a loaded list is at most 30 s old, and patches rows in place from the
// socket's "user_status" and "user_profile" frames.
//
// Fetches may overlap (a forced load does not wait for one under way); each takes a
// sequence number when it starts and its result lands only while no later-started fetch
// has landed, so an older reply never puts back what a newer one replaced.
class ContactListNotifier : public Notifier<QList<ContactItem>>
{
public:
    static constexpr Scheduler::Duration kRefetchThrottle{500};
    static constexpr std::chrono::seconds kFreshnessWindow{30};

    // Registers the two socket handlers; they stay until dispose().
    ContactListNotifier(std::shared_ptr<ApiClient> apiClient, std::shared_ptr<WebSocketService> webSocketService,
                        Scheduler &scheduler = Scheduler::global());

    // A forced load unless a list has been loaded already.
    QCoro::Task<> initialize();
    // The guarded full load; never fails to its caller. An empty reply never empties the
    // list shown.
    QCoro::Task<> loadFromServer(bool force = false);
    // A forced load that answers after every change made before it was asked for: a fetch
    // under way (or one that started less than 300 ms ago) is waited out, not joined or
    // refused. For reloads right after a write: remark, new contact, answered request.
    QCoro::Task<> reloadAfterChange();
    // A background refetch that replaces the list only when a row changed (the cache is
    // rewritten either way); a forced load while nothing is loaded yet.
    QCoro::Task<> silentRefresh();

    // POST "/contact/add"; on success a forced reload, then true.
    QCoro::Task<bool> addContact(QString userId);
    // DELETE "/contact/<userId>"; on success every row the id names leaves the list.
    QCoro::Task<bool> removeContact(QString userId);
    // PUT "/contact/<userId>/remark" with the trimmed remark; on success the rows show it
    // (an empty remark falls back to the username) until a forced reload brings the
    // server's list.
    QCoro::Task<bool> updateRemark(QString userId, QString remark);
    // Empties the list and forgets that it was loaded (the last fetch time stays); fetches
    // under way are dropped, they belong to the session being left.
    void reset();
    // No fetch started yet, or the last one started more than 30 s ago.
    bool shouldRefresh() const;
    bool isLoaded() const { return m_isLoaded; }

    // Unregisters the socket handlers; replies still under way are dropped.
    void dispose() override;

private:
    QCoro::Task<> load(bool force, GetThrottle throttle);
    void loadContactListFromCache();
    // The fetched list when it may land: not empty, this notifier still live, and no fetch
    // started later has landed already (this one then counts as landed). Nothing otherwise.
    QCoro::Task<std::optional<QList<ContactItem>>> fetchToLand(GetThrottle throttle);
    void writeCache(const QList<ContactItem> &contacts);
    void onUserStatus(const boost::json::object &frame);
    void onUserProfile(const boost::json::object &frame);
    bool isThrottled(Scheduler::TimePoint now) const;

    std::shared_ptr<ApiClient> m_apiClient;
    std::shared_ptr<WebSocketService> m_webSocketService;
    Scheduler &m_scheduler;
    bool m_isLoaded = false;
    std::optional<QString> m_onlineHandlerId;
    std::optional<QString> m_profileHandlerId;
    std::optional<Scheduler::TimePoint> m_lastFetchTime;
    quint64 m_fetchSequence = 0;
    quint64 m_landedSequence = 0;
    int m_fetchesInFlight = 0;
};

// Kept for the container's life; rebuilt (the old one disposed) with the REST client.
extern const Provider<ContactListNotifier> contactListProvider;

} // namespace lanmere
