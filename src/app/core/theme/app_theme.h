#pragma once

#include <QtGlobal>

#include "core/theme/appearance_roles.h"
#include "core/theme/own_profile_roles.h"
#include "core/theme/attachment_roles.h"
#include "core/theme/chat_header_roles.h"
#include "core/theme/color_roles.h"
#include "core/theme/call_roles.h"
#include "core/theme/contacts_roles.h"
#include "core/theme/favorite_messages_roles.h"
#include "core/theme/moment_pages_roles.h"
#include "core/theme/moments_roles.h"
#include "core/theme/group_profile_roles.h"
#include "core/theme/channel_profile_roles.h"
#include "core/theme/group_roles.h"
#include "core/theme/message_menu_roles.h"
#include "core/theme/media_bubble_roles.h"
#include "core/theme/membership_roles.h"
#include "core/theme/message_media_roles.h"
#include "core/theme/profile_kit_roles.h"
#include "core/theme/qr_roles.h"
#include "core/theme/discover_roles.h"
#include "core/theme/profile_media_roles.h"
#include "core/theme/user_profile_roles.h"
#include "core/theme/text_style.h"
#include "core/theme/meeting_roles.h"
#include "core/theme/devices_roles.h"
#include "core/theme/privacy_roles.h"
#include "core/theme/wallet_roles.h"
#include "core/theme/settings_home_roles.h"
#include "core/theme/recharge_roles.h"
#include "core/theme/moment_ops_roles.h"
#include "core/theme/in_app_browser_roles.h"
#include "core/theme/moment_search_roles.h"
#include "core/theme/moment_publish_roles.h"
#include "core/theme/wallet_home_roles.h"

namespace lanmere {

// The text roles of a theme, each in one colour except the two always-grey small roles.
struct TextTheme
{
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;

    friend bool operator==(const TextTheme &, const TextTheme &) = default;
};

// Everything one application theme fixes: colours as ARGB, sizes in logical pixels.
struct AppThemeData
{
    bool dark = false;

    // Colour scheme.
    quint32 primary = 0, onPrimary = 0, primaryContainer = 0;
    quint32 secondary = 0, onSecondary = 0, secondaryContainer = 0;
    quint32 error = 0, onError = 0;
    quint32 surface = 0, onSurface = 0;
    quint32 background = 0, onBackground = 0;
    quint32 pageBackground = 0;

    // Top bar: no elevation until content scrolls under it, title at the start.
    quint32 topBarBackground = 0, topBarForeground = 0, topBarIcon = 0;
    // A bar that content scrolls under: the page's tone, see-through.
    quint32 topBarTranslucent = 0;
    double topBarElevation = 0, topBarScrolledElevation = 0, topBarIconSize = 0;
    TextStyle topBarTitle;

    // Bottom navigation (fixed layout).
    quint32 bottomNavigationBackground = 0, bottomNavigationSelected = 0, bottomNavigationUnselected = 0;
    double bottomNavigationElevation = 0;
    TextStyle bottomNavigationLabel, bottomNavigationSelectedLabel;

    // List rows.
    double listRowPaddingHorizontal = 0, listRowPaddingVertical = 0, listRowTitleGap = 0;

    quint32 divider = 0;
    double dividerThickness = 0;

    quint32 card = 0;
    double cardElevation = 0, cardRadius = 0;

    // Text fields: filled, no outline.
    quint32 textFieldFill = 0;
    double textFieldRadius = 0, textFieldPaddingHorizontal = 0, textFieldPaddingVertical = 0;
    TextStyle textFieldHint;

    quint32 raisedButtonBackground = 0, raisedButtonForeground = 0;
    double raisedButtonElevation = 0, raisedButtonPaddingHorizontal = 0, raisedButtonPaddingVertical = 0,
           raisedButtonRadius = 0;
    TextStyle raisedButtonText;

    quint32 textButtonForeground = 0;
    double textButtonPaddingHorizontal = 0, textButtonPaddingVertical = 0;
    TextStyle textButtonText;

    quint32 floatingActionButtonBackground = 0, floatingActionButtonForeground = 0;
    double floatingActionButtonElevation = 0;

    quint32 dialogBackground = 0;
    double dialogElevation = 0, dialogRadius = 0;

    quint32 bottomSheetBackground = 0;
    double bottomSheetRadius = 0;

    quint32 snackBarBackground = 0;
    double snackBarRadius = 0;
    TextStyle snackBarText;

    TextTheme text;
    // Text the screens size outside the type scale above: small meta and badges, titles of
    // dialogs and pages, and the large names of the sign-in and start screens.
    TextStyle caption, captionSmall, badge, badgeSmall, micro;
    TextStyle dialogTitle, pageTitle, formTitle, splashName, brandName;

    // The semantic colours screens bind.
    ColorRoles colors;
    // The profile screens' grouped list and the views they open.
    ProfileKitRoles profile;
    // The favourite messages page.
    FavoriteMessagesRoles favorites;
    // The moments square, its card menu and the desktop detail panel.
    MomentsRoles moments;
    // The moment detail frame, the full card, the notifications page and the publish controls.
    MomentPagesRoles momentPages;
    // The group and channel settings editor and the group announcements.
    GroupRoles groups;
    // The conversation's top bar, its menu and top toast.
    ChatHeaderRoles chatHeader;
    // A message's context menu, the selection bar and the forward sheet.
    MessageMenuRoles messageMenu;
    // The special message bubbles and the picture viewers.
    MediaBubbleRoles mediaBubble;
    // The file, voice and video bubbles and the video player.
    MessageMediaRoles messageMedia;
    // The contacts screen, friend requests and the search-result tile.
    ContactsRoles contacts;
    // The call screens and the camera step.
    CallRoles call;
    // The attachment sheet, the size dialog and the voice recording bar.
    AttachmentRoles attachments;
    // The membership page.
    MembershipRoles membership;
    // The pay-password sheet and page, the amount keypad, the transfer and red-packet pages.
    WalletRoles wallet;
    // The media browser, the message search and the viewers a profile opens.
    ProfileMediaRoles profileMedia;
    // A person's profile, its sheets and the report page.
    UserProfileRoles userProfile;
    // The chat appearance settings and personalization.
    AppearanceRoles appearance;
    // The own-profile editor, its avatar sheet and the own QR code page.
    OwnProfileRoles ownProfile;
    // The meeting page.
    MeetingRoles meeting;
    // The devices page, the desktop-login confirmation and the phone binding page.
    DevicesRoles devices;
    // The QR scanner and its user sheet, the group QR code page.
    QrRoles qr;
    // The discover tab, the portal and the in-app browser's sheet.
    DiscoverRoles discover;
    // The group profile, its member administration, the add-member sheet and join requests.
    GroupProfileRoles groupProfile;
    // The recharge page, the online payment's dialogs and the payment result page.
    RechargeRoles recharge;
    // The waterfall card, the moment detail page's content and the moments' media viewers.
    MomentOpsRoles momentOps;
    // The channel profile, its subscriber list and the official announcement channel.
    ChannelProfileRoles channelProfile;
    // The in-app browser's panel and the portal's web view.
    InAppBrowserRoles inAppBrowser;
    // The moment search page.
    MomentSearchRoles momentSearch;
    // The moment publish page and its media picker.
    MomentPublishRoles momentPublish;
    // The settings home, its profile card and its sheets.
    SettingsHomeRoles settingsHome;
    // The wallet home, the withdraw page and the ledger.
    WalletHomeRoles walletHome;
    // The privacy and security page, its sheets and dialogs, and the blocked users page.
    PrivacyRoles privacy;

    friend bool operator==(const AppThemeData &, const AppThemeData &) = default;
};

// The two application themes. Pure data: every call builds the same theme again.
class AppTheme
{
public:
    static AppThemeData light();
    static AppThemeData dark();

    // The text roles in the given colour (small body and small label stay grey).
    static TextTheme textTheme(quint32 color);
};

} // namespace lanmere
