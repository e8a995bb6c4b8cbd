#pragma once

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "features/home/pages/desktop_about_panel.h"

namespace lanmere {

// The routed settings home's about sheet: the product and its version as the about
// information gives them while it loads, after it failed, or once it is there; and the way to
// the two agreements.
class AboutSheetViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "failed" or "known".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The server's name, "Lanmere" when blank or not there.
    Q_PROPERTY(QString name READ name NOTIFY changed)
    // "v5.1 (Build 15) - 补丁测试 P3 2026-05-11"; "版本未知" after a failure.
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    // The sheet's fixed texts by name: loading, tagline, rate, share, userAgreement, privacyPolicy.
    Q_PROPERTY(QVariant texts READ texts CONSTANT)
public:
    explicit AboutSheetViewModel(QObject *parent = nullptr);
    ~AboutSheetViewModel() override;

    QString phase() const;
    QString name() const;
    QString versionLine() const;
    QVariant texts() const;

    // The agreement page over the whole window (the view closed the sheet first).
    Q_INVOKABLE void openUserAgreement();
    Q_INVOKABLE void openPrivacyPolicy();

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    const DesktopAboutInfoState *info() const;

    StateFeed<DesktopDynamicAboutInfo> m_info;
};

} // namespace lanmere
