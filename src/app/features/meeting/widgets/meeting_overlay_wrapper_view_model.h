#pragma once

#include <QtQml/qqmlregistration.h>

#include "core/services/meeting_session_service.h"
#include "shared/widgets/floating_card_wrapper_view_model.h"

namespace lanmere {

// Whether the floating meeting card stands over the screens: while the meeting the user is in
// runs minimised.
class MeetingOverlayWrapperViewModel : public lanmere::FloatingCardWrapperViewModel
{
    Q_OBJECT
    QML_ELEMENT
public:
    using FloatingCardWrapperViewModel::FloatingCardWrapperViewModel;

protected:
    void attach(ProviderContainer &container) override;

private:
    StateFeed<MeetingSessionService> m_session;
};

} // namespace lanmere
