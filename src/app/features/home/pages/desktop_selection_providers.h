#pragma once

#include <QString>

#include <optional>

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/home/models/desktop_profile_info.h"
#include "features/home/models/selected_chat_info.h"

namespace lanmere {

// The desktop shell's selection and panel state. Pages that live inside the shell write these
// (all writes of one action in one synchronous step); the shell reads them. Kept for the
// container's life and never stored: a new start has no conversation, no panel and rail 0.

// The conversation shown in the content area; absent shows none.
extern const Provider<Notifier<std::optional<QString>>> selectedChatIdProvider;

// Header data of that conversation; null when absent.
extern const Provider<Notifier<SelectedChatInfoRef>> selectedChatInfoProvider;

// The active rail section: 0 chats, 1 contacts, 2 portal, 3 discover, 4 moments, 5 me; any
// other value reads as 0.
extern const Provider<Notifier<int>> desktopNavIndexProvider;

// The right panel's request; starts as, and closes with, `DesktopProfileInfo::closed()`.
extern const Provider<Notifier<DesktopProfileRef>> desktopProfileProvider;

} // namespace lanmere
