/*
 * Holds the fixed table behind the settings home and gives it out whole or by key. Entries of one
 * group must stand next to each other, because the view model starts a new group whenever the
 * number changes. An entry has either a title id or a fixed title, with the other one null. The
 * openPage entries also name their page and panel, which the rest leave at their defaults.
 */
#include "features/settings/pages/settings_page/settings_entries.h"

#include <algorithm>
#include <array>

namespace lanmere {

namespace {

using enum SettingsEntryAction;
using Panel = DesktopPanelType;

// The badge colours are the tiles' kinds, the same in both themes (a white glyph on each).
constexpr std::array kEntries{
    SettingsEntry{"membership", 1, nullptr, "Premium 会员", "workspace_premium", 0xFFE7A93B, membership},
    SettingsEntry{"wallet", 1, nullptr, "钱包", "wallet", 0xFFF59E0B, wallet},
    SettingsEntry{"notifications", 1, "notification_settings", nullptr, "notifications", 0xFFEF4444, openPage,
                  "NotificationSettingsPage", Panel::settingsNotification},
    SettingsEntry{"privacy", 1, "privacy", nullptr, "lock", 0xFF3B82F6, openPage, "PrivacySettingsPage",
                  Panel::settingsPrivacy},
    SettingsEntry{"dataStorage", 1, "data_storage", nullptr, "cloud", 0xFF10B981, openPage, "DataStoragePage",
                  Panel::settingsDataStorage},
    SettingsEntry{"chatSettings", 2, "chat_settings", nullptr, "chat_bubble_outline", 0xFF22C55E, openPage,
                  "ChatSettingsPage", Panel::settingsChatSettings},
    SettingsEntry{"devices", 2, "devices", nullptr, "devices", 0xFF6366F1, openPage, "DevicesPage",
                  Panel::settingsDevices},
    SettingsEntry{"language", 3, "language", nullptr, "globe", 0xFF0EA5E9, languageSheet},
    SettingsEntry{"appearance", 3, "appearance", nullptr, "brightness", 0xFF8B5CF6, themeSheet},
    SettingsEntry{"stickers", 4, "stickers_emoji", nullptr, "emoji_emotions", 0xFFF97316, openPage, "StickersPage",
                  Panel::settingsStickers},
    SettingsEntry{"faq", 4, "faq", nullptr, "help_outline", 0xFF14B8A6, openPage, "FAQPage", Panel::settingsFaq},
    SettingsEntry{"about", 4, "about", nullptr, "info_outline", 0xFF64748B, about},
};

} // namespace

std::span<const SettingsEntry> settingsEntries()
{
    // The table has static storage, so this span and the pointers from findSettingsEntry stay
    // valid for the whole run.
    return kEntries;
}

const SettingsEntry *findSettingsEntry(QStringView key)
{
    // Searches from the front with an exact, case-sensitive comparison, so keys must be unique for
    // each entry to be reachable: "faq" finds its entry, "FAQ" gives null.
    const auto found = std::find_if(kEntries.cbegin(), kEntries.cend(),
                                    [key](const SettingsEntry &entry) { return key == QLatin1String(entry.key); });
    return found == kEntries.cend() ? nullptr : &*found;
}

} // namespace lanmere
