#pragma once

#include "core/state/provider.h"
#include "features/chat/providers/folder_notifier.h"

namespace lanmere {

// The chat list's folder tabs over Platform::preferences(), loaded when first read and kept
// for the container's life (signing out keeps them).
extern const Provider<FolderNotifier> folderProvider;

} // namespace lanmere
