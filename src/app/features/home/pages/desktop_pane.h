#pragma once

#include <QString>
#include <QVariantMap>

#include "features/home/models/selected_chat_info.h"

namespace lanmere {

// A page a pane of the desktop shell shows: its name in the page registry and its inputs.
struct DesktopPane
{
    QString page;
    QVariantMap inputs;

    // The input that tells a page it is drawn inside the desktop shell rather than pushed.
    static const QString kEmbedded;

    // The sidebar of rail entry `navIndex`; the portal's entry shows discover while the server
    // offers no portal.
    static DesktopPane sidebar(int navIndex, bool portalVisible);
    // The open conversation, drawn from `info` (may be null) until its own state has loaded.
    static DesktopPane chat(const QString &chatId, const SelectedChatInfo *info);
};

} // namespace lanmere
