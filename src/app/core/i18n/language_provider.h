#pragma once

#include "core/state/provider.h"

namespace lanmere {

class LanguageNotifier;

// The interface language over Platform::preferences(), kept for the container's life.
extern const Provider<LanguageNotifier> languageProvider;

} // namespace lanmere
