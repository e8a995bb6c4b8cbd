#pragma once

#include <QString>

#include <cstdint>

namespace lanmere {

// What the desktop shell's right panel shows. The order is the index the pages write.
enum class DesktopPanelType : std::uint8_t {
    none,
    user,
    group,
    channel,
    search,
    searchUsers,
    friendRequests,
    momentDetail,
    momentPublish,
    momentNotifications,
    momentSearch,
    settingsProfile,
    settingsNotification,
    settingsPrivacy,
    settingsDataStorage,
    settingsChatSettings,
    settingsDevices,
    settingsStickers,
    settingsFaq,
    settingsAbout,
    groupEdit,
    channelEdit,
};

inline constexpr int kDesktopPanelTypeCount = 22;

// The value's own name, e.g. "settingsDevices".
QString desktopPanelTypeName(DesktopPanelType type);

// Whether a request of this type names its subject (a user, a chat, a moment) in its `id`;
// the other types carry a fixed tag.
bool desktopPanelTypeHasSubject(DesktopPanelType type);

} // namespace lanmere
