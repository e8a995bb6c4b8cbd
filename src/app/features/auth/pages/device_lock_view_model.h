#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>

namespace lanmere {

class AuthService;

// One device-lock challenge, for as long as its dialog is open: the code the user types is
// checked (at least 4 characters once trimmed) and sent with the verify ticket; a refusal
// keeps the dialog with the server's message. `finished` comes once: true when the device
// passed, false when the user cancelled.
class DeviceLockViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by the login page")
    Q_PROPERTY(bool submitting READ isSubmitting NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    static constexpr int kCodeMaxLength = 6;
    static constexpr int kCodeMinLength = 4;

    DeviceLockViewModel(std::shared_ptr<AuthService> auth, QString verifyTicket, QObject *parent = nullptr);
    ~DeviceLockViewModel() override;

    bool isSubmitting() const { return m_submitting; }
    QString error() const { return m_error; }
    const QString &verifyTicket() const { return m_verifyTicket; }

    Q_INVOKABLE void verify(const QString &code);
    // Ignored while a verification is under way.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();
    void finished(bool verified);

private:
    QCoro::Task<> submit(QString code);
    void finish(bool verified);

    std::shared_ptr<AuthService> m_auth;
    QString m_verifyTicket;
    bool m_submitting = false;
    bool m_finished = false;
    QString m_error;
};

} // namespace lanmere
