/*
 * Checks the translation tables and the classes that read them. The .ts files are parsed straight
 * from the source tree by readTable and held against kKeys, the expected keys in their order,
 * while the other tests go through AppLanguage and AppLocalizations and compare the texts they
 * return. A key added to the tables therefore has to be added to kKeys at the same place and the
 * expected total raised. The lookup answers an unknown key with the key itself, and several tests
 * rest on that.
 */
#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>

#include "core/i18n/app_language.h"
#include "core/i18n/app_localizations.h"
#include "lanmere_test_paths.h"

using namespace lanmere;

namespace {

// Every key of the table, in table order. The .ts files are the table's only source; this list
// keeps a hand edit (or a stray lupdate run, which drops keys no code uses yet) from losing or
// reordering keys unnoticed.
const char *const kKeys[] = {
    "app_name", "confirm", "cancel", "save", "delete", "edit", "done", "search", "loading", "retry", "error",
    "success", "failed", "copy", "share", "more", "close", "back", "next", "submit", "send", "tab_chat",
    "tab_contacts", "tab_portal", "tab_discover", "tab_square", "tab_me", "chats", "message", "groups",
    "channels", "messages", "new_chat", "new_group", "new_channel", "type_message", "send_first_message",
    "no_messages", "message_deleted", "photo", "video", "voice", "file", "sticker", "reply", "forward",
    "select_action", "pin", "unpin", "mute", "unmute", "delete_chat", "clear_history", "typing", "online",
    "offline", "last_seen", "today", "yesterday", "read_all", "contacts", "add_contact", "new_contact",
    "contact_info", "phone_number", "username", "username_format_error", "username_min_length",
    "password_min_length", "bio", "common_groups", "block", "unblock", "report", "no_contacts_yet",
    "click_to_add_friends", "long_time_ago", "group_info", "channel_info", "members", "admins", "add_members",
    "remove_member", "leave_group", "leave_channel", "delete_group", "delete_channel", "group_name",
    "channel_name", "description", "invite_link", "copy_link", "permissions", "notifications", "square",
    "moments", "discover_title", "portal_open", "portal_open_hint", "portal_external_hint",
    "portal_unavailable", "portal_disabled_hint", "discover_subtitle", "discover_demo_notice",
    "discover_open", "discover_demo_tag", "discover_live_tag", "discover_empty", "new_post", "like",
    "comment", "comments", "write_comment", "no_moments", "settings", "profile", "edit_profile", "nickname",
    "avatar", "account", "privacy", "security", "notification_settings", "chat_settings", "data_storage",
    "language", "appearance", "dark_mode", "light_mode", "system_mode", "font_size", "chat_background",
    "stickers_emoji", "devices", "faq", "about", "version", "logout", "logout_confirm", "delete_account",
    "login", "register", "no_account_yet", "login_to_account", "register_account", "username_label",
    "password_label", "confirm_password", "nickname_label", "next_step", "complete_register", "register_now",
    "login_now", "create_account", "setup_account_password", "complete_profile", "setup_nickname_avatar",
    "agree_terms_prefix", "please_agree_terms", "please_enter_username", "please_enter_password",
    "please_enter_nickname", "password_not_match", "username_already_used", "call", "voice_call",
    "video_call", "incoming_call", "outgoing_call", "call_ended", "call_declined", "call_missed", "calling",
    "connecting", "ringing", "end_call", "answer", "decline", "muted", "speaker", "camera", "switch_camera",
    "save_as", "show_in_folder", "open_with", "download", "downloading", "downloaded", "file_saved",
    "save_failed", "permission_required", "microphone_permission", "camera_permission", "storage_permission",
    "notification_permission", "go_to_settings", "network_error", "server_error", "timeout_error",
    "unknown_error", "no_internet", "session_expired", "just_now", "minutes_ago", "hours_ago", "days_ago",
    "set_new_photo", "name", "enter_your_name", "username_hint", "bio_hint", "no_phone_bound", "bind",
    "change", "your_color", "qr_code", "invite_friends", "my_qr_code", "scan_to_add_friend", "save_image",
    "username_copied", "upload_avatar_failed", "avatar_deleted", "link_copied", "verify_username_first",
    "confirm_change_username", "confirm_change", "change_phone", "verify_new_phone", "take_photo", "gallery",
    "delete_photo", "crop_avatar", "notifications_and_sounds", "message_notifications", "private_messages",
    "group_messages", "channel_messages", "moment_notifications", "likes_comments_replies",
    "notification_content", "show_message_preview", "show_message_in_notification", "sound_and_vibration",
    "notification_sound", "alert_tone", "moment_sound", "vibration", "in_app_notifications", "in_app_sound",
    "in_app_vibration", "reset_all_notification_settings", "select_alert_tone", "tap_to_preview",
    "reset_to_default", "confirm_reset_notifications", "reset", "data_and_storage", "storage",
    "used_storage_space", "manage_storage_space", "clear_cache", "calculating", "auto_download_media",
    "images", "videos", "files", "cache", "auto_download_hint", "network", "when_using_wifi",
    "when_using_mobile", "when_roaming", "download_all_media", "download_images_only",
    "download_small_files_only", "no_download", "save_settings", "save_to_gallery", "auto_save_to_gallery",
    "data_usage", "network_usage_stats", "sent", "received", "reset_network_usage", "cache_cleared",
    "clear_failed", "confirm_clear_cache", "total", "last_reset", "never_reset", "sent_data", "received_data",
    "stats_reset", "confirm_reset_stats", "other_files", "clear_all_cache", "reset_data_stats",
    "current_device", "link_new_device", "scan_qr_code", "login_to_other_device", "scan_qr_code_hint",
    "active_sessions", "devices_count", "no_other_devices", "suspicious_device_hint",
    "terminate_all_other_devices", "confirm_terminate_all", "terminate_all", "all_devices_terminated",
    "logging_out", "confirm_logout", "logout_hint", "terminate_device_session", "confirm_terminate_device",
    "device_session_terminated", "operation_failed", "terminate", "scan_function", "developing", "installed",
    "discover_more", "recently_used", "no_sticker_packs", "go_discover", "sticker_settings",
    "show_animation_on_send", "auto_play_stickers", "emoji_suggestions", "available", "all_packs_installed",
    "create_sticker_pack", "create_sticker_hint", "stickers_count", "built_in", "install", "preview",
    "uninstall", "faq_title", "search_question", "no_questions_found", "contact_support_for_help",
    "contact_support", "support_description", "online_support", "online_support_hint", "qq_support",
    "questions_count", "thank_you_feedback", "was_this_helpful", "helpful", "not_helpful", "select_chat",
    "selected_count", "select_all", "deselect_all", "refreshing", "mark_as_read", "no_chats",
    "start_new_chat", "delete_chats_confirm", "chat_will_be_removed", "search_user", "search_user_hint",
    "create_group_hint", "create_channel_hint", "scan_qr_code_hint_chat", "all", "remove_from_list",
    "remove_from_list_hint", "delete_chat_history", "delete_chat_history_hint", "removed_from_list",
    "confirm_delete_title", "confirm_delete_content", "chat_history_deleted", "deleted", "mark_as_unread",
    "members_count", "subscribers_count", "new_private_chat", "search_contacts", "no_contacts_found",
    "open_chat_failed", "media_message", "last_seen_at", "about_title", "copyright", "select_chat_to_start",
    "press_to_start_chat", "likes_comments_play_sound", "view_sent_received_data", "mobile_network",
    "roaming", "create", "create_group", "create_channel", "enter_group_name", "enter_channel_name",
    "select_members", "public_group", "private_group", "public_channel", "private_channel", "anyone_can_join",
    "invite_only", "create_group_failed", "create_channel_failed", "no_contacts", "add_contacts_first",
    "clear", "recently_online", "channel_description_optional", "anyone_can_subscribe",
    "invite_only_subscribe", "crop_group_avatar", "crop_channel_avatar", "search_user_group_channel",
    "search_user_to_chat", "no_need_add_friend", "also_search_public_groups",
    "search_chats_contacts_messages", "no_search_results", "chat_history", "personalization_settings",
    "profile_background", "profile_background_hint", "nickname_color", "nickname_color_hint", "user",
    "blocked_users", "no_blocked_users", "blocked_users_hint", "confirm_unblock", "unblock_suffix", "me",
    "publish", "share_your_thoughts", "emoji", "album", "topic", "public_visibility", "contacts_visibility",
    "private_visibility", "all_loaded", "moment_detail", "online_status", "who_can_add_to_group",
    "privacy_hint", "two_step_verification", "add_extra_protection", "biometric_unlock",
    "use_biometric_to_unlock", "app_lock_password", "set", "not_set", "auto_lock", "auto_delete_account",
    "auto_delete_hint", "delete_my_account", "message_preview", "link_preview",
    "show_link_preview_in_message", "small", "large", "media", "custom_chat_background", "bubble_color",
    "default", "auto_download_images", "auto_download_videos", "auto_play_gif", "auto_play_animated_stickers",
    "sticker_suggestions", "no_bio", "photos_and_videos", "shared_links", "voice_messages", "count_suffix",
    "block_user", "unblock_user", "no_description", "group_id", "channel_id", "copied", "links",
    "join_requests", "loading_failed", "leave_confirm_message", "subscribers", "subscribe_requests",
    "share_channel", "subscribe_channel", "unsubscribe", "disband_channel", "channel_disbanded",
    "disband_failed", "spam", "false_info", "violence", "adult_content",
};

// The texts that may hold line feeds. Each must have exactly two, and they must be next to each
// other: "a\n\nb" passes, "a\nb\nc" does not. Since no text may begin or end with white space, the
// break also has to lie between two paragraphs. A new text with a paragraph break must be listed
// here, or the table test rejects its line feeds.
const QStringList kParagraphKeys = {QStringLiteral("username_hint"), QStringLiteral("confirm_clear_cache"),
                                    QStringLiteral("confirm_delete_content")};

// One message element of a .ts file, kept as plain text so that the table can be checked without
// going through AppLocalizations.
struct TableMessage
{
    // Taken from the id attribute. It stays empty when the attribute is absent, which then shows
    // as a difference from the expected keys.
    QString id;
    QString text;
    QString type; // empty when finished
};

// The messages of one .ts file, in file order; empty with `error` set when it cannot be read.
QList<TableMessage> readTable(const QString &language, QString &error)
{
    // The directory macro has to expand to a string literal, because it is joined with the rest of
    // the path at compile time. The language is a code as AppLanguage gives it, so "zh_TW" leads
    // to app_zh_TW.ts.
    QFile file(QStringLiteral(LANMERE_TESTS_SOURCE_DIR "/../src/app/core/i18n/app_%1.ts").arg(language));
    // A missing file ends here with the system's reason in error. Without that, the caller would
    // see just an empty list and report every key as lost.
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return {};
    }
    QList<TableMessage> messages;
    QXmlStreamReader xml(&file);
    // atEnd also turns true after a parse error, so a broken file ends the loop instead of
    // spinning in it; the check after the loop tells the two endings apart.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A message is added as soon as its start tag is read, and its translation is filled in
        // later. A message without a translation element therefore still appears in the list, with
        // an empty text, and fails the check for empty texts rather than vanishing. The isEmpty
        // test in the other branch keeps last() from being called on an empty list when a
        // translation comes before any message.
        if (xml.name() == u"message") {
            messages.append(TableMessage{xml.attributes().value(QStringLiteral("id")).toString(), {}, {}});
        } else if (xml.name() == u"translation" && !messages.isEmpty()) {
            // The attribute has to be read first: readElementText moves the reader on to the
            // closing tag, where the attributes of the start tag are no longer at hand.
            messages.last().type = xml.attributes().value(QStringLiteral("type")).toString();
            // By default readElementText raises an error when it meets a child element, so a
            // translation with plural forms inside would be reported through error and not read as
            // an empty text.
            messages.last().text = xml.readElementText();
        }
    }
    if (xml.hasError())
        error = xml.errorString();
    // After a parse error this still holds the messages read up to that point, so a caller has to
    // look at error before it trusts the list to be whole.
    return messages;
}

// Keeps the comparisons short. It takes the plain enum value, so a test can write
// in(AppLanguage::en) without building an AppLanguage first.
AppLocalizations in(AppLanguage::Value language)
{
    return AppLocalizations(language);
}

} // namespace

class TestAppLocalizations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void languages_data();
    void languages();
    void fromCode_data();
    void fromCode();
    void tableFileHoldsEveryKeyInOrder_data();
    void tableFileHoldsEveryKeyInOrder();
    void tellingTexts_data();
    void tellingTexts();
    void lookupFallsBackToTheKey();
    void fragmentsJoinWithANumber();
    void gettersReadTheirKeys();
};

// The column type is the AppLanguage class and not its enum, so each value is wrapped explicitly;
// the type streamed into a row must match the type of its column. Code and locale name agree for
// the two Chinese variants but differ for English, where the code "en" goes with the locale
// "en_US".
void TestAppLocalizations::languages_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("locale");
    QTest::newRow("zhCN") << AppLanguage(AppLanguage::zhCN) << "zh_CN" << "简体中文" << "zh_CN";
    QTest::newRow("zhTW") << AppLanguage(AppLanguage::zhTW) << "zh_TW" << "繁體中文" << "zh_TW";
    QTest::newRow("en") << AppLanguage(AppLanguage::en) << "en" << "English" << "en_US";
}

// Goes through the code in both directions: the language gives its code, and fromCode must turn
// that code back into the same language. The code is also part of the table's file name, so a
// changed code would need a renamed file.
void TestAppLocalizations::languages()
{
    QFETCH(AppLanguage, language);
    QFETCH(QString, code);
    QFETCH(QString, label);
    QFETCH(QString, locale);
    QCOMPARE(language.code(), code);
    QCOMPARE(language.label(), label);
    QCOMPARE(language.locale().name(), locale);
    QCOMPARE(AppLanguage::fromCode(code), language);
}

// Codes are matched whole and exactly, and whatever does not match becomes zhCN. "ZH_TW" would
// give zhTW if case were ignored, "en_US" would give en if a prefix were enough, and " en" would
// give en if blanks were trimmed. No row uses "zh_CN", whose match could not be told from the fall
// back.
void TestAppLocalizations::fromCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<AppLanguage>("expected");
    QTest::newRow("zh_TW") << "zh_TW" << AppLanguage(AppLanguage::zhTW);
    QTest::newRow("en") << "en" << AppLanguage(AppLanguage::en);
    QTest::newRow("other case") << "ZH_TW" << AppLanguage(AppLanguage::zhCN);
    QTest::newRow("empty") << "" << AppLanguage(AppLanguage::zhCN);
    QTest::newRow("another language") << "fr" << AppLanguage(AppLanguage::zhCN);
    QTest::newRow("a locale") << "en_US" << AppLanguage(AppLanguage::zhCN);
    QTest::newRow("blank around") << " en" << AppLanguage(AppLanguage::zhCN);
}

void TestAppLocalizations::fromCode()
{
    QFETCH(QString, code);
    QFETCH(AppLanguage, expected);
    QCOMPARE(AppLanguage::fromCode(code), expected);
}

// Makes one row for each language in AppLanguage::all(), so a language added there is checked at
// once and fails until its .ts file exists.
void TestAppLocalizations::tableFileHoldsEveryKeyInOrder_data()
{
    QTest::addColumn<QString>("language");
    for (const AppLanguage language : AppLanguage::all())
        QTest::newRow(qPrintable(language.code())) << language.code();
}

// Compares the keys first and the texts afterwards. Once the ids equal the expected list, every
// key is known to be there once and in its place, and the loop below only has to judge each text
// by itself.
void TestAppLocalizations::tableFileHoldsEveryKeyInOrder()
{
    QFETCH(QString, language);
    QString error;
    const QList<TableMessage> messages = readTable(language, error);
    // Checked before the list is used, so that an unreadable or broken file is reported by its own
    // message and not as a long difference between key lists.
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QStringList ids;
    for (const TableMessage &message : messages)
        ids.append(message.id);
    QStringList expected;
    for (const char *key : kKeys)
        expected.append(QString::fromLatin1(key));
    // Guards the expectation itself: if a key were dropped from kKeys and from all the tables in
    // the same edit, the two lists would still agree, and only this number would show the loss. It
    // has to change whenever a key is added or removed on purpose.
    QCOMPARE(expected.size(), 502);
    // Compares whole lists, so a missing key, an extra one, a duplicate and a swapped pair all
    // fail here.
    QCOMPARE(ids, expected);

    for (const TableMessage &message : messages) {
        // Qt Linguist marks a translation that is not finished, or no longer in use, with a type
        // attribute, so any value here means the text is not ready. The failure message shows the
        // id together with that type.
        QVERIFY2(message.type.isEmpty(), qPrintable(message.id + u' ' + message.type));
        // English has no count word, so this one text is empty on purpose. The comparison below
        // works both ways: an empty text fails for every other key, and a text filled in for the
        // English count_suffix fails too.
        const bool meantEmpty = language == u"en" && message.id == u"count_suffix";
        QVERIFY2(message.text.isEmpty() == meantEmpty, qPrintable(message.id));
        // Texts are joined with numbers and names by code that adds its own blank, so a blank at
        // either end of a text would show up doubled.
        QVERIFY2(message.text == message.text.trimmed(), qPrintable(message.id));
        // A paragraph break in the three paragraph texts, no other line feed anywhere.
        if (kParagraphKeys.contains(message.id))
            QVERIFY2(message.text.count(u'\n') == 2 && message.text.contains(u"\n\n"), qPrintable(message.id));
        else
            QVERIFY2(!message.text.contains(u'\n') && !message.text.contains(u'\r'), qPrintable(message.id));
    }
}

// A sample of keys with their full text in each language. The tab labels differ between the
// languages in most rows, which shows a table loaded for the wrong language. The rows for the
// three paragraph keys pin the position of the break as well, which the table test checks only by
// its form.
void TestAppLocalizations::tellingTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("zhCN");
    QTest::addColumn<QString>("zhTW");
    QTest::addColumn<QString>("en");
    QTest::newRow("app_name") << "app_name" << "Lanmere" << "Lanmere" << "Lanmere";
    QTest::newRow("tab_chat") << "tab_chat" << "聊天" << "聊天" << "Chats";
    QTest::newRow("tab_contacts") << "tab_contacts" << "联系人" << "聯絡人" << "Contacts";
    QTest::newRow("tab_portal") << "tab_portal" << "网站" << "網站" << "Web";
    QTest::newRow("tab_discover") << "tab_discover" << "发现" << "發現" << "Discover";
    QTest::newRow("tab_square") << "tab_square" << "广场" << "廣場" << "Square";
    QTest::newRow("tab_me") << "tab_me" << "我的" << "我的" << "Me";
    QTest::newRow("selected_count") << "selected_count" << "已选择" << "已選擇" << "selected";
    // The English column is empty and must come back empty. If an empty text were taken for a
    // missing one, the lookup would return "count_suffix" instead.
    QTest::newRow("count_suffix") << "count_suffix" << "个" << "個" << "";
    QTest::newRow("devices_count") << "devices_count" << "台设备" << "台裝置" << "devices";
    QTest::newRow("stickers_count") << "stickers_count" << "个贴纸" << "個貼圖" << "stickers";
    QTest::newRow("questions_count") << "questions_count" << "个问题" << "個問題" << "questions";
    QTest::newRow("members_count") << "members_count" << "位成员" << "位成員" << "members";
    QTest::newRow("subscribers_count") << "subscribers_count" << "位订阅者" << "位訂閱者" << "subscribers";
    // The first half of a question whose second half is unblock_suffix in the next row, with room
    // for a name between them. In Chinese the verb phrase closes after the name, so the suffix
    // carries words there, while English needs only the question mark. Neither half can be
    // reworded without the other.
    QTest::newRow("confirm_unblock") << "confirm_unblock" << "确定要解除对" << "確定要解除對"
                                     << "Are you sure you want to unblock";
    QTest::newRow("unblock_suffix") << "unblock_suffix" << "的屏蔽吗？" << "的封鎖嗎？" << "?";
    QTest::newRow("online_support_hint") << "online_support_hint" << "点击打开Lanmere客服系统，在线沟通"
                                         << "點擊開啟Lanmere客服系統，線上溝通" << "Click to open support chat";
    QTest::newRow("language") << "language" << "语言" << "語言" << "Language";
    QTest::newRow("username_hint")
        << "username_hint"
        << "你可以选择一个用户名，这样其他人就能通过用户名找到你。\n\n可使用 a-z、0-9 和下划线，最短 5 个字符。"
        << "你可以選擇一個使用者名稱，這樣其他人就能通過使用者名稱找到你。\n\n可使用 a-z、0-9 和底線，最短 5 個字元。"
        << "You can choose a username so others can find you.\n\nYou can use a-z, 0-9 and underscores. Minimum 5 "
           "characters.";
    QTest::newRow("confirm_clear_cache")
        << "confirm_clear_cache" << "确定要清除所有缓存数据吗？\n\n这将删除临时文件，但不会影响你的聊天记录。"
        << "確定要清除所有快取資料嗎？\n\n這將刪除暫存檔案，但不會影響你的聊天記錄。"
        << "Are you sure you want to clear all cache?\n\nThis will delete temporary files but won't affect your chat "
           "history.";
    QTest::newRow("confirm_delete_content")
        << "confirm_delete_content"
        << "确定要删除所有聊天记录吗？\n\n此操作仅删除您本地的记录，对方手机上的聊天记录不会被删除。"
        << "確定要刪除所有聊天記錄嗎？\n\n此操作僅刪除您本地的記錄，對方手機上的聊天記錄不會被刪除。"
        << "Are you sure you want to delete all chat history?\n\nThis only deletes your local copy. The other "
           "party's history won't be affected.";
}

// Asks all three languages within one row, so each row also shows that objects for different
// languages can be used side by side without one changing the texts of another.
void TestAppLocalizations::tellingTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, zhCN);
    QFETCH(QString, zhTW);
    QFETCH(QString, en);
    QCOMPARE(in(AppLanguage::zhCN).get(key), zhCN);
    QCOMPARE(in(AppLanguage::zhTW).get(key), zhTW);
    QCOMPARE(in(AppLanguage::en).get(key), en);
}

// A key that is not in the table comes back unchanged, so a missing text shows up on screen as its
// key and not as a gap. The test runs this for every language, then separates it from the case of
// a key that exists with an empty text.
void TestAppLocalizations::lookupFallsBackToTheKey()
{
    for (const AppLanguage language : AppLanguage::all()) {
        const AppLocalizations texts(language);
        // The language code is added to the key, so each round asks for a different unknown key
        // and an answer kept from the round before could not pass.
        const QString missing = QString::fromUtf8("no_such_key_") + language.code();
        QCOMPARE(texts.get(missing), missing);
        // "tab_chat" exists, so getting "Tab_Chat" back shows that keys are compared with regard
        // to case.
        QCOMPARE(texts.get(QStringLiteral("Tab_Chat")), QStringLiteral("Tab_Chat"));
        QCOMPARE(texts.get(QString()), QString());
    }
    // The English suffix is empty, not missing: no fall back to "个".
    const QString suffix = in(AppLanguage::en).get(QStringLiteral("count_suffix"));
    // Fails both for a fall back to the Chinese text and for a fall back to the key, since neither
    // of them is empty.
    QVERIFY(suffix.isEmpty());
    QCOMPARE(in(AppLanguage::en).get(QStringLiteral("tab_chat")), QStringLiteral("Chats"));
    // The getter carries a name other than its key, "language", so its text is compared here with
    // literal values for each language.
    QCOMPARE(in(AppLanguage::zhCN).languageText(), QStringLiteral("语言"));
    QCOMPARE(in(AppLanguage::zhTW).languageText(), QStringLiteral("語言"));
    QCOMPARE(in(AppLanguage::en).languageText(), QStringLiteral("Language"));
}

// The table holds fragments without placeholders, and the caller puts number and fragment
// together. This test fixes the order and the single blank between them: 3 and "devices_count"
// give "3 台设备" in simplified Chinese.
void TestAppLocalizations::fragmentsJoinWithANumber()
{
    // Puts the blank in even when the fragment is empty, which is why 2 with the English
    // count_suffix gives "2 " with a trailing blank.
    const auto join = [](const AppLocalizations &texts, int number, const char *key) {
        return QString::number(number) + u' ' + texts.get(QString::fromLatin1(key));
    };
    QCOMPARE(join(in(AppLanguage::zhCN), 3, "devices_count"), QStringLiteral("3 台设备"));
    QCOMPARE(join(in(AppLanguage::zhTW), 12, "members_count"), QStringLiteral("12 位成員"));
    QCOMPARE(join(in(AppLanguage::en), 5, "subscribers_count"), QStringLiteral("5 subscribers"));
    // English has no count word: the joined text ends in the blank.
    QCOMPARE(join(in(AppLanguage::zhCN), 2, "count_suffix"), QStringLiteral("2 个"));
    QCOMPARE(join(in(AppLanguage::en), 2, "count_suffix"), QStringLiteral("2 "));
    // The selection count reads the other way round.
    QCOMPARE(in(AppLanguage::zhCN).selectedCount() + u' ' + QString::number(4), QStringLiteral("已选择 4"));
    QCOMPARE(in(AppLanguage::en).selectedCount() + u' ' + QString::number(4), QStringLiteral("selected 4"));
}

// Each getter must return the same text as a lookup by the key it stands for, in every language. A
// getter wired to a wrong key is caught wherever the two texts differ, and one wired to a key that
// does not exist returns that key, which does not match the text of the right one.
void TestAppLocalizations::gettersReadTheirKeys()
{
    using Getter = QString (AppLocalizations::*)() const;
    // Pairs of a key and a pointer to the getter for it. The getters share one signature, without
    // parameters, const and returning a QString, so a single loop can call them all. A new getter
    // needs an entry here to be checked.
    const std::pair<const char *, Getter> getters[] = {
        {"cancel", &AppLocalizations::cancel},
        {"save", &AppLocalizations::save},
        {"done", &AppLocalizations::done},
        {"search", &AppLocalizations::search},
        {"tab_chat", &AppLocalizations::tabChat},
        {"tab_contacts", &AppLocalizations::tabContacts},
        {"tab_portal", &AppLocalizations::tabPortal},
        {"tab_square", &AppLocalizations::tabSquare},
        {"tab_me", &AppLocalizations::tabMe},
        {"online", &AppLocalizations::online},
        {"username", &AppLocalizations::username},
        {"bio", &AppLocalizations::bio},
        {"unblock", &AppLocalizations::unblock},
        {"no_contacts_yet", &AppLocalizations::noContactsYet},
        {"click_to_add_friends", &AppLocalizations::clickToAddFriends},
        {"group_name", &AppLocalizations::groupName},
        {"channel_name", &AppLocalizations::channelName},
        {"settings", &AppLocalizations::settings},
        {"edit_profile", &AppLocalizations::editProfile},
        {"privacy", &AppLocalizations::privacy},
        {"notification_settings", &AppLocalizations::notificationSettings},
        {"chat_settings", &AppLocalizations::chatSettings},
        {"data_storage", &AppLocalizations::dataStorage},
        {"language", &AppLocalizations::languageText},
        {"appearance", &AppLocalizations::appearance},
        {"dark_mode", &AppLocalizations::darkMode},
        {"light_mode", &AppLocalizations::lightMode},
        {"system_mode", &AppLocalizations::systemMode},
        {"stickers_emoji", &AppLocalizations::stickersEmoji},
        {"devices", &AppLocalizations::devices},
        {"faq", &AppLocalizations::faq},
        {"about", &AppLocalizations::about},
        {"logout", &AppLocalizations::logout},
        {"login", &AppLocalizations::login},
        {"login_to_account", &AppLocalizations::loginToAccount},
        {"username_label", &AppLocalizations::usernameLabel},
        {"password_label", &AppLocalizations::passwordLabel},
        {"register_now", &AppLocalizations::registerNow},
        {"agree_terms_prefix", &AppLocalizations::agreeTermsPrefix},
        {"please_agree_terms", &AppLocalizations::pleaseAgreeTerms},
        {"please_enter_username", &AppLocalizations::pleaseEnterUsername},
        {"please_enter_password", &AppLocalizations::pleaseEnterPassword},
        {"set_new_photo", &AppLocalizations::setNewPhoto},
        {"name", &AppLocalizations::name},
        {"enter_your_name", &AppLocalizations::enterYourName},
        {"username_hint", &AppLocalizations::usernameHint},
        {"bio_hint", &AppLocalizations::bioHint},
        {"your_color", &AppLocalizations::yourColor},
        {"invite_friends", &AppLocalizations::inviteFriends},
        {"username_copied", &AppLocalizations::usernameCopied},
        {"link_copied", &AppLocalizations::linkCopied},
        {"notifications_and_sounds", &AppLocalizations::notificationsAndSounds},
        {"message_notifications", &AppLocalizations::messageNotifications},
        {"private_messages", &AppLocalizations::privateMessages},
        {"group_messages", &AppLocalizations::groupMessages},
        {"channel_messages", &AppLocalizations::channelMessages},
        {"moment_notifications", &AppLocalizations::momentNotifications},
        {"likes_comments_replies", &AppLocalizations::likesCommentsReplies},
        {"notification_content", &AppLocalizations::notificationContent},
        {"show_message_preview", &AppLocalizations::showMessagePreview},
        {"show_message_in_notification", &AppLocalizations::showMessageInNotification},
        {"sound_and_vibration", &AppLocalizations::soundAndVibration},
        {"notification_sound", &AppLocalizations::notificationSound},
        {"alert_tone", &AppLocalizations::alertTone},
        {"moment_sound", &AppLocalizations::momentSound},
        {"vibration", &AppLocalizations::vibration},
        {"in_app_notifications", &AppLocalizations::inAppNotifications},
        {"in_app_sound", &AppLocalizations::inAppSound},
        {"in_app_vibration", &AppLocalizations::inAppVibration},
        {"reset_all_notification_settings", &AppLocalizations::resetAllNotificationSettings},
        {"select_alert_tone", &AppLocalizations::selectAlertTone},
        {"tap_to_preview", &AppLocalizations::tapToPreview},
        {"reset_to_default", &AppLocalizations::resetToDefault},
        {"confirm_reset_notifications", &AppLocalizations::confirmResetNotifications},
        {"reset", &AppLocalizations::reset},
        {"data_and_storage", &AppLocalizations::dataAndStorage},
        {"storage", &AppLocalizations::storage},
        {"used_storage_space", &AppLocalizations::usedStorageSpace},
        {"manage_storage_space", &AppLocalizations::manageStorageSpace},
        {"clear_cache", &AppLocalizations::clearCache},
        {"calculating", &AppLocalizations::calculating},
        {"auto_download_media", &AppLocalizations::autoDownloadMedia},
        {"images", &AppLocalizations::images},
        {"videos", &AppLocalizations::videos},
        {"files", &AppLocalizations::files},
        {"cache", &AppLocalizations::cache},
        {"auto_download_hint", &AppLocalizations::autoDownloadHint},
        {"network", &AppLocalizations::network},
        {"when_using_wifi", &AppLocalizations::whenUsingWifi},
        {"when_using_mobile", &AppLocalizations::whenUsingMobile},
        {"when_roaming", &AppLocalizations::whenRoaming},
        {"download_all_media", &AppLocalizations::downloadAllMedia},
        {"download_images_only", &AppLocalizations::downloadImagesOnly},
        {"download_small_files_only", &AppLocalizations::downloadSmallFilesOnly},
        {"no_download", &AppLocalizations::noDownload},
        {"save_settings", &AppLocalizations::saveSettings},
        {"save_to_gallery", &AppLocalizations::saveToGallery},
        {"auto_save_to_gallery", &AppLocalizations::autoSaveToGallery},
        {"data_usage", &AppLocalizations::dataUsage},
        {"network_usage_stats", &AppLocalizations::networkUsageStats},
        {"sent", &AppLocalizations::sent},
        {"received", &AppLocalizations::received},
        {"reset_network_usage", &AppLocalizations::resetNetworkUsage},
        {"confirm_clear_cache", &AppLocalizations::confirmClearCache},
        {"total", &AppLocalizations::total},
        {"last_reset", &AppLocalizations::lastReset},
        {"never_reset", &AppLocalizations::neverReset},
        {"sent_data", &AppLocalizations::sentData},
        {"received_data", &AppLocalizations::receivedData},
        {"stats_reset", &AppLocalizations::statsReset},
        {"confirm_reset_stats", &AppLocalizations::confirmResetStats},
        {"other_files", &AppLocalizations::otherFiles},
        {"clear_all_cache", &AppLocalizations::clearAllCache},
        {"reset_data_stats", &AppLocalizations::resetDataStats},
        {"current_device", &AppLocalizations::currentDevice},
        {"link_new_device", &AppLocalizations::linkNewDevice},
        {"scan_qr_code", &AppLocalizations::scanQrCode},
        {"login_to_other_device", &AppLocalizations::loginToOtherDevice},
        {"scan_qr_code_hint", &AppLocalizations::scanQrCodeHint},
        {"active_sessions", &AppLocalizations::activeSessions},
        {"devices_count", &AppLocalizations::devicesCount},
        {"no_other_devices", &AppLocalizations::noOtherDevices},
        {"suspicious_device_hint", &AppLocalizations::suspiciousDeviceHint},
        {"terminate_all_other_devices", &AppLocalizations::terminateAllOtherDevices},
        {"confirm_terminate_all", &AppLocalizations::confirmTerminateAll},
        {"terminate_all", &AppLocalizations::terminateAll},
        {"all_devices_terminated", &AppLocalizations::allDevicesTerminated},
        {"logging_out", &AppLocalizations::loggingOut},
        {"confirm_logout", &AppLocalizations::confirmLogout},
        {"logout_hint", &AppLocalizations::logoutHint},
        {"terminate_device_session", &AppLocalizations::terminateDeviceSession},
        {"confirm_terminate_device", &AppLocalizations::confirmTerminateDevice},
        {"operation_failed", &AppLocalizations::operationFailed},
        {"terminate", &AppLocalizations::terminate},
        {"installed", &AppLocalizations::installed},
        {"discover_more", &AppLocalizations::discoverMore},
        {"recently_used", &AppLocalizations::recentlyUsed},
        {"available", &AppLocalizations::available},
        {"all_packs_installed", &AppLocalizations::allPacksInstalled},
        {"faq_title", &AppLocalizations::faqTitle},
        {"search_question", &AppLocalizations::searchQuestion},
        {"no_questions_found", &AppLocalizations::noQuestionsFound},
        {"contact_support_for_help", &AppLocalizations::contactSupportForHelp},
        {"contact_support", &AppLocalizations::contactSupport},
        {"support_description", &AppLocalizations::supportDescription},
        {"online_support", &AppLocalizations::onlineSupport},
        {"online_support_hint", &AppLocalizations::onlineSupportHint},
        {"qq_support", &AppLocalizations::qqSupport},
        {"thank_you_feedback", &AppLocalizations::thankYouFeedback},
        {"was_this_helpful", &AppLocalizations::wasThisHelpful},
        {"helpful", &AppLocalizations::helpful},
        {"not_helpful", &AppLocalizations::notHelpful},
        {"selected_count", &AppLocalizations::selectedCount},
        {"select_all", &AppLocalizations::selectAll},
        {"deselect_all", &AppLocalizations::deselectAll},
        {"refreshing", &AppLocalizations::refreshing},
        {"mark_as_read", &AppLocalizations::markAsRead},
        {"no_chats", &AppLocalizations::noChats},
        {"start_new_chat", &AppLocalizations::startNewChat},
        {"no_contacts_found", &AppLocalizations::noContactsFound},
        {"create", &AppLocalizations::create},
        {"create_group", &AppLocalizations::createGroup},
        {"create_channel", &AppLocalizations::createChannel},
        {"select_members", &AppLocalizations::selectMembers},
        {"public_group", &AppLocalizations::publicGroup},
        {"private_group", &AppLocalizations::privateGroup},
        {"public_channel", &AppLocalizations::publicChannel},
        {"private_channel", &AppLocalizations::privateChannel},
        {"anyone_can_join", &AppLocalizations::anyoneCanJoin},
        {"invite_only", &AppLocalizations::inviteOnly},
        {"create_group_failed", &AppLocalizations::createGroupFailed},
        {"create_channel_failed", &AppLocalizations::createChannelFailed},
        {"recently_online", &AppLocalizations::recentlyOnline},
        {"channel_description_optional", &AppLocalizations::channelDescriptionOptional},
        {"anyone_can_subscribe", &AppLocalizations::anyoneCanSubscribe},
        {"invite_only_subscribe", &AppLocalizations::inviteOnlySubscribe},
        {"crop_group_avatar", &AppLocalizations::cropGroupAvatar},
        {"crop_channel_avatar", &AppLocalizations::cropChannelAvatar},
    };
    // Holds the number of pairs, so an entry lost in an edit does not silently drop its getter
    // from the test. The number is smaller than the 502 keys because the list covers getters, and
    // a key need not be in it.
    QCOMPARE(int(std::size(getters)), 178);
    // A set, because the loop below looks up every name once for each language and the order of
    // the keys does not matter here.
    const QSet<QString> keys(std::begin(kKeys), std::end(kKeys));
    for (const AppLanguage language : AppLanguage::all()) {
        const AppLocalizations texts(language);
        for (const auto &[key, getter] : getters) {
            const QString name = QString::fromLatin1(key);
            // Needed besides the comparison that follows: for a key misspelled both here and in
            // the getter, both sides would fall back to the same misspelled key and agree.
            // Membership in kKeys rules that out.
            QVERIFY2(keys.contains(name), key);
            QCOMPARE((texts.*getter)(), texts.get(name));
        }
    }
}

// Runs with a QCoreApplication, so no display is needed. The .moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header, and its
// generated code needs to see the full class.
QTEST_GUILESS_MAIN(TestAppLocalizations)
#include "tst_app_localizations.moc"
