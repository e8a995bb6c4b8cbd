/*
 * Gives the panel types their names and tells which of them are about a particular subject. The
 * name table is indexed by the enum's value, so its order must match the enum's.
 */
#include "features/home/models/desktop_panel_type.h"

#include <array>

namespace lanmere {

namespace {

// A std::array with too few initializers compiles and fills the rest with null pointers, so a new
// type needs its name here as well as a higher count.
constexpr std::array<const char *, kDesktopPanelTypeCount> kNames{
    "none",
    "user",
    "group",
    "channel",
    "search",
    "searchUsers",
    "friendRequests",
    "momentDetail",
    "momentPublish",
    "momentNotifications",
    "momentSearch",
    "settingsProfile",
    "settingsNotification",
    "settingsPrivacy",
    "settingsDataStorage",
    "settingsChatSettings",
    "settingsDevices",
    "settingsStickers",
    "settingsFaq",
    "settingsAbout",
    "groupEdit",
    "channelEdit",
};

} // namespace

QString desktopPanelTypeName(DesktopPanelType type)
{
    return QString::fromLatin1(kNames.at(static_cast<std::size_t>(type)));
}

bool desktopPanelTypeHasSubject(DesktopPanelType type)
{
    switch (type) {
    case DesktopPanelType::user:
    case DesktopPanelType::group:
    case DesktopPanelType::channel:
    case DesktopPanelType::momentDetail:
    case DesktopPanelType::groupEdit:
    case DesktopPanelType::channelEdit:
        return true;
    default:
        return false;
    }
}

} // namespace lanmere
