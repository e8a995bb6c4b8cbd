#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace boost::json {
class string;
class value;
}

namespace lanmere {

class Preferences;

// The user's privacy and security choices. The choices are kept, shown and sent as their
// Simplified Chinese display texts in every language; a text the server sends outside the
// vocabularies is kept as it came.
struct PrivacySettings
{
    QString lastSeenVisibility = QStringLiteral("所有人");
    QString phoneVisibility = QStringLiteral("联系人");
    QString groupInvitePermission = QStringLiteral("所有人");
    bool allowPhoneSearch = true;
    bool allowShortIdSearch = true;
    bool deviceLockEnabled = false;
    bool twoStepEnabled = false;
    bool biometricEnabled = false;
    bool appLockEnabled = false;
    QString autoLockTime = QStringLiteral("立即");
    QString autoDeleteAccount = QStringLiteral("6 个月");

    friend bool operator==(const PrivacySettings &, const PrivacySettings &) = default;

    // The record as the preferences hold it, a default for every absent key.
    static PrivacySettings fromPreferences(const Preferences &preferences);
    // The server's object over `fallback`: a text field takes a present value's text form, a
    // switch only a JSON boolean; the three local choices always stay the fallback's.
    static PrivacySettings fromJson(const boost::json::value &json, const PrivacySettings &fallback);
    // Writes the eight choices the server shares; never the three local ones.
    void saveSharedTo(Preferences &preferences) const;
};

// One choice of the record: where it is kept, and under which key the server knows it (none
// for the local ones).
template<typename T>
struct PrivacyField
{
    T PrivacySettings::*member;
    const char *preferenceKey;
    const char *serverKey;

    QString key() const { return QString::fromLatin1(preferenceKey); }
};
using PrivacyTextField = PrivacyField<QString>;
using PrivacyFlagField = PrivacyField<bool>;

namespace privacy_fields {

inline constexpr PrivacyTextField lastSeen{&PrivacySettings::lastSeenVisibility, "privacy_last_seen", "last_seen_visibility"};
inline constexpr PrivacyTextField phone{&PrivacySettings::phoneVisibility, "privacy_phone", "phone_visibility"};
inline constexpr PrivacyTextField groups{&PrivacySettings::groupInvitePermission, "privacy_groups", "group_invite_permission"};
inline constexpr PrivacyFlagField phoneSearch{&PrivacySettings::allowPhoneSearch, "privacy_allow_phone_search", "allow_phone_search"};
inline constexpr PrivacyFlagField shortIdSearch{&PrivacySettings::allowShortIdSearch, "privacy_allow_short_id_search",
                                                "allow_short_id_search"};
inline constexpr PrivacyFlagField deviceLock{&PrivacySettings::deviceLockEnabled, "privacy_device_lock", "device_lock_enabled"};
// Read from the server, never sent.
inline constexpr PrivacyFlagField twoStep{&PrivacySettings::twoStepEnabled, "privacy_two_step", "two_step_enabled"};
inline constexpr PrivacyFlagField biometric{&PrivacySettings::biometricEnabled, "privacy_biometric", nullptr};
inline constexpr PrivacyFlagField appLock{&PrivacySettings::appLockEnabled, "privacy_app_lock", nullptr};
inline constexpr PrivacyTextField autoLock{&PrivacySettings::autoLockTime, "privacy_auto_lock", nullptr};
inline constexpr PrivacyTextField autoDelete{&PrivacySettings::autoDeleteAccount, "privacy_auto_delete", "auto_delete_account"};

// In the order the shared choices are saved.
inline constexpr std::array kSharedTexts{lastSeen, phone, groups};
inline constexpr std::array kSharedFlags{phoneSearch, shortIdSearch, deviceLock, twoStep};
inline constexpr std::array kAllTexts{lastSeen, phone, groups, autoLock, autoDelete};
inline constexpr std::array kAllFlags{phoneSearch, shortIdSearch, deviceLock, twoStep, biometric, appLock};

} // namespace privacy_fields

// A text as the JSON bodies carry it.
boost::json::string jsonText(const QString &text);

// The pickers' choices, in the order they are listed.
const QStringList &visibilityChoices();
const QStringList &autoLockChoices();
const QStringList &autoDeleteChoices();

} // namespace lanmere
