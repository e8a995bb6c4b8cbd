#pragma once

#include <QtQml/qqmlregistration.h>

#include "core/services/meeting_session_service.h"
#include "core/ui/view_model.h"

namespace lanmere {

// Whether the floating meeting card stands over the screens: while the meeting the user is in
// runs minimised. Each time it starts to, the view makes a new card.
class MeetingOverlayWrapperViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool cardShown READ cardShown NOTIFY cardShownChanged)
public:
    explicit MeetingOverlayWrapperViewModel(QObject *parent = nullptr) : ViewModel(parent) {}

    bool cardShown() const { return m_cardShown; }

Q_SIGNALS:
    void cardShownChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    void update();

    StateFeed<MeetingSessionService> m_session;
    bool m_cardShown = false;
};

} // namespace lanmere
