#pragma once

#include <QString>
#include <QtQmlIntegration>

#include <optional>

#include "core/ui/view_model.h"
#include "features/wallet/models/red_packet_info.h"

namespace lanmere {

class LiveWalletCard;

// The red-packet sheet: who sent it and its greeting (always from the card's descriptor), the
// main block (the user's share, the open button, why it cannot be opened, or what the sender
// of a one-to-one packet sent) and the detail rows (from the server's detail once it came).
// Opening claims once per tap; `busy` is the claim under way, `error` its refusal.
class RedPacketDetailViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lanmere::LiveWalletCard *card READ card WRITE setCard NOTIFY inputChanged)
    Q_PROPERTY(QString title READ title NOTIFY inputChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY inputChanged)
    Q_PROPERTY(QString avatarName READ avatarName NOTIFY inputChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY inputChanged)
    // "claimed", "open", "finished", "expired" or "sent".
    Q_PROPERTY(QString mainKind READ mainKind NOTIFY changed)
    // The share or the amount sent ("¥" and two decimals); empty for the other kinds.
    Q_PROPERTY(QString mainAmount READ mainAmount NOTIFY changed)
    Q_PROPERTY(QString mainText READ mainText NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // Empty: the row is not shown.
    Q_PROPERTY(QString takenText READ takenText NOTIFY changed)
    Q_PROPERTY(QString kindText READ kindText NOTIFY changed)
public:
    explicit RedPacketDetailViewModel(QObject *parent = nullptr);

    LiveWalletCard *card() const { return m_card; }
    // Takes the card's descriptor and place as they are now.
    void setCard(LiveWalletCard *card);
    void setInput(const RedPacketInfo &info, bool isMine, const QString &avatar, bool isGroup);

    QString title() const;
    QString avatarUrl() const;
    QString avatarName() const;
    QString greeting() const { return m_info.message; }
    QString mainKind() const;
    QString mainAmount() const;
    QString mainText() const;
    QString amountText() const;
    QString countText() const;
    QString takenText() const;
    QString kindText() const;

    Q_INVOKABLE void claim();

Q_SIGNALS:
    void inputChanged();
    void changed();

protected:
    void attach(ProviderContainer &) override {}
    void onFirstFrameShown() override;

private:
    const RedPacketInfo &shown() const { return m_detail ? *m_detail : m_info; }
    void fetchDetail();

    LiveWalletCard *m_card = nullptr;
    RedPacketInfo m_info;
    bool m_isMine = false;
    QString m_avatar;
    bool m_isGroup = false;
    std::optional<RedPacketInfo> m_detail;
    bool m_claimed = false;
    Money m_claimedAmount;
};

} // namespace lanmere
