#pragma once

#include <QColor>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

#include "core/ui/view_model.h"
#include "features/wallet/services/wallet_service.h"
#include "features/wallet/models/transfer_info.h"

namespace lanmere {

class LiveWalletCard;

// The transfer sheet: amount, parties, status, remark, time and number of the transfer (from
// the server's detail once it came), and for the receiver of a pending transfer the return
// and accept actions, each sent once per tap; `busy` is an action under way, `error` its
// refusal.
class TransferDetailViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lanmere::LiveWalletCard *card READ card WRITE setCard NOTIFY changed)
    Q_PROPERTY(bool accepted READ accepted NOTIFY changed)
    Q_PROPERTY(QColor headerTop READ headerTop NOTIFY changed)
    Q_PROPERTY(QColor headerBottom READ headerBottom NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString partiesText READ partiesText NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY changed)
    // Empty: no remark row.
    Q_PROPERTY(QString remarkText READ remarkText NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(QString idText READ idText NOTIFY changed)
    // The receiver's two buttons.
    Q_PROPERTY(bool actionable READ showsActions NOTIFY changed)
    Q_PROPERTY(QString acceptedBarText READ acceptedBarText NOTIFY changed)
public:
    explicit TransferDetailViewModel(QObject *parent = nullptr);

    LiveWalletCard *card() const { return m_card; }
    // Takes the card's descriptor and side as they are now.
    void setCard(LiveWalletCard *card);
    void setInput(const TransferInfo &info, bool isMine);

    bool accepted() const { return m_accepted; }
    QColor headerTop() const;
    QColor headerBottom() const;
    QString amountText() const;
    QString partiesText() const;
    QString statusText() const;
    QColor statusColor() const;
    QString remarkText() const { return shown().remark.value_or(QString()); }
    QString timeText() const;
    QString idText() const;
    bool showsActions() const;
    QString acceptedBarText() const;

    // "yyyy-MM-dd HH:mm" on the clock the time came with (no change of zone).
    static QString formatTime(const WalletTime &time);
    // The first 16 characters and "..." for a longer id.
    static QString shortenId(const QString &id);

    Q_INVOKABLE void accept();
    Q_INVOKABLE void reject();

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &) override {}
    void onFirstFrameShown() override;

private:
    const TransferInfo &shown() const { return m_detail ? *m_detail : m_info; }
    using Action = QCoro::Task<ApiResponse<>> (WalletService::*)(QString);

    void fetchDetail();
    // Sends the acceptance or the return once; `done` is set on success.
    void act(const QString &failureText, Action action, bool &done, bool refetchOnAlreadyDone);

    LiveWalletCard *m_card = nullptr;
    TransferInfo m_info;
    bool m_isMine = false;
    std::optional<TransferInfo> m_detail;
    bool m_accepted = false;
    bool m_rejected = false;
};

} // namespace lanmere
