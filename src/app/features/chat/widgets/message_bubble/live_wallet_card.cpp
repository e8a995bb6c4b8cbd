/*
 * Keeps a red-packet or transfer card in step with the server. A row or a direct setter stores the
 * message's descriptor, start() reads the status cache and may plan a request, and a successful
 * reply goes to the cache and through setCurrent() to the view. The private templates run the same
 * path for both kinds: m_isRedPacket picks the instantiation and Kind supplies the calls that
 * differ. The descriptor has to be set before start(), which otherwise does nothing.
 */
#include "features/chat/widgets/message_bubble/live_wallet_card.h"

#include <QPointer>

#include "core/platform/haptics.h"
#include "core/utils/isar_utils.h"
#include "features/chat/widgets/message_bubble/wallet_card_bubble.h"
#include "features/wallet/providers/wallet_bubble_refresh_notifier.h"
#include "features/wallet/services/own_client_call.h"
#include "features/wallet/services/wallet_status_cache.h"

namespace lanmere {

namespace {

// What differs between the two kinds: where their status is cached and fetched, and which
// status is still open.
template<typename Info>
struct Kind;

template<>
struct Kind<RedPacketInfo>
{
    // Only an open status lets the start-up load and the wallet refresh signal reach the server;
    // once it is closed, detailClosed() is the trigger that still asks.
    static bool isOpen(const RedPacketInfo &info) { return info.status == RedPacketStatus::Active; }
    // The body's status and expiry hold for every reader, but "is_claimed" and the claimed
    // amount were the sender's own when the body was written: drawn for the reader they
    // would show someone else's share as theirs.
    static RedPacketInfo bodyForm(RedPacketInfo info)
    {
        info.isClaimed = false;
        info.claimedAmount.reset();
        return info;
    }
    static std::optional<RedPacketInfo> cached(WalletStatusCache &cache, const QString &id)
    {
        return cache.getCachedRedPacket(id);
    }
    static QCoro::Task<std::optional<RedPacketInfo>> stored(WalletStatusCache &cache, QString id)
    {
        return cache.getCachedRedPacketAsync(std::move(id));
    }
    static void keep(WalletStatusCache &cache, const RedPacketInfo &info) { cache.cacheRedPacket(info); }
    static QCoro::Task<ApiResponse<RedPacketInfo>> ask(WalletService &service, QString id)
    {
        return service.getRedPacket(std::move(id));
    }
};

template<>
struct Kind<TransferInfo>
{
    static bool isOpen(const TransferInfo &info) { return info.status == TransferStatus::Pending; }
    // A transfer's body holds nothing that depends on who reads it.
    static TransferInfo bodyForm(TransferInfo info) { return info; }
    static std::optional<TransferInfo> cached(WalletStatusCache &cache, const QString &id)
    {
        return cache.getCachedTransfer(id);
    }
    static QCoro::Task<std::optional<TransferInfo>> stored(WalletStatusCache &cache, QString id)
    {
        return cache.getCachedTransferAsync(std::move(id));
    }
    static void keep(WalletStatusCache &cache, const TransferInfo &info) { cache.cacheTransfer(info); }
    static QCoro::Task<ApiResponse<TransferInfo>> ask(WalletService &service, QString id)
    {
        return service.getTransfer(std::move(id));
    }
};

} // namespace

template<>
const RedPacketInfo &LiveWalletCard::message<RedPacketInfo>() const
{
    return m_redPacket;
}

template<>
const TransferInfo &LiveWalletCard::message<TransferInfo>() const
{
    return m_transfer;
}

template<>
const std::optional<RedPacketInfo> &LiveWalletCard::current<RedPacketInfo>() const
{
    return m_currentRedPacket;
}

template<>
const std::optional<TransferInfo> &LiveWalletCard::current<TransferInfo>() const
{
    return m_currentTransfer;
}

template<typename Info>
Info LiveWalletCard::effective() const
{
    // Until a cached or fetched status is set, the body stands in through bodyForm(): a red packet
    // whose body says claimed still reads as unclaimed here.
    const std::optional<Info> &known = current<Info>();
    return known ? *known : Kind<Info>::bodyForm(message<Info>());
}

void LiveWalletCard::setCurrent(const RedPacketInfo &info)
{
    m_currentRedPacket = info;
    Q_EMIT changed();
}

void LiveWalletCard::setCurrent(const TransferInfo &info)
{
    m_currentTransfer = info;
    Q_EMIT changed();
}

LiveWalletCard::LiveWalletCard(QObject *parent) : QObject(parent)
{
    // With `this` as the receiver, Qt drops the connection when the card is destroyed, so the
    // shared notifier does not call into a dead card.
    connect(&WalletBubbleRefreshNotifier::instance(), &WalletBubbleRefreshNotifier::refreshRequested, this,
            &LiveWalletCard::onGlobalRefresh);
}

LiveWalletCard::~LiveWalletCard() = default;

void LiveWalletCard::componentComplete()
{
    // QML assigns the initial properties before this call, so a `row` given at creation has
    // already configured the card.
    start();
}

void LiveWalletCard::setRow(const TimelineRow &row)
{
    m_row = row;
    const MessageItem &message = row.shownMessage();
    // A row with an empty message id leaves m_configured unset, so the first row with a real id
    // still gives the descriptor. After that the descriptor stays fixed, which keeps the fetched
    // status and a running request tied to the same id.
    if (!m_configured && !message.id.isEmpty()) {
        if (message.type == MessageItemType::Transfer)
            setTransfer(WalletCardBubble::transferOf(message), row.isOutgoing());
        else
            setRedPacket(WalletCardBubble::redPacketOf(message), row.isOutgoing(), row.senderAvatar(), row.isGroup);
    } else {
        m_isMine = row.isOutgoing();
        m_avatar = row.senderAvatar();
        m_isGroup = row.isGroup;
        // A transfer's face depends on m_isMine, so a change of place alone has to redraw the card
        // too.
        Q_EMIT changed();
    }
    Q_EMIT rowChanged();
}

void LiveWalletCard::setRedPacket(const RedPacketInfo &info, bool isMine, const QString &avatar, bool isGroup)
{
    m_configured = true;
    m_isRedPacket = true;
    m_redPacket = info;
    m_isMine = isMine;
    m_avatar = avatar;
    m_isGroup = isGroup;
    Q_EMIT changed();
}

void LiveWalletCard::setTransfer(const TransferInfo &info, bool isMine)
{
    m_configured = true;
    m_isRedPacket = false;
    m_transfer = info;
    m_isMine = isMine;
    Q_EMIT changed();
}

void LiveWalletCard::start()
{
    // A call before the descriptor is set returns without marking the card as started, so a later
    // one still works; after that, repeated calls are ignored.
    if (m_started || !m_configured)
        return;
    m_started = true;
    if (m_isRedPacket)
        loadCachedThenFetch<RedPacketInfo>();
    else
        loadCachedThenFetch<TransferInfo>();
}

RedPacketInfo LiveWalletCard::redPacket() const
{
    return effective<RedPacketInfo>();
}

TransferInfo LiveWalletCard::transfer() const
{
    return effective<TransferInfo>();
}

WalletCardFace LiveWalletCard::face() const
{
    return m_isRedPacket ? WalletCardFace::ofRedPacket(redPacket()) : WalletCardFace::ofTransfer(transfer(), m_isMine);
}

Scheduler::Duration LiveWalletCard::firstFetchDelay(const QString &id)
{
    // The remainder keeps the sign of a negative hash, so 800 is added and the remainder taken
    // again: -5 becomes 795 and waits 995 ms, while 1605 becomes 5 and waits 205 ms. The spread
    // keeps cards that appear together from asking at the same moment.
    const std::int64_t spread = ((fastHash(id) % 800) + 800) % 800;
    return Scheduler::Duration(200 + spread);
}

void LiveWalletCard::tap()
{
    Haptics::system().lightImpact();
    Q_EMIT detailRequested();
}

void LiveWalletCard::detailClosed()
{
    fetchStatus();
}

bool LiveWalletCard::isOpen() const
{
    return m_isRedPacket ? Kind<RedPacketInfo>::isOpen(redPacket()) : Kind<TransferInfo>::isOpen(transfer());
}

void LiveWalletCard::onGlobalRefresh()
{
    // Before start() there may be no descriptor, and a fetch would then ask with the id of a
    // default-constructed red packet.
    if (m_started && isOpen())
        fetchStatus();
}

void LiveWalletCard::fetchStatus()
{
    if (m_isRedPacket)
        fetch<RedPacketInfo>();
    else
        fetch<TransferInfo>();
}

template<typename Info>
QCoro::Task<> LiveWalletCard::loadCachedThenFetch()
{
    QPointer<LiveWalletCard> self(this);
    const QString id = message<Info>().id;
    // A QCoro task runs at once up to its first suspension, so a status found here is set before
    // start() returns. A closed one ends the load with no request planned.
    if (std::optional<Info> held = Kind<Info>::cached(WalletStatusCache::instance(), id)) {
        setCurrent(*held);
        if (!Kind<Info>::isOpen(*held))
            co_return;
    }
    // An open status already held makes the stored copy unnecessary, since the server is going to
    // be asked anyway.
    if (!current<Info>()) {
        QCoro::Task<std::optional<Info>> reading = Kind<Info>::stored(WalletStatusCache::instance(), id);
        std::optional<Info> stored = co_await std::move(reading);
        // The view may destroy the card while the read is pending; going on would use freed
        // members.
        if (!self)
            co_return;
        if (stored) {
            setCurrent(*stored);
            if (!Kind<Info>::isOpen(*stored))
                co_return;
        }
    }
    // With nothing cached, the body's own status decides, so a message whose body is already
    // closed plans no request.
    if (Kind<Info>::isOpen(effective<Info>()))
        m_delay.start(firstFetchDelay(id), [this] { fetchStatus(); });
}

template<typename Info>
QCoro::Task<> LiveWalletCard::fetch()
{
    // Calls made while a request runs are dropped, not queued, so the timer, the refresh signal
    // and a closing sheet can coincide without duplicate requests.
    if (m_fetching)
        co_return;
    m_fetching = true;
    QPointer<LiveWalletCard> self(this);
    // The id is copied here and into the lambda, so the request does not read it from a card that
    // may be gone.
    const QString id = message<Info>().id;
    QCoro::Task<ApiResponse<Info>> asking =
        onOwnClient(QString(), [id](WalletService &service) { return Kind<Info>::ask(service, id); });
    const ApiResponse<Info> reply = co_await std::move(asking);
    // m_fetching is a member too, so this check has to come before it is cleared.
    if (!self)
        co_return;
    m_fetching = false;
    // A failure or a reply without data leaves the cache and the shown status as they were; the
    // flag is already cleared, so the next trigger can ask again.
    if (reply.isSuccess() && reply.data()) {
        Kind<Info>::keep(WalletStatusCache::instance(), *reply.data());
        setCurrent(*reply.data());
    }
}

} // namespace lanmere
