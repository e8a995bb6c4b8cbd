#pragma once

#include <QPointF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/services/api/meeting_service.h"
#include "core/services/meeting_session_service.h"
#include "core/ui/view_model.h"
#include "shared/utils/floating_card_position.h"

namespace lanmere {

// The floating card of a minimised meeting, made anew at each minimising: the title, the
// user's role, the kind and head count, the way back to the meeting page, and leaving (ending,
// for the host) after a confirmation. It is dragged within the window: its left edge stays in
// [0, width − 186], its top in [top inset, height − 124].
class MeetingOverlayViewModel : public lanmere::ViewModel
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
    Q_PROPERTY(QPointF position READ position NOTIFY positionChanged)
public:
    static constexpr QPointF kStart{20, 220};
    static constexpr qreal kWidth = 186;
    // How much of the window stays below the card's top edge at the least.
    static constexpr qreal kRoomBelow = 124;

    explicit MeetingOverlayViewModel(QObject *parent = nullptr);
    // A confirmation still open for this card goes with it.
    ~MeetingOverlayViewModel() override;

    QString title() const { return session().displayTitle(); }
    QString roleText() const;
    bool isVideo() const;
    QString typeText() const;
    QString headCount() const;
    bool isHost() const { return session().isHost; }
    QString leaveText() const;
    QPointF position() const { return m_position.point(); }

    // One step of a drag: moved by (dx, dy), then clamped to the window as it is now.
    Q_INVOKABLE void dragBy(qreal dx, qreal dy, qreal windowWidth, qreal windowHeight, qreal topInset = 0);
    // Back to the meeting page: the card goes, and the page opens when a root view can show it.
    Q_INVOKABLE void open();
    // Asks first; a yes ends the meeting (host) or leaves it, and the card goes on success.
    Q_INVOKABLE void leaveOrEnd();

Q_SIGNALS:
    void changed();
    void positionChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    const MeetingSessionState &session() const;
    void leave(const MeetingSessionState &session);
    void showOutcome(const MeetingService::Reply &reply, bool host);

    StateFeed<MeetingSessionService> m_session;
    FloatingCardPosition m_position{kStart, kWidth, kRoomBelow};
    int m_confirmation = 0; // the open dialog's id
};

} // namespace lanmere
