/*
 * Creates the requests that drive the right panel. Since requests are compared by object, closed()
 * and shared() hand out objects that are built once and then kept, while make() allocates a new
 * one on each call. shared() looks its object up in a table indexed by the type's value.
 */
#include "features/home/models/desktop_profile_info.h"

#include <array>

namespace lanmere {

namespace {

// Both searches have the tag "search", so the id alone does not tell them apart; the type does.
QString fixedTag(DesktopPanelType type)
{
    switch (type) {
    case DesktopPanelType::search:
    case DesktopPanelType::momentSearch:
        return QStringLiteral("search");
    case DesktopPanelType::searchUsers:
        return QStringLiteral("search_users");
    case DesktopPanelType::friendRequests:
        return QStringLiteral("friend_requests");
    case DesktopPanelType::momentPublish:
        return QStringLiteral("publish");
    case DesktopPanelType::momentNotifications:
        return QStringLiteral("notifications");
    case DesktopPanelType::settingsProfile:
        return QStringLiteral("profile");
    case DesktopPanelType::settingsAbout:
        return QStringLiteral("about");
    case DesktopPanelType::settingsNotification:
    case DesktopPanelType::settingsPrivacy:
    case DesktopPanelType::settingsDataStorage:
    case DesktopPanelType::settingsChatSettings:
    case DesktopPanelType::settingsDevices:
    case DesktopPanelType::settingsStickers:
    case DesktopPanelType::settingsFaq:
        return desktopPanelTypeName(type);
    default:
        return {};
    }
}

} // namespace

const DesktopProfileRef &DesktopProfileInfo::closed()
{
    static const DesktopProfileRef value = std::make_shared<const DesktopProfileInfo>();
    return value;
}

const DesktopProfileRef &DesktopProfileInfo::shared(DesktopPanelType type)
{
    // The lambda runs once, on the first call, and C++ makes other threads wait until the table is
    // complete.
    static const auto requests = [] {
        std::array<DesktopProfileRef, kDesktopPanelTypeCount> all;
        for (int index = 0; index < kDesktopPanelTypeCount; ++index) {
            const auto type = static_cast<DesktopPanelType>(index);
            // These slots hold the closed object itself, so shared(user) and closed() are the same
            // pointer and the panel reads as not open.
            if (type == DesktopPanelType::none || desktopPanelTypeHasSubject(type)) {
                all[index] = closed();
                continue;
            }
            DesktopProfileInfo info;
            info.desktopPanelType = type;
            info.id = fixedTag(type);
            all[index] = std::make_shared<const DesktopProfileInfo>(std::move(info));
        }
        return all;
    }();
    // at() throws std::out_of_range for a value beyond the table instead of reading past its end.
    return requests.at(static_cast<std::size_t>(type));
}

DesktopProfileRef DesktopProfileInfo::make(DesktopProfileInfo info)
{
    return std::make_shared<const DesktopProfileInfo>(std::move(info));
}

} // namespace lanmere
