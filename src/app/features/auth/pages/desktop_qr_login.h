#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/utils/scheduler.h"

namespace lanmere {

class ApiClient;
class AuthService;
class ProviderContainer;

// The login page's QR mode: a ticket from POST "/auth/qr-login/create" shown as a QR code,
// its status asked every 2 s (GET "/auth/qr-login/status/<ticket>?secret=…"), and once the
// phone confirmed, the session token handed to AuthService::loginWithToken. A code is only
// requested while the agreement box is ticked.
//
// Every ticket has a generation: a create, a reset or a close starts a new one, and a reply
// for an older generation changes nothing. At most one status request is out at a time, and
// a "confirmed" signs in once.
class DesktopQrLogin : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the login page")
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(bool creating READ isCreating NOTIFY changed)
    Q_PROPERTY(bool confirming READ isConfirming NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(Tile tile READ tile NOTIFY changed)
    Q_PROPERTY(QString code READ code NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(Tone statusTone READ statusTone NOTIFY changed)
    Q_PROPERTY(bool refreshEnabled READ refreshEnabled NOTIFY changed)
public:
    static constexpr Scheduler::Duration kPollInterval{2000};

    // What the white tile holds.
    enum Tile { Placeholder, Progress, Code };
    Q_ENUM(Tile)
    // How the status line reads: a warning in red, progress in the accent, a muted hint.
    enum Tone { Warning, Busy, Hint };
    Q_ENUM(Tone)

    // `signedIn` runs when the token login succeeded.
    DesktopQrLogin(ProviderContainer &container, std::function<void()> signedIn, QObject *parent = nullptr);
    ~DesktopQrLogin() override;

    bool isOpen() const { return m_open; }
    bool isCreating() const { return m_creating; }
    bool isConfirming() const { return m_confirming; }
    QString status() const { return m_status; }
    Tile tile() const;
    QString code() const { return m_content.value_or(QString()); }
    QString statusText() const;
    Tone statusTone() const;
    bool refreshEnabled() const { return m_agreed && !m_creating; }
    bool isPolling() const;

    // Shows QR mode; requests a code when the box is ticked.
    void open(bool agreed);
    // Leaves QR mode, dropping the ticket.
    void close();
    // The agreement box changed: unticked drops the ticket, ticked requests a code when none
    // is shown or coming.
    void setAgreed(bool agreed);

    // The refresh button: a new ticket, while refreshEnabled.
    Q_INVOKABLE void refresh();
    void createDesktopQrLogin();
    void startDesktopQrPolling();
    void pollDesktopQrStatus();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> create(int generation);
    QCoro::Task<> poll(int generation, QString ticket, QString secret);
    QCoro::Task<> confirm(int generation, QString token);
    void scheduleTick();
    void reset();
    void failCreate(QString error);

    std::shared_ptr<ApiClient> m_client;
    std::shared_ptr<AuthService> m_auth;
    std::function<void()> m_signedIn;
    SingleTimer m_timer;

    bool m_open = false;
    bool m_agreed = false;
    bool m_creating = false;
    bool m_confirming = false;
    QString m_status = QStringLiteral("idle");
    std::optional<QString> m_ticket;
    std::optional<QString> m_secret;
    std::optional<QString> m_content;
    std::optional<QString> m_error;
    int m_generation = 0;
    // The generation whose status request is out, if any.
    std::optional<int> m_pollOut;
};

} // namespace lanmere
