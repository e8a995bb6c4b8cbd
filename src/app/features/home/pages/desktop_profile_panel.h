#pragma once

#include <QString>
#include <QVariantMap>

#include "features/home/models/desktop_profile_info.h"
#include "features/home/pages/desktop_pane.h"

namespace lanmere {

// The page the right panel shows for one request. The key decides a page's life: the same key
// keeps the shown page (and its state), another builds a fresh one.
struct DesktopProfilePanel
{
    QString page; // the QML page; empty shows the chats placeholder
    QVariantMap inputs;
    QString key;
    QString title; // non-empty: the page sits in a DesktopSettingsPanel frame of this title

    bool isPlaceholder() const { return page.isEmpty(); }
    bool isFramed() const { return !title.isEmpty(); }
    // What the panel area creates: the page, or the settings frame holding it.
    DesktopPane content() const;

    // Missing input (`none`, a moment request without its moment) gives the placeholder.
    static DesktopProfilePanel build(const DesktopProfileInfo &request);
};

} // namespace lanmere
