/*
 * Supplies the channel's share of the create sheet, while the base class drives the flow: create()
 * uploads a chosen avatar, awaits request() with its url, then uses the key and chat type given
 * here to report a failure or select the new chat.
 */
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "features/chat/widgets/create_sheets/create_sheet_view_model.h"

namespace lanmere {

// The create-channel sheet: the shared form plus an optional description; public at first,
// and no members.
class CreateChannelSheetViewModel : public lanmere::CreateSheetViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
public:
    explicit CreateChannelSheetViewModel(QObject *parent = nullptr);
    ~CreateChannelSheetViewModel() override;

    QString description() const { return m_description; }
    void setDescription(const QString &description);

Q_SIGNALS:
    void descriptionChanged();

protected:
    QCoro::Task<ChatOperationResult> request(std::optional<QString> avatarUrl) override;
    ChatType chatType() const override { return ChatType::Channel; }
    // A translation id: the base class looks it up with trId and appends the error's description.
    const char *failedKey() const override { return "create_channel_failed"; }
    const char *cropTitleKey() const override { return "crop_channel_avatar"; }

private:
    QString m_description;
};

} // namespace lanmere
