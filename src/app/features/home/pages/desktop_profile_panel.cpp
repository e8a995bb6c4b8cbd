/*
 * Translates a panel request into a page, its inputs, a key and a title. build() picks the page by
 * type, with helpers for the shapes that several types share: profiles, framed settings pages and
 * editors. content() then makes the pane from the result, wrapping a framed page in
 * DesktopSettingsPanel. A request that cannot be shown gives an empty panel.
 */
#include "features/home/pages/desktop_profile_panel.h"

namespace lanmere {

namespace {

// An invalid QVariant keeps "not given" apart from a text that is empty.
QVariant optionalText(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// The three profile pages each name their id input differently, so the caller passes the name; the
// other inputs are the same for all three.
QVariantMap profileInputs(const QString &idName, const DesktopProfileInfo &request)
{
    return {{idName, request.id},
            {QStringLiteral("name"), optionalText(request.name)},
            {QStringLiteral("avatar"), optionalText(request.avatar)},
            {DesktopPane::kEmbedded, true}};
}

// The titles are Chinese and need fromUtf8(); fromLatin1() would turn each byte into a character
// of its own. Page names and keys are plain ASCII.
DesktopProfilePanel framed(const char *page, const char *key, const char *title)
{
    return {QString::fromLatin1(page), {{DesktopPane::kEmbedded, true}}, QString::fromLatin1(key), QString::fromUtf8(title)};
}

// Groups and channels are edited on the same page, so the prefix keeps their keys apart: id 7
// gives "group_edit_7" or "channel_edit_7".
DesktopProfilePanel editor(const DesktopProfileInfo &request, const char *keyPrefix, const char *title)
{
    return {QStringLiteral("GroupEditPage"),
            {{QStringLiteral("chatId"), request.id}, {DesktopPane::kEmbedded, true}},
            QString::fromLatin1(keyPrefix) + request.id,
            QString::fromUtf8(title)};
}

} // namespace

DesktopPane DesktopProfilePanel::content() const
{
    if (!isFramed())
        return {page, inputs};
    // The inner page's name and inputs travel as inputs of the frame. The embedded flag therefore
    // sits in the nested map, not in the frame's own.
    return {QStringLiteral("DesktopSettingsPanel"),
            {{QStringLiteral("title"), title}, {QStringLiteral("page"), page}, {QStringLiteral("inputs"), inputs}}};
}

DesktopProfilePanel DesktopProfilePanel::build(const DesktopProfileInfo &request)
{
    using enum DesktopPanelType;
    // The switch has no default, so a compiler that warns about unhandled enum values can point
    // out a new type. The return after it covers values outside the enum.
    switch (request.desktopPanelType) {
    case none:
        return {};
    case user: {
        QVariantMap inputs = profileInputs(QStringLiteral("userId"), request);
        // Only the user profile takes a chatId among the profiles; it is an invalid QVariant when
        // the request has none.
        inputs.insert(QStringLiteral("chatId"), optionalText(request.chatId));
        return {QStringLiteral("UserProfilePage"), inputs, QStringLiteral("user_profile_") + request.id, {}};
    }
    case group:
        return {QStringLiteral("GroupProfilePage"), profileInputs(QStringLiteral("groupId"), request),
                QStringLiteral("group_profile_") + request.id, {}};
    case channel:
        return {QStringLiteral("ChannelProfilePage"), profileInputs(QStringLiteral("channelId"), request),
                QStringLiteral("channel_profile_") + request.id, {}};
    case search:
        return {QStringLiteral("DesktopSearchPanel"), {}, QStringLiteral("search_panel"), {}};
    case searchUsers:
        return {QStringLiteral("DesktopSearchUsersPanel"), {}, QStringLiteral("search_users_panel"), {}};
    case friendRequests:
        // `onClose`: the page shows its close arrow and asks the panel host (which closes the
        // panel) through its closeRequested signal.
        return {QStringLiteral("FriendRequestsPage"), {{QStringLiteral("closable"), true}},
                QStringLiteral("friend_requests_panel"), {}};
    case momentDetail:
        // The page is fed by the moment itself, so an id alone is not enough to open it. The
        // momentId input comes from the moment and the key from the request's id, so a caller
        // fills in both.
        if (!request.moment)
            return {};
        return {QStringLiteral("DesktopMomentDetailPanel"),
                {{QStringLiteral("momentId"), request.moment->id},
                 {QStringLiteral("moment"), QVariant::fromValue(*request.moment)}},
                QStringLiteral("moment_detail_") + request.id,
                {}};
    case momentPublish:
        return {QStringLiteral("DesktopMomentPublishPanel"), {}, QStringLiteral("moment_publish"), {}};
    case momentNotifications:
        return {QStringLiteral("DesktopMomentNotificationsPanel"), {}, QStringLiteral("moment_notifications"), {}};
    case momentSearch:
        return {QStringLiteral("DesktopMomentSearchPanel"), {}, QStringLiteral("moment_search"), {}};
    case settingsProfile:
        return framed("ProfilePage", "settings_profile", "个人资料");
    case settingsNotification:
        return framed("NotificationSettingsPage", "settings_notification", "通知和声音");
    case settingsPrivacy:
        return framed("PrivacySettingsPage", "settings_privacy", "隐私和安全");
    case settingsDataStorage:
        return framed("DataStoragePage", "settings_data", "数据和存储");
    case settingsChatSettings:
        return framed("ChatSettingsPage", "settings_chat", "聊天设置");
    case settingsDevices:
        return framed("DevicesPage", "settings_devices", "设备");
    case settingsStickers:
        return framed("StickersPage", "settings_stickers", "贴纸和表情");
    case settingsFaq:
        return framed("FAQPage", "settings_faq", "常见问题");
    case settingsAbout:
        // Unlike the other settings pages, this one gets neither a title nor the embedded input.
        return {QStringLiteral("DesktopDynamicAboutPanel"), {}, QStringLiteral("settings_about"), {}};
    case groupEdit:
        return editor(request, "group_edit_", "编辑群组");
    case channelEdit:
        return editor(request, "channel_edit_", "编辑频道");
    }
    return {};
}

} // namespace lanmere
