#pragma once

#include "core/state/provider.h"

namespace lanmere {

class ChatBackgroundNotifier;
class SystemColorScheme;
class ThemeModeNotifier;

// The theme mode over Platform::preferences(), kept for the container's life.
extern const Provider<ThemeModeNotifier> themeModeProvider;
// The chat wallpaper over Platform::preferences(), kept for the container's life.
extern const Provider<ChatBackgroundNotifier> chatBackgroundProvider;
// The desktop's colour scheme for the "system" mode (the settings portal on the session bus).
extern const Provider<SystemColorScheme> systemColorSchemeProvider;

} // namespace lanmere
