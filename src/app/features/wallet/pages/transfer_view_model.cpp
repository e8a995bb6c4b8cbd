/*
 * Supplies the transfer's own part of the payment flow: its fields, button label and request. The
 * base class's pay() checks the amount and asks for the password, then calls send(), whose JSON
 * text becomes the page's result.
 */
#include "features/wallet/pages/transfer_view_model.h"


#include "core/utils/json/json_write.h"
#include "features/wallet/utils/grapheme_limit.h"

namespace lanmere {

TransferViewModel::TransferViewModel(QObject *parent) : WalletPaymentViewModel(QStringLiteral("转账金额"), parent) {}

void TransferViewModel::setReceiverId(const QString &receiverId)
{
    if (m_receiverId == receiverId)
        return;
    m_receiverId = receiverId;
    Q_EMIT receiverIdChanged();
}

void TransferViewModel::setRemark(const QString &remark)
{
    setField(m_remark, remark, keepGraphemes(remark, kRemarkLength), &TransferViewModel::remarkChanged);
}

QString TransferViewModel::payLabel() const
{
    const Money shown = amount();
    // An amount text that does not parse arrives here as Money(), so the label falls back to the
    // bare word.
    return shown > Money() ? QStringLiteral("转账 ¥") + shown.toText() : QStringLiteral("转账");
}

QCoro::Task<std::optional<QString>> TransferViewModel::send(WalletNotifier &wallet, QString payPassword)
{
    // Sent as typed, not trimmed; an empty remark is left out of the request.
    std::optional<QString> remark;
    if (!m_remark.isEmpty())
        remark = m_remark;
    QCoro::Task<std::optional<TransferInfo>> request =
        wallet.transfer(std::move(payPassword), m_receiverId, std::move(remark), amount());
    const std::optional<TransferInfo> created = co_await std::move(request);
    // Returning nothing makes the base class show the error and keep the page open for another
    // try.
    if (!created)
        co_return std::nullopt;
    co_return json::writeString(created->toJson());
}

} // namespace lanmere
