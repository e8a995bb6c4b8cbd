#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQmlIntegration>

#include <QCoroTask>

#include <optional>

#include "core/utils/scheduler.h"
#include "features/chat/providers/timeline_row.h"
#include "features/chat/widgets/message_bubble/wallet_card_face.h"
#include "features/wallet/models/red_packet_info.h"
#include "features/wallet/models/transfer_info.h"

namespace lanmere {

// A red-packet or transfer message's card that follows the server's status. It starts from
// the message body (its status and expiry; a red packet's claim fields are the sender's, so
// they count for nothing), takes a cached server status at once, and while the status is
// open asks the server after 200 to 999 ms (spread by the id), on every wallet refresh signal
// and after its detail sheet closes. One request at a time; failures are silent.
class LiveWalletCard : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(lanmere::TimelineRow row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(bool isRedPacket READ isRedPacket NOTIFY changed)
    Q_PROPERTY(lanmere::WalletCardFace face READ face NOTIFY changed)
public:
    explicit LiveWalletCard(QObject *parent = nullptr);
    ~LiveWalletCard() override;

    void classBegin() override {}
    void componentComplete() override;

    // The message's row: the first one set gives the descriptor; later ones (the same message
    // drawn again) change who and where only.
    const TimelineRow &row() const { return m_row; }
    void setRow(const TimelineRow &row);
    // For C++: the message's descriptor and its place, then start().
    void setRedPacket(const RedPacketInfo &info, bool isMine, const QString &avatar, bool isGroup);
    void setTransfer(const TransferInfo &info, bool isMine);
    // Looks up the cache and plans the first fetch; once.
    void start();

    bool isRedPacket() const { return m_isRedPacket; }
    bool isMine() const { return m_isMine; }
    const QString &avatar() const { return m_avatar; }
    bool isGroup() const { return m_isGroup; }
    // What the card shows and hands its sheet: the server's last word, else the body.
    RedPacketInfo redPacket() const;
    TransferInfo transfer() const;
    WalletCardFace face() const;

    // 200 ms plus the id's hash modulo 800.
    static Scheduler::Duration firstFetchDelay(const QString &id);

    // A tap: light haptic feedback, then the view opens the detail sheet.
    Q_INVOKABLE void tap();
    // The detail sheet closed: ask once, whatever the status.
    Q_INVOKABLE void detailClosed();

Q_SIGNALS:
    void rowChanged();
    void changed();
    void detailRequested();

private:
    template<typename Info>
    QCoro::Task<> loadCachedThenFetch();
    template<typename Info>
    QCoro::Task<> fetch();
    template<typename Info>
    const Info &message() const;
    template<typename Info>
    const std::optional<Info> &current() const;
    void setCurrent(const RedPacketInfo &info);
    void setCurrent(const TransferInfo &info);
    template<typename Info>
    Info effective() const;

    void fetchStatus();
    bool isOpen() const;
    void onGlobalRefresh();

    TimelineRow m_row;
    bool m_configured = false;
    bool m_started = false;
    bool m_isRedPacket = true;
    bool m_isMine = false;
    QString m_avatar;
    bool m_isGroup = false;
    RedPacketInfo m_redPacket;
    TransferInfo m_transfer;
    std::optional<RedPacketInfo> m_currentRedPacket;
    std::optional<TransferInfo> m_currentTransfer;
    bool m_fetching = false;
    SingleTimer m_delay;
};

} // namespace lanmere
