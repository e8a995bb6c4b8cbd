/*
 * Queues requests to join and asks the host about them in order of arrival. Each new payload
 * starts a run of _processJoinRequestQueue, which takes the oldest request, waits for askAbout,
 * sends the decision and goes on until the queue is empty. m_dialogOpen keeps two runs from asking
 * at once, while m_dialog holds the id that dispose needs to close the dialog. After each wait a
 * run checks that the object still exists before it uses a member.
 */
#include "features/meeting/pages/meeting_page/meeting_join_review.h"

#include <QPointer>

#include "core/services/api/meeting_service.h"
#include "core/utils/detached_task.h"
#include "features/meeting/pages/meeting_page/meeting_error_text.h"
#include "features/meeting/pages/meeting_page/meeting_payload.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

// Positions in askAbout's button list, counted from 0, where "稍后处理" is 0; reordering the buttons
// means changing these too.
constexpr int kReviewRejectButton = 1;
constexpr int kReviewApproveButton = 2;

} // namespace

MeetingJoinReview::MeetingJoinReview(MeetingPageHooks hooks, QObject *parent) : QObject(parent), m_hooks(std::move(hooks))
{
}

MeetingJoinReview::~MeetingJoinReview()
{
    dispose();
}

void MeetingJoinReview::dispose()
{
    if (std::exchange(m_disposed, true))
        return;
    m_queue.clear();
    if (m_dialog != 0)
        m_hooks.dialogs->close(std::exchange(m_dialog, 0));
}

void MeetingJoinReview::_enqueueMeetingJoinRequest(boost::json::object payload)
{
    if (m_disposed || !m_hooks.isShown() || !m_hooks.isHost())
        return;
    m_queue.append(std::move(payload));
    startDetached(_processJoinRequestQueue());
}

QCoro::Task<> MeetingJoinReview::_processJoinRequestQueue()
{
    const QPointer<MeetingJoinReview> self(this);
    // When a dialog is already open, the run that showed it takes the new request from the queue
    // later, so this one can end.
    if (m_dialogOpen || !m_hooks.isShown() || !m_hooks.isHost())
        co_return;
    // A second run that started while this one waited for the server stops here as soon as
    // either of them shows a dialog.
    while (self && !m_disposed && m_hooks.isShown() && !m_dialogOpen && !m_queue.isEmpty()) {
        m_dialogOpen = true;
        const meeting_payload::Fields request(m_queue.takeFirst());
        const QString requester = request.text("request_user_id");
        if (requester.isEmpty()) {
            // The flag must be released before skipping a request without a user id, or the loop
            // would stop and later runs would return at once.
            m_dialogOpen = false;
            continue;
        }
        const QString name = request.text("request_name");
        QCoro::Task<int> asking = askAbout(name.trimmed().isEmpty() ? requester : name);
        const int answer = co_await std::move(asking);
        if (!self)
            co_return;
        // Released before the server is asked, so a request that arrives during that wait can be
        // shown at once by its own run.
        m_dialogOpen = false;
        if ((answer != kReviewRejectButton && answer != kReviewApproveButton) || m_disposed || !m_hooks.isShown())
            continue;
        const bool approve = answer == kReviewApproveButton;
        // A local copy keeps the service alive until the reply, even if this object is destroyed
        // first.
        const std::shared_ptr<MeetingService> meetings = m_hooks.meetings;
        QCoro::Task<MeetingService::Reply> reviewing = meetings->reviewJoinRequest(approve, m_hooks.meetingId, requester);
        const MeetingService::Reply reply = co_await std::move(reviewing);
        if (!self || m_disposed || !m_hooks.isShown())
            co_return;
        if (!reply.isSuccess())
            m_hooks.message(meeting_error_text::friendly(reply.message(), kReviewFailed));
        else
            m_hooks.message(approve ? QStringLiteral("已同意入会申请") : QStringLiteral("已拒绝入会申请"));
        // The reload follows a failed reply as well as a successful one.
        QCoro::Task<> loading = m_hooks.silentLoad();
        co_await std::move(loading);
    }
}

QCoro::Task<int> MeetingJoinReview::askAbout(QString name)
{
    const QPointer<MeetingJoinReview> self(this);
    const std::shared_ptr<AppDialogs> dialogs = m_hooks.dialogs;
    m_dialog = dialogs->open(
        kAppDialogComponent,
        {{QStringLiteral("title"), QStringLiteral("入会申请")},
         {QStringLiteral("message"), name + QStringLiteral(" 申请加入会议，是否同意？")},
         {QStringLiteral("buttons"), QVariantList{appDialogButton(QStringLiteral("稍后处理"), "reject", "joinRequestLater"),
                                                  appDialogButton(QStringLiteral("拒绝"), "destructive", "joinRequestReject"),
                                                  appDialogButton(QStringLiteral("同意"), "accept", "joinRequestApprove")}}});
    // A dialog that did not open counts as dismissed, so its request is dropped and the loop moves
    // on.
    if (m_dialog == 0)
        co_return AppDialogs::kDismissed;
    QCoro::Task<int> answering = dialogs->result(m_dialog);
    const int answer = co_await std::move(answering);
    if (self)
        m_dialog = 0;
    co_return answer;
}

} // namespace lanmere
