/*
 * Reads, merges and saves the record of privacy choices by walking tables of fields, each pairing
 * a member with its preference key and server key. The kept record comes from fromPreferences(),
 * fromJson() lays the server's reply over it, and saveSharedTo() writes the outcome back. The
 * functions at the end supply JSON text and the pickers' lists, whose entries are also the stored
 * values, so rewording one leaves saved choices without a match.
 */
#include "features/settings/pages/privacy_settings_page/privacy_settings.h"

#include <boost/json/string.hpp>
#include <boost/json/value.hpp>

#include "core/platform/preferences.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

namespace {

using namespace privacy_fields;

// The text choices the server's copy may change, in the record's order.
constexpr std::array kMergedTexts{lastSeen, phone, groups, autoDelete};

} // namespace

PrivacySettings PrivacySettings::fromPreferences(const Preferences &preferences)
{
    PrivacySettings settings;
    for (const PrivacyTextField &field : kAllTexts) {
        if (std::optional<QString> stored = preferences.getString(field.key()))
            settings.*field.member = std::move(*stored);
    }
    for (const PrivacyFlagField &field : kAllFlags) {
        if (const std::optional<bool> stored = preferences.getBool(field.key()))
            settings.*field.member = *stored;
    }
    return settings;
}

PrivacySettings PrivacySettings::fromJson(const boost::json::value &json, const PrivacySettings &fallback)
{
    PrivacySettings merged = fallback;
    // An array, string or null from the server changes nothing.
    if (!json.is_object())
        return merged;
    const json::JsonFields fields(json.get_object());
    // kMergedTexts leaves out autoLock, whose server key is null and could not be looked up.
    for (const PrivacyTextField &field : kMergedTexts) {
        // Null and absent alike keep the fallback; a number becomes its decimal text.
        if (const std::optional<std::string> text = fields.optionalTextForm(field.serverKey))
            merged.*field.member = QString::fromStdString(*text);
    }
    for (const PrivacyFlagField &field : kSharedFlags) {
        const boost::json::value *value = fields.value(field.serverKey);
        // The string "true" or the number 1 is passed over and leaves the fallback's value.
        if (value && value->is_bool())
            merged.*field.member = value->get_bool();
    }
    return merged;
}

void PrivacySettings::saveSharedTo(Preferences &preferences) const
{
    for (const PrivacyTextField &field : kSharedTexts)
        preferences.setString(field.key(), this->*field.member);
    for (const PrivacyFlagField &field : kSharedFlags)
        preferences.setBool(field.key(), this->*field.member);
    // kSharedTexts does not hold autoDelete, so without this line a merged value would not reach
    // the preferences.
    preferences.setString(autoDelete.key(), autoDeleteAccount);
}

boost::json::string jsonText(const QString &text)
{
    // Named so that the bytes outlive the view made from them; the JSON string then copies them.
    const QByteArray utf8 = text.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

const QStringList &visibilityChoices()
{
    static const QStringList choices{QStringLiteral("所有人"), QStringLiteral("联系人"), QStringLiteral("无")};
    return choices;
}

const QStringList &autoLockChoices()
{
    static const QStringList choices{QStringLiteral("立即"), QStringLiteral("1 分钟"), QStringLiteral("5 分钟"),
                                     QStringLiteral("1 小时"), QStringLiteral("5 小时")};
    return choices;
}

const QStringList &autoDeleteChoices()
{
    static const QStringList choices{QStringLiteral("1 个月"), QStringLiteral("3 个月"), QStringLiteral("6 个月"),
                                     QStringLiteral("12 个月")};
    return choices;
}

} // namespace lanmere
