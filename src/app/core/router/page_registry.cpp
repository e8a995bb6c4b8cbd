/*
 * Turns a page name into the QML file to load and the properties to create it with. One
 * compile-time table pairs names with paths below the resource root: find scans it, build turns
 * the hit into a full URL and passes the caller's inputs along, and pages hands out a copy of the
 * table. A name that isn't in the table still yields something to show, the error page with that
 * name in its message. Nothing here changes after start-up, so lookups share no mutable state and
 * may come in any order.
 */
#include "core/router/page_registry.h"

#include <algorithm>
#include <array>

#include "core/router/app_router.h"

namespace lanmere::page_registry {

namespace {

// Ends in a slash because fileUrl joins by plain concatenation, so the table's paths must start
// without one. It has to stay above kErrorFile: constants in one source file are initialised from
// top to bottom, and kErrorFile reads this one through fileUrl.
const QString kResourceRoot = QStringLiteral("qrc:/");

// Adding a page is one line here; building one gives its line a file.
constexpr std::array kPages{
    // Start and errors
    RegisteredPage{"SplashPage", "Lanmere/Splash/pages/SplashPage.qml"},
    RegisteredPage{"ErrorPage", "Lanmere/Kit/widgets/ErrorPage.qml"},
    // Signing in
    RegisteredPage{"LoginPage", "Lanmere/Auth/pages/LoginPage.qml"},
    RegisteredPage{"ForgotPasswordPage", "Lanmere/Auth/pages/ForgotPasswordPage.qml"},
    RegisteredPage{"RegisterPage", "Lanmere/Auth/pages/RegisterPage.qml"},
    RegisteredPage{"AgreementPage", "Lanmere/Auth/pages/AgreementPage.qml"},
    RegisteredPage{"BindPhonePage", "Lanmere/Settings/pages/bind_phone_page/BindPhonePage.qml"},
    // The home shell, its panes and panels
    RegisteredPage{"HomePage", "Lanmere/Home/pages/HomePage.qml"},
    RegisteredPage{"DesktopSettingsPanel", "Lanmere/Home/pages/DesktopSettingsPanel.qml"},
    RegisteredPage{"DesktopSearchPanel", "Lanmere/Home/pages/DesktopSearchPanel.qml"},
    RegisteredPage{"DesktopSearchUsersPanel", "Lanmere/Home/pages/DesktopSearchUsersPanel.qml"},
    RegisteredPage{"DesktopDynamicAboutPanel", "Lanmere/Home/pages/DesktopDynamicAboutPanel.qml"},
    // Conversations
    RegisteredPage{"ChatPage", "Lanmere/Chat/pages/chat_page/ChatPage.qml"},
    RegisteredPage{"ChatDetailPage", "Lanmere/Chat/pages/chat_detail_page/ChatDetailPage.qml"},
    RegisteredPage{"SearchPage", "Lanmere/Chat/pages/search_page/SearchPage.qml"},
    RegisteredPage{"EmojiStorePage", "Lanmere/Chat/pages/emoji_store_page/EmojiStorePage.qml"},
    RegisteredPage{"FavoriteMessagesPage", "Lanmere/Chat/pages/favorite_messages_page/FavoriteMessagesPage.qml"},
    RegisteredPage{"ImagePreviewPage", "Lanmere/Chat/widgets/image_preview/ImagePreviewPage.qml"},
    RegisteredPage{"LocalImagePreviewPage", "Lanmere/Chat/widgets/image_preview/LocalImagePreviewPage.qml"},
    RegisteredPage{"VideoPlayerPage", "Lanmere/Chat/widgets/video_player/VideoPlayerPage.qml"},
    RegisteredPage{"OfficialAnnouncementPage", "Lanmere/Chat/pages/channel_page/OfficialAnnouncementPage.qml"},
    RegisteredPage{"QRScannerPage", "Lanmere/Chat/pages/qr_scanner_page/QRScannerPage.qml"},
    // The create sheets' launcher, which the contacts screen opens too
    RegisteredPage{"CreateSheets", "Lanmere/Chat/widgets/create_sheets/CreateSheets.qml"},
    // Contacts, profiles, groups and channels
    RegisteredPage{"ContactsPage", "Lanmere/Contacts/pages/contacts_page/ContactsPage.qml"},
    RegisteredPage{"NewContactPage", "Lanmere/Contacts/pages/new_contact_page/NewContactPage.qml"},
    RegisteredPage{"FriendRequestsPage", "Lanmere/Contacts/pages/friend_requests_page/FriendRequestsPage.qml"},
    RegisteredPage{"UserProfilePage", "Lanmere/Chat/pages/user_profile_page/UserProfilePage.qml"},
    RegisteredPage{"ReportPage", "Lanmere/Chat/pages/user_profile_page/report_page/ReportPage.qml"},
    RegisteredPage{"CommonGroupsPage", "Lanmere/Contacts/pages/CommonGroupsPage.qml"},
    // What a profile opens for its conversation: shared media, the message search, the viewers
    RegisteredPage{"MediaListPage", "Lanmere/Chat/pages/media_list_page/MediaListPage.qml"},
    RegisteredPage{"SearchMessagesPage", "Lanmere/Chat/pages/search_messages_page/SearchMessagesPage.qml"},
    RegisteredPage{"ProfileImagePreviewPage", "Lanmere/Chat/pages/profile_viewers/ProfileImagePreviewPage.qml"},
    RegisteredPage{"ProfileVideoPlayerPage", "Lanmere/Chat/pages/profile_viewers/ProfileVideoPlayerPage.qml"},
    RegisteredPage{"AvatarFullScreen", "Lanmere/Kit/widgets/AvatarFullScreen.qml"},
    RegisteredPage{"GroupProfilePage", "Lanmere/Chat/pages/group_profile_page/GroupProfilePage.qml"},
    RegisteredPage{"JoinRequestsPage", "Lanmere/Chat/pages/group_profile_page/join_requests/JoinRequestsPage.qml"},
    RegisteredPage{"ChannelProfilePage", "Lanmere/Chat/pages/channel_profile_page/ChannelProfilePage.qml"},
    RegisteredPage{"SubscriberListPage", "Lanmere/Chat/pages/channel_profile_page/subscriber_list/SubscriberListPage.qml"},
    RegisteredPage{"GroupEditPage", "Lanmere/Chat/pages/group_edit_page/GroupEditPage.qml"},
    RegisteredPage{"GroupAnnouncementsPage", "Lanmere/Chat/pages/group_profile_page/group_announcements/GroupAnnouncementsPage.qml"},
    RegisteredPage{"GroupQrCodePage", "Lanmere/Chat/pages/group_profile_page/group_qr_code_page/GroupQrCodePage.qml"},
    // Calls and meetings
    RegisteredPage{"IncomingCallPage", "Lanmere/Call/pages/IncomingCallPage.qml"},
    RegisteredPage{"CallPage", "Lanmere/Call/pages/CallPage.qml"},
    RegisteredPage{"MeetingPage", "Lanmere/Meeting/pages/meeting_page/MeetingPage.qml"},
    // Moments and discover
    RegisteredPage{"CustomPortalPage", "Lanmere/Portal/pages/custom_portal_page/CustomPortalPage.qml"},
    RegisteredPage{"DiscoverPage", "Lanmere/Discover/pages/discover_page/DiscoverPage.qml"},
    RegisteredPage{"InAppBrowserPage", "Lanmere/Kit/widgets/in_app_browser/InAppBrowserPage.qml"},
    RegisteredPage{"MomentsPage", "Lanmere/Moments/pages/moments_page/MomentsPage.qml"},
    RegisteredPage{"DesktopMomentDetailPanel", "Lanmere/Moments/pages/moments_page/DesktopMomentDetailPanel.qml"},
    RegisteredPage{"DesktopMomentPublishPanel", "Lanmere/Moments/pages/moments_page/DesktopMomentPublishPanel.qml"},
    RegisteredPage{"DesktopMomentNotificationsPanel", "Lanmere/Moments/pages/moments_page/DesktopMomentNotificationsPanel.qml"},
    RegisteredPage{"DesktopMomentSearchPanel", "Lanmere/Moments/pages/moments_page/DesktopMomentSearchPanel.qml"},
    RegisteredPage{"MomentDetailPage", "Lanmere/Moments/pages/moments_page/moment_detail/MomentDetailPage.qml"},
    RegisteredPage{"MomentPublishPage", "Lanmere/Moments/pages/moments_page/moment_publish/MomentPublishPage.qml"},
    RegisteredPage{"MediaPickerPage", "Lanmere/Moments/pages/moments_page/moment_publish/MediaPickerPage.qml"},
    RegisteredPage{"MomentNotificationsPage", "Lanmere/Moments/pages/moments_page/notifications/MomentNotificationsPage.qml"},
    RegisteredPage{"MomentSearchPage", "Lanmere/Moments/pages/moments_page/moment_search/MomentSearchPage.qml"},
    RegisteredPage{"MomentImageViewerPage", "Lanmere/Moments/pages/moments_page/media_viewer/MomentImageViewerPage.qml"},
    RegisteredPage{"MomentImagePreviewPage", "Lanmere/Moments/pages/moments_page/media_viewer/MomentImagePreviewPage.qml"},
    // Settings
    RegisteredPage{"SettingsPage", "Lanmere/Settings/pages/settings_page/SettingsPage.qml"},
    RegisteredPage{"ProfilePage", "Lanmere/Settings/pages/profile_page/ProfilePage.qml"},
    RegisteredPage{"QRCodePage", "Lanmere/Settings/pages/profile_page/QRCodePage.qml"},
    RegisteredPage{"ChatSettingsPage", "Lanmere/Settings/pages/chat_settings_page/ChatSettingsPage.qml"},
    RegisteredPage{"PersonalizationPage", "Lanmere/Settings/pages/personalization_page/PersonalizationPage.qml"},
    RegisteredPage{"NotificationSettingsPage", "Lanmere/Settings/pages/notification_settings_page/NotificationSettingsPage.qml"},
    RegisteredPage{"PrivacySettingsPage", "Lanmere/Settings/pages/privacy_settings_page/PrivacySettingsPage.qml"},
    RegisteredPage{"BlockedUsersPage", "Lanmere/Settings/pages/blocked_users_page/BlockedUsersPage.qml"},
    RegisteredPage{"DataStoragePage", "Lanmere/Settings/pages/data_storage_page/DataStoragePage.qml"},
    RegisteredPage{"DevicesPage", "Lanmere/Settings/pages/devices_page/DevicesPage.qml"},
    RegisteredPage{"DeviceLoginConfirmPage", "Lanmere/Settings/pages/device_login_confirm_page/DeviceLoginConfirmPage.qml"},
    RegisteredPage{"StickersPage", "Lanmere/Settings/pages/stickers_page/StickersPage.qml"},
    RegisteredPage{"FAQPage", "Lanmere/Settings/pages/faq_page/FAQPage.qml"},
    // Membership and wallet
    RegisteredPage{"MembershipPage", "Lanmere/Settings/pages/membership_page/MembershipPage.qml"},
    RegisteredPage{"WalletPage", "Lanmere/Wallet/pages/WalletPage.qml"},
    RegisteredPage{"RechargePage", "Lanmere/Wallet/pages/RechargePage.qml"},
    RegisteredPage{"RechargeImagePreviewPage", "Lanmere/Wallet/pages/RechargeImagePreviewPage.qml"},
    RegisteredPage{"PaymentResultPage", "Lanmere/Wallet/pages/PaymentResultPage.qml"},
    RegisteredPage{"WithdrawPage", "Lanmere/Wallet/pages/WithdrawPage.qml"},
    RegisteredPage{"TransactionListPage", "Lanmere/Wallet/pages/TransactionListPage.qml"},
    RegisteredPage{"SetPayPasswordPage", "Lanmere/Wallet/pages/SetPayPasswordPage.qml"},
    RegisteredPage{"SendRedPacketPage", "Lanmere/Wallet/pages/SendRedPacketPage.qml"},
    RegisteredPage{"TransferPage", "Lanmere/Wallet/pages/TransferPage.qml"},
};

// Gives the absolute resource URL of a table path: "Lanmere/Wallet/pages/WalletPage.qml" becomes
// "qrc:/Lanmere/Wallet/pages/WalletPage.qml". It doesn't check that such a resource exists, so a
// misspelt path shows up when something tries to load the URL.
QUrl fileUrl(const char *file)
{
    // Latin-1 decoding maps each byte to one character, which is exact for the plain ASCII paths
    // of the table. A path with UTF-8 text in it would come out garbled here.
    return QUrl(kResourceRoot + QString::fromLatin1(file));
}

} // namespace

// Spelled out as a path of its own instead of being looked up under "ErrorPage", so the fallback
// doesn't depend on the lookup that has just failed. The same path stands in the table's ErrorPage
// entry; if that file moves, both have to change.
const QUrl kErrorFile = fileUrl("Lanmere/Kit/widgets/ErrorPage.qml");

// Builds a new list on every call, in table order. The entries are copied but their two pointers
// still refer to string literals, so they stay valid for the whole run, even after the list is
// gone.
QList<RegisteredPage> pages()
{
    // The braces pick QList's iterator-range constructor, since an iterator can't convert to a
    // RegisteredPage and so can't be taken as a list element.
    return {kPages.cbegin(), kPages.cend()};
}

// Walks the table from the top and returns the first entry whose name matches exactly, case
// included: "HomePage" is found, "homepage" is not. Were a name entered twice, the later line
// would never be reached. The result points into the static table, so the caller must not delete
// it and may keep it as long as it likes. An unknown or empty name gives null, which callers have
// to check before reading the entry.
const RegisteredPage *find(const QString &name)
{
    // QLatin1String only wraps the literal, so comparing it with the QString allocates nothing for
    // the entries passed over.
    const auto found = std::find_if(kPages.cbegin(), kPages.cend(),
                                    [&](const RegisteredPage &page) { return name == QLatin1String(page.name); });
    // The array's iterator may be a class type in some standard libraries; dereferencing it and
    // taking the address gives a plain pointer everywhere. The end test must come first, as the
    // end iterator can't be dereferenced.
    return found == kPages.cend() ? nullptr : &*found;
}

// The inputs go through untouched and unchecked; whether they fit the page's properties shows when
// the page is created. For "ChatPage" the result is
// "qrc:/Lanmere/Chat/pages/chat_page/ChatPage.qml" with the inputs as its properties.
PageBuild build(const QString &name, const QVariantMap &inputs)
{
    const RegisteredPage *page = find(name);
    if (!page) {
        // qPrintable points into a temporary that lives until the end of this statement, which is
        // long enough for the formatting. It mustn't be stored in a variable first.
        qWarning("pages: no page is registered as \"%s\"", qPrintable(name));
        // The caller's inputs are left out on purpose of the replacement: they were meant for
        // another page, while the error page is created with "message" alone. Callers get a usable
        // PageBuild in both cases and can't tell them apart except by the file.
        return {kErrorFile, {{QStringLiteral("message"), AppRouter::kErrorText + name}}};
    }
    return {fileUrl(page->file), inputs};
}

} // namespace lanmere::page_registry
