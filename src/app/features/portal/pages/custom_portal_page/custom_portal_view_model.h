#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/services/api/system_settings_notifier.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"

namespace lanmere {

// The portal tab: the website the server's settings name, under the title they give, or a
// notice when the server has no portal for the client. Follows every change of the settings,
// so switching the portal on or off at run time shows at once.
class CustomPortalViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDesktop READ isDesktop WRITE setIsDesktop NOTIFY isDesktopChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QString contentTitle READ contentTitle NOTIFY changed)
    Q_PROPERTY(QString url READ url NOTIFY changed)
    Q_PROPERTY(QString unavailableTitle READ unavailableTitle NOTIFY changed)
    Q_PROPERTY(QString unavailableMessage READ unavailableMessage NOTIFY changed)
public:
    // What the page shows under its bar.
    enum class Body { Loading, Unavailable, Content };
    Q_ENUM(Body)

    explicit CustomPortalViewModel(QObject *parent = nullptr);
    ~CustomPortalViewModel() override;

    bool isDesktop() const { return m_isDesktop; }
    void setIsDesktop(bool isDesktop);

    // The settings' portal title; the "tab_portal" text while none has loaded, or when the
    // first load failed and only the built-in defaults stand in.
    QString title() const;
    Body body() const;
    QString contentTitle() const;
    QString url() const;
    QString unavailableTitle() const { return trId("portal_unavailable"); }
    QString unavailableMessage() const { return trId("portal_disabled_hint"); }

    static Body bodyFor(const SystemSettingsState &state);

Q_SIGNALS:
    void isDesktopChanged();
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    // The settings as the server gave them (or the stored copy), none otherwise.
    const SystemSettings *loaded() const;

    bool m_isDesktop = false;
    StateFeed<SystemSettingsNotifier> m_settings;
};

} // namespace lanmere
