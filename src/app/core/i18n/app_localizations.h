/*
 * Turns text keys into interface texts for one language fixed at construction. Each named method
 * passes its own key to get(), which tries that language, then Simplified Chinese, and finally
 * hands back the key, so a caller always has something to show. The only state is the language;
 * nothing is cached, and each call looks the text up again. Texts already handed out are plain
 * strings and do not follow a later change of language: build a new object and ask again.
 */
#pragma once

#include <QString>

#include "core/i18n/app_language.h"

namespace lanmere {

// The interface texts of one language, looked up by key in the client's table. Cheap to make:
// build one wherever texts are needed, for the current language of languageProvider.
class AppLocalizations
{
public:
    // Explicit, because an AppLanguage would otherwise turn into a set of texts unnoticed wherever
    // one is expected. It only stores the language; tables are first consulted in get().
    explicit AppLocalizations(AppLanguage language) : m_language(language) {}

    // The language asked for, not the one a text was found in: with en, a key present only in the
    // Simplified Chinese table yields Chinese text while this still says en.
    AppLanguage language() const { return m_language; }

    // The text of `key` in this language, else in Simplified Chinese, else `key` itself.
    // Texts hold no placeholders: callers join numbers and names themselves, the number
    // first ("3 " + devicesCount()), with selectedCount() in front of it.
    QString get(const QString &key) const;

    // Named lookups of the keys screens use most; `languageText` is the key "language".
    QString cancel() const { return get(QStringLiteral("cancel")); }
    // The key is the method name in snake case, here and below, with languageText() as the
    // exception. QStringLiteral lays the key out at compile time, so asking for a text does not
    // allocate a string for the key.
    QString save() const { return get(QStringLiteral("save")); }
    QString done() const { return get(QStringLiteral("done")); }
    QString search() const { return get(QStringLiteral("search")); }
    // The tab texts have keys of their own under "tab_". A key that neither table knows appears on
    // the screen as written, so a raw "tab_chat" in the interface points to a missing or misspelt
    // entry.
    QString tabChat() const { return get(QStringLiteral("tab_chat")); }
    QString tabContacts() const { return get(QStringLiteral("tab_contacts")); }
    QString tabPortal() const { return get(QStringLiteral("tab_portal")); }
    QString tabSquare() const { return get(QStringLiteral("tab_square")); }
    QString tabMe() const { return get(QStringLiteral("tab_me")); }
    QString online() const { return get(QStringLiteral("online")); }
    // Separate from "username_label", "username_hint" and "username_copied" below. Keys are
    // matched whole, so changing the text of one leaves the others as they are.
    QString username() const { return get(QStringLiteral("username")); }
    QString bio() const { return get(QStringLiteral("bio")); }
    QString unblock() const { return get(QStringLiteral("unblock")); }
    // Not the same entry as noContactsFound() further down; each has to be translated on its own.
    QString noContactsYet() const { return get(QStringLiteral("no_contacts_yet")); }
    QString clickToAddFriends() const { return get(QStringLiteral("click_to_add_friends")); }
    QString groupName() const { return get(QStringLiteral("group_name")); }
    QString channelName() const { return get(QStringLiteral("channel_name")); }
    QString settings() const { return get(QStringLiteral("settings")); }
    QString editProfile() const { return get(QStringLiteral("edit_profile")); }
    QString privacy() const { return get(QStringLiteral("privacy")); }
    // Reads "notification_settings", whereas notificationsAndSounds() reads
    // "notifications_and_sounds"; the two texts may differ.
    QString notificationSettings() const { return get(QStringLiteral("notification_settings")); }
    QString chatSettings() const { return get(QStringLiteral("chat_settings")); }
    // Easily confused with dataAndStorage(), which reads "data_and_storage". A change to one entry
    // does not reach the other.
    QString dataStorage() const { return get(QStringLiteral("data_storage")); }
    // Cannot be called language(), since that name already returns the AppLanguage and C++ does
    // not overload on the return type alone.
    QString languageText() const { return get(QStringLiteral("language")); }
    QString appearance() const { return get(QStringLiteral("appearance")); }
    // The three mode methods return words only; they neither read nor switch the mode in use.
    QString darkMode() const { return get(QStringLiteral("dark_mode")); }
    QString lightMode() const { return get(QStringLiteral("light_mode")); }
    QString systemMode() const { return get(QStringLiteral("system_mode")); }
    QString stickersEmoji() const { return get(QStringLiteral("stickers_emoji")); }
    QString devices() const { return get(QStringLiteral("devices")); }
    QString faq() const { return get(QStringLiteral("faq")); }
    QString about() const { return get(QStringLiteral("about")); }
    // As with every verb here, the call fetches a caption and performs nothing: logging out is
    // left to the caller.
    QString logout() const { return get(QStringLiteral("logout")); }
    QString login() const { return get(QStringLiteral("login")); }
    QString loginToAccount() const { return get(QStringLiteral("login_to_account")); }
    // Has its own key beside username(), so the two can be worded differently even within one
    // language.
    QString usernameLabel() const { return get(QStringLiteral("username_label")); }
    QString passwordLabel() const { return get(QStringLiteral("password_label")); }
    QString registerNow() const { return get(QStringLiteral("register_now")); }
    // Returned without any placeholder, so whatever is to follow has to be joined on by the
    // caller, including a space if one is wanted.
    QString agreeTermsPrefix() const { return get(QStringLiteral("agree_terms_prefix")); }
    QString pleaseAgreeTerms() const { return get(QStringLiteral("please_agree_terms")); }
    QString pleaseEnterUsername() const { return get(QStringLiteral("please_enter_username")); }
    QString pleaseEnterPassword() const { return get(QStringLiteral("please_enter_password")); }
    QString setNewPhoto() const { return get(QStringLiteral("set_new_photo")); }
    QString name() const { return get(QStringLiteral("name")); }
    QString enterYourName() const { return get(QStringLiteral("enter_your_name")); }
    QString usernameHint() const { return get(QStringLiteral("username_hint")); }
    QString bioHint() const { return get(QStringLiteral("bio_hint")); }
    QString yourColor() const { return get(QStringLiteral("your_color")); }
    QString inviteFriends() const { return get(QStringLiteral("invite_friends")); }
    QString usernameCopied() const { return get(QStringLiteral("username_copied")); }
    QString linkCopied() const { return get(QStringLiteral("link_copied")); }
    // A single key covers the whole phrase. It is not assembled from smaller texts, which leaves
    // word order to each table.
    QString notificationsAndSounds() const { return get(QStringLiteral("notifications_and_sounds")); }
    QString messageNotifications() const { return get(QStringLiteral("message_notifications")); }
    QString privateMessages() const { return get(QStringLiteral("private_messages")); }
    QString groupMessages() const { return get(QStringLiteral("group_messages")); }
    QString channelMessages() const { return get(QStringLiteral("channel_messages")); }
    QString momentNotifications() const { return get(QStringLiteral("moment_notifications")); }
    QString likesCommentsReplies() const { return get(QStringLiteral("likes_comments_replies")); }
    QString notificationContent() const { return get(QStringLiteral("notification_content")); }
    QString showMessagePreview() const { return get(QStringLiteral("show_message_preview")); }
    QString showMessageInNotification() const { return get(QStringLiteral("show_message_in_notification")); }
    QString soundAndVibration() const { return get(QStringLiteral("sound_and_vibration")); }
    // Four similar keys lie close together here: "notification_sound", "alert_tone",
    // "moment_sound" and, above them, "sound_and_vibration". Check the key and not just the method
    // name when one text looks wrong.
    QString notificationSound() const { return get(QStringLiteral("notification_sound")); }
    QString alertTone() const { return get(QStringLiteral("alert_tone")); }
    QString momentSound() const { return get(QStringLiteral("moment_sound")); }
    QString vibration() const { return get(QStringLiteral("vibration")); }
    // The three in-app texts have keys separate from the general ones, so inAppVibration() does
    // not fall back to vibration() when its entry is absent; it goes to Simplified Chinese and
    // then to "in_app_vibration".
    QString inAppNotifications() const { return get(QStringLiteral("in_app_notifications")); }
    QString inAppSound() const { return get(QStringLiteral("in_app_sound")); }
    QString inAppVibration() const { return get(QStringLiteral("in_app_vibration")); }
    QString resetAllNotificationSettings() const { return get(QStringLiteral("reset_all_notification_settings")); }
    QString selectAlertTone() const { return get(QStringLiteral("select_alert_tone")); }
    QString tapToPreview() const { return get(QStringLiteral("tap_to_preview")); }
    QString resetToDefault() const { return get(QStringLiteral("reset_to_default")); }
    QString confirmResetNotifications() const { return get(QStringLiteral("confirm_reset_notifications")); }
    // Lookup takes the whole key, so "reset" never stands in for "reset_to_default" or
    // "reset_all_notification_settings", nor they for it.
    QString reset() const { return get(QStringLiteral("reset")); }
    QString dataAndStorage() const { return get(QStringLiteral("data_and_storage")); }
    QString storage() const { return get(QStringLiteral("storage")); }
    QString usedStorageSpace() const { return get(QStringLiteral("used_storage_space")); }
    QString manageStorageSpace() const { return get(QStringLiteral("manage_storage_space")); }
    // Three entries speak of clearing: "clear_cache", "clear_all_cache" and "confirm_clear_cache".
    // Each is found by its own key, and none of the calls touches the cache.
    QString clearCache() const { return get(QStringLiteral("clear_cache")); }
    QString calculating() const { return get(QStringLiteral("calculating")); }
    QString autoDownloadMedia() const { return get(QStringLiteral("auto_download_media")); }
    QString images() const { return get(QStringLiteral("images")); }
    QString videos() const { return get(QStringLiteral("videos")); }
    QString files() const { return get(QStringLiteral("files")); }
    QString cache() const { return get(QStringLiteral("cache")); }
    QString autoDownloadHint() const { return get(QStringLiteral("auto_download_hint")); }
    QString network() const { return get(QStringLiteral("network")); }
    QString whenUsingWifi() const { return get(QStringLiteral("when_using_wifi")); }
    QString whenUsingMobile() const { return get(QStringLiteral("when_using_mobile")); }
    QString whenRoaming() const { return get(QStringLiteral("when_roaming")); }
    // The download texts are independent entries, not values of a setting. Compare or store the
    // setting itself and never these strings, which change with the language.
    QString downloadAllMedia() const { return get(QStringLiteral("download_all_media")); }
    QString downloadImagesOnly() const { return get(QStringLiteral("download_images_only")); }
    QString downloadSmallFilesOnly() const { return get(QStringLiteral("download_small_files_only")); }
    QString noDownload() const { return get(QStringLiteral("no_download")); }
    QString saveSettings() const { return get(QStringLiteral("save_settings")); }
    QString saveToGallery() const { return get(QStringLiteral("save_to_gallery")); }
    QString autoSaveToGallery() const { return get(QStringLiteral("auto_save_to_gallery")); }
    QString dataUsage() const { return get(QStringLiteral("data_usage")); }
    QString networkUsageStats() const { return get(QStringLiteral("network_usage_stats")); }
    // "sent" and "received" are distinct from "sent_data" and "received_data" below; the amount is
    // not part of any of them and is joined by the caller.
    QString sent() const { return get(QStringLiteral("sent")); }
    QString received() const { return get(QStringLiteral("received")); }
    QString resetNetworkUsage() const { return get(QStringLiteral("reset_network_usage")); }
    QString confirmClearCache() const { return get(QStringLiteral("confirm_clear_cache")); }
    QString total() const { return get(QStringLiteral("total")); }
    QString lastReset() const { return get(QStringLiteral("last_reset")); }
    // A complete text to show by itself; lastReset() is a separate entry and neither method looks
    // at when a reset took place.
    QString neverReset() const { return get(QStringLiteral("never_reset")); }
    QString sentData() const { return get(QStringLiteral("sent_data")); }
    QString receivedData() const { return get(QStringLiteral("received_data")); }
    // Mind the word order: statsReset() reads "stats_reset", while resetDataStats() reads
    // "reset_data_stats".
    QString statsReset() const { return get(QStringLiteral("stats_reset")); }
    QString confirmResetStats() const { return get(QStringLiteral("confirm_reset_stats")); }
    QString otherFiles() const { return get(QStringLiteral("other_files")); }
    QString clearAllCache() const { return get(QStringLiteral("clear_all_cache")); }
    QString resetDataStats() const { return get(QStringLiteral("reset_data_stats")); }
    QString currentDevice() const { return get(QStringLiteral("current_device")); }
    QString linkNewDevice() const { return get(QStringLiteral("link_new_device")); }
    QString scanQrCode() const { return get(QStringLiteral("scan_qr_code")); }
    QString loginToOtherDevice() const { return get(QStringLiteral("login_to_other_device")); }
    QString scanQrCodeHint() const { return get(QStringLiteral("scan_qr_code_hint")); }
    QString activeSessions() const { return get(QStringLiteral("active_sessions")); }
    // Holds only the words that follow the number. No count is passed to the lookup, so 1 and 3
    // get the same wording and no plural form is chosen.
    QString devicesCount() const { return get(QStringLiteral("devices_count")); }
    QString noOtherDevices() const { return get(QStringLiteral("no_other_devices")); }
    QString suspiciousDeviceHint() const { return get(QStringLiteral("suspicious_device_hint")); }
    // Four keys belong to this one action: this text, "confirm_terminate_all", "terminate_all" and
    // "all_devices_terminated". A new language needs all four, or a user meets Simplified Chinese
    // halfway through.
    QString terminateAllOtherDevices() const { return get(QStringLiteral("terminate_all_other_devices")); }
    QString confirmTerminateAll() const { return get(QStringLiteral("confirm_terminate_all")); }
    QString terminateAll() const { return get(QStringLiteral("terminate_all")); }
    QString allDevicesTerminated() const { return get(QStringLiteral("all_devices_terminated")); }
    QString loggingOut() const { return get(QStringLiteral("logging_out")); }
    QString confirmLogout() const { return get(QStringLiteral("confirm_logout")); }
    QString logoutHint() const { return get(QStringLiteral("logout_hint")); }
    QString terminateDeviceSession() const { return get(QStringLiteral("terminate_device_session")); }
    QString confirmTerminateDevice() const { return get(QStringLiteral("confirm_terminate_device")); }
    // Says nothing about which operation or why; a caller that knows the cause has to add it.
    QString operationFailed() const { return get(QStringLiteral("operation_failed")); }
    QString terminate() const { return get(QStringLiteral("terminate")); }
    QString installed() const { return get(QStringLiteral("installed")); }
    QString discoverMore() const { return get(QStringLiteral("discover_more")); }
    QString recentlyUsed() const { return get(QStringLiteral("recently_used")); }
    QString available() const { return get(QStringLiteral("available")); }
    QString allPacksInstalled() const { return get(QStringLiteral("all_packs_installed")); }
    // "faq" and "faq_title" are two entries, so the title may be longer than the short form.
    QString faqTitle() const { return get(QStringLiteral("faq_title")); }
    QString searchQuestion() const { return get(QStringLiteral("search_question")); }
    QString noQuestionsFound() const { return get(QStringLiteral("no_questions_found")); }
    QString contactSupportForHelp() const { return get(QStringLiteral("contact_support_for_help")); }
    QString contactSupport() const { return get(QStringLiteral("contact_support")); }
    QString supportDescription() const { return get(QStringLiteral("support_description")); }
    QString onlineSupport() const { return get(QStringLiteral("online_support")); }
    QString onlineSupportHint() const { return get(QStringLiteral("online_support_hint")); }
    QString qqSupport() const { return get(QStringLiteral("qq_support")); }
    QString thankYouFeedback() const { return get(QStringLiteral("thank_you_feedback")); }
    QString wasThisHelpful() const { return get(QStringLiteral("was_this_helpful")); }
    QString helpful() const { return get(QStringLiteral("helpful")); }
    // A text of its own and not a negation put in front of helpful(), because languages place the
    // negation differently.
    QString notHelpful() const { return get(QStringLiteral("not_helpful")); }
    // Stands in front of its number, the reverse of devicesCount(); code that treats the two alike
    // puts one number on the wrong side.
    QString selectedCount() const { return get(QStringLiteral("selected_count")); }
    QString selectAll() const { return get(QStringLiteral("select_all")); }
    QString deselectAll() const { return get(QStringLiteral("deselect_all")); }
    QString refreshing() const { return get(QStringLiteral("refreshing")); }
    QString markAsRead() const { return get(QStringLiteral("mark_as_read")); }
    QString noChats() const { return get(QStringLiteral("no_chats")); }
    QString startNewChat() const { return get(QStringLiteral("start_new_chat")); }
    QString noContactsFound() const { return get(QStringLiteral("no_contacts_found")); }
    QString create() const { return get(QStringLiteral("create")); }
    QString createGroup() const { return get(QStringLiteral("create_group")); }
    QString createChannel() const { return get(QStringLiteral("create_channel")); }
    QString selectMembers() const { return get(QStringLiteral("select_members")); }
    // Public and private, group and channel make four whole entries. Joining an adjective to a
    // noun would fix one word order for every language.
    QString publicGroup() const { return get(QStringLiteral("public_group")); }
    QString privateGroup() const { return get(QStringLiteral("private_group")); }
    QString publicChannel() const { return get(QStringLiteral("public_channel")); }
    QString privateChannel() const { return get(QStringLiteral("private_channel")); }
    QString anyoneCanJoin() const { return get(QStringLiteral("anyone_can_join")); }
    // inviteOnlySubscribe() below has a key of its own, just as anyoneCanJoin() and
    // anyoneCanSubscribe() are separate, so the wording can differ between the two uses.
    QString inviteOnly() const { return get(QStringLiteral("invite_only")); }
    // The failure texts carry no error detail and contain no slot for it; a reason can only be
    // joined on afterwards.
    QString createGroupFailed() const { return get(QStringLiteral("create_group_failed")); }
    QString createChannelFailed() const { return get(QStringLiteral("create_channel_failed")); }
    QString recentlyOnline() const { return get(QStringLiteral("recently_online")); }
    QString channelDescriptionOptional() const { return get(QStringLiteral("channel_description_optional")); }
    QString anyoneCanSubscribe() const { return get(QStringLiteral("anyone_can_subscribe")); }
    QString inviteOnlySubscribe() const { return get(QStringLiteral("invite_only_subscribe")); }
    QString cropGroupAvatar() const { return get(QStringLiteral("crop_group_avatar")); }
    // A further lookup follows the same pattern and needs its key at least in the Simplified
    // Chinese table, which is the last one asked before the key itself is shown.
    QString cropChannelAvatar() const { return get(QStringLiteral("crop_channel_avatar")); }

private:
    // A small value held by copy, so copies of this object are independent and none refers to a
    // provider that must outlive it.
    AppLanguage m_language;
};

} // namespace lanmere
