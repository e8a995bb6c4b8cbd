/*
 * Stores the icon, tip, menu and shown state given to the tray in public fields for the test to
 * read, and turns the test's clicks into the tray's signals.
 */
#pragma once

#include "core/services/desktop/tray_facility.h"

namespace lanmere::testing {

// A system tray that records what it is given; the test clicks it.
class FakeTrayFacility final : public TrayFacility
{
    Q_OBJECT
public:
    bool available = true;
    bool iconReadable = true;
    QString iconPath;
    QString toolTip;
    QList<TrayMenuEntry> menu;
    int menuPopUps = 0;
    bool shown = false;

    bool isAvailable() const override { return available; }
    bool setIcon(const QString &resourcePath) override
    {
        // A refused icon leaves the earlier iconPath in place.
        if (!iconReadable)
            return false;
        iconPath = resourcePath;
        return true;
    }
    void setToolTip(const QString &text) override { toolTip = text; }
    void setContextMenu(const QList<TrayMenuEntry> &entries) override { menu = entries; }
    void popUpContextMenu() override { ++menuPopUps; }
    void show() override { shown = true; }

    void leftClick() { Q_EMIT leftMouseDown(); }
    void rightClick() { Q_EMIT rightMouseDown(); }
    // Clicks the entry with this key.
    void choose(const QString &key)
    {
        for (qsizetype i = 0; i < menu.size(); ++i) {
            // The signal carries the row, not the key: a match at the third entry emits 2. An
            // unknown key emits nothing.
            if (menu.at(i).key == key)
                Q_EMIT menuItemClicked(int(i));
        }
    }
};

} // namespace lanmere::testing
