/*
 * Keeps the shown product name in step with the server settings: a change in the followed feed
 * runs update, which derives the name through nameFor and signals when it differs from the last
 * one.
 */
#include "system_name_view_model.h"

#include "core/services/api/system_settings_providers.h"

namespace lanmere {

const QString SystemNameViewModel::kDefaultName = QStringLiteral("Lanmere");

SystemNameViewModel::SystemNameViewModel(QObject *parent) : ViewModel(parent) {}

SystemNameViewModel::~SystemNameViewModel() = default;

QString SystemNameViewModel::nameFor(const SystemSettingsState &state)
{
    const QString name = state.settings ? state.settings->systemName.trimmed() : QString();
    // Missing settings and a name of spaces both arrive here as an empty string.
    return name.isEmpty() ? kDefaultName : name;
}

void SystemNameViewModel::attach(ProviderContainer &container)
{
    m_settings.follow(container, systemSettingsProvider, this, [this] { update(); });
    update();
}

void SystemNameViewModel::update()
{
    const QString shown = nameFor(m_settings->state());
    if (shown == m_systemName)
        return;
    m_systemName = shown;
    Q_EMIT systemNameChanged();
}

} // namespace lanmere
