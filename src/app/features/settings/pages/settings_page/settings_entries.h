#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <span>

#include "features/home/models/desktop_panel_type.h"

namespace lanmere {

// What a tap on an entry of the settings home does.
enum class SettingsEntryAction {
    openPage,      // the desktop panel of `panel` when embedded, else `page` pushed full-page
    membership,    // the membership page over the whole window, in both modes
    wallet,        // the router's "/wallet", in both modes
    languageSheet, // the language choice
    themeSheet,    // the theme choice
    about,         // the shell's about panel when embedded, else the about sheet
};

// One tile of the settings home, in the order shown.
struct SettingsEntry
{
    const char *key;      // the tile's name: "settingsEntry_" + key
    int group;            // 1 to 4
    const char *titleId;  // a text of the localisation table, or null for `title`
    const char *title;    // the fixed title where there is no id
    const char *glyph;
    quint32 badge;        // the square behind the glyph
    SettingsEntryAction action;
    const char *page = nullptr; // openPage: the registered page
    DesktopPanelType panel = DesktopPanelType::none;
};

std::span<const SettingsEntry> settingsEntries();
// Null for a key no entry has.
const SettingsEntry *findSettingsEntry(QStringView key);

} // namespace lanmere
