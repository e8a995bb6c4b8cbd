#pragma once

#include "core/i18n/app_language.h"

class QTranslator;

namespace lanmere {

// The translators of each language, each loaded on first use and kept for the life of the
// process. UI thread only.
class LanguageTranslators
{
public:
    // The client's table of `language` (app_<code>.ts, compiled into the module's resources).
    // Looks a key up with translate(nullptr, key), which gives a null text when the key is not
    // in the table; a key whose text is deliberately empty gives an empty, not null, text.
    static const QTranslator &table(AppLanguage language);

    // Makes `language` the application's: qtTrId() and qsTrId() find a key in that language's
    // table, else in the Simplified Chinese one, else give the key itself; Qt's standard
    // controls speak it too when Qt's own translation for it is installed (English needs
    // none). Qt keeps translators per application, so the last call wins for every engine.
    static void install(AppLanguage language);
};

} // namespace lanmere
