/*
 * Turns each toast operation into an awaited D-Bus call and feeds the server's signals back to the
 * application. Two tables carry the state: our toast id leads to the server's id, and the server's
 * id leads to the payload. A successful show fills both, while cancel and the closed signal clear
 * them through forgetServerId. Clicks reach the handler only after initialize has stored it and
 * connected the signals. After each wait the coroutines test that the object still exists before
 * they touch a member.
 */
#include "core/services/desktop_notification_service/freedesktop_toast_facility.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QPointer>
#include <QVariantMap>

#include <qcorodbuspendingcall.h>

namespace lanmere {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
// In the Notify call -1 leaves the time on screen to the server, whereas 0 would keep the toast
// until it is dismissed.
constexpr int kServerDecidesExpiry = -1;

// Only these three are read as markup in a body; the rest stays as it is.
QString escapeMarkup(QString text)
{
    // The ampersand goes first: "<b" becomes "&lt;b", and replacing "&" afterwards would spoil
    // that into "&amp;lt;b".
    text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return text;
}

QDBusMessage methodCall(const QString &method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

} // namespace

FreedesktopToastFacility::FreedesktopToastFacility(QDBusConnection bus, std::chrono::milliseconds callLimit,
                                                   QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_callLimitMs(int(callLimit.count()))
{
}

QCoro::Task<bool> FreedesktopToastFacility::initialize(ToastRegistration registration, ResponseHandler onResponse)
{
    Q_UNUSED(registration); // the name goes with every toast; the rest is for Windows
    if (!m_bus.isConnected())
        co_return false;
    // The object can be deleted while the coroutine is suspended. This pointer lives in the
    // coroutine's frame, so it can still be read then, and it is null.
    const QPointer<FreedesktopToastFacility> self(this);
    // One call answers two questions: whether a server responds at all, and whether it reads
    // markup in bodies.
    const QDBusPendingCall call = m_bus.asyncCall(methodCall(QStringLiteral("GetCapabilities")), m_callLimitMs);
    co_await call;
    if (!self)
        co_return false;
    const QDBusMessage reply = call.reply();
    // A missing server or an expired limit arrives here as an error message, not as an exception.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qDebug("Toasts: no notifications server (%s)", qPrintable(reply.errorName()));
        co_return false;
    }
    m_escapeBody = reply.arguments().constFirst().toStringList().contains(QStringLiteral("body-markup"));
    // Stored before the signals are connected, so the first click already finds it. A repeated
    // initialize replaces the handler.
    m_onResponse = std::move(onResponse);
    // Connecting a second time would deliver every signal twice, hence the flag.
    if (!m_connectedSignals) {
        m_connectedSignals =
            m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                          SLOT(onActionInvoked(uint, QString)))
            && m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                             SLOT(onNotificationClosed(uint, uint)));
    }
    co_return m_connectedSignals;
}

QCoro::Task<bool> FreedesktopToastFacility::show(Toast toast)
{
    if (!m_bus.isConnected())
        co_return false;
    // 0 asks the server for a new toast; any other value names the toast to replace.
    const uint replaces = m_serverIdByOurs.value(toast.id, 0);
    QDBusMessage notify = methodCall(QStringLiteral("Notify"));
    // Order and types follow the Notify signature: name, replaced id, icon, title, body, actions,
    // hints, expiry. Actions come in pairs of key and label. Only the body is escaped, since the
    // title is plain text.
    notify << toast.appName << replaces << QString() << toast.title
           << (m_escapeBody ? escapeMarkup(toast.body) : toast.body)
           << QStringList{kDefaultAction, QString()} << QVariantMap() << kServerDecidesExpiry;
    const QPointer<FreedesktopToastFacility> self(this);
    const QDBusPendingCall call = m_bus.asyncCall(notify, m_callLimitMs);
    co_await call;
    if (!self)
        co_return false;
    const QDBusMessage reply = call.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return false;
    const uint serverId = reply.arguments().constFirst().toUInt();
    if (serverId == 0)
        co_return false;
    // The toast this one replaced (on screen or not) no longer answers under its old id.
    if (const uint previous = m_serverIdByOurs.value(toast.id, 0); previous != 0 && previous != serverId)
        m_payloadByServerId.remove(previous);
    // If id 9999 was shown as server id 7 and the server now answers 12, the payload under 7 is
    // gone by here and 9999 leads to 12. If it answers 7 again, the new payload overwrites the old
    // one.
    m_serverIdByOurs.insert(toast.id, serverId);
    m_payloadByServerId.insert(serverId, toast.payload);
    co_return true;
}

QCoro::Task<bool> FreedesktopToastFacility::cancel(int id)
{
    const uint serverId = m_serverIdByOurs.value(id, 0);
    if (serverId == 0)
        co_return true; // nothing of ours on screen
    if (!m_bus.isConnected())
        co_return false;
    QDBusMessage close = methodCall(QStringLiteral("CloseNotification"));
    close << serverId;
    const QPointer<FreedesktopToastFacility> self(this);
    const QDBusPendingCall call = m_bus.asyncCall(close, m_callLimitMs);
    co_await call;
    if (!self)
        co_return false;
    // On failure both entries stay, so a later cancel can try again.
    if (call.reply().type() != QDBusMessage::ReplyMessage)
        co_return false;
    // The id read before the wait is used: if a show has meanwhile put our id under a new server
    // id, that newer entry survives.
    forgetServerId(serverId);
    co_return true;
}

// The server's signals also arrive for toasts of other programs, so the payload table decides
// which are ours. A click leaves the entry in place; the closed signal removes it.
void FreedesktopToastFacility::onActionInvoked(uint serverId, const QString &actionKey)
{
    if (actionKey != kDefaultAction)
        return;
    const auto payload = m_payloadByServerId.constFind(serverId);
    if (payload == m_payloadByServerId.constEnd())
        return; // another client's toast, or one already gone
    const QString clicked = *payload; // the handler may show or cancel toasts
    if (m_onResponse)
        m_onResponse(clicked);
}

void FreedesktopToastFacility::onNotificationClosed(uint serverId, uint reason)
{
    // Expired, dismissed and closed by a call all end the same way.
    Q_UNUSED(reason);
    forgetServerId(serverId);
}

// The payload table is tested first, so foreign or already forgotten ids end at once. The other
// table is keyed by our id, so the server's id has to be searched for among its values.
void FreedesktopToastFacility::forgetServerId(uint serverId)
{
    if (!m_payloadByServerId.remove(serverId))
        return;
    for (auto entry = m_serverIdByOurs.begin(); entry != m_serverIdByOurs.end(); ++entry) {
        if (entry.value() == serverId) {
            m_serverIdByOurs.erase(entry);
            return;
        }
    }
}

} // namespace lanmere
