#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <boost/json/object.hpp>

#include <functional>

namespace lanmere {

class ProviderContainer;

// What the online payment's own dialogs ask of the launcher while they are open: the QR
// dialog's copy, and the confirmation's "我已完成支付", which keeps the dialog open (busy)
// until the wallet reload it runs has ended.
class OnlinePayLaunchActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the online payment's launcher owns it")
    Q_PROPERTY(bool confirming READ confirming NOTIFY confirmingChanged)
public:
    OnlinePayLaunchActions(ProviderContainer &container, QString code);

    bool confirming() const { return m_confirming; }
    void setConfirming(bool confirming);

    // Puts the code text on the clipboard; the dialog stays open.
    Q_INVOKABLE void copyCode();
    Q_INVOKABLE void confirmPaid() { Q_EMIT paidConfirmed(); }

Q_SIGNALS:
    void confirmingChanged();
    void paidConfirmed();

private:
    ProviderContainer &m_container;
    QString m_code;
    bool m_confirming = false;
};

// Opens or shows what the server's payment payload holds, first match first: a WeChat, then
// an Alipay web checkout address in the system browser (only an http(s) address with a host
// opens), a code to scan, else the app-payment parameters to copy; then, when the payload
// names its order, asks the user to confirm payment, which runs `onPaid`. Nothing is shown
// once `contextShown` says the calling page has gone. False, with nothing shown, when the
// checkout address is not an address at all: the payment could not start.
QCoro::Task<bool> launchOnlinePayPayload(ProviderContainer *container, std::function<bool()> contextShown,
                                         boost::json::object payload, std::function<QCoro::Task<>()> onPaid);

} // namespace lanmere
