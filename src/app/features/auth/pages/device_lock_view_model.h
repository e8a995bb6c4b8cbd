#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

#include "core/ui/view_model.h"

namespace lanmere {

class AuthService;

// One device-lock challenge, for as long as its dialog is open: the code the user types is
// checked (at least 4 characters once trimmed) and sent with the verify ticket; a refusal
// keeps the dialog with the server's message (`error`; `busy` while it is checked).
// `finished` comes once: true when the device passed, false when the user cancelled. It works
// with what the login page gives it, without a container of its own.
class DeviceLockViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by the login page")
public:
    static constexpr int kCodeMaxLength = 6;
    static constexpr int kCodeMinLength = 4;

    DeviceLockViewModel(std::shared_ptr<AuthService> auth, QString verifyTicket, QObject *parent = nullptr);
    ~DeviceLockViewModel() override;

    const QString &verifyTicket() const { return m_verifyTicket; }

    Q_INVOKABLE void verify(const QString &code);
    // Ignored while a verification is under way.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void finished(bool verified);

protected:
    void attach(ProviderContainer &) override {}

private:
    void finish(bool verified);

    std::shared_ptr<AuthService> m_auth;
    QString m_verifyTicket;
    bool m_finished = false;
};

} // namespace lanmere
