#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/services/notification_sound_service/notification_sound_service.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"

namespace lanmere {

class AppDialogs;
class AppSnackBar;

// The notification and sound settings: the page keeps nothing of its own. It shows the
// service's current settings, and every change is a new settings value handed to the
// service, which applies and stores it (and sends the preview switch to the server).
class NotificationSettingsViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The cards top to bottom: {title, rows}; a row is {kind: "switch", field, title,
    // subtitle, on}, {kind: "tone", title, value} or {kind: "reset", title}.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // The tone picker: its title and hint, and per tone {label, playable, selected}.
    Q_PROPERTY(QString pickerTitle READ pickerTitle NOTIFY changed)
    Q_PROPERTY(QString pickerHint READ pickerHint NOTIFY changed)
    Q_PROPERTY(QVariantList tones READ tones NOTIFY changed)
public:
    explicit NotificationSettingsViewModel(QObject *parent = nullptr);
    ~NotificationSettingsViewModel() override;

    QString title() const;
    QVariantList sections() const;
    QString pickerTitle() const;
    QString pickerHint() const;
    QVariantList tones() const;

    // The settings with this one switch changed; an unknown field changes nothing.
    Q_INVOKABLE void setSwitch(const QString &field, bool on);
    // A tap row's click, before its action.
    Q_INVOKABLE void tapFeedback();
    // Plays the tone at `row` without choosing it.
    Q_INVOKABLE void previewTone(int row);
    Q_INVOKABLE void chooseTone(int row);
    // Asks first; "重置" hands the defaults over and confirms with a bar.
    Q_INVOKABLE void confirmReset();

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    void save(const NotificationSoundSettings &settings);
    NotificationSoundSettings current() const;

    StateFeed<NotificationSoundService> m_service;
    std::shared_ptr<AppDialogs> m_dialogs;
    std::shared_ptr<AppSnackBar> m_snackBar;
};

} // namespace lanmere
