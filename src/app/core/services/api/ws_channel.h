#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <memory>

#include "core/utils/scheduler.h"

class QWebSocket;

namespace lanmere {

template <typename T>
class OneShot;

// One WebSocket connection of the realtime socket: the opening handshake under a time limit,
// text frames in and out, and a bounded close. Binary frames are ignored.
//
// Waits under way end when the channel is destroyed (as a failed open or a finished close),
// so whoever awaits must check that its own object still lives before touching anything.
class WsChannel final : public QObject
{
    Q_OBJECT
public:
    enum class OpenResult { Opened, Failed, TimedOut };

    explicit WsChannel(Scheduler &scheduler, QObject *parent = nullptr);
    ~WsChannel() override;

    // Opens the socket and waits for the handshake at most `limit`; a channel opens once.
    // No sub-protocol, extra header or transport-level ping.
    QCoro::Task<OpenResult> open(QUrl url, Scheduler::Duration limit);
    // Why the open failed, for logs (never the address: it carries the token).
    QString failure() const { return m_failure; }

    bool isOpen() const;
    // Hands the text to the socket; false when the socket cannot take it.
    bool sendText(const QString &text);

    // Closes the socket and waits for its end at most `limit`, then aborts it.
    QCoro::Task<> close(Scheduler::Duration limit);

Q_SIGNALS:
    void textReceived(const QString &text);
    void errorOccurred();
    // The open socket ended, from either side.
    void ended();

private:
    void finishOpening(OpenResult result);
    void finishClosing();

    Scheduler &m_scheduler;
    std::unique_ptr<QWebSocket> m_socket;
    SingleTimer m_openTimer;
    SingleTimer m_closeTimer;
    std::shared_ptr<OneShot<OpenResult>> m_opening;
    std::shared_ptr<OneShot<bool>> m_closing;
    QString m_failure;
    bool m_opened = false;
    bool m_ended = false;
};

} // namespace lanmere
