/*
 * Turns the signals of one QWebSocket into awaitable open and close steps and a small set of
 * signals of its own. open() and close() each wait on a one-shot result, which socket signals, a
 * time limit or the destructor can complete; the first to do so wins. m_opened and m_ended only
 * ever go from false to true, so a channel serves one connection and is then replaced.
 */
#include "ws_channel.h"

#include <QWebSocket>

#include "core/services/api/one_shot.h"

namespace lanmere {

WsChannel::WsChannel(Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_scheduler(scheduler), m_socket(std::make_unique<QWebSocket>())
    , m_openTimer(scheduler)
    , m_closeTimer(scheduler)
{
    QWebSocket *socket = m_socket.get();
    connect(socket, &QWebSocket::connected, this, [this] {
        m_opened = true;
        finishOpening(OpenResult::Opened);
    });
    connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) {
        if (m_opened && !m_ended)
            Q_EMIT textReceived(text);
    });
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this] {
        m_failure = m_socket->errorString();
        // Before the handshake an error is the result of open(); afterwards nobody waits there, so
        // it goes out as a signal.
        if (!m_opened) {
            finishOpening(OpenResult::Failed);
            return;
        }
        if (!m_ended)
            Q_EMIT errorOccurred();
    });
    connect(socket, &QWebSocket::disconnected, this, [this] {
        const bool wasOpen = m_opened && !m_ended;
        m_ended = true;
        finishOpening(OpenResult::Failed);
        finishClosing();
        if (wasOpen)
            Q_EMIT ended();
    });
}

WsChannel::~WsChannel()
{
    // Quietly: whoever listens is going away too.
    m_socket->disconnect(this);
    // The handlers are detached first, so whatever abort() emits cannot reach them during
    // destruction.
    m_socket->abort();
    finishOpening(OpenResult::Failed);
    finishClosing();
}

QCoro::Task<WsChannel::OpenResult> WsChannel::open(QUrl url, Scheduler::Duration limit)
{
    // m_opening is never reset, so a second call fails at once, even after the first has ended.
    if (m_opening)
        co_return OpenResult::Failed;
    auto opening = OneShot<OpenResult>::create();
    m_opening = opening;
    m_openTimer.start(limit, [this] {
        m_failure = QStringLiteral("WebSocket connection timeout");
        finishOpening(OpenResult::TimedOut);
        m_socket->abort();
    });
    m_socket->open(url);
    const OpenResult result = co_await *opening;
    co_return result;
}

bool WsChannel::isOpen() const
{
    return m_opened && !m_ended && m_socket->state() == QAbstractSocket::ConnectedState;
}

bool WsChannel::sendText(const QString &text)
{
    if (!isOpen())
        return false;
    // The socket reports bytes, not characters: "é" is one character but counts as 2 in UTF-8.
    const qint64 expected = text.toUtf8().size();
    return m_socket->sendTextMessage(text) == expected;
}

QCoro::Task<> WsChannel::close(Scheduler::Duration limit)
{
    if (m_ended || m_socket->state() == QAbstractSocket::UnconnectedState) {
        m_ended = true;
        finishOpening(OpenResult::Failed);
        co_return;
    }
    // A later close() joins the one under way, and the first caller's limit stays in force.
    if (!m_closing) {
        m_closing = OneShot<bool>::create();
        m_closeTimer.start(limit, [this] {
            m_socket->abort();
            finishClosing();
        });
        m_socket->close();
    }
    // The local copy keeps the result alive if the channel is destroyed during the steps below.
    const auto closing = m_closing;
    // Last: the attempt waiting for the handshake may close this channel itself.
    finishOpening(OpenResult::Failed);
    co_await *closing;
}

void WsChannel::finishOpening(OpenResult result)
{
    if (m_opening && !m_opening->isDone()) {
        m_openTimer.cancel();
        // Resuming the waiter may end this channel's life: complete last.
        const auto opening = m_opening;
        opening->complete(result);
    }
}

void WsChannel::finishClosing()
{
    if (m_closing && !m_closing->isDone()) {
        m_closeTimer.cancel();
        const auto closing = m_closing;
        closing->complete(true);
    }
}

} // namespace lanmere
