/*
 * Runs the host's actions on a meeting as detached coroutines: removing, handing over, renaming
 * and inviting first wait for the user's answer, muting does not, and all of them then go through
 * send, which reports the outcome and reloads after a success. m_dialog holds the id of the open
 * question, 0 for none, and is shared by confirm and the rename, so only one of these shows at a
 * time; the invite picker is tracked apart from it. The object may be destroyed during a wait, so
 * a coroutine that uses members afterwards first checks a QPointer to itself.
 */
#include "features/meeting/pages/meeting_page/meeting_host_tools.h"

#include <QPointer>

#include <algorithm>

#include "core/services/api/meeting_detail.h"
#include "core/services/api/meeting_service.h"
#include "core/state/fetched_value.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/meeting/pages/meeting_page/meeting_error_text.h"
#include "features/meeting/pages/meeting_page/meeting_invite_picker.h"
#include "features/meeting/pages/meeting_page/meeting_page_rows.h"
#include "features/meeting/pages/meeting_page/meeting_title_draft.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

const QString kHostRole = QStringLiteral("host");
const QString kJoinedStatus = QStringLiteral("joined");
const QString kKickedStatus = QStringLiteral("kicked");
// The answer that means yes. In confirm's button list it is the position counted from 0, where
// "取消" is 0; the rename dialog's answer is read by the same number.
constexpr int kToolYesButton = 1;
const QUrl kTitleDialog(QStringLiteral("qrc:/Lanmere/Meeting/pages/meeting_page/MeetingTitleDialog.qml"));

QVariant entry(const QString &text, const char *value, const char *glyph, bool destructive = false)
{
    return QVariant::fromValue(MeetingMenuEntry{text, QString::fromLatin1(value), QString::fromLatin1(glyph), destructive});
}

// The participant as the dialogs name it.
QString nameOf(const MeetingParticipant &participant)
{
    return participant.userName.isEmpty() ? participant.userId : participant.userName;
}

} // namespace

MeetingHostTools::MeetingHostTools(Environment environment, QObject *parent)
    : QObject(parent),
      m_env(std::move(environment)),
      m_picker(new MeetingInvitePicker(this)),
      m_draft(new MeetingTitleDraft(this))
{
}

MeetingHostTools::~MeetingHostTools()
{
    dispose();
}

// Runs its body once, however often it is called; the destructor calls it as well, so a page that
// disposed earlier loses nothing.
void MeetingHostTools::dispose()
{
    // The flag is set before anything closes, so a coroutine that resumes because of the closing
    // already sees m_disposed and sends nothing.
    if (std::exchange(m_disposed, true))
        return;
    if (m_dialog != 0)
        m_env.hooks.dialogs->close(std::exchange(m_dialog, 0));
    // The picker has no id in m_dialog, so it must be dismissed separately; otherwise
    // _inviteMembers would go on waiting for it.
    if (MemberPickerViewModel *picker = m_picker->picker())
        picker->dismiss();
}

// Builds the entries from the participant's present state. A joined participant without the host
// role, unmuted, in a video meeting gets mute_audio, mute_video, transfer_host and kick; one who
// is only invited gets the same without transfer_host; another row with the host role gets just
// the mute entries. The value strings must match those compared in choose.
QVariantList MeetingHostTools::participantMenu(const MeetingParticipant &participant, const QString &currentUserId,
                                               bool isVideo)
{
    // Never on the host's own row, nor on a removed participant's.
    if (participant.userId == currentUserId || participant.status == kKickedStatus)
        return {};
    const bool itsHost = participant.role == kHostRole;
    // Text and glyph name the change the entry would make, not the current state: a muted
    // participant gets "取消音频静音" with "mic".
    QVariantList entries{entry(participant.mutedAudio ? QStringLiteral("取消音频静音") : QStringLiteral("音频静音"),
                               "mute_audio", participant.mutedAudio ? "mic" : "mic_off")};
    if (isVideo)
        entries.append(entry(participant.mutedVideo ? QStringLiteral("开启视频") : QStringLiteral("关闭视频"), "mute_video",
                             participant.mutedVideo ? "videocam" : "videocam_off"));
    if (!itsHost && participant.status == kJoinedStatus)
        entries.append(entry(QStringLiteral("转移主持人"), "transfer_host", "swap_horiz"));
    if (!itsHost)
        entries.append(entry(QStringLiteral("移出成员"), "kick", "person_off", true));
    return entries;
}

// Looks the participant up again by user id, because the page's detail may have changed since the
// menu opened. An unknown user, a lost host role or an entry no longer offered makes the choice do
// nothing.
void MeetingHostTools::choose(const QString &userId, const QString &value)
{
    const MeetingDetail *detail = m_env.hooks.detail();
    if (m_disposed || !detail || !m_env.hooks.isHost())
        return;
    const auto found = std::find_if(detail->participants.cbegin(), detail->participants.cend(),
                                    [&userId](const MeetingParticipant &p) { return p.userId == userId; });
    if (found == detail->participants.cend())
        return;
    // Only what the row's menu offers: a stale menu cannot remove the host.
    const QVariantList offered = participantMenu(*found, m_env.hooks.currentUserId, detail->meetingType == u"video");
    const bool listed = std::any_of(offered.cbegin(), offered.cend(), [&value](const QVariant &offer) {
        return offer.value<MeetingMenuEntry>().value == value;
    });
    if (!listed)
        return;
    // Copied out of the detail, and the tasks take it by value, so the name and id stay valid
    // across their waits whatever becomes of the page's detail.
    const MeetingParticipant participant = *found;
    // The value sent is the opposite of the one in the detail: with mutedAudio true, "mute_audio"
    // sends false. The device not chosen is passed as nullopt.
    if (value == u"mute_audio")
        startDetached(_toggleMemberMute(participant, !participant.mutedAudio, std::nullopt));
    else if (value == u"mute_video")
        startDetached(_toggleMemberMute(participant, std::nullopt, !participant.mutedVideo));
    else if (value == u"transfer_host")
        startDetached(_transferHost(participant));
    else if (value == u"kick")
        startDetached(_kickMember(participant));
}

// Opens a two-button question and waits for its answer. The result is true only if the second
// button was chosen while the tools were not disposed and the page was still shown; a dialog that
// could not open and any other answer give false.
QCoro::Task<bool> MeetingHostTools::confirm(QString title, QString text, QString yes, const char *yesRole, const char *name)
{
    const QPointer<MeetingHostTools> self(this);
    // This local copy keeps the dialog service alive through the wait, even if the tools and their
    // m_env are destroyed meanwhile.
    const std::shared_ptr<AppDialogs> dialogs = m_env.hooks.dialogs;
    // A second question is refused as if it were answered with no. Opening it would overwrite
    // m_dialog, and dispose could then no longer close the first.
    if (m_dialog != 0)
        co_return false;
    m_dialog = dialogs->open(kAppDialogComponent,
                             {{QStringLiteral("title"), title},
                              {QStringLiteral("message"), text},
                              {QStringLiteral("buttons"), QVariantList{appDialogButton(QStringLiteral("取消"), "reject", "meetingToolCancel"),
                                                                       appDialogButton(yes, yesRole, name)}}});
    if (m_dialog == 0)
        co_return false;
    QCoro::Task<int> answering = dialogs->result(m_dialog);
    const int answer = co_await std::move(answering);
    if (!self)
        co_return false;
    // Cleared only after the self check, since m_dialog is a member and may be gone. Until then no
    // other question can open.
    m_dialog = 0;
    co_return answer == kToolYesButton && !m_disposed && shown();
}

// Waits for a request its caller has already made, then shows the failure or success text. Only a
// success reloads the page; after a failure the detail stays as it was.
QCoro::Task<> MeetingHostTools::send(QCoro::Task<ApiResponse<boost::json::object>> request, QString fallback,
                                    QString success, bool busy)
{
    const QPointer<MeetingHostTools> self(this);
    // Set before the wait: editMeetingTitle and inviteMembers refuse to start while the page is
    // busy, so no new one begins before the server has answered.
    if (busy)
        m_env.setBusy(true);
    const ApiResponse<boost::json::object> reply = co_await std::move(request);
    if (!self || !shown())
        co_return;
    if (busy)
        m_env.setBusy(false);
    if (!reply.isSuccess()) {
        m_env.hooks.message(meeting_error_text::friendly(reply.message(), fallback));
        co_return;
    }
    m_env.hooks.message(success);
    QCoro::Task<> loading = m_env.hooks.silentLoad();
    co_await std::move(loading);
}

QCoro::Task<> MeetingHostTools::_kickMember(MeetingParticipant participant)
{
    const QPointer<MeetingHostTools> self(this);
    QCoro::Task<bool> asking = confirm(QStringLiteral("移出成员"), QStringLiteral("确认移出 ") + nameOf(participant) + QStringLiteral(" 吗？"),
                                       QStringLiteral("移出"), "destructive", "meetingKickConfirm");
    // The order matters: co_await runs first and self is tested after it, so the test notices if
    // the tools were destroyed while the question was open. The same holds in _transferHost.
    if (!co_await std::move(asking) || !self)
        co_return;
    QCoro::Task<> sending = send(m_env.hooks.meetings->kickMember(m_env.hooks.meetingId, participant.userId), kKickFailed,
                                 QStringLiteral("成员已移出"));
    co_await std::move(sending);
}

// Asks no question and leaves the busy flag alone. It needs no QPointer because it touches no
// member after its wait.
QCoro::Task<> MeetingHostTools::_toggleMemberMute(MeetingParticipant participant, std::optional<bool> mutedAudio,
                                                  std::optional<bool> mutedVideo)
{
    QCoro::Task<> sending =
        send(m_env.hooks.meetings->muteMember(m_env.hooks.meetingId, participant.userId, mutedAudio, mutedVideo),
             kMuteFailed, QStringLiteral("成员状态已更新"));
    co_await std::move(sending);
}

QCoro::Task<> MeetingHostTools::_transferHost(MeetingParticipant participant)
{
    const QPointer<MeetingHostTools> self(this);
    QCoro::Task<bool> asking =
        confirm(QStringLiteral("转移主持人"), QStringLiteral("确认将主持人转移给 ") + nameOf(participant) + QStringLiteral(" 吗？"),
                QStringLiteral("确认"), "accept", "meetingTransferConfirm");
    if (!co_await std::move(asking) || !self)
        co_return;
    QCoro::Task<> sending = send(m_env.hooks.meetings->transferHost(m_env.hooks.meetingId, participant.userId),
                                 kTransferFailed, QStringLiteral("主持人已转移"));
    co_await std::move(sending);
}

// Does nothing while the page is busy or a question is open, because the rename dialog stores its
// id in the same m_dialog as confirm.
void MeetingHostTools::editMeetingTitle()
{
    if (!m_disposed && !m_env.busy() && m_dialog == 0)
        startDetached(_editMeetingTitle());
}

QCoro::Task<> MeetingHostTools::_editMeetingTitle()
{
    const QPointer<MeetingHostTools> self(this);
    const MeetingDetail *detail = m_env.hooks.detail();
    if (!detail || !m_env.hooks.isHost())
        co_return;
    // Copied before the wait, because the pointer to the detail must not be used after it: a
    // reload may have changed what it points to.
    const QString current = detail->title.trimmed();
    const std::shared_ptr<AppDialogs> dialogs = m_env.hooks.dialogs;
    // The dialog receives the draft object itself, so the draft must hold the present title before
    // the dialog opens, and the edited text is read back from it after the answer.
    m_draft->setText(detail->title);
    m_dialog = dialogs->open(kTitleDialog, {{QStringLiteral("draft"), QVariant::fromValue<QObject *>(m_draft)}});
    if (m_dialog == 0)
        co_return;
    QCoro::Task<int> answering = dialogs->result(m_dialog);
    const int answer = co_await std::move(answering);
    if (!self)
        co_return;
    m_dialog = 0;
    const QString title = m_draft->text().trimmed();
    // The field's text goes with the dialog, whatever the answer.
    m_draft->setText(QString());
    // Both titles are compared trimmed, so changing "Weekly" to " Weekly " sends nothing, and
    // neither does a title of spaces only.
    if (answer != kToolYesButton || m_disposed || !shown() || title.isEmpty() || title == current)
        co_return;
    QCoro::Task<> sending = send(m_env.hooks.meetings->updateMeetingTitle(m_env.hooks.meetingId, title), kRenameFailed,
                                 QStringLiteral("会议名称已更新"), true);
    co_await std::move(sending);
}

void MeetingHostTools::inviteMembers()
{
    if (!m_disposed && !m_env.busy())
        startDetached(_inviteMembers());
}

// Finds the group chat, loads its members, drops those who cannot be invited, lets the host pick
// and sends the chosen ids. Every wait is followed by a check that the tools and the page are
// still there.
QCoro::Task<> MeetingHostTools::_inviteMembers()
{
    const QPointer<MeetingHostTools> self(this);
    // The page's own chat id comes first; the detail's is used only when that one is absent or
    // blank.
    QString chatId = m_env.pageChatId().value_or(QString()).trimmed();
    if (chatId.isEmpty()) {
        const MeetingDetail *detail = m_env.hooks.detail();
        chatId = detail && detail->chatId ? detail->chatId->trimmed() : QString();
    }
    if (chatId.isEmpty()) {
        m_env.hooks.message(QStringLiteral("当前会议未绑定群聊，无法从成员列表邀请"));
        co_return;
    }
    // Watched while awaited, so the list is not dropped half-way.
    const ProviderSubscription<FetchedValue<QList<ChatMember>>> watched = m_env.container->watch(chatMembersProvider(chatId));
    const std::shared_ptr<FetchedValue<QList<ChatMember>>> members = watched.get();
    // A list that failed before is asked for again.
    members->retry();
    QCoro::Task<Fetched<QList<ChatMember>>> fetching = members->result();
    const Fetched<QList<ChatMember>> fetched = co_await std::move(fetching);
    if (!self || m_disposed || !shown())
        co_return;
    if (fetched.failed()) {
        m_env.hooks.message(QStringLiteral("加载群成员失败，请稍后重试"));
        co_return;
    }
    // The detail is asked for here, after the load, so the filter works with the participants the
    // page knows now. The value may be dereferenced because a failed fetch has already returned.
    QList<ChatMember> candidates =
        MeetingInvitePicker::candidatesFor(*fetched.value, m_env.hooks.currentUserId, m_env.hooks.detail());
    if (candidates.isEmpty()) {
        m_env.hooks.message(QStringLiteral("暂无可邀请成员（群成员已全部在会议中）"));
        co_return;
    }
    QCoro::Task<std::optional<QStringList>> picking = m_picker->_showInviteMembersPickerCompact(std::move(candidates));
    const std::optional<QStringList> chosen = co_await std::move(picking);
    // A dismissed picker gives no value and "跳过" gives an empty list; both end here without a
    // request or a message.
    if (!self || m_disposed || !shown() || !chosen || chosen->isEmpty())
        co_return;
    // The page becomes busy only from this point, not while the members load or the picker is
    // open.
    QCoro::Task<> sending = send(m_env.hooks.meetings->inviteMembers(m_env.hooks.meetingId, *chosen), kInviteFailed,
                                 QStringLiteral("邀请已发送"), true);
    co_await std::move(sending);
}

} // namespace lanmere
