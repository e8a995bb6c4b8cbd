#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/services/api/system_settings_notifier.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"

namespace lanmere {

// The product name the sign-in screens show: the server settings' "system_name", trimmed,
// or "Lanmere" while the settings are loading, when they failed or when the name is blank.
// Follows every change of the settings.
class SystemNameViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString systemName READ systemName NOTIFY systemNameChanged)
public:
    static const QString kDefaultName; // "Lanmere"

    explicit SystemNameViewModel(QObject *parent = nullptr);
    ~SystemNameViewModel() override;

    QString systemName() const { return m_systemName; }

    // The name shown for settings in this state.
    static QString nameFor(const SystemSettingsState &state);

Q_SIGNALS:
    void systemNameChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    void update();

    StateFeed<SystemSettingsNotifier> m_settings;
    QString m_systemName = kDefaultName;
};

} // namespace lanmere
