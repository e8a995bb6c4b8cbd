/*
 * Backs the sheet of one red packet, from the card's descriptor through the server's detail to a
 * claim. The input has to be set before the first frame, because fetchDetail() sends the id held
 * in m_info. The amounts, counts and status are read through shown(), which moves from m_info to
 * m_detail once a detail reply has come, while the title, avatar and greeting stay on m_info. Both
 * a detail reply and a successful claim write m_claimed, which outranks the status in mainKind().
 */
#include "features/chat/widgets/message_bubble/red_packet_detail_view_model.h"

#include <boost/json/object.hpp>

#include "core/platform/haptics.h"
#include "core/services/api/api_config.h"
#include "features/chat/widgets/message_bubble/live_wallet_card.h"
#include "features/wallet/services/own_client_call.h"

namespace lanmere {

RedPacketDetailViewModel::RedPacketDetailViewModel(QObject *parent) : ViewModel(parent) {}

void RedPacketDetailViewModel::setCard(LiveWalletCard *card)
{
    m_card = card;
    // The values are copied, so the sheet does not follow later changes of the card; a null card
    // keeps the input taken before.
    if (card)
        setInput(card->redPacket(), card->isMine(), card->avatar(), card->isGroup());
}

void RedPacketDetailViewModel::setInput(const RedPacketInfo &info, bool isMine, const QString &avatar, bool isGroup)
{
    m_info = info;
    m_isMine = isMine;
    m_avatar = avatar;
    m_isGroup = isGroup;
    Q_EMIT inputChanged();
    // The detail rows fall back to m_info until a reply comes, so they change with the input as
    // well and need their own signal.
    Q_EMIT changed();
}

QString RedPacketDetailViewModel::title() const
{
    if (m_isMine)
        return m_isGroup ? QStringLiteral("我发出的群红包") : QStringLiteral("我发出的红包");
    return (m_info.senderName.isEmpty() ? QStringLiteral("好友") : m_info.senderName) + QStringLiteral("的红包");
}

QString RedPacketDetailViewModel::avatarUrl() const
{
    // The avatar handed over with the card wins; the descriptor's is the fallback.
    if (!m_avatar.isEmpty())
        return ApiConfig::getMediaUrl(m_avatar);
    return ApiConfig::getMediaUrl(m_info.senderAvatar);
}

QString RedPacketDetailViewModel::avatarName() const
{
    return m_info.senderName.isEmpty() ? QStringLiteral("我") : m_info.senderName;
}

QString RedPacketDetailViewModel::mainKind() const
{
    if (m_claimed)
        return QStringLiteral("claimed");
    // Only the sender's own one-to-one packet skips this block and ends as "sent". In a group the
    // sender can take a share too, so an active packet gives "open" there even when m_isMine is
    // set.
    if (!m_isMine || m_isGroup) {
        switch (shown().status) {
        case RedPacketStatus::Finished:
            return QStringLiteral("finished");
        case RedPacketStatus::Expired:
            return QStringLiteral("expired");
        case RedPacketStatus::Active:
            break;
        }
        return QStringLiteral("open");
    }
    return QStringLiteral("sent");
}

QString RedPacketDetailViewModel::mainAmount() const
{
    const QString kind = mainKind();
    if (kind == u"claimed")
        return u'¥' + m_claimedAmount.toText();
    if (kind == u"sent")
        return u'¥' + shown().totalAmount.toText();
    return {};
}

QString RedPacketDetailViewModel::mainText() const
{
    const QString kind = mainKind();
    if (kind == u"claimed")
        return QStringLiteral("已存入余额");
    if (kind == u"finished")
        return QStringLiteral("红包已被领完");
    if (kind == u"expired")
        return QStringLiteral("红包已过期");
    if (kind == u"sent")
        return QStringLiteral("已发出");
    return QStringLiteral("開");
}

QString RedPacketDetailViewModel::amountText() const
{
    return u'¥' + shown().totalAmount.toText();
}

QString RedPacketDetailViewModel::countText() const
{
    return QString::number(shown().totalCount) + u'个';
}

QString RedPacketDetailViewModel::takenText() const
{
    const RedPacketInfo &packet = shown();
    if (packet.totalCount <= 1)
        return {};
    // With 5 shares and 2 remaining this gives "3/5个".
    return QString::number(packet.totalCount - packet.remainingCount) + u'/' + QString::number(packet.totalCount)
           + u'个';
}

QString RedPacketDetailViewModel::kindText() const
{
    if (shown().totalCount <= 1 || shown().type != RedPacketType::Lucky)
        return {};
    return QStringLiteral("拼手气红包");
}

void RedPacketDetailViewModel::onFirstFrameShown()
{
    fetchDetail();
}

void RedPacketDetailViewModel::fetchDetail()
{
    const QString id = m_info.id;
    run(onOwnClient(QString(), [id](WalletService &service) { return service.getRedPacket(id); }),
        [this](ApiResponse<RedPacketInfo> reply) {
            if (!reply.isSuccess() || !reply.data())
                return;
            m_detail = *reply.data();
            m_claimed = m_detail->isClaimed;
            // A detail without a claimed amount gives a default Money, so mainAmount() still has a
            // value to format.
            m_claimedAmount = m_detail->claimedAmount.value_or(Money());
            Q_EMIT changed();
        });
}

void RedPacketDetailViewModel::claim()
{
    // busy() holds from the tap until the reply, so a second tap in between sends no second claim.
    if (busy() || m_claimed)
        return;
    setBusy(true);
    setError(QString());
    const QString id = m_info.id;
    run(onOwnClient(QStringLiteral("领取失败，请重试"),
                    [id](WalletService &service) { return service.claimRedPacket(id); }),
        [this](ApiResponse<WalletService::RawObject> reply) {
            // Cleared for both outcomes; otherwise the guard above would block another try after a
            // refusal.
            setBusy(false);
            if (reply.isSuccess() && reply.data()) {
                const boost::json::value *amount = reply.data()->if_contains("amount");
                // A missing or unreadable amount does not undo the claim: the packet still counts
                // as claimed, with a default Money as the share.
                m_claimedAmount = amount ? Money::fromJson(*amount).value_or(Money()) : Money();
                m_claimed = true;
                Q_EMIT changed();
                Haptics::system().mediumImpact();
                return;
            }
            setError(reply.message());
            Q_EMIT changed();
            // These refusals say that the user already claimed or that all shares are gone, so the
            // sheet's data is out of date and the detail is fetched again to move mainKind() on
            // from "open". The match is on the reply's wording, so a changed text would no longer
            // trigger it.
            if (reply.message().contains(QStringLiteral("已领取")) || reply.message().contains(QStringLiteral("已被领完")))
                fetchDetail();
        });
}

} // namespace lanmere
