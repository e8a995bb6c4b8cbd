/*
 * Offers the application's look to QML as one singleton backed by a single block of theme data.
 * The getters read that block and keep no copies, so replacing it in update() and then emitting
 * one signal moves the properties that depend on it to the other theme together. The theme mode
 * and the desktop's colour scheme are the inputs, both watched through the provider container
 * given at construction. The accent, the spacing and the radius scale stand outside this path:
 * they do not depend on the theme and are declared CONSTANT.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQmlIntegration>

#include "core/state/provider_subscription.h"
#include "core/theme/theme_mode_notifier.h"
#include "core/ui/state_feed.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_scales.h"

// Declared only, because this header uses the two engines just as pointer parameters of create();
// code that includes it does not pull in the engine headers for that.
class QJSEngine;
class QQmlEngine;

namespace lanmere {

// A forward declaration is enough for the constructor's pointer; theme.cpp includes the full type,
// which it needs to call watch().
class ProviderContainer;
// Named here only as the template argument of m_systemScheme. theme.cpp includes the full class
// for the connect() and the prefersDark() call.
class SystemColorScheme;

// The current application theme for QML: the light or dark tokens, chosen by the theme mode
// (and, in "system" mode, by the desktop's colour scheme). Every token signals the one
// `changed` when the choice flips, so every open screen repaints once, without a restart.
// Screens take all their colours, text styles and radii from here: the semantic colours as
// `Theme.colors.*`, the scales as `Theme.spacing.*` and `Theme.radius.*`, the text roles by
// name; none writes a literal or picks a colour by `dark`.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ isDark NOTIFY changed)
    Q_PROPERTY(lanmere::ColorRoles colors READ colors NOTIFY changed)
    Q_PROPERTY(lanmere::SpacingScale spacing READ spacing CONSTANT)
    Q_PROPERTY(lanmere::RadiusScale radius READ radius CONSTANT)
    Q_PROPERTY(lanmere::ProfileKitRoles profile READ profile NOTIFY changed)
    Q_PROPERTY(lanmere::FavoriteMessagesRoles favorites READ favorites NOTIFY changed)
    Q_PROPERTY(lanmere::MomentsRoles moments READ moments NOTIFY changed)
    // The moment detail frame, the full card, the notifications page and the publish controls.
    Q_PROPERTY(lanmere::MomentPagesRoles momentPages READ momentPages NOTIFY changed)
    // The group and channel settings editor and the group announcements.
    Q_PROPERTY(lanmere::GroupRoles groups READ groups NOTIFY changed)
    // The group profile, its member administration, the add-member sheet and join requests.
    Q_PROPERTY(lanmere::GroupProfileRoles groupProfile READ groupProfile NOTIFY changed)
    Q_PROPERTY(lanmere::ChannelProfileRoles channelProfile READ channelProfile NOTIFY changed)
    Q_PROPERTY(lanmere::ChatHeaderRoles chatHeader READ chatHeader NOTIFY changed)
    Q_PROPERTY(lanmere::MessageMenuRoles messageMenu READ messageMenu NOTIFY changed)
    Q_PROPERTY(lanmere::MediaBubbleRoles mediaBubble READ mediaBubble NOTIFY changed)
    // The file, voice and video bubbles and the video player.
    Q_PROPERTY(lanmere::MessageMediaRoles messageMedia READ messageMedia NOTIFY changed)
    Q_PROPERTY(lanmere::ContactsRoles contacts READ contacts NOTIFY changed)
    Q_PROPERTY(lanmere::QrRoles qr READ qr NOTIFY changed)
    // The discover tab, the portal and the in-app browser's sheet.
    Q_PROPERTY(lanmere::DiscoverRoles discover READ discover NOTIFY changed)
    // The in-app browser's panel and the portal's web view.
    Q_PROPERTY(lanmere::InAppBrowserRoles inAppBrowser READ inAppBrowser NOTIFY changed)
    // The moment search page.
    Q_PROPERTY(lanmere::MomentSearchRoles momentSearch READ momentSearch NOTIFY changed)
    // The moment publish page and its media picker.
    Q_PROPERTY(lanmere::MomentPublishRoles momentPublish READ momentPublish NOTIFY changed)
    Q_PROPERTY(lanmere::SettingsHomeRoles settingsHome READ settingsHome NOTIFY changed)
    Q_PROPERTY(lanmere::WalletHomeRoles walletHome READ walletHome NOTIFY changed)
    // The privacy and security page, its sheets and dialogs, and the blocked users page.
    Q_PROPERTY(lanmere::PrivacyRoles privacy READ privacy NOTIFY changed)
    Q_PROPERTY(lanmere::CallRoles call READ call NOTIFY changed)
    // The attachment sheet, the size dialog and the voice recording bar.
    Q_PROPERTY(lanmere::AttachmentRoles attachments READ attachments NOTIFY changed)
    Q_PROPERTY(lanmere::MembershipRoles membership READ membership NOTIFY changed)
    // The pay-password sheet and page, the amount keypad, the transfer and red-packet pages.
    Q_PROPERTY(lanmere::WalletRoles wallet READ wallet NOTIFY changed)
    // The media browser, the message search and the viewers a profile opens.
    Q_PROPERTY(lanmere::ProfileMediaRoles profileMedia READ profileMedia NOTIFY changed)
    // A person's profile, its sheets and the report page.
    Q_PROPERTY(lanmere::UserProfileRoles userProfile READ userProfile NOTIFY changed)
    // The chat appearance settings and personalization.
    Q_PROPERTY(lanmere::AppearanceRoles appearance READ appearance NOTIFY changed)
    // The own-profile editor, its avatar sheet and the own QR code page.
    Q_PROPERTY(lanmere::OwnProfileRoles ownProfile READ ownProfile NOTIFY changed)
    // The meeting page.
    Q_PROPERTY(lanmere::MeetingRoles meeting READ meeting NOTIFY changed)
    // The devices page, the desktop-login confirmation and the phone binding page.
    Q_PROPERTY(lanmere::DevicesRoles devices READ devices NOTIFY changed)
    // The recharge page, the online payment's dialogs and the payment result page.
    Q_PROPERTY(lanmere::RechargeRoles recharge READ recharge NOTIFY changed)
    // The waterfall card, the moment detail page's content and the moments' media viewers.
    Q_PROPERTY(lanmere::MomentOpsRoles momentOps READ momentOps NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY changed)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor onError READ onError NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor onBackground READ onBackground NOTIFY changed)
    Q_PROPERTY(QColor pageBackground READ pageBackground NOTIFY changed)
    Q_PROPERTY(QColor topBarBackground READ topBarBackground NOTIFY changed)
    Q_PROPERTY(QColor topBarTranslucent READ topBarTranslucent NOTIFY changed)
    Q_PROPERTY(QColor topBarForeground READ topBarForeground NOTIFY changed)
    Q_PROPERTY(QColor topBarIcon READ topBarIcon NOTIFY changed)
    Q_PROPERTY(QColor bottomNavigationBackground READ bottomNavigationBackground NOTIFY changed)
    Q_PROPERTY(QColor bottomNavigationSelected READ bottomNavigationSelected NOTIFY changed)
    Q_PROPERTY(QColor bottomNavigationUnselected READ bottomNavigationUnselected NOTIFY changed)
    Q_PROPERTY(QColor divider READ divider NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor textFieldFill READ textFieldFill NOTIFY changed)
    Q_PROPERTY(QColor raisedButtonBackground READ raisedButtonBackground NOTIFY changed)
    Q_PROPERTY(QColor raisedButtonForeground READ raisedButtonForeground NOTIFY changed)
    Q_PROPERTY(QColor textButtonForeground READ textButtonForeground NOTIFY changed)
    Q_PROPERTY(QColor floatingActionButtonBackground READ floatingActionButtonBackground NOTIFY changed)
    Q_PROPERTY(QColor floatingActionButtonForeground READ floatingActionButtonForeground NOTIFY changed)
    Q_PROPERTY(QColor dialogBackground READ dialogBackground NOTIFY changed)
    Q_PROPERTY(QColor bottomSheetBackground READ bottomSheetBackground NOTIFY changed)
    Q_PROPERTY(QColor snackBarBackground READ snackBarBackground NOTIFY changed)
    Q_PROPERTY(double topBarElevation READ topBarElevation NOTIFY changed)
    Q_PROPERTY(double topBarScrolledElevation READ topBarScrolledElevation NOTIFY changed)
    Q_PROPERTY(double topBarIconSize READ topBarIconSize NOTIFY changed)
    Q_PROPERTY(double bottomNavigationElevation READ bottomNavigationElevation NOTIFY changed)
    Q_PROPERTY(double listRowPaddingHorizontal READ listRowPaddingHorizontal NOTIFY changed)
    Q_PROPERTY(double listRowPaddingVertical READ listRowPaddingVertical NOTIFY changed)
    Q_PROPERTY(double listRowTitleGap READ listRowTitleGap NOTIFY changed)
    Q_PROPERTY(double dividerThickness READ dividerThickness NOTIFY changed)
    Q_PROPERTY(double cardElevation READ cardElevation NOTIFY changed)
    Q_PROPERTY(double cardRadius READ cardRadius NOTIFY changed)
    Q_PROPERTY(double textFieldRadius READ textFieldRadius NOTIFY changed)
    Q_PROPERTY(double textFieldPaddingHorizontal READ textFieldPaddingHorizontal NOTIFY changed)
    Q_PROPERTY(double textFieldPaddingVertical READ textFieldPaddingVertical NOTIFY changed)
    Q_PROPERTY(double raisedButtonElevation READ raisedButtonElevation NOTIFY changed)
    Q_PROPERTY(double raisedButtonPaddingHorizontal READ raisedButtonPaddingHorizontal NOTIFY changed)
    Q_PROPERTY(double raisedButtonPaddingVertical READ raisedButtonPaddingVertical NOTIFY changed)
    Q_PROPERTY(double raisedButtonRadius READ raisedButtonRadius NOTIFY changed)
    Q_PROPERTY(double textButtonPaddingHorizontal READ textButtonPaddingHorizontal NOTIFY changed)
    Q_PROPERTY(double textButtonPaddingVertical READ textButtonPaddingVertical NOTIFY changed)
    Q_PROPERTY(double floatingActionButtonElevation READ floatingActionButtonElevation NOTIFY changed)
    Q_PROPERTY(double dialogElevation READ dialogElevation NOTIFY changed)
    Q_PROPERTY(double dialogRadius READ dialogRadius NOTIFY changed)
    Q_PROPERTY(double bottomSheetRadius READ bottomSheetRadius NOTIFY changed)
    Q_PROPERTY(double snackBarRadius READ snackBarRadius NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle topBarTitle READ topBarTitle NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle bottomNavigationLabel READ bottomNavigationLabel NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle bottomNavigationSelectedLabel READ bottomNavigationSelectedLabel NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle textFieldHint READ textFieldHint NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle raisedButtonText READ raisedButtonText NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle textButtonText READ textButtonText NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle snackBarText READ snackBarText NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle displayLarge READ displayLarge NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle displayMedium READ displayMedium NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle displaySmall READ displaySmall NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle headlineLarge READ headlineLarge NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle headlineMedium READ headlineMedium NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle headlineSmall READ headlineSmall NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle titleLarge READ titleLarge NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle titleMedium READ titleMedium NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle titleSmall READ titleSmall NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle bodyLarge READ bodyLarge NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle bodyMedium READ bodyMedium NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle bodySmall READ bodySmall NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle labelLarge READ labelLarge NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle labelMedium READ labelMedium NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle labelSmall READ labelSmall NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle caption READ caption NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle captionSmall READ captionSmall NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle badge READ badge NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle badgeSmall READ badgeSmall NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle micro READ micro NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle dialogTitle READ dialogTitle NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle pageTitle READ pageTitle NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle formTitle READ formTitle NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle splashName READ splashName NOTIFY changed)
    Q_PROPERTY(lanmere::TextStyle brandName READ brandName NOTIFY changed)

public:
    // Without a container (an engine nobody paired) it warns and stays light.
    static Theme *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);
    // A null container is allowed: nothing is subscribed then, and the object stays on the light
    // tokens for its whole life. create() passes no parent, since the QML engine takes ownership
    // of the singleton it gets back.
    explicit Theme(ProviderContainer *container, QObject *parent = nullptr);
    // Defined in theme.cpp, where SystemColorScheme is a complete type, so the subscription member
    // is destroyed with its full definition at hand.
    ~Theme() override;

    // Read from the theme data itself, so the flag and the tokens change in the same assignment
    // and cannot disagree.
    bool isDark() const { return m_data.dark; }
    // This getter and the other role getters that return a reference point into m_data. The
    // reference stays valid as long as the Theme does, but update() assigns over the same storage,
    // so C++ code that keeps it sees the other theme's values after a flip. Copy the value to hold
    // on to one theme.
    const ColorRoles &colors() const { return m_data.colors; }
    // A default-constructed scale is made on each call, so the numbers come from the struct's own
    // defaults and no theme can change them. That is what lets the property be CONSTANT.
    static SpacingScale spacing() { return {}; }
    // Works like spacing(). If radii should ever differ between the themes, the property would
    // need changed as its notify signal, or bindings would keep the old value.
    static RadiusScale radius() { return {}; }
    // The role groups from here on follow one pattern: a field in the theme data, a getter and a
    // Q_PROPERTY with NOTIFY changed. Without the notify signal QML would read the group once and
    // keep the colours of the first theme.
    const ProfileKitRoles &profile() const { return m_data.profile; }
    const FavoriteMessagesRoles &favorites() const { return m_data.favorites; }
    const MomentsRoles &moments() const { return m_data.moments; }
    const MomentPagesRoles &momentPages() const { return m_data.momentPages; }
    // Distinct from groupProfile below, which has a type and a field of its own; a change to the
    // one leaves the other as it is.
    const GroupRoles &groups() const { return m_data.groups; }
    const GroupProfileRoles &groupProfile() const { return m_data.groupProfile; }
    const ChannelProfileRoles &channelProfile() const { return m_data.channelProfile; }
    const ChatHeaderRoles &chatHeader() const { return m_data.chatHeader; }
    const MessageMenuRoles &messageMenu() const { return m_data.messageMenu; }
    const MediaBubbleRoles &mediaBubble() const { return m_data.mediaBubble; }
    // Not the same set as mediaBubble above, despite the close names: each returns its own type
    // from its own field.
    const MessageMediaRoles &messageMedia() const { return m_data.messageMedia; }
    const AttachmentRoles &attachments() const { return m_data.attachments; }
    const MembershipRoles &membership() const { return m_data.membership; }
    const WalletRoles &wallet() const { return m_data.wallet; }
    // The property system copies the whole value when QML reads a token such as
    // Theme.profileMedia.gridGap; returning a reference here saves C++ callers that copy.
    const ProfileMediaRoles &profileMedia() const { return m_data.profileMedia; }
    const UserProfileRoles &userProfile() const { return m_data.userProfile; }
    const AppearanceRoles &appearance() const { return m_data.appearance; }
    const OwnProfileRoles &ownProfile() const { return m_data.ownProfile; }
    const MeetingRoles &meeting() const { return m_data.meeting; }
    const DevicesRoles &devices() const { return m_data.devices; }
    // A binding on Theme.recharge.statusColor(status) reads the recharge property first, so it
    // depends on changed and runs again after a flip. That is how the status colours follow the
    // theme although the method has no notify signal.
    const RechargeRoles &recharge() const { return m_data.recharge; }
    const ContactsRoles &contacts() const { return m_data.contacts; }
    // The scanner's tokens are equal in both themes, but the user sheet and the group code page
    // are not, so the group as a whole has to notify.
    const QrRoles &qr() const { return m_data.qr; }
    const DiscoverRoles &discover() const { return m_data.discover; }
    const InAppBrowserRoles &inAppBrowser() const { return m_data.inAppBrowser; }
    const MomentSearchRoles &momentSearch() const { return m_data.momentSearch; }
    const MomentPublishRoles &momentPublish() const { return m_data.momentPublish; }
    // Tokens are grouped by screen, so the same name can appear in several groups: avatarSize is
    // 64 here and 84 in qr.
    const SettingsHomeRoles &settingsHome() const { return m_data.settingsHome; }
    const WalletHomeRoles &walletHome() const { return m_data.walletHome; }
    // Bindings on this group run again on a flip even where a size is the same in both themes,
    // because the signal does not tell which token changed.
    const PrivacyRoles &privacy() const { return m_data.privacy; }
    const CallRoles &call() const { return m_data.call; }
    const MomentOpsRoles &momentOps() const { return m_data.momentOps; }
    // Comes from AppColors and not from the theme data, so it is the same in light and dark and
    // the property can be CONSTANT. Use primary() for the colour that is stored per theme.
    QColor accent() const;

    // The avatar colour of an id or name.
    Q_INVOKABLE QColor avatarColor(const QString &key) const;

    // The theme data keeps these colours as packed ARGB numbers, and the conversion to QColor
    // happens on each read. fromRgba() keeps the alpha byte, whereas fromRgb() would drop it and
    // return an opaque colour.
    QColor primary() const { return QColor::fromRgba(m_data.primary); }
    // Read from a field of its own and not computed from primary(), so whoever changes the one in
    // the theme data has to check the contrast with the other.
    QColor onPrimary() const { return QColor::fromRgba(m_data.onPrimary); }
    QColor primaryContainer() const { return QColor::fromRgba(m_data.primaryContainer); }
    QColor secondary() const { return QColor::fromRgba(m_data.secondary); }
    QColor onSecondary() const { return QColor::fromRgba(m_data.onSecondary); }
    QColor secondaryContainer() const { return QColor::fromRgba(m_data.secondaryContainer); }
    // Independent of the failure colours in the role groups: recharge.failed, for example, is set
    // in its own struct and does not follow a change here.
    QColor error() const { return QColor::fromRgba(m_data.error); }
    QColor onError() const { return QColor::fromRgba(m_data.onError); }
    // surface(), background() and pageBackground() are three separate fields, so giving one a new
    // colour leaves the other two unchanged, even if they happen to look alike in a theme.
    QColor surface() const { return QColor::fromRgba(m_data.surface); }
    QColor onSurface() const { return QColor::fromRgba(m_data.onSurface); }
    QColor background() const { return QColor::fromRgba(m_data.background); }
    QColor onBackground() const { return QColor::fromRgba(m_data.onBackground); }
    // The general page colour; qr and recharge have a pageBackground of their own, which their
    // pages can take from the group instead.
    QColor pageBackground() const { return QColor::fromRgba(m_data.pageBackground); }
    QColor topBarBackground() const { return QColor::fromRgba(m_data.topBarBackground); }
    // This is where keeping the alpha matters: a half-transparent white, 0x80FFFFFF, would turn
    // into solid white if it were read with fromRgb().
    QColor topBarTranslucent() const { return QColor::fromRgba(m_data.topBarTranslucent); }
    QColor topBarForeground() const { return QColor::fromRgba(m_data.topBarForeground); }
    QColor topBarIcon() const { return QColor::fromRgba(m_data.topBarIcon); }
    // The bar's fill and the two item colours come from the same theme data, so after a flip a
    // binding never combines the bar of one theme with the items of the other.
    QColor bottomNavigationBackground() const { return QColor::fromRgba(m_data.bottomNavigationBackground); }
    QColor bottomNavigationSelected() const { return QColor::fromRgba(m_data.bottomNavigationSelected); }
    QColor bottomNavigationUnselected() const { return QColor::fromRgba(m_data.bottomNavigationUnselected); }
    QColor divider() const { return QColor::fromRgba(m_data.divider); }
    // Only the plain card colour. Groups such as recharge bring their own card token, and nothing
    // here keeps the two in step.
    QColor card() const { return QColor::fromRgba(m_data.card); }
    QColor textFieldFill() const { return QColor::fromRgba(m_data.textFieldFill); }
    // The raised, text and floating buttons have separate fields for their colours, so restyling
    // one kind does not reach the others.
    QColor raisedButtonBackground() const { return QColor::fromRgba(m_data.raisedButtonBackground); }
    QColor raisedButtonForeground() const { return QColor::fromRgba(m_data.raisedButtonForeground); }
    QColor textButtonForeground() const { return QColor::fromRgba(m_data.textButtonForeground); }
    QColor floatingActionButtonBackground() const { return QColor::fromRgba(m_data.floatingActionButtonBackground); }
    QColor floatingActionButtonForeground() const { return QColor::fromRgba(m_data.floatingActionButtonForeground); }
    // Pairs with dialogElevation() and dialogRadius() further down: fill, elevation and corners
    // are separate properties, and a dialog has to bind to each of them.
    QColor dialogBackground() const { return QColor::fromRgba(m_data.dialogBackground); }
    QColor bottomSheetBackground() const { return QColor::fromRgba(m_data.bottomSheetBackground); }
    QColor snackBarBackground() const { return QColor::fromRgba(m_data.snackBarBackground); }
    // The measures from here on are stored in the theme data as well, so they could differ between
    // light and dark. Their properties therefore notify instead of being CONSTANT.
    double topBarElevation() const { return m_data.topBarElevation; }
    // Theme does not know whether a page is scrolled; it offers both elevations, and the bar that
    // binds to them has to choose.
    double topBarScrolledElevation() const { return m_data.topBarScrolledElevation; }
    double topBarIconSize() const { return m_data.topBarIconSize; }
    double bottomNavigationElevation() const { return m_data.bottomNavigationElevation; }
    // Horizontal and vertical padding are separate numbers, since a QML item sets them through
    // separate properties.
    double listRowPaddingHorizontal() const { return m_data.listRowPaddingHorizontal; }
    double listRowPaddingVertical() const { return m_data.listRowPaddingVertical; }
    double listRowTitleGap() const { return m_data.listRowTitleGap; }
    double dividerThickness() const { return m_data.dividerThickness; }
    double cardElevation() const { return m_data.cardElevation; }
    // The default for plain cards. Several groups override it with a cardRadius of their own: 10
    // in profileMedia, 14 in recharge and 20 in qr.
    double cardRadius() const { return m_data.cardRadius; }
    double textFieldRadius() const { return m_data.textFieldRadius; }
    // Padding, radius, fill and hint style of a text field are four independent reads, so a custom
    // field that binds to only some of them follows the theme only in part.
    double textFieldPaddingHorizontal() const { return m_data.textFieldPaddingHorizontal; }
    double textFieldPaddingVertical() const { return m_data.textFieldPaddingVertical; }
    double raisedButtonElevation() const { return m_data.raisedButtonElevation; }
    double raisedButtonPaddingHorizontal() const { return m_data.raisedButtonPaddingHorizontal; }
    double raisedButtonPaddingVertical() const { return m_data.raisedButtonPaddingVertical; }
    // Not tied to recharge.buttonRadius, which is 12 by its own default whatever this returns.
    double raisedButtonRadius() const { return m_data.raisedButtonRadius; }
    double textButtonPaddingHorizontal() const { return m_data.textButtonPaddingHorizontal; }
    double textButtonPaddingVertical() const { return m_data.textButtonPaddingVertical; }
    double floatingActionButtonElevation() const { return m_data.floatingActionButtonElevation; }
    double dialogElevation() const { return m_data.dialogElevation; }
    // Recharge dialogs have a dialogRadius of their own, 20; a new value here does not change
    // them.
    double dialogRadius() const { return m_data.dialogRadius; }
    double bottomSheetRadius() const { return m_data.bottomSheetRadius; }
    double snackBarRadius() const { return m_data.snackBarRadius; }
    // Text styles are returned by value, unlike the role groups. A copy is just five numbers, and
    // a caller that keeps it still has the old theme's style after a flip.
    TextStyle topBarTitle() const { return m_data.topBarTitle; }
    // The selected label has a full style beside this one, so the two may differ in weight or size
    // and not only in colour.
    TextStyle bottomNavigationLabel() const { return m_data.bottomNavigationLabel; }
    TextStyle bottomNavigationSelectedLabel() const { return m_data.bottomNavigationSelectedLabel; }
    // The style includes its colour: TextStyle stores it as a packed number and hands it to QML as
    // a QColor through its color property.
    TextStyle textFieldHint() const { return m_data.textFieldHint; }
    TextStyle raisedButtonText() const { return m_data.raisedButtonText; }
    TextStyle textButtonText() const { return m_data.textButtonText; }
    TextStyle snackBarText() const { return m_data.snackBarText; }
    // The fifteen roles from displayLarge to labelSmall sit one level deeper, in m_data.text. The
    // getters flatten that level, so QML writes Theme.displayLarge with no text in between.
    TextStyle displayLarge() const { return m_data.text.displayLarge; }
    TextStyle displayMedium() const { return m_data.text.displayMedium; }
    TextStyle displaySmall() const { return m_data.text.displaySmall; }
    TextStyle headlineLarge() const { return m_data.text.headlineLarge; }
    TextStyle headlineMedium() const { return m_data.text.headlineMedium; }
    TextStyle headlineSmall() const { return m_data.text.headlineSmall; }
    TextStyle titleLarge() const { return m_data.text.titleLarge; }
    TextStyle titleMedium() const { return m_data.text.titleMedium; }
    TextStyle titleSmall() const { return m_data.text.titleSmall; }
    // QML needs more than the font property to show a role in full: QFont carries size, weight and
    // letter spacing, while lineHeight and color have to be bound separately.
    TextStyle bodyLarge() const { return m_data.text.bodyLarge; }
    TextStyle bodyMedium() const { return m_data.text.bodyMedium; }
    TextStyle bodySmall() const { return m_data.text.bodySmall; }
    // As each role has its own field, labelLarge can change without touching the button or
    // navigation labels, which are stored outside m_data.text.
    TextStyle labelLarge() const { return m_data.text.labelLarge; }
    TextStyle labelMedium() const { return m_data.text.labelMedium; }
    TextStyle labelSmall() const { return m_data.text.labelSmall; }
    // From here on the styles lie directly in the theme data, next to the text roles and not among
    // them, so they do not follow a change to m_data.text.
    TextStyle caption() const { return m_data.caption; }
    TextStyle captionSmall() const { return m_data.captionSmall; }
    TextStyle badge() const { return m_data.badge; }
    // A style of its own and not badge() scaled down, so a change to the larger one has to be
    // repeated here if both should match.
    TextStyle badgeSmall() const { return m_data.badgeSmall; }
    TextStyle micro() const { return m_data.micro; }
    // Title styles are kept apart by use, so a dialog's title can be restyled without moving the
    // title of a page or a form.
    TextStyle dialogTitle() const { return m_data.dialogTitle; }
    TextStyle pageTitle() const { return m_data.pageTitle; }
    TextStyle formTitle() const { return m_data.formTitle; }
    TextStyle splashName() const { return m_data.splashName; }
    // Takes both size and colour from the theme data, so the name is repainted with the rest when
    // the theme flips.
    TextStyle brandName() const { return m_data.brandName; }

Q_SIGNALS:
    // Emitted after the theme data has been replaced, so a handler already reads the new values.
    // It carries no argument and is shared by the properties that are not CONSTANT, which makes
    // their bindings run again even if a value is equal in both themes.
    void changed();

private:
    // Works out light or dark afresh from the current mode and desktop scheme, so it can be called
    // at any time and in any order. Dark mode wins outright, system mode asks the desktop, and
    // anything else, a missing mode included, gives light. For example, system mode on a desktop
    // that prefers dark yields dark.
    void update();

    // Calls update() when the mode changes and gives access to the notifier in between. It stays
    // without one if there was no container, so update() tests for null.
    StateFeed<ThemeModeNotifier> m_mode;
    // The desktop's scheme is watched in light and dark mode too; its signal then only leads
    // update() to the same result. When the user switches to system mode, the current preference
    // is there to be read.
    ProviderSubscription<SystemColorScheme> m_systemScheme;
    // Set to light before the constructor's body runs, because update() compares its result with
    // the dark flag in here. AppTheme::dark() therefore has to return data with that flag set;
    // otherwise update() would see a difference on each call, rebuild the tokens and emit again.
    AppThemeData m_data;
};

} // namespace lanmere
