/*
 * Holds the current interface language as notifier state and keeps the installed translators, the
 * stored code and the attached QML engines in step with it. Creation reads the stored code and
 * installs its translators. A later choice passes through apply() and is then written to the
 * preferences.
 */
#include "core/i18n/language_notifier.h"

#include <QQmlEngine>

#include <algorithm>

#include "core/i18n/language_translators.h"
#include "core/platform/preferences.h"

namespace lanmere {

namespace {
const QString kLanguageKey = QStringLiteral("app_language");
} // namespace

LanguageNotifier::LanguageNotifier(Preferences &preferences, QObject *parent)
    : Notifier<AppLanguage>(AppLanguage::zhCN, parent)
    , m_preferences(preferences)
{
    // install() takes state(), which loadLanguage() may just have changed from the zhCN default,
    // so it has to come second.
    loadLanguage();
    LanguageTranslators::install(state());
}

void LanguageNotifier::loadLanguage()
{
    // A code that names no language gives Simplified Chinese and stays stored as it is.
    const std::optional<QString> stored = m_preferences.getString(kLanguageKey);
    if (stored)
        setState(AppLanguage::fromCode(*stored));
}

bool LanguageNotifier::setLanguage(AppLanguage language)
{
    if (isDisposed())
        return false;
    if (language != state())
        apply(language);
    // Written even when the language is unchanged, so picking it again after a failed write tries
    // the preferences once more.
    if (m_preferences.setString(kLanguageKey, language.code()))
        return true;
    qWarning("Language: the choice could not be stored; it holds until the app closes");
    return false;
}

void LanguageNotifier::attachEngine(QQmlEngine &engine)
{
    std::erase_if(m_engines, [](const QPointer<QQmlEngine> &known) { return known.isNull(); });
    if (std::find(m_engines.begin(), m_engines.end(), &engine) == m_engines.end())
        m_engines.emplace_back(&engine);
}

void LanguageNotifier::apply(AppLanguage language)
{
    // Translators first, so whatever reacts to the change already reads the new texts.
    LanguageTranslators::install(language);
    setState(language);
    for (const QPointer<QQmlEngine> &engine : m_engines) {
        if (engine)
            engine->retranslate();
    }
}

} // namespace lanmere
