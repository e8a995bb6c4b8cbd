/*
 * Keeps the screen awake by holding a cookie from the session's screen saver service. enable() and
 * disable() record the latest wish in m_wanted, and inhibit() compares it with the reply when that
 * arrives, keeping the cookie or giving it back at once.
 */
#include "core/platform/freedesktop_keep_awake.h"

#include <QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QPointer>

#include "core/platform/session_bus.h"
#include "core/utils/detached_task.h"

namespace lanmere {

namespace {

const QString kScreenSaverInterface = QStringLiteral("org.freedesktop.ScreenSaver");

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(FreedesktopKeepAwake::kService, FreedesktopKeepAwake::kPath, kScreenSaverInterface,
                                          method);
}

} // namespace

FreedesktopKeepAwake::FreedesktopKeepAwake(QDBusConnection bus) : m_bus(std::move(bus))
{
    m_available = m_bus.isConnected();
}

FreedesktopKeepAwake::~FreedesktopKeepAwake()
{
    if (m_cookie)
        uninhibit(*m_cookie);
}

void FreedesktopKeepAwake::enable()
{
    m_wanted = true;
    // While a request is pending only the wish is recorded: a second Inhibit would bring a second
    // cookie, and m_cookie has room for one.
    if (m_available && !m_cookie && !m_asking)
        startDetached(inhibit());
}

void FreedesktopKeepAwake::disable()
{
    m_wanted = false;
    // Emptied as it is taken, so a repeated disable() or the destructor cannot release the same
    // cookie twice.
    if (const std::optional<uint> cookie = std::exchange(m_cookie, std::nullopt))
        uninhibit(*cookie);
}

QCoro::Task<> FreedesktopKeepAwake::inhibit()
{
    QPointer<FreedesktopKeepAwake> self(this);
    m_asking = true;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("Lanmere") << QStringLiteral("通话中");
    QDBusPendingCall pending = m_bus.asyncCall(call, kCallLimitMs);
    const QDBusMessage reply = co_await pending;
    if (!self)
        co_return;
    m_asking = false;
    const QList<QVariant> values = reply.arguments();
    // An error, a timeout or a first value that is not an unsigned integer leaves no cookie to
    // release later, so enable() stops asking.
    if (reply.type() != QDBusMessage::ReplyMessage || values.isEmpty() || values.first().typeId() != QMetaType::UInt) {
        m_available = false;
    } else if (m_wanted) {
        m_cookie = values.first().toUInt();
    } else {
        uninhibit(values.first().toUInt()); // released while the hold was on its way
    }
    Q_EMIT settled();
}

void FreedesktopKeepAwake::uninhibit(uint cookie)
{
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    // The reply is not awaited, so the destructor can use this too.
    m_bus.asyncCall(call, kCallLimitMs);
}

const Provider<KeepAwake> keepAwakeProvider{"keepAwake", [](ProviderContainer &) {
    return std::shared_ptr<KeepAwake>(std::make_shared<FreedesktopKeepAwake>(sessionBusIfConfigured()));
}};

} // namespace lanmere
