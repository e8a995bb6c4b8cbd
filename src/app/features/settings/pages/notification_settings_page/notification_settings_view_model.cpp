/*
 * Turns the notification service's settings into rows for QML and writes edits back through the
 * service. One table ties a field name to its text ids and to the bool member it stands for, so
 * showing a switch and flipping it use the same entry. An edit copies the current settings,
 * changes one member and hands over the whole value. The service feed emits `changed`, which makes
 * the bindings read the rows again. The reset asks through a dialog first and then saves a
 * default-constructed value.
 */
#include "features/settings/pages/notification_settings_page/notification_settings_view_model.h"

#include <array>

#include "core/platform/haptics.h"
#include "core/state/provider_container.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

using Flag = bool NotificationSoundSettings::*;

// `field` is the key that QML sends back to setSwitch, the two texts are translation ids, and
// `flag` points to the bool member, so reading and writing need no branch per switch.
struct SwitchRow
{
    const char *field;
    const char *title;
    const char *subtitle; // nullptr: none
    Flag flag;
};

// Searched by field, so the order here has no effect on the page; sections() decides which
// switches appear and where. Each field named there must have an entry here, because the row
// builder dereferences the lookup result directly.
constexpr std::array kSwitches{
    SwitchRow{"messageNotification", "private_messages", nullptr, &NotificationSoundSettings::messageNotification},
    SwitchRow{"groupNotification", "group_messages", nullptr, &NotificationSoundSettings::groupNotification},
    SwitchRow{"channelNotification", "channel_messages", nullptr, &NotificationSoundSettings::channelNotification},
    SwitchRow{"momentNotification", "moment_notifications", "likes_comments_replies",
              &NotificationSoundSettings::momentNotification},
    SwitchRow{"showPreview", "show_message_preview", "show_message_in_notification", &NotificationSoundSettings::showPreview},
    SwitchRow{"soundEnabled", "notification_sound", nullptr, &NotificationSoundSettings::soundEnabled},
    SwitchRow{"momentSound", "moment_sound", "likes_comments_play_sound", &NotificationSoundSettings::momentSound},
    SwitchRow{"vibrateEnabled", "vibration", nullptr, &NotificationSoundSettings::vibrateEnabled},
    SwitchRow{"inAppSound", "in_app_sound", nullptr, &NotificationSoundSettings::inAppSound},
    SwitchRow{"inAppVibrate", "in_app_vibration", nullptr, &NotificationSoundSettings::inAppVibrate},
};

// The position is the row number that the picker passes to previewTone and chooseTone: row 1 is
// crisp. tones() builds its list from the same array, so a reordering moves all three together.
constexpr std::array kTones{SoundOption::coin, SoundOption::crisp, SoundOption::none};
// Position of the reset button in confirmReset's button list, where cancel is 0. The two must
// change together.
constexpr int kResetButton = 1;

// Compares the exact, case-sensitive name and gives null for an unknown one, which setSwitch takes
// as nothing to do.
const SwitchRow *switchOf(const QString &field)
{
    for (const SwitchRow &row : kSwitches) {
        if (field == QLatin1String(row.field))
            return &row;
    }
    return nullptr;
}

} // namespace

NotificationSettingsViewModel::NotificationSettingsViewModel(QObject *parent) : ViewModel(parent) {}

NotificationSettingsViewModel::~NotificationSettingsViewModel() = default;

void NotificationSettingsViewModel::attach(ProviderContainer &container)
{
    // Emitting is enough here: the properties are computed from the service's state on each read,
    // so there is no cached copy to update.
    m_service.follow(container, notificationSoundServiceProvider, this, [this] { Q_EMIT changed(); });
    m_dialogs = container.read(appDialogsProvider);
    m_snackBar = container.read(appSnackBarProvider);
}

// Gives the defaults while the feed holds no service, so the getters work before attach. The
// result is a value, which the setters can edit without touching the service's state.
NotificationSoundSettings NotificationSettingsViewModel::current() const
{
    return m_service.get() ? m_service->state() : NotificationSoundSettings();
}

QString NotificationSettingsViewModel::title() const
{
    return trId("notifications_and_sounds");
}

QVariantList NotificationSettingsViewModel::sections() const
{
    // One snapshot serves the whole list, so the rows agree with each other.
    const NotificationSoundSettings settings = current();
    const auto switchRow = [&](const char *field) {
        const SwitchRow &row = *switchOf(QString::fromLatin1(field));
        // `settings.*row.flag` groups as `settings.*(row.flag)`: the entry picks the member and
        // the snapshot supplies its value. For "showPreview" it reads settings.showPreview.
        return QVariantMap{{QStringLiteral("kind"), QStringLiteral("switch")},
                           {QStringLiteral("field"), QString::fromLatin1(row.field)},
                           {QStringLiteral("title"), trId(row.title)},
                           {QStringLiteral("subtitle"), row.subtitle ? trId(row.subtitle) : QString()},
                           {QStringLiteral("on"), settings.*row.flag}};
    };
    // A null title becomes an empty string, as for the last card, which holds just the reset row.
    const auto section = [&](const char *title, QVariantList rows) {
        return QVariantMap{{QStringLiteral("title"), title ? trId(title) : QString()}, {QStringLiteral("rows"), rows}};
    };
    return {
        section("message_notifications", {switchRow("messageNotification"), switchRow("groupNotification"),
                                          switchRow("channelNotification"), switchRow("momentNotification")}),
        section("notification_content", {switchRow("showPreview")}),
        section("sound_and_vibration",
                {switchRow("soundEnabled"),
                 QVariantMap{{QStringLiteral("kind"), QStringLiteral("tone")},
                             {QStringLiteral("title"), trId("alert_tone")},
                             {QStringLiteral("value"), soundOption::label(settings.selectedSound)}},
                 switchRow("momentSound"), switchRow("vibrateEnabled")}),
        section("in_app_notifications", {switchRow("inAppSound"), switchRow("inAppVibrate")}),
        section(nullptr, {QVariantMap{{QStringLiteral("kind"), QStringLiteral("reset")},
                                      {QStringLiteral("title"), trId("reset_all_notification_settings")}}}),
    };
}

QString NotificationSettingsViewModel::pickerTitle() const
{
    return trId("select_alert_tone");
}

QString NotificationSettingsViewModel::pickerHint() const
{
    return trId("tap_to_preview");
}

QVariantList NotificationSettingsViewModel::tones() const
{
    const SoundOption selected = current().selectedSound;
    QVariantList rows;
    for (const SoundOption tone : kTones) {
        // A tone counts as playable when it has an asset.
        rows.append(QVariantMap{{QStringLiteral("label"), soundOption::label(tone)},
                                {QStringLiteral("playable"), soundOption::asset(tone).has_value()},
                                {QStringLiteral("selected"), tone == selected}});
    }
    return rows;
}

void NotificationSettingsViewModel::setSwitch(const QString &field, bool on)
{
    const SwitchRow *row = switchOf(field);
    // Without a service, current() would return defaults instead of the user's settings, so there
    // is nothing to base an edit on.
    if (!row || !m_service.get())
        return;
    // The other members go back as they were: switching "vibrateEnabled" off sends the current
    // values with just that bool false.
    NotificationSoundSettings settings = current();
    settings.*row->flag = on;
    save(settings);
}

void NotificationSettingsViewModel::tapFeedback()
{
    Haptics::system().selectionClick();
}

void NotificationSettingsViewModel::previewTone(int row)
{
    // With three tones, rows 0 to 2 pass; -1 and 3 return before the array is indexed and before
    // the click. The size is cast to int to keep the comparison signed.
    if (row < 0 || row >= int(kTones.size()) || !m_service.get())
        return;
    Haptics::system().selectionClick();
    // Without an audio output the preview reports that and nothing else happens.
    m_service->previewSound(kTones[row]);
}

void NotificationSettingsViewModel::chooseTone(int row)
{
    if (row < 0 || row >= int(kTones.size()) || !m_service.get())
        return;
    Haptics::system().selectionClick();
    NotificationSoundSettings settings = current();
    // The settings hold the tone itself, not its row number, so a new order in kTones does not
    // alter the choice.
    settings.selectedSound = kTones[row];
    save(settings);
}

// Returns as soon as the dialog is open; the answer comes later, in the callback given to run().
void NotificationSettingsViewModel::confirmReset()
{
    if (!m_dialogs)
        return;
    Haptics::system().mediumImpact();
    const int dialog = m_dialogs->open(
        kAppDialogComponent,
        {{QStringLiteral("title"), trId("reset_all_notification_settings")},
         {QStringLiteral("message"), trId("confirm_reset_notifications")},
         {QStringLiteral("buttons"), QVariantList{appDialogButton(trId("cancel"), "reject", "notificationResetCancel"),
                                                  appDialogButton(trId("reset"), "destructive", "notificationResetConfirm")}}});
    // A zero id ends the flow, as there is no dialog result to wait for.
    if (dialog == 0)
        return;
    run(m_dialogs->result(dialog), [this](int answer) {
        // Cancel, or an answer other than the reset button, leaves the settings untouched.
        if (answer != kResetButton)
            return;
        // This replaces the whole value, so the chosen alert tone goes back to its default along
        // with the switches.
        save(NotificationSoundSettings());
        m_snackBar->plain(trId("reset_to_default"));
    });
}

// confirmReset does not look at the service itself, so this check covers the reset.
void NotificationSettingsViewModel::save(const NotificationSoundSettings &settings)
{
    if (m_service.get())
        m_service->saveSettings(settings);
}

} // namespace lanmere
