#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "features/home/models/desktop_panel_type.h"
#include "features/moments/models/moment.h"

namespace lanmere {

struct DesktopProfileInfo;
using DesktopProfileRef = std::shared_ptr<const DesktopProfileInfo>;

// A request for the desktop shell's right panel. Held behind a shared pointer and compared by
// object: writing the same request again is silent, a new one (even with equal fields) rebuilds
// the panel, so it deliberately has no operator==.
struct DesktopProfileInfo
{
    DesktopPanelType desktopPanelType = DesktopPanelType::none;
    QString id;
    std::optional<QString> name;
    std::optional<QString> avatar;
    std::optional<QString> chatId;
    std::optional<Moment> moment;

    bool isOpen() const { return desktopPanelType != DesktopPanelType::none; }

    // The one closed value every closing writer uses.
    static const DesktopProfileRef &closed();

    // The one shared request of a type without a subject: its fixed tag ("search",
    // "search_users", "friend_requests", "publish", "notifications", "profile", "about") or,
    // for the settings pages, the type's name. A type with a subject has no shared request and
    // gives the closed value.
    static const DesktopProfileRef &shared(DesktopPanelType type);

    // A fresh request of a subject.
    static DesktopProfileRef make(DesktopProfileInfo info);
};

} // namespace lanmere
