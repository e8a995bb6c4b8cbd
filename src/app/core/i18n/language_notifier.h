#pragma once

#include <QPointer>

#include <vector>

#include "core/i18n/app_language.h"
#include "core/state/notifier.h"

class QQmlEngine;

namespace lanmere {

class Preferences;

// The interface language. Read from the preferences when created, so the first frame already
// speaks the stored language; Simplified Chinese until something else is stored. The current
// language's translators are installed from creation on, and a change retranslates every
// attached engine at once: each open screen changes language without being reloaded.
class LanguageNotifier : public Notifier<AppLanguage>
{
    Q_OBJECT
public:
    explicit LanguageNotifier(Preferences &preferences, QObject *parent = nullptr);

    // Takes effect at once, then is stored under "app_language"; false when it could not be
    // stored (the language then holds until the app closes).
    bool setLanguage(AppLanguage language);

    // An engine paired with this notifier's container: its qsTrId() bindings are evaluated
    // again on each change. An engine destroyed meanwhile is skipped.
    void attachEngine(QQmlEngine &engine);

private:
    void loadLanguage();
    void apply(AppLanguage language);

    Preferences &m_preferences;
    std::vector<QPointer<QQmlEngine>> m_engines;
};

} // namespace lanmere
