#pragma once

#include <QDBusConnection>
#include <QObject>

#include <QCoroTask>

#include <optional>

#include "core/platform/keep_awake.h"

namespace lanmere {

// The freedesktop screen saver's inhibition over the session bus: one Inhibit per hold, and
// UnInhibit with its cookie on release. Every call is asynchronous and waits at most 1 s;
// without a bus, or when the service does not answer, it reports unavailable and does
// nothing from then on.
class FreedesktopKeepAwake final : public QObject, public KeepAwake
{
    Q_OBJECT
public:
    static constexpr int kCallLimitMs = 1000;
    static inline const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

    explicit FreedesktopKeepAwake(QDBusConnection bus);
    ~FreedesktopKeepAwake() override;

    void enable() override;
    void disable() override;

    bool isAvailable() const { return m_available; }
    bool isHeld() const { return m_cookie.has_value(); }

Q_SIGNALS:
    // A reply (or its absence) was taken in.
    void settled();

private:
    QCoro::Task<> inhibit();
    void uninhibit(uint cookie);

    QDBusConnection m_bus;
    bool m_available = true;
    bool m_wanted = false;
    bool m_asking = false;
    std::optional<uint> m_cookie;
};

} // namespace lanmere
