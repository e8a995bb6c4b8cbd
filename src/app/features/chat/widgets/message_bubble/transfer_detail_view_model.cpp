/*
 * Backs a sheet showing one transfer and its accept and return actions. The card's data fills it
 * first; after the first frame the server's detail is fetched and replaces that data in the
 * getters. Two flags, accepted and rejected, are kept apart from the status, since a successful
 * action sets its flag without touching the stored transfer. One shared signal refreshes the bound
 * properties.
 */
#include "features/chat/widgets/message_bubble/transfer_detail_view_model.h"

#include "core/platform/haptics.h"
#include "core/utils/civil_time.h"
#include "features/chat/widgets/message_bubble/live_wallet_card.h"
#include "features/wallet/services/own_client_call.h"

namespace lanmere {

namespace {

constexpr QRgb kGreen = 0xFF07C160;
constexpr QRgb kOrange = 0xFFFFA940;
constexpr QRgb kRed = 0xFFE53935;
constexpr QRgb kGrey = 0xFF9E9E9E;
constexpr qsizetype kShownIdLength = 16;

QString orFriend(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("好友") : name;
}

} // namespace

TransferDetailViewModel::TransferDetailViewModel(QObject *parent) : ViewModel(parent) {}

void TransferDetailViewModel::setCard(LiveWalletCard *card)
{
    m_card = card;
    if (card)
        setInput(card->transfer(), card->isMine());
}

void TransferDetailViewModel::setInput(const TransferInfo &info, bool isMine)
{
    m_info = info;
    m_isMine = isMine;
    m_accepted = info.status == TransferStatus::Accepted;
    m_rejected = info.status == TransferStatus::Rejected;
    Q_EMIT changed();
}

QColor TransferDetailViewModel::headerTop() const
{
    // Only acceptance changes the header: a returned or expired transfer stays orange here, though
    // statusColor() gives it red or grey.
    return QColor::fromRgba(m_accepted ? kGreen : kOrange);
}

QColor TransferDetailViewModel::headerBottom() const
{
    QColor bottom = headerTop();
    bottom.setAlphaF(0.85f);
    return bottom;
}

QString TransferDetailViewModel::amountText() const
{
    return u'¥' + shown().amount.toText();
}

QString TransferDetailViewModel::partiesText() const
{
    if (m_isMine)
        return QStringLiteral("转账给") + orFriend(shown().receiverName);
    return QStringLiteral("来自") + orFriend(shown().senderName) + QStringLiteral("的转账");
}

QString TransferDetailViewModel::statusText() const
{
    // The flags come first, because after accept() or reject() the stored status may still be
    // Pending.
    if (m_accepted)
        return QStringLiteral("已收款");
    if (m_rejected)
        return QStringLiteral("已退还");
    if (shown().status == TransferStatus::Expired)
        return QStringLiteral("已过期");
    return QStringLiteral("待收款");
}

QColor TransferDetailViewModel::statusColor() const
{
    if (m_accepted)
        return QColor::fromRgba(kGreen);
    if (m_rejected)
        return QColor::fromRgba(kRed);
    if (shown().status == TransferStatus::Expired)
        return QColor::fromRgba(kGrey);
    return QColor::fromRgba(kOrange);
}

QString TransferDetailViewModel::timeText() const
{
    return formatTime(shown().createdAt);
}

QString TransferDetailViewModel::idText() const
{
    return shortenId(shown().id);
}

bool TransferDetailViewModel::showsActions() const
{
    // Needs both the flags and the status: the flags hide the buttons right after an own action,
    // the status hides them for an expired transfer.
    return !m_isMine && !m_accepted && !m_rejected && shown().status == TransferStatus::Pending;
}

QString TransferDetailViewModel::acceptedBarText() const
{
    return m_accepted ? QStringLiteral("已收款 ¥") + shown().amount.toText() : QString();
}

QString TransferDetailViewModel::formatTime(const WalletTime &time)
{
    const CivilTime clock = time.inUtc ? time.time.toUtcCivil() : time.time.toLocal();
    // Fields are zero-padded, so month 3 reads "03" and minute 4 reads "04".
    return QStringLiteral("%1-%2-%3 %4:%5")
        .arg(clock.year, 4, 10, QChar(u'0'))
        .arg(clock.month, 2, 10, QChar(u'0'))
        .arg(clock.day, 2, 10, QChar(u'0'))
        .arg(clock.hour, 2, 10, QChar(u'0'))
        .arg(clock.minute, 2, 10, QChar(u'0'));
}

QString TransferDetailViewModel::shortenId(const QString &id)
{
    // An id of exactly 16 characters stays whole; one of 17 loses its last and gains the dots.
    return id.size() > kShownIdLength ? id.left(kShownIdLength) + QStringLiteral("...") : id;
}

void TransferDetailViewModel::onFirstFrameShown()
{
    fetchDetail();
}

void TransferDetailViewModel::fetchDetail()
{
    // Copied into the request, which so does not read the member later, when setInput() may have
    // changed it.
    const QString id = m_info.id;
    run(onOwnClient(QString(), [id](WalletService &service) { return service.getTransfer(id); }),
        [this](ApiResponse<TransferInfo> reply) {
            // A failed fetch is silent and leaves the sheet on what it already shows.
            if (!reply.isSuccess() || !reply.data())
                return;
            m_detail = *reply.data();
            // Both flags are taken anew, so the server's answer overrides what the card said.
            m_accepted = m_detail->status == TransferStatus::Accepted;
            m_rejected = m_detail->status == TransferStatus::Rejected;
            Q_EMIT changed();
        });
}

void TransferDetailViewModel::accept()
{
    if (busy() || m_accepted)
        return;
    // A refusal that says the transfer was already dealt with brings the server's state.
    act(QStringLiteral("收款失败"), &WalletService::acceptTransfer, m_accepted, true);
}

void TransferDetailViewModel::reject()
{
    if (busy() || m_accepted || m_rejected)
        return;
    // A failed return only shows its message; unlike accept() it fetches nothing.
    act(QStringLiteral("退还失败"), &WalletService::rejectTransfer, m_rejected, false);
}

// `done` must refer to a member: the reply handler writes it after this call has returned.
void TransferDetailViewModel::act(const QString &failureText, Action action, bool &done, bool refetchOnAlreadyDone)
{
    // Set before sending, so that a second tap meets the busy() check in accept() and reject().
    setBusy(true);
    setError(QString());
    const QString id = m_info.id;
    run(onOwnClient(failureText, [id, action](WalletService &service) { return (service.*action)(id); }),
        [this, &done, refetchOnAlreadyDone](ApiResponse<> reply) {
            setBusy(false);
            if (reply.isSuccess()) {
                done = true;
                Q_EMIT changed();
                Haptics::system().mediumImpact();
                return;
            }
            setError(reply.message());
            if (refetchOnAlreadyDone && reply.message().contains(u'已'))
                fetchDetail();
        });
}

} // namespace lanmere
