#pragma once

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "core/services/api/system_settings_notifier.h"
#include "core/state/fetched_value.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"
#include "core/utils/package_info.h"

namespace lanmere {

struct SettingsEntry;

// The settings home, in the desktop sidebar (embedded) or as the routed page: its four groups
// of entries with their value texts, the version footer, and the theme and language choices.
// A tap opens the entry's target: embedded, most ask the shell's right panel for it; routed,
// they push the page over the whole window.
class SettingsViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Per group {rows: [{key, title, glyph, badge, value}]}, in the order shown.
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    Q_PROPERTY(QString themeSheetTitle READ themeSheetTitle NOTIFY changed)
    Q_PROPERTY(QString languageSheetTitle READ languageSheetTitle NOTIFY changed)
    // Per option {title, subtitle, selected}, in the order of the modes and languages.
    Q_PROPERTY(QVariantList themeOptions READ themeOptions NOTIFY changed)
    Q_PROPERTY(QVariantList languageOptions READ languageOptions NOTIFY changed)
public:
    explicit SettingsViewModel(QObject *parent = nullptr);
    ~SettingsViewModel() override;

    QString title() const;
    QVariantList groups() const;
    QString footer() const;
    QString themeSheetTitle() const;
    QString languageSheetTitle() const;
    QVariantList themeOptions() const;
    QVariantList languageOptions() const;

    // A tap on the entry `key`: its selection click, then its target. Gives the sheet the view
    // opens ("language", "theme", "about"), or "" when the entry opened something else.
    Q_INVOKABLE QString open(const QString &key);
    // A choice of the sheets: applied at once (the view closes the sheet).
    Q_INVOKABLE void chooseTheme(int index);
    Q_INVOKABLE void chooseLanguage(int index);

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    QString valueOf(const SettingsEntry &entry) const;
    // The entry's page: in the shell's right panel when embedded, else over the whole window.
    void openPage(const SettingsEntry &entry);
    void push(const QString &location);
    ThemeMode themeMode() const;

    StateFeed<ThemeModeNotifier> m_theme;
    StateFeed<SystemSettingsNotifier> m_settings;
    StateFeed<FetchedValue<int>> m_deviceCount;
    StateFeed<FetchedValue<PackageInfo>> m_package;
};

} // namespace lanmere
