/*
 * Supplies a container with a language notifier that reads and writes the platform's own
 * preferences.
 */
#include "core/i18n/language_provider.h"

#include "core/i18n/language_notifier.h"
#include "core/platform/platform.h"

namespace lanmere {

const Provider<LanguageNotifier> languageProvider{
    "language",
    [](ProviderContainer &) { return std::make_shared<LanguageNotifier>(Platform::preferences()); }};

} // namespace lanmere
