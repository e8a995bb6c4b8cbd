/*
 * Picks the light or dark tokens and announces a flip. The constructor starts light, subscribes to
 * the theme mode and the desktop's scheme, then calls update() once to catch a state that is
 * already dark. Later changes of either source run the same update().
 */
#include "core/theme/theme.h"

#include <QQmlEngine>

#include "core/platform/system_color_scheme.h"
#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/theme_provider.h"
#include "core/ui/engine_container.h"

namespace lanmere {

Theme *Theme::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    ProviderContainer *container = containerOf(qmlEngine);
    if (!container)
        qWarning("Theme: this engine has no provider container attached; showing the light theme");
    return new Theme(container);
}

Theme::Theme(ProviderContainer *container, QObject *parent)
    : QObject(parent)
    , m_data(AppTheme::light())
{
    if (container) {
        m_mode.follow(*container, themeModeProvider, this, [this] { update(); });
        m_systemScheme = container->watch(systemColorSchemeProvider);
        connect(m_systemScheme.get().get(), &SystemColorScheme::changed, this, &Theme::update);
    }
    update();
}

Theme::~Theme() = default;

QColor Theme::accent() const
{
    return QColor::fromRgba(AppColors::accent);
}

QColor Theme::avatarColor(const QString &key) const
{
    return QColor::fromRgba(AppColors::getAvatarColor(key));
}

void Theme::update()
{
    // Without a container both are null, and dark stays false.
    const auto mode = m_mode.get();
    const auto system = m_systemScheme.get();
    bool dark = false;
    if (mode && mode->state() == ThemeMode::dark)
        dark = true;
    else if (mode && mode->state() == ThemeMode::system)
        dark = system && system->prefersDark();
    // Nothing is emitted while the outcome stays the same, for instance when the mode goes from
    // light to system on a light desktop.
    if (dark == m_data.dark)
        return;
    m_data = dark ? AppTheme::dark() : AppTheme::light();
    Q_EMIT changed();
}

} // namespace lanmere
