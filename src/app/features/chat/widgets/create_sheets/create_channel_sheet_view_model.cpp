/*
 * Adds the description to the shared create form and turns both into a channel request; the base
 * class checks the name, uploads the avatar and handles the result.
 */
#include "features/chat/widgets/create_sheets/create_channel_sheet_view_model.h"

namespace lanmere {

CreateChannelSheetViewModel::CreateChannelSheetViewModel(QObject *parent) : CreateSheetViewModel(true, parent) {}

CreateChannelSheetViewModel::~CreateChannelSheetViewModel() = default;

void CreateChannelSheetViewModel::setDescription(const QString &description)
{
    if (description == m_description)
        return;
    m_description = description;
    Q_EMIT descriptionChanged();
}

QCoro::Task<ChatOperationResult> CreateChannelSheetViewModel::request(std::optional<QString> avatarUrl)
{
    // A blank description is sent as absent.
    const QString trimmed = m_description.trimmed();
    // Thus "  " becomes nullopt and " News " becomes "News", while m_description keeps the spaces
    // as typed.
    std::optional<QString> description = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    return chatList()->createChannelFromServer(std::move(avatarUrl), std::move(description), isPublic(),
                                               name().trimmed());
}

} // namespace lanmere
