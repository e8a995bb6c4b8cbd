#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/services/api/meeting_service.h"
#include "core/services/meeting_session_service.h"
#include "shared/widgets/floating_card_view_model.h"

namespace lanmere {

// The floating card of a minimised meeting, made anew at each minimising: the title, the
// user's role, the kind and head count, the way back to the meeting page, and leaving (ending,
// for the host) after a confirmation. It is dragged within the window: its left edge stays in
// [0, width − 186], its top in [top inset, height − 124].
class MeetingOverlayViewModel : public lanmere::FloatingCardViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString roleText READ roleText NOTIFY changed)
    Q_PROPERTY(bool isVideo READ isVideo NOTIFY changed)
    Q_PROPERTY(QString typeText READ typeText NOTIFY changed)
    Q_PROPERTY(QString headCount READ headCount NOTIFY changed)
    Q_PROPERTY(bool isHost READ isHost NOTIFY changed)
    Q_PROPERTY(QString leaveText READ leaveText NOTIFY changed)
public:
    static constexpr QPointF kStart{20, 220};
    static constexpr qreal kWidth = 186;
    // How much of the window stays below the card's top edge at the least.
    static constexpr qreal kRoomBelow = 124;

    explicit MeetingOverlayViewModel(QObject *parent = nullptr);
    ~MeetingOverlayViewModel() override;

    QString title() const { return session().displayTitle(); }
    QString roleText() const;
    bool isVideo() const;
    QString typeText() const;
    QString headCount() const;
    bool isHost() const { return session().isHost; }
    QString leaveText() const;

    // Back to the meeting page: the card goes, and the page opens when a root view can show it.
    Q_INVOKABLE void openMeetingPage();
    // Asks first; a yes ends the meeting (host) or leaves it, and the card goes on success. The
    // question goes with the card.
    Q_INVOKABLE void leaveOrEndMeeting();

Q_SIGNALS:
    void changed();

protected:
    void attach(ProviderContainer &container) override;

private:
    const MeetingSessionState &session() const;
    void dropConfirmation();
    void leave(const MeetingSessionState &session);
    void showOutcome(const MeetingService::Reply &reply, bool host);

    StateFeed<MeetingSessionService> m_session;
    int m_confirmation = 0; // the open dialog's id
};

} // namespace lanmere
