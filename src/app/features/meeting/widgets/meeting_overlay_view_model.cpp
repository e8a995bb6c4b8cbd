/*
 * Turns the meeting session's state into the card's texts and carries out its two actions, going
 * back to the meeting and leaving or ending it. Session changes arrive through the feed set up in
 * attach and go on to the bindings as one changed signal. Leaving runs in steps: a dialog opens,
 * its answer starts the request, and a successful reply clears the session, which takes the card
 * away. The held dialog id and the busy flag keep these steps from overlapping, and both actions
 * work on a copy of the session taken at the tap.
 */
#include "features/meeting/widgets/meeting_overlay_view_model.h"

#include <QVariantList>

#include <optional>
#include <utility>

#include "shared/widgets/root_navigator.h"
#include "core/platform/haptics.h"
#include "core/router/app_locations.h"
#include "core/router/app_router.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

// Position of the confirming button in the dialog's button list, where cancel comes first at 0;
// the two have to move together.
constexpr int kConfirmButton = 1;

// Lets an empty chat id or name reach the route as absent instead of as an empty value.
std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

MeetingOverlayViewModel::MeetingOverlayViewModel(QObject *parent)
    : FloatingCardViewModel({kStart, kWidth, kRoomBelow}, parent)
{
}

MeetingOverlayViewModel::~MeetingOverlayViewModel()
{
    dropConfirmation();
}

void MeetingOverlayViewModel::attach(ProviderContainer &container)
{
    m_session.follow(container, meetingSessionProvider, this, [this] {
        // The card is going (it lingers until deleted): a question about it goes now.
        if (!session().isVisible())
            dropConfirmation();
        Q_EMIT changed();
    });
}

void MeetingOverlayViewModel::dropConfirmation()
{
    // The id is zeroed before the dialog is closed, so a further call finds nothing to close.
    const int confirmation = std::exchange(m_confirmation, 0);
    if (confirmation != 0 && container())
        container()->read(appDialogsProvider)->close(confirmation);
}

const MeetingSessionState &MeetingOverlayViewModel::session() const
{
    // Until attach has run there is no service; this default state lets the getters return a
    // reference that stays valid.
    static const MeetingSessionState none;
    return m_session.get() ? m_session->state() : none;
}

QString MeetingOverlayViewModel::roleText() const
{
    return isHost() ? QStringLiteral("主持中") : QStringLiteral("会议中");
}

bool MeetingOverlayViewModel::isVideo() const
{
    return session().meetingType == QLatin1String("video");
}

QString MeetingOverlayViewModel::typeText() const
{
    return isVideo() ? QStringLiteral("视频") : QStringLiteral("语音");
}

QString MeetingOverlayViewModel::headCount() const
{
    // With 3 people in a meeting for 10 this reads "3/10".
    return QString::number(session().participantCount) + QLatin1Char('/') + QString::number(session().maxParticipants);
}

QString MeetingOverlayViewModel::leaveText() const
{
    return isHost() ? QStringLiteral("结束") : QStringLiteral("离开");
}

void MeetingOverlayViewModel::openMeetingPage()
{
    Haptics::system().selectionClick();
    ProviderContainer *owner = container();
    if (!owner || !m_session.get())
        return;
    // What the push needs is copied into locals here, because the session change below takes the
    // card down.
    const MeetingSessionState taken = session();
    const std::shared_ptr<MeetingSessionService> sessions = m_session.get();
    const std::shared_ptr<AppRouter> router = owner->read(appRouterProvider);
    // Asked while the card still has its container. Without a navigator the session still stops
    // being minimised, only no page is pushed.
    const bool navigable = hasRootNavigator(*owner);
    // The card goes with this: nothing of it may be touched afterwards.
    sessions->setMinimized(false);
    if (navigable)
        startDetached(router->push(
            AppLocations::meeting(taken.meetingId, unlessEmpty(taken.chatId), unlessEmpty(taken.chatName))));
}

void MeetingOverlayViewModel::leaveOrEndMeeting()
{
    ProviderContainer *owner = container();
    // One question, one request at a time.
    if (!owner || m_confirmation != 0 || busy())
        return;
    // The answer acts on this copy, so the request goes to the meeting the question was about even
    // if the session changes while the dialog is open.
    const MeetingSessionState taken = session();
    if (taken.meetingId.isEmpty())
        return;
    // Worded by the role as it is now, whatever the answer finds.
    const bool host = taken.isHost;
    const std::shared_ptr<AppDialogs> dialogs = owner->read(appDialogsProvider);
    m_confirmation = dialogs->open(
        kAppDialogComponent,
        {{QStringLiteral("title"), host ? QStringLiteral("结束会议") : QStringLiteral("离开会议")},
         {QStringLiteral("message"),
          host ? QStringLiteral("确认结束当前群会议吗？") : QStringLiteral("确认离开当前群会议吗？")},
         {QStringLiteral("buttons"),
          QVariantList{appDialogButton(QStringLiteral("取消"), "reject", "meetingCardCancel"),
                       appDialogButton(host ? QStringLiteral("结束") : QStringLiteral("离开"), "destructive",
                                       "meetingCardConfirm")}}});
    // An id of 0 means that no dialog opened; nothing is pending then, and the next tap may ask
    // again.
    if (m_confirmation == 0)
        return;
    run(dialogs->result(m_confirmation), [this, taken](int answer) {
        // The question is over whatever the answer, so the id goes first; otherwise the next tap
        // would be refused.
        m_confirmation = 0;
        if (answer == kConfirmButton)
            leave(taken);
    });
}

void MeetingOverlayViewModel::leave(const MeetingSessionState &taken)
{
    const std::shared_ptr<MeetingService> meetings = container()->read(meetingServiceProvider);
    // Taken from the same copy as the question, so the request and the wording of its outcome
    // agree with what the user confirmed.
    const bool host = taken.isHost;
    // Held from before the request until its reply, which makes leaveOrEndMeeting turn down
    // further taps in between.
    setBusy(true);
    run(host ? meetings->endMeeting(taken.meetingId) : meetings->leaveMeeting(taken.meetingId),
        [this, host](MeetingService::Reply reply) {
            setBusy(false);
            // A card that went meanwhile (it lingers until deleted) reports nothing.
            if (session().isVisible())
                showOutcome(reply, host);
        });
}

void MeetingOverlayViewModel::showOutcome(const MeetingService::Reply &reply, bool host)
{
    const std::shared_ptr<AppSnackBar> bars = container()->read(appSnackBarProvider);
    if (!reply.isSuccess()) {
        // Trimmed only for the test: a message of blanks gives way to the fixed wording, any other
        // is shown with its outer spaces.
        const QString message = reply.message().trimmed();
        if (!message.isEmpty())
            bars->plain(reply.message());
        else
            bars->plain(host ? QStringLiteral("结束会议失败") : QStringLiteral("离开会议失败"));
        // A failure leaves the session as it is, so the card stays and the user can try again.
        return;
    }
    const std::shared_ptr<MeetingSessionService> sessions = m_session.get();
    // The card goes with this: nothing of it may be touched afterwards.
    sessions->clear();
    bars->plain(host ? QStringLiteral("会议已结束") : QStringLiteral("已离开会议"));
}

} // namespace lanmere
