/*
 * Assembles the light and dark application themes as plain values. light() and dark() each
 * describe their differences in a Palette and pass it to build(), which spreads those colours over
 * the roles, adds the sizes and fixed colours both themes share, and takes the type scale from
 * textTheme(). The semantic colours arrive ready-made in the palette, while the role groups of the
 * single screens are chosen inside build() by the dark flag.
 */
#include "core/theme/app_theme.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// Letter spacing and line height are neighbouring doubles, so a swapped pair still compiles: in
// style(20, 700, -0.3, 1.0, ...) the spacing is -0.3 and the line height 1.0.
TextStyle style(double size, int weight, double letterSpacing, double lineHeight, quint32 color)
{
    return TextStyle{size, weight, letterSpacing, lineHeight, color};
}

// What tells the two themes apart; everything else they share.
struct Palette
{
    // Also selects the translucent top bar and the light() or dark() variant of the screens' role
    // groups, so it has to agree with the colours below.
    bool dark;
    quint32 foreground;  // text and top-bar foreground
    quint32 container;   // primary and secondary containers
    quint32 surface;     // also cards, dialogs, bottom sheets, bottom navigation
    quint32 background;
    quint32 page;        // also the top bar
    quint32 divider;
    quint32 textFieldFill;
    ColorRoles colors;
};

// Starts from a default AppThemeData, so a field with no assignment here keeps its default; for a
// packed colour that is 0, which is fully transparent. A new role therefore needs its own line in
// this function.
AppThemeData build(const Palette &p)
{
    AppThemeData t;
    t.dark = p.dark;

    // The accent and the white on it are written here and not in Palette, which keeps them equal
    // in both themes.
    t.primary = AppColors::accent;
    t.onPrimary = AppColors::white;
    t.primaryContainer = p.container;
    t.secondary = AppColors::accent;
    t.onSecondary = AppColors::white;
    t.secondaryContainer = p.container;
    t.error = 0xFFE53935;
    t.onError = AppColors::white;
    t.surface = p.surface;
    t.onSurface = p.foreground;
    t.background = p.background;
    t.onBackground = p.foreground;
    t.pageBackground = p.page;

    // The same value as pageBackground, so with an elevation of 0 the bar and the page show one
    // tone.
    t.topBarBackground = p.page;
    t.topBarForeground = p.foreground;
    t.topBarIcon = AppColors::accent;
    // The page colour with its alpha byte lowered from 0xFF to 0xD9, which is 217 of 255 or about
    // 85 percent. Both results are written out, not computed from p.page, so a new page colour in
    // light() or dark() has to be repeated here.
    t.topBarTranslucent = p.dark ? 0xD9000000u : 0xD9F7F7F7u;
    t.topBarElevation = 0;
    t.topBarScrolledElevation = 0.5;
    t.topBarIconSize = 24;
    t.topBarTitle = style(20, 700, -0.3, 1.0, p.foreground);

    t.bottomNavigationBackground = p.surface;
    t.bottomNavigationSelected = AppColors::accent;
    t.bottomNavigationUnselected = AppColors::grey;
    t.bottomNavigationElevation = 8;
    t.bottomNavigationLabel = style(12, 400, 0, 1.0, AppColors::grey);
    // Differs from the unselected label only in weight and colour.
    t.bottomNavigationSelectedLabel = style(12, 500, 0, 1.0, AppColors::accent);

    t.listRowPaddingHorizontal = 16;
    t.listRowPaddingVertical = 4;
    t.listRowTitleGap = 12;

    t.divider = p.divider;
    t.dividerThickness = 0.5;

    t.card = p.surface;
    t.cardElevation = 0;
    t.cardRadius = 12;

    t.textFieldFill = p.textFieldFill;
    t.textFieldRadius = 20;
    t.textFieldPaddingHorizontal = 16;
    t.textFieldPaddingVertical = 12;
    t.textFieldHint = style(17, 400, -0.2, 1.4, AppColors::grey);

    t.raisedButtonBackground = AppColors::accent;
    t.raisedButtonForeground = AppColors::white;
    t.raisedButtonElevation = 0;
    t.raisedButtonPaddingHorizontal = 24;
    t.raisedButtonPaddingVertical = 14;
    t.raisedButtonRadius = 12;
    t.raisedButtonText = style(17, 600, -0.2, 1.2, AppColors::white);

    t.textButtonForeground = AppColors::accent;
    t.textButtonPaddingHorizontal = 16;
    t.textButtonPaddingVertical = 8;
    t.textButtonText = style(15, 500, -0.1, 1.2, AppColors::accent);

    t.floatingActionButtonBackground = AppColors::accent;
    t.floatingActionButtonForeground = AppColors::white;
    t.floatingActionButtonElevation = 4;

    t.dialogBackground = p.surface;
    t.dialogElevation = 24;
    t.dialogRadius = 16;
    t.bottomSheetBackground = p.surface;
    t.bottomSheetRadius = 16;

    // This near-black does not depend on the palette, so the text on it is fixed to white;
    // p.foreground would be black on it in the light theme.
    t.snackBarBackground = 0xFF0D0D0D;
    t.snackBarRadius = 8;
    t.snackBarText = style(16, 400, -0.1, 1.4, AppColors::white);

    t.text = AppTheme::textTheme(p.foreground);
    // The two captions keep the fixed grey, while the styles from badge to brandName take the
    // theme's foreground.
    t.caption = style(12, 400, 0, 1.3, AppColors::grey);
    t.captionSmall = style(11, 400, 0, 1.3, AppColors::grey);
    t.badge = style(10, 600, 0, 1.2, p.foreground);
    t.badgeSmall = style(9, 800, 0.3, 1.2, p.foreground);
    t.micro = style(8, 600, 0, 1.2, p.foreground);
    t.dialogTitle = style(18, 600, 0, 1.3, p.foreground);
    t.pageTitle = style(24, 700, 0, 1.2, p.foreground);
    t.formTitle = style(26, 700, 0, 1.2, p.foreground);
    t.splashName = style(28, 600, 2, 1.2, p.foreground);
    t.brandName = style(32, 700, 0, 1.2, p.foreground);
    t.colors = p.colors;
    // From here on each group supplies its own light and dark values. A group added to
    // AppThemeData but not assigned here would stay default-constructed, and so look the same in
    // both themes.
    t.profile = p.dark ? ProfileKitRoles::dark() : ProfileKitRoles::light();
    t.favorites = p.dark ? FavoriteMessagesRoles::dark() : FavoriteMessagesRoles::light();
    t.moments = p.dark ? MomentsRoles::dark() : MomentsRoles::light();
    t.momentPages = p.dark ? MomentPagesRoles::dark() : MomentPagesRoles::light();
    t.groups = p.dark ? GroupRoles::dark() : GroupRoles::light();
    t.chatHeader = p.dark ? ChatHeaderRoles::dark() : ChatHeaderRoles::light();
    t.messageMenu = p.dark ? MessageMenuRoles::dark() : MessageMenuRoles::light();
    t.mediaBubble = p.dark ? MediaBubbleRoles::dark() : MediaBubbleRoles::light();
    t.messageMedia = p.dark ? MessageMediaRoles::dark() : MessageMediaRoles::light();
    t.contacts = p.dark ? ContactsRoles::dark() : ContactsRoles::light();
    t.qr = p.dark ? QrRoles::dark() : QrRoles::light();
    t.discover = p.dark ? DiscoverRoles::dark() : DiscoverRoles::light();
    t.call = p.dark ? CallRoles::dark() : CallRoles::light();
    t.attachments = p.dark ? AttachmentRoles::dark() : AttachmentRoles::light();
    t.membership = p.dark ? MembershipRoles::dark() : MembershipRoles::light();
    t.wallet = p.dark ? WalletRoles::dark() : WalletRoles::light();
    t.profileMedia = p.dark ? ProfileMediaRoles::dark() : ProfileMediaRoles::light();
    t.userProfile = p.dark ? UserProfileRoles::dark() : UserProfileRoles::light();
    t.appearance = p.dark ? AppearanceRoles::dark() : AppearanceRoles::light();
    t.ownProfile = p.dark ? OwnProfileRoles::dark() : OwnProfileRoles::light();
    t.meeting = p.dark ? MeetingRoles::dark() : MeetingRoles::light();
    t.devices = p.dark ? DevicesRoles::dark() : DevicesRoles::light();
    t.groupProfile = p.dark ? GroupProfileRoles::dark() : GroupProfileRoles::light();
    t.recharge = p.dark ? RechargeRoles::dark() : RechargeRoles::light();
    t.momentOps = p.dark ? MomentOpsRoles::dark() : MomentOpsRoles::light();
    t.channelProfile = p.dark ? ChannelProfileRoles::dark() : ChannelProfileRoles::light();
    t.inAppBrowser = p.dark ? InAppBrowserRoles::dark() : InAppBrowserRoles::light();
    t.momentSearch = p.dark ? MomentSearchRoles::dark() : MomentSearchRoles::light();
    t.momentPublish = p.dark ? MomentPublishRoles::dark() : MomentPublishRoles::light();
    t.settingsHome = p.dark ? SettingsHomeRoles::dark() : SettingsHomeRoles::light();
    t.walletHome = p.dark ? WalletHomeRoles::dark() : WalletHomeRoles::light();
    t.privacy = p.dark ? PrivacyRoles::dark() : PrivacyRoles::light();
    return t;
}

} // namespace

TextTheme AppTheme::textTheme(quint32 color)
{
    TextTheme t;
    // The chained assignment gives the display and headline roles one style, so they can't be
    // tuned apart without splitting the line.
    t.displayLarge = t.headlineLarge = style(34, 700, -0.5, 1.2, color);
    t.displayMedium = t.headlineMedium = style(22, 700, -0.3, 1.3, color);
    t.displaySmall = t.headlineSmall = t.titleLarge = style(17, 600, -0.2, 1.3, color);
    t.titleMedium = style(17, 500, -0.2, 1.4, color);
    t.titleSmall = style(16, 500, -0.1, 1.4, color);
    t.bodyLarge = style(17, 400, -0.2, 1.4, color);
    t.bodyMedium = style(16, 400, -0.1, 1.4, color);
    // Ignores `color`, as labelSmall does below.
    t.bodySmall = style(14, 400, 0, 1.4, AppColors::grey);
    t.labelLarge = style(17, 600, -0.2, 1.2, color);
    t.labelMedium = style(15, 500, -0.1, 1.2, color);
    t.labelSmall = style(13, 400, 0, 1.3, AppColors::grey);
    return t;
}

AppThemeData AppTheme::light()
{
    // Designated initializers have to follow the order of Palette's members. One left out would be
    // zeroed without an error, turning a colour transparent.
    return build({.dark = false,
                  .foreground = AppColors::black,
                  .container = 0xFF818CF8,
                  .surface = 0xFFF7F7F7,
                  .background = AppColors::white,
                  .page = 0xFFF7F7F7,
                  .divider = 0xFFE5E5E5,
                  .textFieldFill = 0xFFF0F0F0,
                  .colors = ColorRoles::light()});
}

// Page, surface and background are three different tones here, from black to 0xFF121212, whereas
// in the light theme page and surface are both 0xFFF7F7F7.
AppThemeData AppTheme::dark()
{
    return build({.dark = true,
                  .foreground = AppColors::white,
                  .container = 0xFF4F46E5,
                  .surface = 0xFF0D0D0D,
                  .background = 0xFF121212,
                  .page = AppColors::black,
                  .divider = 0xFF2A2A2A,
                  .textFieldFill = 0xFF1A1A1A,
                  .colors = ColorRoles::dark()});
}

} // namespace lanmere
