/*
 * Keeps the shown contact list in step with the cache, the server and socket frames. Every full
 * fetch passes through fetchToLand, which numbers it and decides whether its result may replace
 * the state; load and silentRefresh then set the state and write the cache. Changes made by the
 * user go to the server first and reach the state only after success. The coroutines can outlive
 * the notifier, so after a wait they test a QPointer, or an empty result from fetchToLand, before
 * using a member.
 */
#include "contact_provider.h"

#include <QPointer>
#include <QStringList>

#include <boost/json/object.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/record_fields.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/state/provider_container.h"
#include "features/contacts/providers/contact_cache.h"
#include "features/contacts/providers/contact_list_fetch.h"
#include "features/contacts/providers/contact_socket_patch.h"
#include "shared/utils/avatar_cache_manager.h"

namespace lanmere {

namespace {

// Whether the rows differ in what the screens show. uuid, username, phone, bio and lastSeen
// are left out on purpose: a change of only those does not rebuild the listeners.
bool hasListChanges(const QList<ContactItem> &before, const QList<ContactItem> &after)
{
    if (before.size() != after.size())
        return true;
    // Rows are compared by position, so the same contacts in another order count as a change: [A,
    // B] against [B, A] already differs by id at index 0.
    for (qsizetype i = 0; i < before.size(); ++i) {
        const ContactItem &a = before.at(i);
        const ContactItem &b = after.at(i);
        if (a.id != b.id || a.name != b.name || a.remark != b.remark || a.avatar != b.avatar
            || a.isOnline != b.isOnline || a.nicknameColor != b.nicknameColor || a.emojiAvatar != b.emojiAvatar
            || a.premiumType != b.premiumType)
            return true;
    }
    return false;
}

bool isBlank(const QString &id)
{
    return id.trimmed().isEmpty();
}

} // namespace

ContactListNotifier::ContactListNotifier(std::shared_ptr<ApiClient> apiClient,
                                         std::shared_ptr<WebSocketService> webSocketService, Scheduler &scheduler)
    : m_apiClient(std::move(apiClient)), m_webSocketService(std::move(webSocketService)), m_scheduler(scheduler)
{
    // The handlers hold a QPointer, which Qt clears when the notifier is destroyed, so a late
    // frame is dropped instead of reaching a dead object.
    const QPointer<ContactListNotifier> self(this);
    m_onlineHandlerId = m_webSocketService->registerHandler(QStringLiteral("user_status"),
                                                            [self](const boost::json::object &frame) {
                                                                if (self)
                                                                    self->onUserStatus(frame);
                                                            });
    m_profileHandlerId = m_webSocketService->registerHandler(QStringLiteral("user_profile"),
                                                             [self](const boost::json::object &frame) {
                                                                 if (self)
                                                                     self->onUserProfile(frame);
                                                             });
}

QCoro::Task<> ContactListNotifier::initialize()
{
    if (!m_isLoaded)
        co_await loadFromServer(true);
}

// With the last start at 0 ms, a call at 499 ms is throttled and one at 500 ms is not; before the
// first fetch nothing is throttled.
bool ContactListNotifier::isThrottled(Scheduler::TimePoint now) const
{
    return m_lastFetchTime && now - *m_lastFetchTime < kRefetchThrottle;
}

QCoro::Task<> ContactListNotifier::loadFromServer(bool force)
{
    // A forced load joins a fetch of ours under way (the client shares the identical GET);
    // otherwise it waits out the client's repeat window, so that a refusal never passes for
    // a failed first page and sends the fetch to the unpaged fallback.
    const GetThrottle throttle = force && m_fetchesInFlight == 0 ? GetThrottle::WaitOut : GetThrottle::Refuse;
    co_await load(force, throttle);
}

QCoro::Task<> ContactListNotifier::reloadAfterChange()
{
    co_await load(true, GetThrottle::WaitOut);
}

QCoro::Task<> ContactListNotifier::load(bool force, GetThrottle throttle)
{
    if (isDisposed())
        co_return;
    const Scheduler::TimePoint now = m_scheduler.now();
    // Decided before the cache is read below, so cached rows shown by this call cannot make the
    // list look fresh and skip the fetch.
    const bool fresh = m_isLoaded && !state().isEmpty() && m_lastFetchTime && now - *m_lastFetchTime <= kFreshnessWindow;
    if (!force && (isThrottled(now) || fresh))
        co_return;
    // Stamped at the start, not on arrival, so an unforced call made during a slow fetch is
    // measured against it, and a fetch that fails counts as well.
    m_lastFetchTime = now;
    if (state().isEmpty())
        loadContactListFromCache();

    const std::optional<QList<ContactItem>> contacts = co_await fetchToLand(throttle);
    // Nothing can also mean that the notifier was destroyed during the wait, so no member may be
    // used on this path.
    if (!contacts)
        co_return;
    setState(*contacts);
    m_isLoaded = true;
    if (!ContactCache::isAvailable())
        co_return;
    writeCache(*contacts);
    QStringList avatars;
    for (const ContactItem &contact : *contacts) {
        if (contact.avatar && !contact.avatar->isEmpty())
            avatars.append(*contact.avatar);
    }
    AvatarCacheManager::prefetchUrls(avatars);
}

QCoro::Task<> ContactListNotifier::silentRefresh()
{
    if (isDisposed())
        co_return;
    const Scheduler::TimePoint now = m_scheduler.now();
    if (isThrottled(now))
        co_return;
    m_lastFetchTime = now;
    if (!m_isLoaded) {
        // Forced because the time stamped just above would make an unforced load stop at the
        // throttle check.
        co_await loadFromServer(true);
        co_return;
    }

    const std::optional<QList<ContactItem>> contacts = co_await fetchToLand(GetThrottle::Refuse);
    if (!contacts)
        co_return;
    // When only a field such as lastSeen differs, the state keeps its old rows while the cache
    // gets the new ones.
    if (hasListChanges(state(), *contacts))
        setState(*contacts);
    writeCache(*contacts);
}

QCoro::Task<bool> ContactListNotifier::addContact(QString userId)
{
    if (isDisposed())
        co_return false;
    const QPointer<ContactListNotifier> self(this);
    std::shared_ptr<ApiClient> client = m_apiClient;
    ApiPath path("/contact/add");
    boost::json::value body = boost::json::object{{"user_id", records::jsonText(userId)}};
    const ApiResponse<> reply = co_await client->post(std::move(path), std::move(body));
    if (!reply.isSuccess())
        co_return false;
    // The pointer is tested first: isDisposed() reads this object, which may be gone after the
    // POST. The result is true either way, since the server has accepted the contact.
    if (self && !isDisposed())
        co_await reloadAfterChange();
    co_return true;
}

QCoro::Task<bool> ContactListNotifier::removeContact(QString userId)
{
    if (isDisposed() || isBlank(userId))
        co_return false;
    const QPointer<ContactListNotifier> self(this);
    std::shared_ptr<ApiClient> client = m_apiClient;
    ApiPath path{QStringLiteral("contact"), userId};
    const ApiResponse<> reply = co_await client->deleteRequest(std::move(path));
    if (!reply.isSuccess())
        co_return false;
    if (self && !isDisposed()) {
        QList<ContactItem> kept;
        // The state is filtered as it stands after the DELETE, so socket patches that arrived
        // during the wait are kept.
        for (const ContactItem &contact : state()) {
            if (!contact.matchesUserId(userId))
                kept.append(contact);
        }
        setState(std::move(kept));
    }
    co_return true;
}

QCoro::Task<bool> ContactListNotifier::updateRemark(QString userId, QString remark)
{
    if (isDisposed() || isBlank(userId))
        co_return false;
    const QString trimmed = remark.trimmed();
    const QPointer<ContactListNotifier> self(this);
    std::shared_ptr<ApiClient> client = m_apiClient;
    ApiPath path{QStringLiteral("contact"), userId, QStringLiteral("remark")};
    boost::json::value body = boost::json::object{{"remark", records::jsonText(trimmed)}};
    const ApiResponse<> reply = co_await client->put(std::move(path), std::move(body));
    if (!reply.isSuccess())
        co_return false;
    if (!self || isDisposed())
        co_return true;

    QList<ContactItem> updated = state();
    for (ContactItem &contact : updated) {
        if (!contact.matchesUserId(userId))
            continue;
        // Setting "Bob" makes both remark and name "Bob". Clearing it on a row with username
        // "bob99" turns the name into "bob99", but only if the row had a remark; otherwise the
        // name is left as it is.
        ContactItem::Changes changes{.remark = trimmed};
        if (!trimmed.isEmpty())
            changes.name = trimmed;
        else if (!contact.remark.value_or(QString()).isEmpty() && !contact.username.value_or(QString()).isEmpty())
            changes.name = *contact.username;
        contact = contact.copyWith(changes);
    }
    setState(std::move(updated));
    m_lastFetchTime.reset();
    co_await reloadAfterChange();
    co_return true;
}

void ContactListNotifier::reset()
{
    setState({});
    m_isLoaded = false;
    // With fetches 3 and 4 under way this sets the mark to 4, so both replies are dropped, while
    // the next fetch takes 5 and can land. m_fetchesInFlight is left alone because each fetch
    // lowers it on its own return.
    m_landedSequence = m_fetchSequence;
}

bool ContactListNotifier::shouldRefresh() const
{
    // Exactly 30 s still counts as fresh, matching the comparison in load().
    return !m_lastFetchTime || m_scheduler.now() - *m_lastFetchTime > kFreshnessWindow;
}

void ContactListNotifier::dispose()
{
    for (std::optional<QString> *id : {&m_onlineHandlerId, &m_profileHandlerId}) {
        if (*id)
            m_webSocketService->unregisterHandler(**id);
        id->reset();
    }
    Notifier::dispose();
}

void ContactListNotifier::loadContactListFromCache()
{
    std::optional<QList<ContactItem>> cached = ContactCache::read();
    if (!cached || cached->isEmpty())
        return;
    setState(std::move(*cached));
    // Cached rows count as loaded: a later initialize() starts no fetch, and silentRefresh() takes
    // its comparing path even if the fetch that follows here fails.
    m_isLoaded = true;
}

QCoro::Task<std::optional<QList<ContactItem>>> ContactListNotifier::fetchToLand(GetThrottle throttle)
{
    const QPointer<ContactListNotifier> self(this);
    // With fetches 1 and 2 under way, 2 landing first sets the mark to 2 and reply 1 is dropped;
    // if 2 brings nothing, the mark stays and 1 may still land.
    const quint64 sequence = ++m_fetchSequence;
    std::shared_ptr<ApiClient> client = m_apiClient;
    ++m_fetchesInFlight;
    std::optional<QList<ContactItem>> contacts = co_await fetchAllContacts(std::move(client), throttle);
    if (!self)
        co_return std::nullopt;
    // Lowered before the result is judged, so dropped and failed fetches are counted out too; a
    // count stuck above zero would keep loadFromServer() on Refuse.
    --m_fetchesInFlight;
    if (isDisposed() || !contacts || contacts->isEmpty() || sequence <= m_landedSequence)
        co_return std::nullopt;
    m_landedSequence = sequence;
    co_return contacts;
}

void ContactListNotifier::writeCache(const QList<ContactItem> &contacts)
{
    // The cache only speeds up the next start; a failed write is not worth reporting.
    ContactCache::write(contacts, Timestamp::fromSchedulerTime(m_scheduler.now()));
}

void ContactListNotifier::onUserStatus(const boost::json::object &frame)
{
    if (isDisposed())
        return;
    const Timestamp now = Timestamp::fromSchedulerTime(m_scheduler.now());
    if (std::optional<QList<ContactItem>> patched = ContactSocketPatch::userStatus(state(), frame, now))
        setState(std::move(*patched));
}

void ContactListNotifier::onUserProfile(const boost::json::object &frame)
{
    if (isDisposed())
        return;
    if (std::optional<QList<ContactItem>> patched = ContactSocketPatch::userProfile(state(), frame))
        setState(std::move(*patched));
}

// The notifier stores the scheduler by reference, so the container's scheduler has to outlive it.
const Provider<ContactListNotifier> contactListProvider{"contactList", [](ProviderContainer &container) {
    std::shared_ptr<ApiClient> client = container.read(apiClientProvider);
    std::shared_ptr<WebSocketService> socket = container.read(webSocketServiceProvider);
    return std::make_shared<ContactListNotifier>(std::move(client), std::move(socket), container.scheduler());
}};

} // namespace lanmere
