#pragma once

#include <chrono>
#include <optional>

#include <QDBusConnection>

#include "core/platform/system_color_scheme.h"

class QDBusPendingCallWatcher;
class QDBusVariant;

namespace lanmere {

// The desktop's colour scheme from the freedesktop settings portal
// ("org.freedesktop.appearance" / "color-scheme"), read once without waiting and then followed
// through the portal's change signal. Until the portal answers (or when it has no preference,
// times out or is absent) the application palette's window lightness decides; light when
// there is no GUI application either. A palette change counts while the palette decides.
class PortalColorScheme final : public SystemColorScheme
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultReadLimit{500};

    // `bus` may be disconnected: the palette alone then decides.
    explicit PortalColorScheme(QDBusConnection bus, std::chrono::milliseconds readLimit = kDefaultReadLimit,
                               QObject *parent = nullptr);

    bool prefersDark() const override;

protected:
    // Follows the palette while it decides.
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void onReadFinished(QDBusPendingCallWatcher *watcher);
    void apply(const QVariant &value);

    QDBusConnection m_bus;
    // 1 prefers dark, 2 prefers light; 0 (no preference) or nothing: the palette decides.
    std::optional<uint> m_portalValue;
    bool m_heardSignal = false;
};

} // namespace lanmere
