/*
 * Looks a key up in the chosen language's table, then in Simplified Chinese.
 */
#include "core/i18n/app_localizations.h"

#include <QTranslator>

#include "core/i18n/language_translators.h"

namespace lanmere {

QString AppLocalizations::get(const QString &key) const
{
    const QByteArray id = key.toUtf8();
    for (const AppLanguage language : {m_language, AppLanguage(AppLanguage::zhCN)}) {
        QString text = LanguageTranslators::table(language).translate(nullptr, id.constData());
        // Null means not found; an empty but non-null text would be returned as it is.
        if (!text.isNull())
            return text;
    }
    return key;
}

} // namespace lanmere
