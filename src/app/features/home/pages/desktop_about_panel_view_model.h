#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/services/api/system_settings_notifier.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/home/pages/desktop_about_panel.h"

namespace lanmere {

// The about page of the right panel: the product name and the version line, from the about
// information while it loads, fails or is there.
class DesktopAboutPanelViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString versionText READ versionText NOTIFY changed)
public:
    struct Shown
    {
        QString title;
        QString versionText;
    };

    explicit DesktopAboutPanelViewModel(QObject *parent = nullptr);
    ~DesktopAboutPanelViewModel() override;

    QString title() const { return m_shown.title; }
    QString versionText() const { return m_shown.versionText; }

    // Loading: the fallback name and "加载中..."; an error: the fallback name and "v--"; a
    // value: its settings' name and "v" + the server's version, or the client's own when blank.
    // The fallback name is the current settings' name, "Lanmere" without them.
    static Shown shownFor(const DesktopAboutInfoState &info, const SystemSettingsState &settings);

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    void update();

    StateFeed<DesktopDynamicAboutInfo> m_info;
    StateFeed<SystemSettingsNotifier> m_settings;
    Shown m_shown;
};

} // namespace lanmere
