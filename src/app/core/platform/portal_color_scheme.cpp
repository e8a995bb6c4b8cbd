/*
 * Tells whether the desktop prefers dark, from a value read over D-Bus with the application
 * palette as fallback. The constructor subscribes to changes and then sends one read; both routes
 * end in apply(), which stores the value and emits changed() only when the resulting answer flips.
 * While the stored value names neither scheme, the event filter reports palette changes instead.
 */
#include "core/platform/portal_color_scheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace lanmere {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

constexpr uint kPrefersDark = 1;
constexpr uint kPrefersLight = 2;

// The portal's Read wraps the value in one variant more than its change signal does.
QVariant unwrap(QVariant value)
{
    // Strips as many layers as there are, so a value wrapped twice, once or not at all gives the
    // same inner value.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

bool paletteIsDark()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    // Lightness runs from 0 to 255, so 127 counts as dark and 128 as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

PortalColorScheme::PortalColorScheme(QDBusConnection bus, std::chrono::milliseconds readLimit, QObject *parent)
    : SystemColorScheme(parent)
    , m_bus(std::move(bus))
{
    // Installed before the connection check, so that the palette is followed without a bus too.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        app->installEventFilter(this);
    if (!m_bus.isConnected())
        return;
    // Subscribing before the read is sent leaves no gap in which a change could be missed. The
    // slot is matched by its text signature, so it must keep these parameter types.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));

    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kGroup << kKey;
    // The constructor does not wait for the answer. When the limit passes, the call finishes with
    // an error reply, which onReadFinished() handles like an absent portal.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read, int(readLimit.count())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalColorScheme::onReadFinished);
}

bool PortalColorScheme::prefersDark() const
{
    if (m_portalValue == kPrefersDark)
        return true;
    if (m_portalValue == kPrefersLight)
        return false;
    return paletteIsDark();
}

bool PortalColorScheme::eventFilter(QObject *watched, QEvent *event)
{
    // Emits without comparing the old and new answer, so listeners may hear changed() while
    // prefersDark() stays the same.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance()
        && m_portalValue != kPrefersDark && m_portalValue != kPrefersLight)
        Q_EMIT changed();
    return SystemColorScheme::eventFilter(watched, event);
}

void PortalColorScheme::onReadFinished(QDBusPendingCallWatcher *watcher)
{
    // Deferred, because the watcher is still emitting the signal that led here.
    watcher->deleteLater();
    const QDBusMessage reply = watcher->reply();
    // A change signal that came first is newer than this answer.
    if (m_heardSignal)
        return;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qDebug("Colour scheme: no answer from the settings portal (%s); following the palette",
               qPrintable(reply.errorName()));
        return;
    }
    apply(reply.arguments().constFirst());
}

void PortalColorScheme::onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group != kGroup || key != kKey)
        return;
    m_heardSignal = true;
    apply(value.variant());
}

void PortalColorScheme::apply(const QVariant &value)
{
    const QVariant inner = unwrap(value);
    const int type = inner.metaType().id();
    const bool numeric = type == QMetaType::UInt || type == QMetaType::Int;
    // Must be taken before the value is stored, since prefersDark() reads it. With a dark palette
    // and no value yet, a 1 leaves the answer true and emits nothing, while a 2 turns it false and
    // emits.
    const bool before = prefersDark();
    // A value of another type clears the stored one, which hands the decision back to the palette.
    m_portalValue = numeric ? std::optional<uint>(inner.toUInt()) : std::nullopt;
    if (prefersDark() != before)
        Q_EMIT changed();
}

} // namespace lanmere
