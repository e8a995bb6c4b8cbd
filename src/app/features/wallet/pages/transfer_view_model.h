/*
 * Declares the transfer variant of the payment page, whose overrides are called by the base class
 * as a payment runs.
 */
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "features/wallet/pages/wallet_payment_view_model.h"

namespace lanmere {

// Sending points to one other user; the page's result is the TransferInfo the server made.
class TransferViewModel : public lanmere::WalletPaymentViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString receiverId READ receiverId WRITE setReceiverId NOTIFY receiverIdChanged)
    Q_PROPERTY(QString remark READ remark WRITE setRemark NOTIFY remarkChanged)
public:
    // Counted in graphemes, so the kept text can be longer than 50 QChars when it holds emoji or
    // combining marks.
    static constexpr int kRemarkLength = 50;

    explicit TransferViewModel(QObject *parent = nullptr);

    const QString &receiverId() const { return m_receiverId; }
    void setReceiverId(const QString &receiverId);
    const QString &remark() const { return m_remark; }
    // Keeps the first 50 characters as the user sees them.
    void setRemark(const QString &remark);

    QString payLabel() const override;

    // Returns without waiting for the payment, which runs on as a detached task and closes the
    // page when it succeeds.
    Q_INVOKABLE void _transfer() { pay(); }

Q_SIGNALS:
    void receiverIdChanged();
    void remarkChanged();

protected:
    QString payTitle() const override { return QStringLiteral("确认转账"); }
    QString paySubtitle() const override { return QStringLiteral("转账给 ") + name(); }
    QCoro::Task<std::optional<QString>> send(WalletNotifier &wallet, QString payPassword) override;
    // Shown when send() returns nothing and the wallet state holds no error text of its own.
    QString failureText() const override { return QStringLiteral("转账失败"); }

private:
    QString m_receiverId;
    QString m_remark;
};

} // namespace lanmere
