/*
 * Defines the provider that builds a shared FolderNotifier over the platform's preferences.
 */
#include "features/chat/providers/folder_provider.h"

#include "core/platform/platform.h"

namespace lanmere {

const Provider<FolderNotifier> folderProvider{
    "folder", [](ProviderContainer &) { return std::make_shared<FolderNotifier>(Platform::preferences()); }};

} // namespace lanmere
