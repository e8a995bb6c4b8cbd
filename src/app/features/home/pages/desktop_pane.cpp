/*
 * Describes what a pane of the desktop shell shows, as a page name with its inputs. sidebar()
 * chooses by rail index and chat() fills in the open conversation; both return plain data and
 * create no page.
 */
#include "features/home/pages/desktop_pane.h"

namespace lanmere {

const QString DesktopPane::kEmbedded = QStringLiteral("embedded");

namespace {

const QString kIsDesktop = QStringLiteral("isDesktop");

} // namespace

DesktopPane DesktopPane::sidebar(int navIndex, bool portalVisible)
{
    switch (navIndex) {
    case 1:
        return {QStringLiteral("ContactsPage"), {{kEmbedded, true}}};
    case 2:
        // With the portal hidden, index 2 gives the same page and inputs as index 3.
        return {portalVisible ? QStringLiteral("CustomPortalPage") : QStringLiteral("DiscoverPage"), {{kIsDesktop, true}}};
    case 3:
        return {QStringLiteral("DiscoverPage"), {{kIsDesktop, true}}};
    case 4:
        return {QStringLiteral("MomentsPage"), {{kIsDesktop, true}, {QStringLiteral("showBack"), false}}};
    case 5:
        return {QStringLiteral("SettingsPage"), {{kEmbedded, true}}};
    // Index 0 and numbers outside the rail land on the chat list.
    default:
        return {QStringLiteral("ChatPage"), {{kEmbedded, true}}};
    }
}

// Without info the name is an empty string, the avatar an invalid QVariant and the type Private.
// The keys stay the same in both cases.
DesktopPane DesktopPane::chat(const QString &chatId, const SelectedChatInfo *info)
{
    return {QStringLiteral("ChatDetailPage"),
            {{QStringLiteral("chatId"), chatId},
             {QStringLiteral("name"), info ? info->chatName : QString()},
             {QStringLiteral("avatar"), info && info->chatAvatar ? QVariant(*info->chatAvatar) : QVariant()},
             {QStringLiteral("chatType"), int(info ? info->chatType : ChatType::Private)},
             {QStringLiteral("action"), QVariant()},
             {kEmbedded, true}}};
}

} // namespace lanmere
