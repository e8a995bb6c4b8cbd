/*
 * Turns the fixed entry table and four followed providers (theme, system settings, device count,
 * package) into the lists and texts of the settings home. A change of any of the four emits the
 * same changed signal, after which the view reads the getters again. A tap goes through open,
 * which either acts itself, by setting the shell's panel state or pushing a route, or returns the
 * name of a sheet for the view to show. The sheets come back with an index into the same lists
 * that produced their options.
 */
#include "features/settings/pages/settings_page/settings_view_model.h"

#include <QColor>

#include <array>

#include "core/i18n/language_notifier.h"
#include "core/i18n/language_provider.h"
#include "core/platform/haptics.h"
#include "core/router/app_router.h"
#include "core/services/api/system_settings_providers.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_provider.h"
#include "core/utils/app_version_provider.h"
#include "core/utils/detached_task.h"
#include "features/home/models/desktop_profile_info.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "features/settings/pages/settings_page/settings_entries.h"
#include "features/settings/pages/settings_page/settings_home_texts.h"
#include "features/settings/providers/device_count_provider.h"

namespace lanmere {

namespace {

// Both the order of the theme options and the meaning of the index in chooseTheme come from this
// array: 0 is system, 1 light, 2 dark. Reordering it changes both together.
constexpr std::array kThemeModes{ThemeMode::system, ThemeMode::light, ThemeMode::dark};

QVariantMap option(const QString &title, const QString &subtitle, bool selected)
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), subtitle},
            {QStringLiteral("selected"), selected}};
}

} // namespace

SettingsViewModel::SettingsViewModel(QObject *parent) : ViewModel(parent) {}

SettingsViewModel::~SettingsViewModel() = default;

void SettingsViewModel::attach(ProviderContainer &container)
{
    // The four feeds share one callback because the properties have a single notify signal; which
    // feed changed makes no difference to the view.
    const auto update = [this] { Q_EMIT changed(); };
    m_theme.follow(container, themeModeProvider, this, update);
    m_settings.follow(container, systemSettingsProvider, this, update);
    m_deviceCount.follow(container, deviceCountProvider, this, update);
    m_package.follow(container, appVersionProvider, this, update);
}

QString SettingsViewModel::title() const
{
    return trId("settings");
}

ThemeMode SettingsViewModel::themeMode() const
{
    // Without a notifier in the feed there is no stored choice to read, so the system mode is
    // shown as the current one.
    return m_theme.get() ? m_theme->state() : ThemeMode::system;
}

QString SettingsViewModel::valueOf(const SettingsEntry &entry) const
{
    const QLatin1String key(entry.key);
    if (key == QLatin1String("membership"))
        return QStringLiteral("解锁更多高级能力");
    if (key == QLatin1String("devices")) {
        settings_home::DeviceCount count;
        // Without a value in the feed, count keeps its defaults, no number and not failed, which
        // deviceCountText shows as "...".
        if (const std::shared_ptr<FetchedValue<int>> devices = m_deviceCount.get()) {
            count.failed = devices->isFailed();
            count.count = devices->state();
        }
        return settings_home::deviceCountText(count, localizations().language());
    }
    if (key == QLatin1String("language"))
        return localizations().language().label();
    if (key == QLatin1String("appearance"))
        return trId(settings_home::themeModeId(themeMode()));
    // An entry without a value text gets an empty string, so its row still has the "value" field.
    return {};
}

QVariantList SettingsViewModel::groups() const
{
    QVariantList groups;
    QVariantList rows;
    int group = 0;
    for (const SettingsEntry &entry : settingsEntries()) {
        // Closes the current group when the number changes. The number starts at 0, which no entry
        // has, so the test for rows is what keeps an empty group from being added before the first
        // entry. The table's numbers 1,1,1,1,1,2,2,3,3,4,4,4 give groups of 5, 2, 2 and 3 rows.
        if (entry.group != group && !rows.isEmpty()) {
            groups.append(QVariantMap{{QStringLiteral("rows"), rows}});
            rows.clear();
        }
        group = entry.group;
        // The fixed title is decoded as UTF-8 because it holds Chinese text; key and glyph are
        // plain ASCII, for which Latin-1 is enough.
        rows.append(QVariantMap{
            {QStringLiteral("key"), QString::fromLatin1(entry.key)},
            {QStringLiteral("title"), entry.titleId ? trId(entry.titleId) : QString::fromUtf8(entry.title)},
            {QStringLiteral("glyph"), QString::fromLatin1(entry.glyph)},
            {QStringLiteral("badge"), QColor::fromRgba(entry.badge)},
            {QStringLiteral("value"), valueOf(entry)},
        });
    }
    // No change of number follows the last entry, so its group is added here.
    if (!rows.isEmpty())
        groups.append(QVariantMap{{QStringLiteral("rows"), rows}});
    return groups;
}

QString SettingsViewModel::footer() const
{
    // The feed must be tested before m_settings->state() below; without a notifier the footer is
    // the default display name alone.
    if (!m_settings.get())
        return SystemSettings().displayName();
    const std::shared_ptr<FetchedValue<PackageInfo>> package = m_package.get();
    // A missing package feed and a package still without a value both arrive as an empty optional,
    // so the footer leaves out the version in either case.
    return settings_home::versionFooter(m_settings->state(), package ? package->state() : std::nullopt);
}

QString SettingsViewModel::themeSheetTitle() const
{
    return trId("appearance");
}

QString SettingsViewModel::languageSheetTitle() const
{
    return trId("language");
}

QVariantList SettingsViewModel::themeOptions() const
{
    const ThemeMode current = themeMode();
    const AppLanguage language = localizations().language();
    QVariantList options;
    for (const ThemeMode mode : kThemeModes)
        options.append(option(trId(settings_home::themeModeId(mode)),
                              mode == ThemeMode::system ? settings_home::systemModeSubtitle(language) : QString(),
                              mode == current));
    return options;
}

QVariantList SettingsViewModel::languageOptions() const
{
    const AppLanguage current = localizations().language();
    QVariantList options;
    // Follows the order of AppLanguage::all(), which chooseLanguage indexes in turn, so the
    // position of an option is its index.
    for (const AppLanguage::Value language : AppLanguage::all())
        options.append(option(AppLanguage(language).label(), QString(), language == current));
    return options;
}

QString SettingsViewModel::open(const QString &key)
{
    const SettingsEntry *entry = findSettingsEntry(key);
    // An unknown key does nothing, not even the click. The container test also covers openPage and
    // push, which use container() without testing it again.
    if (!entry || !container())
        return {};
    Haptics::system().selectionClick();
    switch (entry->action) {
    case SettingsEntryAction::openPage:
        openPage(*entry);
        return {};
    case SettingsEntryAction::membership:
        // Never a panel: the membership page takes the whole window in both modes.
        Haptics::system().selectionClick();
        push(QStringLiteral("/membership"));
        return {};
    case SettingsEntryAction::wallet:
        push(QStringLiteral("/wallet"));
        return {};
    case SettingsEntryAction::languageSheet:
        // The sheet belongs to the view: the name only tells it which one to open, and the choice
        // comes back through chooseLanguage or chooseTheme.
        return QStringLiteral("language");
    case SettingsEntryAction::themeSheet:
        return QStringLiteral("theme");
    case SettingsEntryAction::about:
        // Routed, the view gets the name of the about sheet to open. Embedded, the panel state is
        // set instead, and the empty result tells the view that there is no sheet to show.
        if (!embedded())
            return QStringLiteral("about");
        Haptics::system().selectionClick();
        container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::settingsAbout));
        return {};
    }
    return {};
}

void SettingsViewModel::openPage(const SettingsEntry &entry)
{
    Haptics::system().selectionClick();
    // The panel comes from the entry itself, so an openPage entry needs both its panel and its
    // page filled in: the first serves embedded mode, the second the routed one.
    if (embedded()) {
        container()->read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(entry.panel));
        return;
    }
    const std::shared_ptr<AppRouter> router = container()->read(appRouterProvider);
    startDetached(router->pushPage(QString::fromLatin1(entry.page), {{QStringLiteral("embedded"), false}}));
}

void SettingsViewModel::push(const QString &location)
{
    const std::shared_ptr<AppRouter> router = container()->read(appRouterProvider);
    startDetached(router->push(location));
}

void SettingsViewModel::chooseTheme(int index)
{
    // The negative test matters because the cast to std::size_t below would turn -1 into a huge
    // index. Without a notifier in the feed there is nothing to apply the choice to, so it is
    // dropped.
    if (index < 0 || index >= int(kThemeModes.size()) || !m_theme.get())
        return;
    m_theme->setThemeMode(kThemeModes[std::size_t(index)]);
}

void SettingsViewModel::chooseLanguage(int index)
{
    // The same range rule as in chooseTheme, but the notifier is read from the container, since
    // the language has no feed here.
    if (index < 0 || index >= int(AppLanguage::all().size()) || !container())
        return;
    container()->read(languageProvider)->setLanguage(AppLanguage::all()[std::size_t(index)]);
}

} // namespace lanmere
